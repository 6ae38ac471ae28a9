// ostrim-dbtool: makes the database files of Острим from the schema compiled into it.
//
//   ostrim-dbtool blank  [--force] FILE   a database with every table and no rows
//   ostrim-dbtool sample [--force] [--admin LOGIN] FILE
//                                         the same with the sample catalogues, LOGIN (by default
//                                         the current login) the program's administrator
//
// An existing FILE is replaced only with --force; the new file appears whole or not at all.

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

#include <optional>

#include "database/tools/DatabaseMaker.h"
#include "platform/core/Error.h"

using namespace Qt::StringLiterals;

namespace {

int usage(QTextStream& err) {
  err << u"Использование: ostrim-dbtool blank|sample [--force] [--admin ЛОГИН] ФАЙЛ"_s << Qt::endl
      << u"  blank   пустая база данных: все таблицы без строк"_s << Qt::endl
      << u"  sample  база данных с образцами справочников"_s << Qt::endl
      << u"  --force заменить существующий файл"_s << Qt::endl
      << u"  --admin администратор программы в образце (по умолчанию текущий пользователь)"_s << Qt::endl;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTextStream out(stdout);
  QTextStream err(stderr);

  QStringList args = app.arguments().mid(1);
  const bool force = args.removeAll(u"--force"_s) > 0;
  std::optional<QString> admin;
  if (const qsizetype at = args.indexOf(u"--admin"_s); at >= 0) {
    if (at + 1 >= args.size() || args.at(at + 1).trimmed().isEmpty()) return usage(err);
    admin = args.at(at + 1).trimmed();
    args.remove(at, 2);
  }
  if (args.size() != 2 || (args.at(0) != u"blank"_s && args.at(0) != u"sample"_s)) return usage(err);
  if (admin && args.at(0) != u"sample"_s) return usage(err);
  const auto content =
      args.at(0) == u"sample"_s ? database::DatabaseContent::Sample : database::DatabaseContent::Blank;
  const QString& file = args.at(1);
  try {
    database::MakeDatabase(file, content, force, admin);
  } catch (const std::exception& e) {
    err << u"ostrim-dbtool: "_s << platform::describe(e) << Qt::endl;
    return 1;
  }
  out << u"Создана база данных "_s << file << Qt::endl;
  return 0;
}
