// docs_to_db: the documents of a specification written into the database as the database picker's
// close writes them, timed. The program's database start-up on the folder (the catalogues read as
// `ostrim` reads them), then DocsToDB of N designations the database does not hold yet, each with a
// name, in one command. Prints the wall and processor seconds of DocsToDB alone on one line:
// "wall S cpu S". The whole process (start-up and exit included) is what docs_to_db.sh times from
// outside.
//
//   docs_to_db [--documents N] [--grouping grouped|one|each|DOCUMENTS,MILLISECONDS] FOLDER
//
// FOLDER holds the database as BAZA.sqlite, which the run changes: give it a fresh copy each
// time. grouped: the program's grouping of documents into commits; one: the whole list in one
// transaction; each: a commit per document; DOCUMENTS,MILLISECONDS: groups of that many documents
// or that time.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QTextStream>

#include <time.h>

#include <memory>
#include <optional>

#include "database/DesiDocDB.h"
#include "database/ReferenceCatalogueLoaders.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"

using namespace Qt::StringLiterals;

namespace {

double processorSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTextStream out(stdout);
  QTextStream err(stderr);
  QStringList args = app.arguments().mid(1);
  int documents = 320;
  QString grouping = u"grouped"_s;
  for (qsizetype at; (at = args.indexOf(u"--documents"_s)) >= 0 && at + 1 < args.size();) {
    documents = args.at(at + 1).toInt();
    args.remove(at, 2);
  }
  for (qsizetype at; (at = args.indexOf(u"--grouping"_s)) >= 0 && at + 1 < args.size();) {
    grouping = args.at(at + 1);
    args.remove(at, 2);
  }
  constexpr int kNoLimit = 1 << 30;
  const QStringList limits = grouping.split(u',');
  std::optional<clsDesiDocDB::DocumentGroups> groups;
  if (grouping == u"grouped"_s) groups = clsDesiDocDB::DocumentGroups{};
  if (grouping == u"one"_s) groups = clsDesiDocDB::DocumentGroups{kNoLimit, kNoLimit};
  if (grouping == u"each"_s) groups = clsDesiDocDB::DocumentGroups{1, kNoLimit};
  if (limits.size() == 2 && limits.at(0).toInt() > 0 && limits.at(1).toInt() >= 0)
    groups = clsDesiDocDB::DocumentGroups{limits.at(0).toInt(), limits.at(1).toInt()};
  if (args.size() != 1 || documents < 1 || !groups) {
    err << "usage: docs_to_db [--documents N] [--grouping grouped|one|each|DOCUMENTS,MILLISECONDS] FOLDER"
        << Qt::endl;
    return 2;
  }
  clsDesiDocDB db;
  db.SetDocumentGroups(*groups);
  db.SetCatalogueLoaders(std::make_shared<ReferenceCatalogueLoaders>());
  db.ThisAppPath(args.first());
  // Assemblies of an organisation code the database has none of.
  CacheTable docs(2, documents);
  for (int r = 0; r < documents; ++r) {
    docs(0, r) = u"ЖЗИК.%1.001"_s.arg(900000 + r);
    docs(1, r) = u"Сборка %1"_s.arg(r + 1);
  }
  const double cpu = processorSeconds();
  QElapsedTimer wall;
  wall.start();
  {
    const clsDesiDocDB::CommandWrites writes(db, u"Содержание спецификации"_s);
    db.DocsToDB(docs, u"PC-1"_s, u"bench"_s);
  }
  const double wallSeconds = double(wall.nsecsElapsed()) / 1e9;
  const double cpuSeconds = processorSeconds() - cpu;
  try {
    platform::db::Connection written;
    written.open(args.first() + u"/BAZA.sqlite"_s);
    if (written.scalar(u"SELECT count(*) FROM DOCUS WHERE OBOZ LIKE 'ЖЗИК.%'"_s).toInt() != documents)
      throw platform::Error(u"not every document was written"_s);
  } catch (const std::exception& e) {
    err << "docs_to_db: " << platform::describe(e) << Qt::endl;
    return 1;
  }
  // The numbers in the C locale's form, whatever the process's locale.
  out << "wall " << QString::number(wallSeconds, 'f', 4) << " cpu " << QString::number(cpuSeconds, 'f', 4)
      << Qt::endl;
  return 0;
}
