// Change-notice queries against a temporary database: annulled documents, the last open change of
// a designation, the notice-number builder, the open notices of a user, and the members that
// change the contents of a notice.

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>

#include "attributes/clsAttrECO.h"
#include "database/DesiDocDB.h"
#include "database/tests/DbTestSupport.h"
#include "frame/CatalogueServices.h"

using namespace Qt::StringLiterals;
using dbtest::DesiDocDBTest;

namespace {

// A designation parser for the tests: the product designation and the document code with one
// blank between, without the change number in parentheses ("АБВГ.301.001СБ(2)" ->
// "АБВГ.301.001 СБ").
class FakeParser : public Commun::CatalogueServices {
 public:
  QString ObozFromString(const QString& sStr, Commun::ObozParts& parts, bool) override {
    parts = Commun::ObozParts();
    QString s = sStr.left(sStr.indexOf(u'(') < 0 ? sStr.size() : sStr.indexOf(u'(')).remove(u' ');
    static const QRegularExpression split(u"^(.*\\d)([А-Я]{1,3}\\d?)$"_s);
    const auto m = split.match(s);
    parts.sObozWithSpace = m.hasMatch() ? m.captured(1) + u' ' + m.captured(2) : s;
    return QString(parts.sObozWithSpace).remove(u' ');
  }
  QString DocumFromNaim(QString&, const QString&, QString*) override { return QString(); }
};

class Eco : public DesiDocDBTest {
 protected:
  void SetUp() override {
    DesiDocDBTest::SetUp();
    previous = Commun::setCatalogueServices(std::make_shared<FakeParser>());
  }
  void TearDown() override { Commun::setCatalogueServices(previous); }

  // An open notice (no VYPD) or an issued one.
  void notice(int id, const QString& code, const QString& numb, const QString& yy, const QString& vypd,
              const QString& authors = QString(), const QString& admins = QString()) {
    exec(
        u"INSERT INTO ECO_ATTR (ECO_ID, CODE, NUMB, YY, VYPD, AUTHORS, ADMINS) VALUES (:id, :c, :n, :y, :v, :a, :d)"_s,
        {{u":id"_s, id},
         {u":c"_s, code.isNull() ? QVariant() : QVariant(code)},
         {u":n"_s, numb},
         {u":y"_s, yy},
         {u":v"_s, vypd.isNull() ? QVariant() : QVariant(vypd)},
         {u":a"_s, authors},
         {u":d"_s, admins}});
  }
  void content(int eco, const QString& oboz, int izme, const QString& pages = QString()) {
    exec(u"INSERT INTO ECO_CONT (ECO_ID, OBOZ, IZME, PAGES) VALUES (:e, :o, :i, :p)"_s,
         {{u":e"_s, eco}, {u":o"_s, oboz}, {u":i"_s, izme}, {u":p"_s, pages}});
  }

