// clsFunc: files and folders, change numbers from file names, quotation marks, file index tables,
// elapsed time and the clipboard.

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include "frame/Func.h"
#include "frame/tests/HelperTestSupport.h"
#include "frame/vb/Timer.h"
#include "platform/core/Error.h"

using helpertest::backslashed;
using helpertest::FakeCatalogue;
using helpertest::RecordedMessages;
using helpertest::Scratch;
using Table = clsFunc::Table;

namespace {

// A table with the field first and the record second, from rows of texts.
Table records(const std::vector<QStringList>& rows, qsizetype fields) {
  Table t(fields, static_cast<qsizetype>(rows.size()));
  for (qsizetype r = 0; r < static_cast<qsizetype>(rows.size()); ++r)
    for (qsizetype f = 0; f < rows[r].size(); ++f) t(f + 1, r + 1) = rows[r][f];
  return t;
}

std::vector<QStringList> recordsOf(const Table& t) {
  std::vector<QStringList> out;
  for (qsizetype r = 1; r <= t.cols(); ++r) {
    QStringList row;
    for (qsizetype f = 1; f <= t.rows(); ++f) row << t(f, r);
    out.push_back(row);
  }
  return out;
}

class Rows : public Commun::ListViewRows {
 public:
  QStringList headers;
  std::vector<QStringList> items;
  qsizetype columnCount() const override { return headers.size(); }
  QString headerText(qsizetype column) const override { return headers.at(column - 1); }
  qsizetype itemCount() const override { return static_cast<qsizetype>(items.size()); }
  QString cellText(qsizetype item, qsizetype column) const override {
    return items.at(static_cast<size_t>(item - 1)).value(column - 1);
  }
};

}  // namespace

