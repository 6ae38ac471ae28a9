// Document records against a temporary database: a whole record written to DOCUS and read back,
// the update that follows, the value lists, duplicates, the key without designation, first uses.

#include <gtest/gtest.h>

#include "attributes/clsAttDoc.h"
#include "database/DesiDocDB.h"
#include "database/tests/DbTestSupport.h"

using namespace Qt::StringLiterals;
using dbtest::DesiDocDBTest;

namespace {

// Every member the reader sets, with a value of its own; the name and the material run over two
// lines, a text holds an apostrophe.
struct MemberValue {
  const char16_t* member;
  QString value;
};

const MemberValue kRecord[] = {
    {u"aFile", u"Проект.xlsx"_s},
    {u"aShee", u"АБВГ.301.001СБ(2)"_s},
    {u"aProj", u"ПР-17"_s},
    {u"aPerv", u"АБВГ.300.000"_s},
    {u"aOboz", u"АБВГ.301.001СБ"_s},
    {u"aNaim", u"Корпус\r\nверхний"_s},
    {u"aTdoc", u"Сборочный чертеж"_s},
    {u"aMate", u"Лист Б-ПН-0,5\r\nГОСТ 19903-74"_s},
    {u"aDesi", u"Иванов"_s},
    {u"aChec", u"Петров"_s},
    {u"aTcon", u"Сидоров"_s},
    {u"aAddb", u"Нач. отд."_s},
    {u"aAddf", u"Кузнецов"_s},
    {u"aNcon", u"Смирнов"_s},
    {u"aAppr", u"Попов"_s},
    {u"aDesd", u"01.02.24"_s},
    {u"aChed", u"02.02.24"_s},
    {u"aTcod", u"03.02.24"_s},
    {u"aAddd", u"04.02.24"_s},
    {u"aNcod", u"05.02.24"_s},
    {u"aAppd", u"06.02.24"_s},
    {u"aIzme", u"2"_s},
    {u"aIzmk", u"Зам."_s},
    {u"aIzml", u"1"_s},
    {u"aNdoc", u"АБВГ.12-24"_s},
    {u"aIzmd", u"07.02.24"_s},
    {u"aLit1", u"О1"_s},
    {u"aLit2", u"А"_s},
    {u"aMass", u"1,25"_s},
    {u"aScal", u"1:2"_s},
    {u"aPage", u"2"_s},
    {u"aPags", u"3"_s},
    {u"aFirm", u"ООО \"Ромашка\"\r\nцех 'А'"_s},
    {u"aForm", u"A3"_s},
    {u"aSpra", u"АБВГ.301.000"_s},
    {u"aAtop", u"Текст над основной надписью"_s},
    {u"aAlit", u"Решение № 5 от 2024"_s},
    {u"aAdoc", u"Доп. графа"_s},
    {u"aIcus", u"Х"_s},
    {u"aInpo", u"1234"_s},
    {u"aInvz", u"5678"_s},
    {u"aIndu", u"9012"_s},
    {u"aInpd", u"08.02.24"_s},
    {u"aIndd", u"09.02.24"_s},
    {u"ObozLU", u"АБВГ.301.001СБ-ЛУ"_s},
    {u"TitYes", u"1"_s},
    {u"TitDepa", u"Отдел 12"_s},
    {u"TitCode", u"ОКП 12 3456"_s},
    {u"TitMark", u"Литера О1"_s},
    {u"TitYear", u"2024"_s},
    {u"Stamp0", u"СОГЛАСОВАНО"_s},
    {u"Post0", u"Главный инженер"_s},
    {u"Postf0", u"Орлов"_s},
    {u"Postd0", u"10.02.2024"_s},
    {u"Stamp5", u"УТВЕРЖДАЮ"_s},
    {u"Post5", u"Директор"_s},
    {u"Postf5", u"Волков"_s},
    {u"Postd5", u"11.02.2024"_s},
    {u"aFileNameCAD", u"корпус.cdw"_s},
};

void fill(clsAttDoc& record) {
  for (const MemberValue& m : kRecord) record.LetByName(QString::fromUtf16(m.member), m.value);
  record.aJob7(u"Технолог"_s);
  record.aFam7(u"Морозов"_s);
  record.aDat7(u"12.02.24"_s);
  record.aFam9(u"Лебедев"_s);
}

class DocusRecords : public DesiDocDBTest {
 protected:
  QString docus(const QString& column) { return scalar(u"SELECT %1 FROM DOCUS"_s.arg(column)).toString(); }
};

TEST_F(DocusRecords, AWholeRecordIsWrittenAndReadBackThenUpdatedInTheSameRow) {
  clsAttDoc written;
  fill(written);
  ASSERT_TRUE(db.AttribsToDB(written, u"PC-7"_s, QString()));
  EXPECT_EQ(scalar(u"SELECT count(*) FROM DOCUS"_s).toInt(), 1);
  const qint64 id = scalar(u"SELECT DOCU_ID FROM DOCUS"_s).toLongLong();
  // The insert keeps the lines of the name and the material joined by CR LF, writes the extra
  // signature rows and the stamps, and no login.
  EXPECT_EQ(docus(u"NAIM"_s), u"Корпус\r\nверхний"_s);
  EXPECT_EQ(docus(u"MATE"_s), u"Лист Б-ПН-0,5\r\nГОСТ 19903-74"_s);
  EXPECT_EQ(docus(u"LITE"_s), u"О1,А,"_s);
  EXPECT_EQ(docus(u"JOB7"_s), u"Технолог"_s);
  EXPECT_EQ(docus(u"FAM7"_s), u"Морозов"_s);
  EXPECT_EQ(docus(u"DAT7"_s), u"12.02.24"_s);
  EXPECT_EQ(docus(u"FAM9"_s), u"Лебедев"_s);
  EXPECT_EQ(docus(u"CMPU"_s), u"PC-7"_s);
  EXPECT_EQ(docus(u"NOW"_s).size(), 14);
  EXPECT_TRUE(scalar(u"SELECT USR FROM DOCUS"_s).isNull());

  // Read back by designation and change number: every member as written.
  for (const QString& type : {u"Excel"_s, u"fileai"_s}) {
    SCOPED_TRACE(type.toStdString());
    clsAttDoc read;
    read.aOboz(written.aOboz());
    read.aIzme(written.aIzme());
    read.aProj(written.aProj());
    read.aFileNameCAD(written.aFileNameCAD());
    EXPECT_EQ(db.AttribsFromDOCUS(read, type), type == u"Excel"_s ? -1 : 1);
    for (const MemberValue& m : kRecord) {
      const QString name = QString::fromUtf16(m.member);
      EXPECT_EQ(read.GetByName(name).toString(), written.GetByName(name).toString()) << name.toStdString();
    }
    EXPECT_EQ(read.aLite(), written.aLite());
    EXPECT_TRUE(read.aObozModified()) << "read through the plain setters";
  }

  // A second input of the same designation updates that row.
  clsAttDoc second;
  fill(second);
  second.aDesi(u"Новиков"_s);
  second.aAtop(u"Другой текст над"_s);
  second.aNaim(u"Корпус\r\nнижний"_s);
  second.aLit2(u"Б"_s);
  second.aFam8(u"Зайцев"_s);
  ASSERT_TRUE(db.AttribsToDB(second, u"PC-8"_s, u"ignored"_s));
  EXPECT_EQ(scalar(u"SELECT count(*) FROM DOCUS"_s).toInt(), 1);
  EXPECT_EQ(scalar(u"SELECT DOCU_ID FROM DOCUS"_s).toLongLong(), id);
  EXPECT_EQ(docus(u"NAIM"_s), u"Корпус нижний"_s) << "the update writes one line";
  EXPECT_EQ(docus(u"MATE"_s), u"Лист Б-ПН-0,5 ГОСТ 19903-74"_s);
  EXPECT_EQ(docus(u"DESI"_s), u"Новиков"_s);
  EXPECT_EQ(docus(u"ATOP"_s), u"Другой текст над"_s) << "the update rewrites ATOP too";
  EXPECT_EQ(docus(u"LITE"_s), u"О1,Б,"_s);
  EXPECT_EQ(docus(u"FAM8"_s), u"Зайцев"_s);
  EXPECT_EQ(docus(u"CMPU"_s), u"PC-8"_s);
  EXPECT_TRUE(scalar(u"SELECT USR FROM DOCUS"_s).isNull());

  clsAttDoc reread;
  reread.aOboz(second.aOboz());
  reread.aIzme(second.aIzme());
  db.AttribsFromDOCUS(reread, u"Excel"_s);
  EXPECT_EQ(reread.aNaim(), u"Корпус нижний"_s);
  EXPECT_EQ(reread.aMate(), u"Лист Б-ПН-0,5 ГОСТ 19903-74"_s);
  EXPECT_EQ(reread.aFirm(), second.aFirm());
  EXPECT_EQ(reread.aLit2(), u"Б"_s);
  EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u" | "_s).toStdString();
}

