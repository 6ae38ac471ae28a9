// Construction, start-up and the letters cache of the database class.

#include "database/DesiDocDB.h"

#include <utility>

#include "database/CatalogueColumns.h"
#include "frame/ErrorHandler.h"
#include "frame/vb/Text.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

using namespace Qt::StringLiterals;

namespace {

// Rows allocated for the masks, names, documents and products caches before their loaders run;
// the loaders grow them beyond that and cut them to the rows read.
constexpr int kCacheCapacity = 10001;

std::vector<clsDesiDocDB::CharClass> buildCharClasses() {
  std::vector<clsDesiDocDB::CharClass> table;
  auto add = [&](QChar c, QChar cls) { table.push_back({c, cls}); };
  for (char16_t d = u'2'; d <= u'9'; ++d) add(d, u'0');
  for (char16_t c = u'a'; c <= u'z'; ++c) {
    QChar cls = u'x';
    if (c == u'i' || c == u'j' || c == u'l') cls = u'i';
    if (c == u'm' || c == u'w') cls = u'w';
    if (c == u't') cls = u't';
    add(c, cls);
  }
  for (char16_t c = u'A'; c <= u'Z'; ++c) {
    QChar cls = u'X';
    if (c == u'I') cls = u'I';
    if (c == u'J') cls = u'J';
    if (c == u'M' || c == u'W') cls = u'W';
    add(c, cls);
  }
  // The order of the table is the alphabet with the soft sign before yery and the hard sign.
  const QString small = u"абвгдеёжзийклмнопрстуфхцчшщьыъэюя"_s;
  const QString capital = u"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЬЫЪЭЮЯ"_s;
  for (QChar c : small) add(c, u"жмтфшщ"_s.contains(c) ? u'w' : u'x');
  // Upper-case Т is ordinary, unlike lower-case т.
  for (QChar c : capital) add(c, u"ЖМФШЩ"_s.contains(c) ? u'W' : u'X');
  add(u'\'', u'i');
  return table;
}

// The letter written in a change notice, without its quotes: the piece before the last double
// quote back to the one before it ("\"О1\"" gives О1; of two quoted letters the second). A text
// without quotes is the letter itself, trimmed.
QString bareLetter(const QString& lite) {
  const QStringList pieces = vb::Split(lite, u"\""_s);
  if (pieces.size() < 2) return vb::Trim(lite);
  return pieces.at(pieces.size() - 2);
}

}  // namespace

QString DesiDocDBSettings::editionFileName() const {
  if (editionTelbisd) return u"DATABASE_TELBISD.sqlite"_s;
  if (editionMorvad) return u"DATABASE_MORVAD.sqlite"_s;
  if (editionQuend015) return u"DATABASE_QUEND015.sqlite"_s;
  if (editionQuend045) return u"DATABASE_QUEND045.sqlite"_s;
  if (editionSulma) return u"DATABASE_SULMA.sqlite"_s;
  return QString();
}

QStringList DesiDocDBSettings::DefaultPasswords() { return {u"ost"_s, u"ostrim"_s}; }

clsDesiDocDB::clsDesiDocDB(DesiDocDBSettings settings, std::shared_ptr<CatalogueLoaders> loaders)
    : m_settings(std::move(settings)), arrCharClass(buildCharClasses()) {
  SetCatalogueLoaders(std::move(loaders));
}

// A connection still held goes with the object.
clsDesiDocDB::~clsDesiDocDB() = default;

void clsDesiDocDB::SetCatalogueLoaders(std::shared_ptr<CatalogueLoaders> loaders) {
  m_loaders = loaders ? std::move(loaders) : std::make_shared<NoCatalogueLoaders>();
}

template <typename F>
void clsDesiDocDB::RunLoader(const QString& name, F&& step) {
  Commun::GuardVoid(name, std::forward<F>(step), Commun::ErrSep::Blank);
}

void clsDesiDocDB::ThisAppPath(const QString& newAppPath) {
  sThisAppPath = newAppPath;
  // The start-up searches anew; the file it finds is the run's database, and its opening reads
  // the caches (ConnIsExist).
  m_searchedFrom.reset();
  m_startUpFile.clear();
  m_foreignSaid = false;
  m_busySaid = false;
  const ConnBracket bracket(*this);
}

void clsDesiDocDB::ReadCaches() {
  m_caches.arrMask = CacheTable(11, kCacheCapacity);
  RunLoader(u"MaskArray"_s, [&] { m_loaders->MaskArray(*this, m_caches.arrMask); });
  m_caches.arrRegistry = CacheTable();
  m_registryToRead = true;
  m_caches.arrNaims = CacheTable(database::naims::kColumns, kCacheCapacity);
  RunLoader(u"ExtractFromNAIMS"_s, [&] { m_loaders->ExtractFromNAIMS(*this, m_caches.arrNaims); });
  m_caches.arrDocums = CacheTable(database::documents::kColumns, kCacheCapacity);
  RunLoader(u"ExtractFromDOCUMS"_s, [&] { m_loaders->ExtractFromDOCUMS(*this, m_caches.arrDocums); });
  m_caches.arrProducts = CacheTable(database::products::kColumns, kCacheCapacity);
  RunLoader(u"ExtractFromPRODUCTS"_s, [&] { m_loaders->ExtractFromPRODUCTS(*this, m_caches.arrProducts); });
  RunLoader(u"DocTypeFromDB"_s, [&] { m_caches.arrTDocDB = m_loaders->DocTypeFromDB(*this); });
  m_caches.arrObozLite = m_settings.editionQuend() ? ECO_ArrayObozLite() : CacheTable(2, 1);
}

const CacheTable& clsDesiDocDB::RegistryCache() {
  if (std::exchange(m_registryToRead, false)) {
    ConnBracket bracket(*this);
    if (bracket)
      RunLoader(u"RegistretedOboz"_s, [&] { m_loaders->RegistretedOboz(*this, m_caches.arrRegistry); });
  }
  return m_caches.arrRegistry;
}

CacheTable clsDesiDocDB::ECO_ArrayObozLite() {
  CacheTable letters(2, 1);
  ConnBracket bracket(*this);
  if (!bracket) return letters;
  Commun::GuardVoid(
      u"ECO_ArrayObozLite"_s,
      [&] {
        letters = CacheTable(2, 1);
        auto rs = bracket.connection().openRecordset(
            u"SELECT OBOZ, LITE FROM ECO_CONT WHERE length(LITE) > 0 AND LITE IS NOT NULL ORDER BY OBOZ, IZME"_s);
        for (int n = 0; !rs.eof(); ++n, rs.moveNext()) {
          if (n > 0) letters.resizeRows(n + 1);
          letters(0, n) = StrFromField(rs.field(u"OBOZ"_s));
          letters(1, n) = bareLetter(StrFromField(rs.field(u"LITE"_s)));
        }
      },
      Commun::ErrSep::Blank);
  return letters;
}

QString clsDesiDocDB::StringRepeat(int n, const QString& text) { return vb::StringOf(n, text); }