TEST(FuncFiles, FileExists) {
  clsFunc f;
  Scratch s;
  s.file(u"b.txt"_qs);
  s.file(u"a.txt"_qs);
  s.file(u".hidden.txt"_qs);
  s.folder(u"folder.txt"_qs);
  struct Case {
    QString path;
    bool exists;
    QString name, found;
  } cases[] = {
      {s.at(u"a.txt"_qs), true, u"a.txt"_qs, s.at(u"a.txt"_qs)},
      {backslashed(s.at(u"a.txt"_qs)), true, u"a.txt"_qs, s.at(u"a.txt"_qs)},
      {s.at(u"*.txt"_qs), true, u"a.txt"_qs, s.at(u"a.txt"_qs)},  // the first match
      {s.at(u".hidden.txt"_qs), true, u".hidden.txt"_qs, s.at(u".hidden.txt"_qs)},
      {s.at(u".hid*"_qs), true, u".hidden.txt"_qs, s.at(u".hidden.txt"_qs)},
      {s.at(u"folder.txt"_qs), false, u""_qs, s.path() + u'/'},  // a folder is no file
      {s.at(u"none.txt"_qs), false, u""_qs, s.path() + u'/'},
      {u""_qs, false, u""_qs, u""_qs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    QString name = u"old"_qs, found = u"old"_qs;
    EXPECT_EQ(f.FileExists(c.path, &name, &found), c.exists);
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(found, c.found);
  }
}

TEST(FuncFiles, DirectoryExistsAcceptsFoldersOnly) {
  clsFunc f;
  Scratch s;
  const QString sub = s.folder(u"sub"_qs);
  s.folder(u".hidden"_qs);
  const QString file = s.file(u"f.txt"_qs);
  QString name = u"old"_qs;
  EXPECT_TRUE(f.DirectoryExists(sub, &name));
  EXPECT_EQ(name, u"sub"_qs);
  EXPECT_TRUE(f.DirectoryExists(backslashed(sub) + u'\\', &name));
  EXPECT_FALSE(f.DirectoryExists(file, &name));
  EXPECT_TRUE(name.isEmpty());
  EXPECT_FALSE(f.DirectoryExists(s.at(u".hidden"_qs)));
  EXPECT_FALSE(f.DirectoryExists(QString(), &name));
}

TEST(FuncFiles, ChangeNumberFromFileName) {
  clsFunc f;
  const QString obd = u"АБВГ.123456.001"_qs;
  struct Case {
    QString file;
    qint32 number;
    QString name;  // "old" when left as passed
  } cases[] = {
      {u"X:\\Проект\\АБВГ.123456.001 Корпус изм.2.xlsx"_qs, 2, u"Корпус"_qs},
      {u"X:/Проект/АБВГ.123456.001 Корпус изм.2.xlsx"_qs, 2, u"Корпус"_qs},
      {u"X:\\Проект\\АБВГ.123456.001 Корпус изм. 3.xlsx"_qs, 3, u"Корпус"_qs},
      {u"X:\\Проект\\АБВГ.123456.001 Корпус Изм_03.xlsx"_qs, 3, u"Корпус"_qs},
      {u"X:\\Проект\\АБВГ.123456.001 Корпус ИЗМ.12.pdf"_qs, 12, u"Корпус"_qs},
      {u"X:\\Проект\\АБВГ.123456.001 Корпус изм.2"_qs, 0, u"old"_qs},  // no extension
      {u"X:\\Проект\\АБВГ.123456.001(2) Корпус.xlsx"_qs, 2, u"old"_qs},
      {u"X:\\Проект\\АБВГ.123456.001 (2) Корпус.xlsx"_qs, 0, u"old"_qs},
      {u"X:\\Проект\\АБВГ.123456.001 Корпус.xlsx"_qs, 0, u"old"_qs},
      {u"X:\\Проект\\АБВГ.123456.001 изм.1 изм.2.xlsx"_qs, 0, u"old"_qs},  // the marker twice
      {u"X:\\Проект\\АБВГ.123456.001 Корпус изм.xlsx"_qs, 0, u"old"_qs},
      {u""_qs, 0, u"old"_qs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.toStdString());
    QString name = u"old"_qs;
    EXPECT_EQ(f.IzmFromFFN(obd, c.file, &name), c.number);
    EXPECT_EQ(name, c.name);
  }
  // A designation holding pattern characters is taken literally.
  EXPECT_EQ(f.IzmFromFFN(u"АБ#1"_qs, u"D:\\АБ#1(4).pdf"_qs), 4);
  EXPECT_EQ(f.IzmFromFFN(u"АБ#1"_qs, u"D:\\АБ71(4).pdf"_qs), 0);
}

TEST(FuncFiles, CommonPath) {
  clsFunc f;
  QString end1, end2, fn1, fn2;
  for (const QString& separator : {u"\\"_qs, u"/"_qs}) {
    SCOPED_TRACE(separator.toStdString());
    const QString a = QString(u"C:/a/b/f1.txt"_qs).replace(u'/', separator);
    const QString b = QString(u"C:/a/c/f2.txt"_qs).replace(u'/', separator);
    EXPECT_EQ(f.CommonPath(a, b, &end1, &end2, false, &fn1, &fn2), u"C:/a/"_qs);
    EXPECT_EQ(end1, u"/b/f1.txt"_qs);
    EXPECT_EQ(end2, u"/c/f2.txt"_qs);
    EXPECT_EQ(fn1, u"f1.txt"_qs);
    EXPECT_EQ(fn2, u"f2.txt"_qs);
  }

  EXPECT_EQ(f.CommonPath(u"/home/u/a/x"_qs, u"/home/u/b/y"_qs, &end1, &end2, true), u" / home / u / "_qs);
  EXPECT_EQ(end1, u" / a / x"_qs);
  // The file names themselves are never compared.
  EXPECT_EQ(f.CommonPath(u"C:/a/f"_qs, u"C:/a/f"_qs, &end1, &end2), u"C:/a/"_qs);
  EXPECT_EQ(f.CommonPath(u"C:/x/f1"_qs, u"D:/y/f2"_qs, &end1, &end2), u"/"_qs);
  EXPECT_EQ(end1, u"C:/x/f1"_qs);

  EXPECT_EQ(f.CommonPath(u""_qs, u"C:\\a\\f"_qs, &end1, &end2, false, &fn1, &fn2), u""_qs);
  EXPECT_EQ(end1, u""_qs);
  EXPECT_EQ(end2, u"C:\\a\\f"_qs);
  EXPECT_EQ(fn1, u""_qs);
  EXPECT_EQ(fn2, u"f"_qs);
  EXPECT_EQ(f.CommonPath(u"C:\\a\\f"_qs, u""_qs, &end1, &end2), u""_qs);
  EXPECT_EQ(end1, u"C:\\a\\f"_qs);
  EXPECT_EQ(end2, u""_qs);
}

TEST(FuncFiles, QuotationMarksAndFileNames) {
  clsFunc f;
  struct Name {
    QString text, fileName;
  } names[] = {
      {u"Болт «М8» / 20"_qs, u"Болт ''М8'' _ 20"_qs},
      {u"a?b:c*d<e>f|g\\h/i"_qs, u"a_b_c_d_e_f_g_h_i"_qs},
      {u"\"x\" \u201Cy\u201D \u201Ez"_qs, u"''x'' ''y'' ''z"_qs},
      {u"it''s"_qs, u"it''s"_qs},  // a pair of apostrophes is no quotation mark here
  };
  for (const Name& n : names) {
    SCOPED_TRACE(n.text.toStdString());
    EXPECT_EQ(f.CorrectionFileName(n.text), n.fileName);
  }
  EXPECT_EQ(f.CorrectionQuotationMarks(u"«a» ''b''"_qs, u"_"_qs), u"_a_ ''b''"_qs);

  struct Quote {
    QString text, with;
    bool delSpace, toApos;
    QString result;
  } quotes[] = {
      {u"a \"b\" c"_qs, u""_qs, true, false,
       u"abc"_qs},  // an empty mark and blanks after it: every blank goes
      {u"«Болт»"_qs, u"'"_qs, false, false, u"'Болт'"_qs},
      {u"''a'' b"_qs, u"\""_qs, false, false, u"\"a\" b"_qs},
      {u"«a» b"_qs, u"*"_qs, true, true, u"'a'b"_qs},
  };
  for (const Quote& q : quotes) {
    SCOPED_TRACE(q.text.toStdString());
    EXPECT_EQ(f.ReplaceQuotationWith(q.text, q.with, q.delSpace, q.toApos), q.result);
  }
}

TEST(FuncFiles, ChangeNumberInBrackets) {
  clsFunc f;
  struct Case {
    QString text;
    qint32 number;
    QString obd;
  } cases[] = {
      {u"АБВГ(2)"_qs, 2, u"АБВГ"_qs},  {u"АБВГ(123)"_qs, 123, u"АБВГ"_qs},
      {u"АБВГ"_qs, 0, u"АБВГ"_qs},     {u"АБВГ(1234)"_qs, 0, u"АБВГ(1234)"_qs},
      {u"АБВГ()"_qs, 0, u"АБВГ()"_qs}, {u"А(Б)В(12)"_qs, 0, u"А"_qs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    QString obd;
    if (c.text == u"А(Б)В(12)") {
      // The first bracket starts the number: «Б)В(12» is none, a failure of the caller.
      EXPECT_THROW(f.IzmNumBetweenRnd(c.text, &obd), platform::Error);
      continue;
    }
    EXPECT_EQ(f.IzmNumBetweenRnd(c.text, &obd), c.number);
    EXPECT_EQ(obd, c.obd);
  }
  EXPECT_THROW(f.IzmNumBetweenRnd(u"АБВГ(2) Корпус"_qs), platform::Error);
}

TEST(FuncFileTables, NameTableRows) {
  clsFunc f;
  auto fake = std::make_shared<FakeCatalogue>();
  fake->oboz = [](const QString& s, Commun::ObozParts& parts) {
    if (s.contains(u"(2)")) parts.sIzmRnd = QStringLiteral("(2)");
    if (s.contains(u"(x)")) parts.sIzmRnd = QStringLiteral("(x)");
    return s.section(u' ', 0, 0);
  };
  f.DesiDocDB(fake);
  struct Case {
    QString file;
    int table;  // 0 none, 1 ОТД, 2 УКД, 3 РАЗРАБОТКА
    QString key;
  } cases[] = {
      {u"X:\\ОТД\\АБВГ.12345.001_001 Корпус.pdf"_qs, 1, u"АБВГ.12345.001_001"_qs},
      {u"x:/отд/sub/АБВГ.12345 01_001 Плата.pdf"_qs, 1, u"АБВГ.12345 01_001"_qs},
      {u"X:\\ОТД\\АБВГ.12345 001_01 Плата.pdf"_qs, 1, u"АБВГ.12345"_qs},  // no pattern takes ###_##
      {u"X:\\ОТД\\АБВГ.12345.1_1 Плата.pdf"_qs, 1, u"АБВГ.12345.1_1"_qs},
      {u"X:\\ОТД\\абвг.12345 Схема.pdf"_qs, 1, u"абвг.12345"_qs},
      {u"X:\\Проекты\\УКД\\АБВГ.301.001-01 (2) Корпус.pdf"_qs, 2, u"АБВГ.301.001_01(2)"_qs},
      {u"X:\\Проекты\\УКД\\абвг-301.001 (x).pdf"_qs, 2, u"АБВГ_301.001"_qs},
      {u"X:\\А\\РАЗРАБОТКА\\Б\\ДЕТ.1 изм.pdf"_qs, 3, u"ДЕТ.1"_qs},
      {u"X:\\УКД\\АБВГ.12345 Схема.pdf"_qs, 0, u""_qs},  // directly below the root
      {u"D:\\ОТД\\АБВГ.12345 Схема.pdf"_qs, 0, u""_qs},  // another drive
      {u""_qs, 0, u""_qs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.toStdString());
    Table otd(2, 3), ukd(2, 3), des(2, 3);
    RecordedMessages messages;
    EXPECT_EQ(f.FfnToArray(c.file, 2, otd, ukd, des), QString());
    EXPECT_TRUE(messages.shown().isEmpty());
    Table* tables[] = {&otd, &ukd, &des};
    for (int t = 0; t < 3; ++t) {
      const bool chosen = c.table == t + 1;
      EXPECT_EQ((*tables[t])(1, 2), chosen ? c.key : QString()) << t;
      EXPECT_EQ((*tables[t])(2, 2), chosen ? c.file : QString()) << t;
    }
  }
}

TEST(FuncFileTables, NameTableFailuresReportWithTheFileName) {
  clsFunc f;  // no database object
  Table otd(2, 1), ukd(2, 1), des(2, 1);
  {
    RecordedMessages messages;
    EXPECT_EQ(f.FfnToArray(u"X:\\ОТД\\Пояснение.pdf"_qs, 1, otd, ukd, des), QString());
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith(u"FfnToArray\r\n"_qs));
    EXPECT_TRUE(messages.texts()[0].endsWith(u"\r\n\r\nfn = Пояснение.pdf"_qs));
  }
  RecordedMessages messages;
  f.FfnToArray(u"X:\\ОТД\\АБВГ.12345 Схема.pdf"_qs, 5, otd, ukd, des);  // a record outside the table
  EXPECT_EQ(messages.shown().size(), 1);
  EXPECT_EQ(otd, Table(2, 1));
}

TEST(FuncFileTables, ChangeTableKeepsTheHighestChange) {
  clsFunc f;
  const Table names = records({{u"A"_qs, u"fa"_qs},
                               {u"A(1)"_qs, u"f1"_qs},
                               {u"A(2)"_qs, u"f2"_qs},
                               {u"B"_qs, u"fb"_qs},
                               {u"C(3)"_qs, u"fc"_qs}},
                              2);
  // The scan goes on after the record that opened a group, so «A(2)» opens one of its own.
  const std::vector<QStringList> expected = {{u"A"_qs, u"f2"_qs, u"2"_qs},
                                             {u"A"_qs, u"f2"_qs, u"2"_qs},
                                             {u"B"_qs, u"fb"_qs, u"0"_qs},
                                             {u"C"_qs, u"fc"_qs, u"3"_qs}};
  EXPECT_EQ(recordsOf(f.FfnIzmMaxToArray(names)), expected);

  const Table one = records({{u"D(7)"_qs, u"fd"_qs}}, 2);
  EXPECT_EQ(recordsOf(f.FfnIzmMaxToArray(one)), (std::vector<QStringList>{{u"D"_qs, u"fd"_qs, u"7"_qs}}));
  EXPECT_EQ(f.FfnIzmMaxToArray(Table(2, 0)), Table(3, 1));
}

TEST(FuncFileTables, LookupByDesignation) {
  clsFunc f;
  const Table two = records({{u"АБВГ_01"_qs, u"first"_qs}, {u"АБВГ_01(2)"_qs, u"last"_qs}}, 2);
  EXPECT_EQ(f.FfnFromArray(two, u"абвг-01"_qs), u"first"_qs);
  EXPECT_EQ(f.FfnFromArray(two, u"абвг/01"_qs, u"(2)"_qs), u"last"_qs);
  EXPECT_EQ(f.FfnFromArray(two, u"АБВГ 01"_qs), QString());

  std::vector<QStringList> rows;
  for (int k = 0; k < 9; ++k) rows.push_back({u"K"_qs + QString::number(k), u"f"_qs + QString::number(k)});
  const Table nine = records(rows, 2);
  for (int k = 0; k < 9; ++k)
    EXPECT_EQ(f.FfnFromArray(nine, u"k"_qs + QString::number(k)), u"f"_qs + QString::number(k));
  EXPECT_EQ(f.FfnFromArray(nine, u"K45"_qs), QString());
  EXPECT_EQ(f.FfnFromArray(records({{u"K"_qs, u""_qs}, {u"L"_qs, u"fl"_qs}}, 2), u"L"_qs), QString());

  RecordedMessages messages;
  EXPECT_EQ(f.FfnFromArray(Table(2, 0), u"K"_qs), QString());
  ASSERT_EQ(messages.shown().size(), 1);
  EXPECT_TRUE(messages.texts()[0].startsWith(u"FfnFromArray\r\n\r\n"_qs));
}

TEST(FuncFileTables, HighestChangeNumber) {
  clsFunc f;
  const Table changes = records({{u"A"_qs, u"fa"_qs, u"0"_qs},
                                 {u"B_1"_qs, u"f1"_qs, u"1"_qs},
                                 {u"B_1"_qs, u"f3"_qs, u"3"_qs},
                                 {u"B_1"_qs, u"f2"_qs, u"2"_qs},
                                 {u"C"_qs, u"fc"_qs, u"5"_qs}},
                                3);
  QString ffn;
  EXPECT_EQ(f.IzmMaxFromArray(changes, u"B-1"_qs, &ffn), u"3"_qs);
  EXPECT_EQ(ffn, u"f3"_qs);
  EXPECT_EQ(f.IzmMaxFromArray(changes, u"C"_qs, &ffn), u"5"_qs);
  EXPECT_EQ(f.IzmMaxFromArray(changes, u"b-1"_qs, &ffn), QString());  // letter case counts here
  EXPECT_EQ(ffn, QString());
  EXPECT_EQ(f.IzmMaxFromArray(records({{u"A"_qs, u"fa"_qs, u"4"_qs}}, 3), u"A"_qs, &ffn), u"4"_qs);

  RecordedMessages messages;
  const Table bad = records({{u"A"_qs, u"f1"_qs, u"1"_qs}, {u"A"_qs, u"fx"_qs, u"x"_qs}}, 3);
  EXPECT_EQ(f.IzmMaxFromArray(bad, u"A"_qs, &ffn), u"1"_qs);  // the best found before the failure
  ASSERT_EQ(messages.shown().size(), 1);
  EXPECT_TRUE(messages.texts()[0].startsWith(u"IzmMaxFromArray\r\n\r\n"_qs));
}

TEST(FuncTime, ElapsedTimeText) {
  clsFunc f;
  struct Case {
    float seconds;
    QString text;
  } cases[] = {
      {3725, u"1 ч 2 мин 5 с"_qs}, {42, u"42 с"_qs},      {59, u"59 с"_qs},
      {60, u"1 мин 0 с"_qs},       {3600, u"1 ч 0 с"_qs}, {0, u"0 с"_qs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(f.TimeExecute(vb::Timer() - c.seconds), c.text);
  }
  // Started before midnight, asked after it.
  EXPECT_EQ(f.TimeExecute(vb::Timer() + 86400.0f - 42.0f), u"42 с"_qs);
}

TEST(FuncClipboard, ListViewWithoutItsLastColumn) {
  clsFunc f;
  Rows lv;
  lv.headers = {u"Обозначение"_qs, u"Наименование"_qs, u"Служебный"_qs};
  lv.items = {{u"А.1"_qs, u"Болт"_qs, u"x"_qs}, {u"А.2"_qs, u"Гайка"_qs, u"y"_qs}};
  f.ListViewCopy(lv);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), u"Обозначение\tНаименование\r\nА.1\tБолт\r\nА.2\tГайка"_qs);
  lv.items.clear();
  f.ListViewCopy(lv);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), u"Обозначение\tНаименование"_qs);
  EXPECT_TRUE(f.ClipboardSetText(u"текст"_qs));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), u"текст"_qs);
}