TEST_F(DocusRecords, TheValueListsAreFedWithTheRow) {
  db.SetSettings([] {
    DesiDocDBSettings s;
    s.computerName = u"PC-MAIN"_s;
    s.userName = u"ivanov"_s;
    return s;
  }());
  clsAttDoc record;
  fill(record);
  record.aMateMCAD(u"Сталь 08пс"_s);
  record.aDensMCAD(u"7850"_s);
  ASSERT_TRUE(db.AttribsToDB(record, u"PC-7"_s, QString()));
  EXPECT_EQ(column(u"SELECT PROJ FROM PROJS"_s), QStringList{u"ПР-17"_s});
  EXPECT_EQ(column(u"SELECT coalesce(JOB4, '') || '|' || coalesce(JOB7, '') FROM JOBS ORDER BY rowid"_s),
            (QStringList{u"Нач. отд.|"_s, u"|Технолог"_s}));
  EXPECT_EQ(column(u"SELECT coalesce(FAM1,'')||coalesce(FAM2,'')||coalesce(FAM3,'')||coalesce(FAM4,'')||"
                   u"coalesce(FAM5,'')||coalesce(FAM6,'')||coalesce(FAM7,'')||coalesce(FAM8,'')||"
                   u"coalesce(FAM9,'') FROM FAMIS ORDER BY rowid"_s),
            (QStringList{u"Иванов"_s, u"Петров"_s, u"Сидоров"_s, u"Кузнецов"_s, u"Смирнов"_s, u"Попов"_s,
                         u"Морозов"_s, u"Лебедев"_s}));
  EXPECT_EQ(scalar(u"SELECT FAM9 FROM FAMIS WHERE FAM9 IS NOT NULL"_s).toString(), u"Лебедев"_s);
  EXPECT_EQ(column(u"SELECT NAIM || '|' || CAD || '|' || CMPU || '|' || USR FROM NAIMS"_s),
            QStringList{u"Корпус верхний|7||"_s});
  EXPECT_EQ(
      column(u"SELECT MATE || '|' || CAD || '|' || MATEAI || '|' || DENSAI || '|' || CMPU || '|' || USR "
             u"FROM MATES"_s),
      QStringList{u"Лист Б-ПН-0,5 ГОСТ 19903-74|14|Сталь 08пс|7850|PC-MAIN|ivanov"_s});
  EXPECT_EQ(column(u"SELECT FIRM || '|' || CAD FROM FIRMS"_s), QStringList{u"ООО \"Ромашка\" цех 'А'|14"_s});

  // A workpiece has no library material: its MATEAI is cleared.
  record.aMate(u"Заготовка 40х40"_s);
  ASSERT_TRUE(db.AttribsToDB(record, u"PC-7"_s, QString()));
  EXPECT_EQ(scalar(u"SELECT MATEAI FROM MATES WHERE MATE = 'Заготовка 40х40'"_s).toString(), QString());
  EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u" | "_s).toStdString();
}

