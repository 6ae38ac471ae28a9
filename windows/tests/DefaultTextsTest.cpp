// The default-text mode of the title-block window (Ctrl+B) over the sample specification and a
// database with this computer's row of SETTS: in, the fields show the defaults and the rest is
// disabled, the input too; out, the edited texts are stored as typed and the document comes back;
// closing the window in the mode stores nothing.

#include <QAction>

#include "frame/vb/Color.h"
#include "platform/db/Connection.h"
#include "windows/tests/TitleInputFixture.h"

namespace {

using namespace Qt::StringLiterals;
using titletest::TitleInputFixture;

class DefaultTexts : public TitleInputFixture {
 protected:
  void Toggle() {
    title->form()->activateWindow();
    QTest::keyClick(title->form(), Qt::Key_B, Qt::ControlModifier);
  }
  QString Stored(const QString& column) const {
    platform::db::Connection c;
    c.open(ProgramFolder() + u"/BAZA.sqlite"_s);
    const QString text = c.scalar(u"SELECT "_s + column + u" FROM SETTS WHERE CMPU = 'PC-01'"_s).toString();
    c.close();
    return text;
  }
};

TEST_F(DefaultTexts, TheFieldsEditThisComputersDefaultsAndTheDocumentComesBack) {
  MakeDatabase();
  ShowSpecification(false, false);
  const QString sheet = Specification().name();
  const QString oboz = C(u"txtOboz"_s).text();
  const QString naim = C(u"txtNaim"_s).text();
  ASSERT_EQ(C(u"txtDesi"_s).text(), u"Иванов"_s);

  Toggle();
  ASSERT_EQ(C(u"mnuSettDefu"_s).value(), 1);
  EXPECT_EQ(C(u"txtDesi"_s).text(), u"Орлов"_s);
  EXPECT_EQ(C(u"txtAtop"_s).text(), u"Текст по умолчанию"_s);
  EXPECT_EQ(C(u"txtOboz"_s).text(), QString());
  EXPECT_EQ(C(u"txtProj"_s).text(), QString());
  for (const QString& field : {u"txtDesi"_s, u"txtOboz"_s, u"txtNaim"_s}) {
    SCOPED_TRACE(field.toStdString());
    EXPECT_TRUE(C(field).enabled());
    EXPECT_EQ(C(field).backColor(), 0xFFFFFF);
  }
  for (const QString& field : {u"txtDesd"_s, u"txtIzme"_s, u"txtPags"_s}) {
    SCOPED_TRACE(field.toStdString());
    EXPECT_FALSE(C(field).enabled());
    EXPECT_EQ(C(field).text(), QString());
  }
  for (const QString& input : {u"cmdInput"_s, u"cmdInputAndPDF"_s, u"mnuFileInput"_s})
    EXPECT_FALSE(C(input).enabled()) << input.toStdString();
  EXPECT_EQ(Specification().name(), sheet);

  Type(u"txtNaim"_s, u"Блок\r\nпитания"_s);
  Type(u"txtDesi"_s, u"О'Брайен"_s);
  Type(u"txtOboz"_s, u"АБВГ.000000.000"_s);
  EXPECT_EQ(Specification().name(), sheet);
  Toggle();
  EXPECT_EQ(C(u"mnuSettDefu"_s).value(), 0);
  EXPECT_EQ(Stored(u"DESI"_s), u"О'Брайен"_s);
  EXPECT_EQ(Stored(u"NAIM"_s), u"Блок\r\nпитания"_s);
  EXPECT_EQ(Stored(u"OBOZ"_s), u"АБВГ.000000.000"_s);
  EXPECT_EQ(Stored(u"ATOP"_s), u"Текст по умолчанию"_s);
  EXPECT_EQ(C(u"txtDesi"_s).text(), u"Иванов"_s);
  EXPECT_EQ(C(u"txtOboz"_s).text(), oboz);
  EXPECT_EQ(C(u"txtNaim"_s).text(), QString(naim).remove(u'¶'));  // the line marks come with the next reading
  EXPECT_TRUE(C(u"txtDesd"_s).enabled());
  EXPECT_TRUE(C(u"cmdInput"_s).enabled());
  EXPECT_EQ(Specification().name(), sheet);
  EXPECT_TRUE(m_messages->texts().isEmpty()) << m_messages->texts().join(u'|').toStdString();

  // Closing the window in the mode stores nothing.
  Toggle();
  Type(u"txtDesi"_s, u"Другой"_s);
  title->Unload();
  EXPECT_EQ(Stored(u"DESI"_s), u"О'Брайен"_s);
}

}  // namespace
