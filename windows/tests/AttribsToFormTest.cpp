// The record shown in the title-block window's fields: the change sheet of a new document,
// designation and name from the workbook's file name, the project of the active workbook, the
// letters, a stored date that the renew box empties, and the file names read on their own.

#include "windows/tests/TitleDocumentFixture.h"
#include "windows/title/AttribsToForm.h"
#include "windows/title/FieldMarking.h"

namespace {

using namespace Qt::StringLiterals;
using titletest::TitleDocumentFixture;

class AttribsToForm : public TitleDocumentFixture {
 protected:
  void SetUp() override {
    TitleDocumentFixture::SetUp();
    MakeDatabase(true);
    // A workbook of the project's drawings: the project is the folder above "Чертежи".
    const QString drawings = m_projects.path() + u"/РАЗРАБОТКА/БП-24/Чертежи"_s;
    ASSERT_TRUE(QDir().mkpath(drawings));
    book->saveAs(drawings + u"/Чертежи БП-24.xlsx"_s);
    Specification().activate();
    title->Show();
  }
  // The record of the run made anew by `fill`, then shown.
  template <typename F>
  void Show(F&& fill) {
    clsAttDoc& ad = *frame::gAttDoc;
    ad.Clear();
    fill(ad);
    Commun::AttribsToForm(*title, ad, u"ESKD_A4v1"_s);
  }
};

TEST_F(AttribsToForm, RowsThatFillGapsOrReadTheirOwnWay) {
  // A new document's change row.
  Show([](clsAttDoc& ad) {
    ad.aIzmeFirst(u"—"_s);
    ad.aIzmlFirst(u"Зам."_s);
  });
  EXPECT_EQ(C(u"txtIzml"_s).text(), u"Нов."_s);

  // Designation and name from the workbook's file name when the record has neither.
  const struct {
    const char* file;
    const char* oboz;
    const char* naim;
  } files[] = {
      {"АБВГ.301261.001 Корпус верхний.xlsx", "АБВГ.301261.001", "Корпус верхний"},
      {"АБВГ.301261.001 СБ Корпус.xlsx", "АБВГ.301261.001 СБ", "Корпус"},
      {"АБВГ.301261.001(2) Корпус.xlsx", "АБВГ.301261.001", "Корпус"},
      {"АБВГ.301261.001 Корпус [A4, A3].xlsx", "АБВГ.301261.001", "Корпус"},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.file);
    Show([&](clsAttDoc& ad) { ad.aFile(QString::fromUtf8(f.file)); });
    EXPECT_EQ(C(u"txtOboz"_s).text(), QString::fromUtf8(f.oboz));
    EXPECT_EQ(C(u"txtNaim"_s).text(), QString::fromUtf8(f.naim));
  }
  // The record's own designation and name win.
  Show([](clsAttDoc& ad) {
    ad.aFile(u"АБВГ.301261.001 Корпус.xlsx"_s);
    ad.aObozFirst(u"АБВГ.301261.005"_s);
    ad.aNaimFirst(u"Крышка"_s);
  });
  EXPECT_EQ(C(u"txtOboz"_s).text(), u"АБВГ.301261.005"_s);
  EXPECT_EQ(C(u"txtNaim"_s).text(), u"Крышка"_s);

  // The project box ticked and no project: the active workbook's, marked changed.
  ASSERT_EQ(C(u"chkProj"_s).value(), 1);
  const QString project = Commun::ActiveProjectName();
  ASSERT_EQ(project, u"БП-24"_s);
  Show([](clsAttDoc&) {});
  EXPECT_EQ(C(u"txtProj"_s).text(), project);
  EXPECT_EQ(frame::gAttDoc->aProj(), project);
  EXPECT_EQ(C(u"txtProj"_s).backColor(), Commun::kChangedFieldColor);
  EXPECT_EQ(C(u"cmdInput"_s).backColor(), Commun::kInputChangedColor);
  // Unticked: no project at all.
  C(u"chkProj"_s).setValue(0);
  Show([](clsAttDoc& ad) { ad.aProjFirst(u"БП-24"_s); });
  EXPECT_EQ(C(u"txtProj"_s).text(), QString());
  EXPECT_EQ(frame::gAttDoc->aProjFirst(), QString());

  // Letters: none gives ",,"; the change notices' letter of the designation when the letters
  // hold no stage letter.
  const struct {
    const char* what;
    QString oboz, letters, shown;
  } letters[] = {
      {"no letters, no notice", u"АБВГ.301261.001"_s, QString(), u",,"_s},
      {"no letters, a notice's letter", u"АБВГ.301261.002"_s, QString(), u"А,,"_s},
      {"a stage letter and a notice's letter", u"АБВГ.301261.002"_s, u"О1"_s, u"О1,,"_s},
  };
  for (const auto& l : letters) {
    SCOPED_TRACE(l.what);
    Show([&](clsAttDoc& ad) {
      ad.aObozFirst(l.oboz);
      ad.aLit1(l.letters);
    });
    EXPECT_EQ(C(u"txtLite"_s).text(), l.shown);
  }

  // A renew box at 0 puts in no new date: a stored (signed) date is shown and kept, unchanged;
  // an empty one stays empty.
  C(u"chkDesd"_s).setValue(0);
  Show([](clsAttDoc& ad) {
    ad.aDesiFirst(u"Иванов"_s);
    ad.aDesdFirst(u"04.11.24"_s);
  });
  EXPECT_EQ(C(u"txtDesd"_s).text(), u"04.11.24"_s);
  EXPECT_EQ(frame::gAttDoc->aDesd(), u"04.11.24"_s);
  EXPECT_FALSE(frame::gAttDoc->aDesdModified());
  EXPECT_EQ(C(u"txtDesd"_s).backColor(), 0xFFFFFF);
  Show([](clsAttDoc& ad) { ad.aDesiFirst(u"Иванов"_s); });
  EXPECT_EQ(C(u"txtDesd"_s).text(), QString());
}

TEST(FileNameToObozNaim, SplitsDesignationAndName) {
  const struct {
    const char* file;
    const char* oboz;
    const char* naim;
  } cases[] = {
      {"", "", ""},
      {"АБВГ.301261.001", "АБВГ.301261.001", ""},
      {"  АБВГ.301261.001   Корпус  ", "АБВГ.301261.001", "Корпус"},
      {"АБВГ.301261.001 ПЭ3", "АБВГ.301261.001 ПЭ3", ""},
      {"АБВГ.301261.001(2)", "АБВГ.301261.001", ""},
      {"(2) Корпус", "(2)", "Корпус"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    QString oboz, naim;
    Commun::FileNameToObozNaim(QString::fromUtf8(c.file), oboz, naim);
    EXPECT_EQ(oboz, QString::fromUtf8(c.oboz));
    EXPECT_EQ(naim, QString::fromUtf8(c.naim));
  }
}

}  // namespace