TEST_F(DocusRecords, ADocumentWithoutKeyIsNotStoredButItsValuesAre) {
  clsAttDoc record;
  record.aProj(u"ПР-1"_s);
  record.aDesi(u"Иванов"_s);
  EXPECT_FALSE(db.AttribsToDB(record, u"PC"_s, QString()));
  EXPECT_EQ(messages.texts(), QStringList{u"Документ в базу данных не добавлен"_s});
  EXPECT_EQ(scalar(u"SELECT count(*) FROM DOCUS"_s).toInt(), 0);
  EXPECT_EQ(column(u"SELECT PROJ FROM PROJS"_s), QStringList{u"ПР-1"_s});
  EXPECT_EQ(column(u"SELECT FAM1 FROM FAMIS"_s), QStringList{u"Иванов"_s});
  qint64 rid = 0;
  EXPECT_EQ(db.DocumIsExist(record, rid), -1);

  // The project with the CAD file is a key too.
  record.aFileNameCAD(u"деталь.cdw"_s);
  messages.clear();
  EXPECT_TRUE(db.AttribsToDB(record, u"PC"_s, QString()));
  EXPECT_EQ(db.DocumIsExist(record, rid), 1);
  EXPECT_EQ(rid, scalar(u"SELECT DOCU_ID FROM DOCUS"_s).toLongLong());
  record.aMass(u"2,5"_s);
  EXPECT_TRUE(db.AttribsToDB(record, u"PC"_s, QString()));
  EXPECT_EQ(scalar(u"SELECT count(*) FROM DOCUS"_s).toInt(), 1);
  EXPECT_EQ(scalar(u"SELECT OBOZ FROM DOCUS"_s).toString(), QString()) << "no designation to write";
  EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(DocusRecords, DuplicatesKeepTheOldestRowAndUpdateIt) {
  exec(
      u"INSERT INTO DOCUS (DOCU_ID, OBOZ, NAIM, DOCUS_TT) VALUES (5, 'АБВГ.1', 'старое', 'ТТ старой "
      u"записи'), "
      u"(9, 'абвг.1', 'новее', NULL), (12, 'АБВГ.2', 'другой', NULL)"_s);
  clsAttDoc record;
  record.aOboz(u"АБВГ.1"_s);
  record.aNaim(u"Плата"_s);
  ASSERT_TRUE(db.AttribsToDB(record, u"PC"_s, QString()));
  EXPECT_EQ(
      column(u"SELECT DOCU_ID || '|' || NAIM || '|' || coalesce(DOCUS_TT, '') FROM DOCUS ORDER BY DOCU_ID"_s),
      (QStringList{u"5|Плата|ТТ старой записи"_s, u"12|другой|"_s}));
  EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(DocusRecords, AFailedWriteLeavesTheDuplicates) {
  exec(u"INSERT INTO DOCUS (DOCU_ID, OBOZ) VALUES (5, 'АБВГ.1'), (9, 'АБВГ.1')"_s);
  clsAttDoc record;
  record.aOboz(u"АБВГ.1"_s);

  // The deletion of duplicates fails: nothing is written.
  exec(
      u"CREATE TRIGGER no_delete BEFORE DELETE ON DOCUS BEGIN SELECT RAISE(ABORT, 'удаление запрещено'); END"_s);
  EXPECT_FALSE(db.AttribsToDB(record, u"PC"_s, QString()));
  EXPECT_EQ(messages.texts(), (QStringList{u"DocumIsExist: Изменение не принято: оно нарушает ограничение таблицы базы данных (удаление запрещено)"_s,
                                           u"В базе данных более одной записи документа"_s}));
  EXPECT_EQ(scalar(u"SELECT count(*) FROM DOCUS"_s).toInt(), 2);
  exec(u"DROP TRIGGER no_delete"_s);

  // The update of the kept row fails: the deletion is undone with it.
  messages.clear();
  exec(
      u"CREATE TRIGGER no_update BEFORE UPDATE ON DOCUS BEGIN SELECT RAISE(ABORT, 'изменение запрещено'); END"_s);
  EXPECT_FALSE(db.AttribsToDB(record, u"PC"_s, QString()));
  EXPECT_EQ(messages.texts(), QStringList{u"DocuAttribsUpdate: Изменение не принято: оно нарушает ограничение таблицы базы данных (изменение запрещено)"_s});
  EXPECT_EQ(scalar(u"SELECT count(*) FROM DOCUS"_s).toInt(), 2);
}

TEST_F(DocusRecords, ReadingByTheCadFileNeedsOneRow) {
  exec(
      u"INSERT INTO DOCUS (OBOZ, PROJ, FILEAI, NAIM, LITE) VALUES ('', 'П', 'a.cdw', 'Первый', 'О1:А'), "
      u"('', 'П', 'b.cdw', 'Второй', ''), ('', 'П', 'b.cdw', 'Третий', '')"_s);
  clsAttDoc record;
  record.aProj(u"П"_s);
  record.aFileNameCAD(u"A.CDW"_s);
  EXPECT_EQ(db.AttribsFromDOCUS(record, u"FileAI"_s), 1);
  EXPECT_EQ(record.aNaim(), u"Первый"_s);
  EXPECT_EQ(record.aLit1(), u"О1"_s) << "letters stored with \":\" are read too";
  EXPECT_EQ(record.aLit2(), u"А"_s);
  EXPECT_EQ(record.aLit3(), QString());

  clsAttDoc ambiguous;
  ambiguous.aProj(u"П"_s);
  ambiguous.aFileNameCAD(u"b.cdw"_s);
  ambiguous.aNaim(u"как было"_s);
  EXPECT_EQ(db.AttribsFromDOCUS(ambiguous, u"FileAI"_s), 0);
  EXPECT_EQ(ambiguous.aNaim(), u"как было"_s);

  clsAttDoc missing;
  missing.aOboz(u"нет такого"_s);
  missing.aNaim(u"как было"_s);
  EXPECT_EQ(db.AttribsFromDOCUS(missing, u"Excel"_s), -1);
  EXPECT_EQ(missing.aNaim(), u"как было"_s);
  EXPECT_TRUE(messages.texts().isEmpty());

  EXPECT_EQ(db.AttribsFromDOCUS(missing, u"excel"_s), -1);
  ASSERT_EQ(messages.texts().size(), 1);
  EXPECT_TRUE(messages.texts().at(0).startsWith(u"AttribsFromDOCUS: "_s));
}

TEST_F(DocusRecords, MassAndScaleOfAStoredDocument) {
  exec(u"INSERT INTO DOCUS (OBOZ, MASS, SCAL) VALUES ('АБВГ.5', '0,3', '2:1'), ('АБВГ.6', NULL, NULL)"_s);
  clsAttDoc record;
  record.aOboz(u"абвг.5"_s);
  QString mass = u"x"_s, scale = u"y"_s;
  db.MassScalFromDB(record, mass, scale);
  EXPECT_EQ(mass, u"0,3"_s);
  EXPECT_EQ(scale, u"2:1"_s);
  record.aOboz(u"АБВГ.6"_s);
  db.MassScalFromDB(record, mass, scale);
  EXPECT_TRUE(mass.isEmpty() && scale.isEmpty());
  record.aOboz(u"АБВГ.7"_s);
  mass = u"x"_s;
  db.MassScalFromDB(record, mass, scale);
  EXPECT_EQ(mass, u"x"_s);
}

TEST_F(DocusRecords, FirstUsesTakeTheRowOfTheHighestChange) {
  EXPECT_EQ(db.PrimaryUsed(), CacheTable(2, 1)) << "no row: one empty pair";
  exec(
      u"INSERT INTO DOCUS (OBOZ, PERV, IZME) VALUES "
      u"('Б.1', 'изм1', '1'), ('Б.1', 'изм3', '3'), ('А.1', 'без изм', ''), ('Б.1', 'изм3 позже', '3'), "
      u"('Б.1', 'изм2', '2'), ('В.1', '', '5'), ('В.1', NULL, '6'), ('', 'нет обозначения', '1')"_s);
  const CacheTable used = db.PrimaryUsed();
  ASSERT_EQ(used.rows(), 3);
  EXPECT_EQ(used(0, 0), u"А.1"_s);
  EXPECT_EQ(used(1, 0), u"без изм"_s);
  EXPECT_EQ(used(0, 1), u"Б.1"_s);
  EXPECT_EQ(used(1, 1), u"изм3 позже"_s) << "a tie goes to the later row";
  EXPECT_EQ(used(0, 2), QString());
  EXPECT_EQ(used(1, 2), QString());
}

TEST(DocusWithoutDatabase, NothingIsWrittenAndNothingShown) {
  dbtest::RecordedMessages messages;
  clsDesiDocDB db;
  clsAttDoc record;
  record.aOboz(u"АБВГ.1"_s);
  qint64 rid = 0;
  EXPECT_FALSE(db.AttribsToDB(record, u"PC"_s, QString()));
  EXPECT_EQ(db.DocumIsExist(record, rid), -1);
  EXPECT_EQ(db.DocuAttribsInsert(record, u"PC"_s, QString()), -1);
  EXPECT_EQ(db.AttribsFromDOCUS(record, u"Excel"_s), -1);
  EXPECT_EQ(db.PrimaryUsed(), CacheTable(2, 1));
  EXPECT_TRUE(messages.texts().isEmpty());
}

}  // namespace
