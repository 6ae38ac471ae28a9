// The program names attributes by enumerator, never by the text of a record member: no string
// literal of the program's sources spells a member name of clsAttDoc (the catalogue of attributes
// and the name table give the names as tokens), and the database and document layers make no call
// by name on the record. Reads the source tree the build was configured from.

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include "attributes/clsAttDoc.h"

using namespace Qt::StringLiterals;

namespace {

const QString kRoot = QStringLiteral(OSTRIM_SOURCE_DIR);

// The change-notice record's own name table: its method "Clear" shares the name of the attribute
// record's.
const QSet<QString> kNamesAllowed = {u"attributes/EcoNames.cpp"_s};

// Program sources: the layers' .cpp and .h files, without tests and benchmarks.
QStringList ProgramSources() {
  QStringList files;
  for (const QString& layer : {u"platform"_s, u"frame"_s, u"attributes"_s, u"database"_s, u"documents"_s,
                               u"specification"_s, u"windows"_s, u"app"_s}) {
    QDirIterator it(kRoot + u'/' + layer, {u"*.cpp"_s, u"*.h"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next().mid(kRoot.size() + 1);
      if (path.contains(u"/tests/"_s)) continue;
      files << path;
    }
  }
  files.sort();
  return files;
}

// The line without a comment that ends it (a "//" outside string and character literals).
QString Code(const QString& line) {
  bool inLiteral = false;
  for (qsizetype i = 0; i + 1 < line.size(); ++i) {
    if (line.at(i) == u'\\' && inLiteral) {
      ++i;
      continue;
    }
    if (line.at(i) == u'\'' && !inLiteral) {  // a character: u'"', '\\'
      i = line.indexOf(u'\'', i + (line.at(i + 1) == u'\\' ? 3 : 2));
      if (i < 0) return line;
      continue;
    }
    if (line.at(i) == u'"') inLiteral = !inLiteral;
    if (!inLiteral && line.at(i) == u'/' && line.at(i + 1) == u'/') return line.left(i);
  }
  return line;
}

QStringList Lines(const QString& path) {
  QFile file(kRoot + u'/' + path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll()).split(u'\n');
}

}  // namespace

TEST(AttDocNamesInSources, NoLiteralSpellsAMemberName) {
  const QStringList names = clsAttDoc::Members().names();
  const QSet<QString> members(names.begin(), names.end());
  static const QRegularExpression literal(uR"re((?:u8|u|U|L)?"((?:[^"\\]|\\.)*)")re"_s);
  const QStringList files = ProgramSources();
  ASSERT_GT(files.size(), 100) << "the sources were not found under " << kRoot.toStdString();
  int found = 0;
  for (const QString& path : files) {
    if (kNamesAllowed.contains(path)) continue;
    const QStringList lines = Lines(path);
    for (qsizetype i = 0; i < lines.size(); ++i) {
      for (const QRegularExpressionMatch& m : literal.globalMatch(Code(lines.at(i)))) {
        if (!members.contains(m.captured(1))) continue;
        ++found;
        ADD_FAILURE() << path.toStdString() << ":" << i + 1 << ": \"" << m.captured(1).toStdString() << "\"";
      }
    }
  }
  EXPECT_EQ(found, 0);
}

TEST(AttDocNamesInSources, TheDatabaseAndDocumentLayersCallNoMemberByName) {
  static const QRegularExpression byName(uR"(\b(GetByName|LetByName|CallByName)\s*\()"_s);
  for (const QString& path : ProgramSources()) {
    if (!path.startsWith(u"database/"_s) && !path.startsWith(u"documents/"_s)) continue;
    const QStringList lines = Lines(path);
    for (qsizetype i = 0; i < lines.size(); ++i) {
      // The change-notice record builds a notice number by name; that record is no clsAttDoc.
      if (lines.at(i).contains(u"CallByName(u\"EcoByParts\"_s"_s)) continue;
      EXPECT_FALSE(byName.match(Code(lines.at(i))).hasMatch()) << path.toStdString() << ":" << i + 1;
    }
  }
}
