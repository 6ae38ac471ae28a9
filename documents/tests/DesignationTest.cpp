// Designations split into base, execution and document code; same-base comparison through the
// catalogue's parser; document type numbers; file names.

#include "documents/tests/OstrimFixture.h"
#include "frame/CatalogueServices.h"
#include "platform/core/Error.h"

using namespace Qt::StringLiterals;

namespace {

using ostrim_test::OstrimFixture;

class Designation : public OstrimFixture {};

TEST_F(Designation, BaseOboz) {
  struct Case {
    QString in;
    QString result, base, isp, code;
  } cases[] = {
      {u"АБВГ.1234.001-01 СБ"_s, u"АБВГ.1234.001 СБ"_s, u"АБВГ.1234.001"_s, u"01"_s, u"СБ"_s},
      {u"АБВГ.1234.001 СБ"_s, u"АБВГ.1234.001 СБ"_s, u"АБВГ.1234.001"_s, QString(), u"СБ"_s},
      {u"АБВГ.1234.001-001"_s, u"АБВГ.1234.001"_s, u"АБВГ.1234.001"_s, u"001"_s, QString()},
      {u"АБВГ.1234.001-01.02"_s, u"АБВГ.1234.001"_s, u"АБВГ.1234.001"_s, u"01.02"_s, QString()},
      {u"АБВГ.1234.001—01"_s, u"АБВГ.1234.001"_s, u"АБВГ.1234.001"_s, u"01"_s, QString()},
      {u"АБВГ.1234.001—01 Э3"_s, u"АБВГ.1234.001 Э3"_s, u"АБВГ.1234.001"_s, u"01"_s, u"Э3"_s},
      {u"АБВГ.1234.001-1"_s, u"АБВГ.1234.001-1"_s, u"АБВГ.1234.001-1"_s, QString(), QString()},
      {u"АБВГ.1234.001-0001 СБ"_s, u"АБВГ.1234.001-0001 СБ"_s, u"АБВГ.1234.001-0001"_s, QString(), u"СБ"_s},
      {u"   АБВГ.1234.001-01   "_s, u"АБВГ.1234.001"_s, u"АБВГ.1234.001"_s, u"01"_s, QString()},
      {u"АБВГ.1234.001-01  ПЭ3  "_s, u"АБВГ.1234.001 ПЭ3"_s, u"АБВГ.1234.001"_s, u"01"_s, u"ПЭ3"_s},
      {u"АБВГ.1234.00A-01"_s, u"АБВГ.1234.00A-01"_s, u"АБВГ.1234.00A-01"_s, QString(), QString()},
      {u"   "_s, QString(), QString(), QString(), QString()},
      {QString(), QString(), QString(), QString(), QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in.toStdString());
    QString base = u"x"_s, isp = u"x"_s, code = u"x"_s;
    EXPECT_EQ(ostrim.BaseOboz(c.in, base, isp, code), c.result);
    EXPECT_EQ(base, c.base);
    EXPECT_EQ(isp, c.isp);
    EXPECT_EQ(code, c.code);
  }
}

// A parser that finds the product designation before the first blank and the document code
// after it.
class FakeParser : public Commun::CatalogueServices {
 public:
  QString ObozFromString(const QString& sStr, Commun::ObozParts& parts, bool) override {
    parts = {};
    const QString s = sStr.trimmed();
    const qsizetype blank = s.indexOf(u' ');
    parts.sObozProd = blank < 0 ? s : s.left(blank);
    parts.sCodeDoc = blank < 0 ? QString() : s.mid(blank + 1);
    return s;
  }
  QString DocumFromNaim(QString& sNaim, const QString&, QString*) override { return sNaim; }
};

TEST_F(Designation, ObozSameBase) {
  EXPECT_FALSE(
      OstrimTestAccess::ObozSameBase(ostrim, u"АБВГ.1234.001-01"_s, u"АБВГ.1234.001-02"_s));  // no parser
  auto previous = Commun::setCatalogueServices(std::make_shared<FakeParser>());
  struct Case {
    QString a, b;
    bool same;
  } cases[] = {
      {u"АБВГ.1234.001-01"_s, u"АБВГ.1234.001-02"_s, true},
      {u"АБВГ.1234.001"_s, u"АБВГ.1234.001-02"_s, true},
      {u"АБВГ.1234.001-01"_s, u"АБВГ.1234.002-01"_s, false},
      {u"АБВГ.1234.001-01 СБ"_s, u"АБВГ.1234.001-02"_s, false},
      {QString(), u"АБВГ.1234.001"_s, false},
      {u"абвг.1234.001"_s, u"АБВГ.1234.001"_s, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a.toStdString() + " / " + c.b.toStdString());
    EXPECT_EQ(OstrimTestAccess::ObozSameBase(ostrim, c.a, c.b), c.same);
  }
  Commun::setCatalogueServices(previous);
}

TEST_F(Designation, TypeDocAddNumber) {
  EXPECT_EQ(ostrim.TypeDocAddNumber(u"Схема электрическая"_s, u"Э3.3"_s), u"Схема электрическая № 3"_s);
  EXPECT_EQ(ostrim.TypeDocAddNumber(u"Схема"_s, u"Э3"_s), u"Схема № 1"_s);
  EXPECT_EQ(ostrim.TypeDocAddNumber(u"Схема"_s, u"Э.12.7"_s), u"Схема № 12"_s);
  EXPECT_EQ(ostrim.TypeDocAddNumber(u"Схема"_s, QString()), u"Схема № 1"_s);
}

TEST_F(Designation, FileNames) {
  struct Case {
    QString path, withExt, without, ext;
  } cases[] = {
      {u"C:\\a\\b.xlsx"_s, u"b.xlsx"_s, u"b"_s, u"xlsx"_s},
      {u"/home/u/Проект/Спецификации.v2.xlsb"_s, u"Спецификации.v2.xlsb"_s, u"Спецификации.v2"_s, u"xlsb"_s},
      {u"b.pdf"_s, u"b.pdf"_s, u"b"_s, u"pdf"_s},
      {u"D:/x\\y/.hidden"_s, u".hidden"_s, QString(), u"hidden"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    EXPECT_EQ(ostrim.FileNameWithExtention(c.path), c.withExt);
    QString ext = u"x"_s;
    EXPECT_EQ(ostrim.FileNameWithoutExtention(c.path, ext), c.without);
    EXPECT_EQ(ext, c.ext);
  }
  EXPECT_EQ(ostrim.FileNameWithExtention(QString()), QString());
  QString ext = u"x"_s;
  EXPECT_EQ(ostrim.FileNameWithoutExtention(QString(), ext), QString());
  EXPECT_TRUE(ext.isEmpty());
  EXPECT_THROW(ostrim.FileNameWithoutExtention(u"/a/README"_s, ext), platform::Error);
}

}  // namespace
