// ostrim-dbtool: makes the database files of Острим from the schema compiled into it, and checks
// one.
//
//   ostrim-dbtool blank  [--force] FILE   a database with every table and no rows
//   ostrim-dbtool sample [--force] [--admin LOGIN] FILE
//                                         the same with the sample catalogues, LOGIN (by default
//                                         the current login) the program's administrator
//   ostrim-dbtool check FILE              the integrity check of FILE as the program opens it:
//                                         exit code 0 when sound, 1 otherwise
//   ostrim-dbtool --help                  the usage, on standard output
//
// An existing FILE is replaced only with --force, keeping its mode and group (and owner where the
// system allows); the new file appears whole or not at all.

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

#include <optional>

#include "database/tools/DatabaseMaker.h"
#include "platform/core/Error.h"

using namespace Qt::StringLiterals;

namespace {

void usage(QTextStream& out) {
  out << u"Использование: ostrim-dbtool blank|sample [--force] [--admin ЛОГИН] ФАЙЛ"_s << Qt::endl
      << u"               ostrim-dbtool check ФАЙЛ"_s << Qt::endl
      << u"  blank   пустая база данных: все таблицы без строк"_s << Qt::endl
      << u"  sample  база данных с образцами справочников"_s << Qt::endl
      << u"  check   проверка целостности базы данных; код выхода 0, если она в порядке, иначе 1"_s
      << Qt::endl
      << u"  --force заменить существующий файл, сохранив его права, группу и владельца"_s << Qt::endl
      << u"  --admin администратор программы в образце (по умолчанию текущий пользователь)"_s << Qt::endl
      << u"  --help  эта справка"_s << Qt::endl;
}

int misuse(QTextStream& err) {
  usage(err);
  return 2;
}

int check(const QString& file, QTextStream& out, QTextStream& err) {
  QStringList problems;
  try {
    problems = database::CheckDatabase(file);
  } catch (const std::exception& e) {
    err << u"ostrim-dbtool: "_s << platform::describe(e) << Qt::endl;
    return 1;
  }
  if (problems.isEmpty()) {
    out << u"База данных в порядке: "_s << file << Qt::endl;
    return 0;
  }
  for (const QString& line : problems) out << line << Qt::endl;
  err << u"ostrim-dbtool: база данных не в порядке: "_s << file << Qt::endl;
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTextStream out(stdout);
  QTextStream err(stderr);

  QStringList args = app.arguments().mid(1);
  if (args.contains(u"--help"_s) || args.contains(u"-h"_s)) {
    usage(out);
    return 0;
  }
  if (args.size() == 2 && args.at(0) == u"check"_s) return check(args.at(1), out, err);
  const bool force = args.removeAll(u"--force"_s) > 0;
  std::optional<QString> admin;
  if (const qsizetype at = args.indexOf(u"--admin"_s); at >= 0) {
    if (at + 1 >= args.size() || args.at(at + 1).trimmed().isEmpty()) return misuse(err);
    admin = args.at(at + 1).trimmed();
    args.remove(at, 2);
  }
  if (args.size() != 2 || (args.at(0) != u"blank"_s && args.at(0) != u"sample"_s)) return misuse(err);
  if (admin && args.at(0) != u"sample"_s) return misuse(err);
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
