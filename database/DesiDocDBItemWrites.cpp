// Writing the catalogues of purchased items and materials: the names a specification holds that
// the catalogues lack, and a record moved from one catalogue to the other.

#include "database/DesiDocDB.h"
#include "database/ItemCatalogues.h"
#include "frame/ErrorHandler.h"
#include "frame/Messages.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

using namespace Qt::StringLiterals;
using namespace database;

namespace {

// Only the first entry decides: a list of one empty string, which PrchMateTransfer passes for the
// catalogue it leaves alone, counts as empty, and so would an empty string followed by a real
// name.
bool firstIsEmpty(const QStringList& names) { return names.isEmpty() || names.first().isEmpty(); }

QString text(const char16_t* s) { return QString::fromUtf16(s); }

}  // namespace

// Returns how many of the given names their catalogues hold afterwards, not how many rows were
// added: a name found there already counts like a new one, and one repeated in the list counts
// each time. Each name has its own transaction, so names handled before a failure stay counted.
qint64 clsDesiDocDB::PrchMateToDB(const QStringList& arrPrch, const QStringList& arrMate) {
  const bool purchased = !firstIsEmpty(arrPrch);
  const bool materials = !firstIsEmpty(arrMate);
  if (!purchased && !materials) return 0;
  ConnBracket bracket(*this);
  if (!bracket) return 0;
  qint64 count = 0;
  Commun::GuardVoid(
      u"PrchMateToDB"_s,
      [&] {
        count = 0;
        platform::db::Connection& conn = bracket.connection();
        const auto add = [&](const ItemCatalogue& catalogue, const QStringList& names) {
          const QString table = text(catalogue.table);
          const QString name = text(catalogue.name);
          // Table and column names cannot be bound in SQL, so they are put into the text from the
          // catalogue's description; the names themselves are bound values.
          const QString present = u"SELECT COUNT(*) FROM %1 WHERE %2 = :name"_s.arg(table, name);
          const QString insert =
              u"INSERT INTO %1 (%2, %3) VALUES (:name, :breaks)"_s.arg(table, name, text(catalogue.breaks));
          for (const QString& multiLine : names) {
            if (multiLine.isEmpty()) continue;
            if (catalogue.groupTypeOnAdd)
              ColumnIsExist(table, text(catalogue.group), text(catalogue.groupTypeOnAdd));
            QString oneLine, breaks;
            // The one-line form is what is compared and stored as the name. Two texts that differ
            // only in their breaks are therefore one entry, and the breaks of the row already
            // there are left as they are.
            MultiLineToNumCrLf(multiLine, oneLine, breaks);
            // Tested and added under one write lock: two users cannot both add the name.
            platform::db::Transaction tx(conn);
            if (conn.scalar(present, {{u":name"_s, oneLine}}).toLongLong() > 0) {
              tx.commit();
              ++count;
              continue;
            }
            const qint64 added = conn.execute(insert, {{u":name"_s, oneLine}, {u":breaks"_s, breaks}});
            tx.commit();
            if (added == 1) ++count;
          }
        };
        if (purchased) add(kPurchasedItems, arrPrch);
        if (materials) add(kMaterials, arrMate);
      },
      Commun::ErrSep::Blank);
  return count;
}

// Exactly one of the two names may be filled, and it tells the direction: sPrch moves a purchased
// item to the materials, sMate a material to the purchased items. Removal and addition share one
// transaction, so a name is not lost when the target refuses it.
bool clsDesiDocDB::PrchMateTransfer(const QString& sPrch, const QString& sMate, qint64& nDelCount,
                                    qint64& rid) {
  nDelCount = 0;
  if (sPrch.isEmpty() == sMate.isEmpty()) return false;
  const bool toMaterials = !sPrch.isEmpty();
  const ItemCatalogue& source = toMaterials ? kPurchasedItems : kMaterials;
  const ItemCatalogue& target = toMaterials ? kMaterials : kPurchasedItems;
  const QString& name = toMaterials ? sPrch : sMate;
  ConnBracket bracket(*this);
  if (!bracket) return false;
  QString refusal;
  const bool moved = Commun::Guard(
      u"PrchMateTransfer"_s, false,
      [&] {
        refusal.clear();
        platform::db::Transaction tx(bracket.connection());
        nDelCount = RecordDeleteByVal(text(source.table), text(source.name), name);
        if (nDelCount < 0) return false;  // reported by the removal
        if (nDelCount == 0) {
          refusal = u"Не могу удалить запись из таблицы "_s + text(source.table);
          return false;
        }
        // The single empty string makes PrchMateToDB pass over the source catalogue. A name the
        // target already holds also returns 1, so the transfer then amounts to the removal alone.
        const qint64 added =
            toMaterials ? PrchMateToDB({QString()}, {name}) : PrchMateToDB({name}, {QString()});
        if (added < 1) {
          refusal = u"Не могу добавить запись в таблицу "_s + text(target.table);
          return false;  // the removal is undone with the transaction
        }
        tx.commit();
        return true;
      },
      Commun::ErrSep::Blank);
  // The message waits for the user only after the transaction let the file go.
  if (!refusal.isEmpty()) Commun::ShowMessage(refusal);
  if (!moved) return false;
  // The target must now hold the name exactly once. With two such rows the result is false
  // although the move is committed, and rid is left unset.
  return RecordsCount(text(target.table), text(target.name), name, {}, {}, {}, {}, rid) == 1;
}