  std::shared_ptr<Commun::CatalogueServices> previous;
  clsAttrECO record;
};

TEST_F(Eco, AnnulledDocuments) {
  notice(1, u"АБВГ"_s, u"1"_s, u"24"_s, QString());
  notice(2, u"АБВГ"_s, u"2"_s, u"24"_s, u"01.02.2024"_s);
  content(1, u"Д2"_s, 1);
  content(2, u"Д2"_s, 2);
  content(1, u"Д2"_s, 5000);
  content(1, u"Д3"_s, -1);
  content(1, u"Д4"_s, -1);
  content(2, u"Д4"_s, 3);
  content(1, u"Д5"_s, 999);
  content(2, u"Д6"_s, 1000);
  content(7, u"Д7"_s, 1000);  // no such notice
  struct Case {
    QString oboz;
    bool annulled;
  } cases[] = {{u"Д1"_s, false}, {u"Д2"_s, true}, {u"Д3"_s, true},  {u"Д4"_s, false},
               {u"Д5"_s, false}, {u"Д6"_s, true}, {u"Д7"_s, false}, {u"д6"_s, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.oboz.toStdString());
    EXPECT_EQ(db.ECO_ObozIsAnn(c.oboz), c.annulled);
  }
  EXPECT_TRUE(messages.texts().isEmpty());

  exec(u"DROP TABLE ECO_ATTR"_s);
  EXPECT_FALSE(db.ECO_ObozIsAnn(u"Д2"_s));
  ASSERT_EQ(messages.texts().size(), 1);
  EXPECT_TRUE(messages.texts().at(0).startsWith(u"ECO_ObozIsAnn: "_s));
  messages.clear();
  exec(u"DROP TABLE ECO_CONT"_s);
  EXPECT_FALSE(db.ECO_ObozIsAnn(u"Д2"_s));
  EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(Eco, TheLastOpenChangeOfADesignation) {
  EXPECT_EQ(db.LastIzmEcoPgs(u"АБВГ.301.001СБ"_s), QString()) << "ECO_CONT without rows";
  notice(1, u"АБВГ"_s, u"12"_s, u"24"_s, QString());
  notice(2, u"АБВГ.3Д"_s, u"7"_s, u"24"_s, QString());
  notice(3, u"АБВГ"_s, u"13"_s, u"24"_s, u"05.03.2024"_s);
  exec(u"UPDATE ECO_ATTR SET NKIT = '1', CKIT = '2' WHERE ECO_ID = 2"_s);
  content(2, u"АБВГ.301.001 СБ"_s, 3, u"3"_s);
  content(1, u"АБВГ.301.001 СБ"_s, 2, u"1,2"_s);
  content(3, u"АБВГ.301.001 СБ"_s, 4, u"все"_s);
  content(3, u"АБВГ.302"_s, 1, u"1"_s);
  EXPECT_EQ(db.LastIzmEcoPgs(u"АБВГ.301.001СБ(2)"_s), u"3   АБВГ.3Д-7.1/2   3"_s);
  EXPECT_EQ(db.LastIzmEcoPgs(u"АБВГ.302"_s), QString()) << "only in an issued notice";
  EXPECT_EQ(db.LastIzmEcoPgs(u"АБВГ.999"_s), QString());
  exec(u"UPDATE ECO_ATTR SET VYPD = 'не дата' WHERE ECO_ID = 3"_s);
  EXPECT_EQ(db.LastIzmEcoPgs(u"АБВГ.301.001 СБ"_s), u"4   АБВГ.13-24   все"_s)
      << "a VYPD that is no date leaves the notice open";
  EXPECT_TRUE(messages.texts().isEmpty());
  exec(u"DROP TABLE ECO_ATTR"_s);
  EXPECT_EQ(db.LastIzmEcoPgs(u"АБВГ.301.001 СБ"_s), QString());
  EXPECT_TRUE(messages.texts().isEmpty());
}

TEST(EcoNumber, EcoByPartsOfFiveParts) {
  struct Case {
    QString code, numb, nkit, ckit, yy, number;
  } cases[] = {
      {u"АБВГ.3Д"_s, u"12"_s, u""_s, u""_s, u"24"_s, u"АБВГ.3Д-12"_s},  // no year in this form
      {u"АБВГ.3Д"_s, u"12"_s, u"1"_s, u"2"_s, u""_s, u"АБВГ.3Д-12.1/2"_s},
      {u"АБВГ.3Д"_s, u"12"_s, u"1"_s, u"1"_s, u""_s, u"АБВГ.3Д-12"_s},
      {u"АБВГ.3Д"_s, u"12"_s, u"1"_s, u"01"_s, u""_s, u"АБВГ.3Д-12"_s},
      {u"АБВГ.3Д"_s, u"12"_s, u"3"_s, u"10"_s, u""_s, u"АБВГ.3Д-12.3/10"_s},
      {u"АБВГ"_s, u"12"_s, u""_s, u""_s, u"24"_s, u"АБВГ.12-24"_s},
      {u"АБВГ"_s, u"12"_s, u"2"_s, u"3"_s, u"24"_s, u"АБВГ.12.2/3-24"_s},
      {u"А_ВГ.7"_s, u"5"_s, u""_s, u""_s, u""_s, u"А_ВГ.7.5"_s},
      {u"АБВГ.12"_s, u"5"_s, u""_s, u""_s, u"24"_s, u"АБВГ.12.5-24"_s},
      {u"АБВГ.123"_s, u"5"_s, u""_s, u""_s, u"24"_s, u"АБВГ.123.5-24"_s},
      {u"АБВГ.12Д"_s, u"5"_s, u""_s, u""_s, u"24"_s, u""_s},  // the record's builder knows it, this one not
      {u"12"_s, u"5"_s, u""_s, u""_s, u"24"_s, u""_s},
      {u"абвг"_s, u"5"_s, u""_s, u""_s, u"24"_s, u""_s},
      {u""_s, u"5"_s, u""_s, u""_s, u"24"_s, u""_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code.toStdString());
    EXPECT_EQ(clsDesiDocDB::EcoByParts(c.code, c.numb, c.nkit, c.ckit, c.yy), c.number);
  }
}

TEST_F(Eco, TheOpenNoticesOfAUser) {
  // Where the login "ivanov" stands in the lists of each notice.
  notice(2, u"АБВГ"_s, u"2"_s, u"24"_s, QString(), u"ivanov, petrov"_s);           // first
  notice(3, u"АБВГ"_s, u"3"_s, u"24"_s, QString(), u"petrov, ivanov"_s);           // last
  notice(4, u"АБВГ"_s, u"4"_s, u"24"_s, QString(), u"sidorov"_s, u"ivanov"_s);     // alone, as administrator
  notice(5, u"АБВГ"_s, u"5"_s, u"24"_s, QString(), u"petrov,ivanov"_s);            // after a comma, no blank
  notice(6, u"АБВГ"_s, u"6"_s, u"24"_s, QString(), u"Petrov,IVANOV,Sidorov"_s);    // another letter case
  notice(7, u"АБВГ"_s, u"7"_s, u"24"_s, QString(), u"ivanova, petrov"_s);          // a longer login
  notice(8, u"АБВГ"_s, u"8"_s, u"24"_s, QString(), u"i_anov"_s);                   // "_" is no wildcard
  notice(9, u"АБВГ"_s, u"9"_s, u"24"_s, u"01.02.2024"_s, u"ivanov"_s);             // issued
  notice(10, QString(), u"10"_s, u"24"_s, QString(), u"ivanov"_s);                 // no code: no notice
  notice(11, u"АБВГ"_s, u"11"_s, u"24"_s, QString(), QString(), u"a ivanov b"_s);  // between blanks
  const auto listed = [](const QStringList& list) {
    QStringList keys;
    for (qsizetype i = 0; i < list.size(); ++i) {
      if (!list.at(i).isEmpty()) keys << QString::number(i);
    }
    return keys.join(u',');
  };
  struct Case {
    QString user, keys;
  } cases[] = {
      {u"ivanov"_s, u"2,3,4,5,6,11"_s},
      {u"IVANOV"_s, u"2,3,4,5,6,11"_s},
      {u"i_anov"_s, u"8"_s},
      {u"iva%"_s, u""_s},
      {u"ivan"_s, u""_s},
      {u""_s, u"2,3,4,5,6,7,8,11"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.user.toStdString());
    const QStringList list = db.ECO_EcoList(record, true, false, c.user);
    EXPECT_EQ(listed(list), c.keys);
    EXPECT_FALSE(list.isEmpty()) << "element 0 at least";
  }
  const QStringList list = db.ECO_EcoList(record, true, false, u"ivanov"_s);
  ASSERT_EQ(list.size(), 12);
  EXPECT_EQ(list.at(2), u"АБВГ.2-24   ivanov, petrov"_s);
  EXPECT_EQ(list.at(4), u"АБВГ.4-24   sidorov"_s);
  EXPECT_EQ(list.at(11), u"АБВГ.11-24"_s) << "no authors: trimmed";

  EXPECT_EQ(db.ECO_EcoList(record, false, true, QString()),
            (QStringList{{}, {}, {}, {}, {}, {}, {}, {}, {}, u"АБВГ.9-24"_s}));
  EXPECT_EQ(db.ECO_EcoList(record, false, false, u"ivanov"_s), QStringList{u"АБВГ.9"_s})
      << "every notice on element 0: the last by year and number, code and number only";
  EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(Eco, TheListIsIndexedByTheNoticeKey) {
  EXPECT_EQ(db.ECO_EcoList(record, true, false, QString()), QStringList{QString()});
  notice(2, u"АБВГ"_s, u"2"_s, u"24"_s, QString(), u"a"_s);
  notice(5, u"АБВГ"_s, u"5"_s, u"24"_s, QString(), u"b"_s);
  const QStringList list = db.ECO_EcoList(record, true, false, QString());
  ASSERT_EQ(list.size(), 6);
  EXPECT_EQ(list, (QStringList{{}, {}, u"АБВГ.2-24   a"_s, {}, {}, u"АБВГ.5-24   b"_s}));
}

TEST_F(Eco, AddingAndRemovingADocumentOfANotice) {
  notice(1, u"АБВГ"_s, u"1"_s, u"24"_s, u"01.02.2024"_s);
  notice(3, u"АБВГ"_s, u"3"_s, u"24"_s, QString());
  notice(4, u"АБВГ"_s, u"4"_s, u"24"_s, QString());
  exec(u"INSERT INTO ECO_CONT (CONT_ID, ECO_ID, OBOZ, IZME) VALUES (10, 1, 'АБВГ.301.001 СБ', 2)"_s);
  qint64 izme = -7;
  EXPECT_EQ(db.ECO_ContentInsert(3, record, u"АБВГ.301.001 СБ"_s, izme, u"PC-1"_s, u"ivanov"_s), 1);
  EXPECT_EQ(izme, 3) << "one above the highest change in other notices";
  EXPECT_EQ(
      column(u"SELECT CONT_ID || '|' || ECO_ID || '|' || IZME || '|' || CMPU || '|' || USR FROM ECO_CONT "
             u"WHERE ECO_ID = 3"_s),
      QStringList{u"11|3|3|PC-1|ivanov"_s});
  EXPECT_TRUE(messages.texts().isEmpty());

  // Already in an open notice: this one, or another.
  izme = -7;
  EXPECT_EQ(db.ECO_ContentInsert(3, record, u"АБВГ.301.001 СБ"_s, izme, u"PC-1"_s, u"ivanov"_s), -1);
  EXPECT_EQ(db.ECO_ContentInsert(4, record, u"АБВГ.301.001 СБ"_s, izme, u"PC-1"_s, u"ivanov"_s), -1);
  EXPECT_EQ(izme, -7);
  EXPECT_EQ(
      messages.texts(),
      (QStringList{u"Запись об изменении \"АБВГ.301.001 СБ\"\r\nуже имеется в извещении \"АБВГ.3-24\".\r\n"
                   u"Документ может быть изменен извещением единожды."_s,
                   u"Запись об изменении \"АБВГ.301.001 СБ\"\r\nуже имеется в извещении \"АБВГ.3-24\".\r\n"
                   u"Для включения в текущее извещение данный документ\r\nдолжен быть удален из извещения "
                   u"\"АБВГ.3-24\"."_s}));

  QString eco;
  qint64 ecoId = 0;
  EXPECT_TRUE(db.ECO_ObozIsEdit(record, u"АБВГ.301.001 СБ"_s, eco, ecoId));
  EXPECT_EQ(eco, u"АБВГ.3-24"_s);
  EXPECT_EQ(ecoId, 3);
  EXPECT_EQ(db.ECO_ListObozByEcoID(3), QStringList{u"АБВГ.301.001 СБ"_s});
  EXPECT_EQ(db.ECO_ListObozByEcoID(0), QStringList{QString()});
  EXPECT_EQ(db.ECO_ListObozByEcoID(4), QStringList{QString()});

  qint64 last = 0;
  EXPECT_EQ(db.ECO_ContentDelete(3, u"АБВГ.301.001 СБ"_s, last), 1);
  EXPECT_EQ(last, 2);
  EXPECT_FALSE(db.ECO_ObozIsEdit(record, u"АБВГ.301.001 СБ"_s, eco, ecoId));
  last = 5;
  EXPECT_EQ(db.ECO_ContentDelete(3, u"АБВГ.301.001 СБ"_s, last), 0);
  EXPECT_EQ(last, 5);
}

TEST_F(Eco, OpenRowsOfADesignationInOtherRows) {
  notice(1, u"АБВГ"_s, u"1"_s, u"24"_s, QString());
  exec(u"UPDATE ECO_ATTR SET ZHIO = 'Ж-1', SUFF = 'с', DSP = 'дсп' WHERE ECO_ID = 1"_s);
  exec(u"INSERT INTO ECO_CONT (CONT_ID, ECO_ID, OBOZ, IZME) VALUES (1, 1, 'Д1', 5000), (2, 1, 'Д1', 2)"_s);
  QString eco;
  qint64 count = -1;
  EXPECT_TRUE(db.ECO_ObozIsEdit2(1, eco, u"Д1"_s, count));
  EXPECT_EQ(eco, u"АБВГ.1-24-Ж1с"_s) << "seven parts, without the restricted-use mark";
  EXPECT_EQ(count, 1);
  eco.clear();
  EXPECT_FALSE(db.ECO_ObozIsEdit2(1, eco, u"Д2"_s, count));
  EXPECT_EQ(count, 0);
}

TEST_F(Eco, SettingsAndProductCodes) {
  exec(
      u"INSERT INTO ECO_SETT (SETT_ID, USR, B_INDEP_NUMB_PI, B_INDEP_NUMB_PR) VALUES (1, '', -1, 0), "
      u"(2, 'ivanov', 0, 1)"_s);
  exec(u"INSERT INTO PRODS (PROD, ECO_CODE) VALUES ('Изделие-1', 'АБВГ')"_s);
  exec(u"INSERT INTO PROJS (PROJ, PRODS) VALUES ('ПР-1', 'Изделие-1'), ('ПР-2', '')"_s);
  EXPECT_EQ(db.ECO_GetValEcoSett(u"B_INDEP_NUMB_PR"_s, u"ivanov"_s), u"1"_s);
  EXPECT_EQ(db.ECO_GetValEcoSett(u"B_INDEP_NUMB_PI"_s, QString()), u"-1"_s);
  EXPECT_EQ(db.ECO_GetValEcoSett(u"B_INDEP_NUMB_PI"_s, u"nobody"_s), QString());
  EXPECT_TRUE(db.ECO_bGetValEcoSett(u"B_INDEP_NUMB_PR"_s, u"ivanov"_s));
  EXPECT_FALSE(db.ECO_bGetValEcoSett(u"B_INDEP_NUMB_PR"_s, QString()));
  bool pi = false, pr = true;
  EXPECT_EQ(db.ECO_CodeByProduct(u"изделие-1"_s, pi, pr), u"АБВГ"_s);
  EXPECT_TRUE(pi);
  EXPECT_FALSE(pr);
  EXPECT_EQ(db.ECO_CodeByProduct(QString(), pi, pr), QString());
  EXPECT_EQ(db.ECO_EcoCodeByProd(u"Изделие-1"_s), u"АБВГ"_s);
  EXPECT_EQ(db.ECO_EcoCodeByProd(u"Изделие-2"_s), QString());
  EXPECT_EQ(db.ECO_ProductByProject(u"ПР-1"_s), u"Изделие-1"_s);
  EXPECT_EQ(db.ECO_ProductByProject(u"ПР-2"_s), QString());
  EXPECT_TRUE(messages.texts().isEmpty());

  // A setting column the file lacks is added as a Yes/No column.
  exec(u"ALTER TABLE ECO_SETT DROP COLUMN B_INDEP_NUMB_PR"_s);
  EXPECT_FALSE(db.ECO_bGetValEcoSett(u"B_INDEP_NUMB_PR"_s, u"ivanov"_s));
  EXPECT_TRUE(db.ColumnIsExist(u"ECO_SETT"_s, u"B_INDEP_NUMB_PR"_s));
  EXPECT_TRUE(messages.texts().isEmpty());

  EXPECT_EQ(db.ECO_GetValEcoSett(u"NOSUCH"_s, u"ivanov"_s), QString());
  ASSERT_EQ(messages.texts().size(), 1);
  EXPECT_TRUE(messages.texts().at(0).startsWith(u"sSQL = "_s));
  EXPECT_TRUE(messages.texts().at(0).contains(u"\r\n\r\nECO_GetValEcoSett: "_s));
}

TEST(EcoWithoutDatabase, EmptyResults) {
  dbtest::RecordedMessages messages;
  clsDesiDocDB db;
  clsAttrECO record;
  EXPECT_FALSE(db.ECO_ObozIsAnn(u"Д"_s));
  EXPECT_EQ(db.LastIzmEcoPgs(u"Д"_s), QString());
  EXPECT_EQ(db.ECO_EcoList(record, true, false, u"ivanov"_s), QStringList{QString()});
  qint64 n = 0;
  EXPECT_EQ(db.ECO_ContentInsert(1, record, u"Д"_s, n, u"PC"_s, u"u"_s), -1);
  EXPECT_EQ(db.ECO_ContentDelete(1, u"Д"_s, n), -1);
  EXPECT_TRUE(messages.texts().isEmpty());
}

}  // namespace
