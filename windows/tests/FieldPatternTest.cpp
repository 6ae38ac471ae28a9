// The common pattern of the title-block window's fields: a change marked against the text read
// from the document (in the model and on the screen), the input buttons following, texts equal
// on one line, workpiece texts, the date following a signature's name, the clear buttons, and the
// list helpers.

#include <QDate>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>

#include "frame/CommunText.h"
#include "frame/vb/Color.h"
#include "windows/tests/TitleFixture.h"
#include "windows/title/FieldMarking.h"

namespace {

using namespace Qt::StringLiterals;
using titletest::TitleFixture;

// Works on the shown window through real key and mouse events as well as through its controls, and
// compares stored colours, texts, visibility and grabbed pixels with what is expected. A field's
// reference text sits in the shared record frame::gAttDoc, set by the setters ending in First. A
// test puts that reference in before the control's text, because the change of the text is what
// brings the field's colour up to date. Pixel, Colour, Green and Grey make the painted picture
// comparable with the colour the control holds.
class FieldPattern : public TitleFixture {
 protected:
  void SetUp() override {
    // The base set-up goes first, so the window opens on the state it prepares. The pictures, keys
    // and clicks of the tests are taken from shown widgets.
    TitleFixture::SetUp();
    title->Show();
  }
  // A colour of the widget's picture near its right edge, half way down (no text there).
  QColor Pixel(const QString& name) const {
    QWidget* w = W<QWidget>(name);
    // grab renders the widget itself, so a window lying over it on the screen does not disturb the
    // sample.
    const QImage image = w->grab().toImage();
    // In a picture of 100 by 20 pixels the sample is taken at (96, 10). A text long enough to
    // reach the right edge would spoil it.
    return image.pixelColor(image.width() - 4, image.height() / 2);
  }
  // The stored number keeps red in its lowest byte, then green, then blue, so 0x0000FF is red and
  // 0xFF0000 is blue. Passing it to QColor whole would swap the two. Bits above the third byte are
  // dropped.
  static QColor Colour(qint32 stored) {
    return QColor(stored & 0xFF, (stored >> 8) & 0xFF, (stored >> 16) & 0xFF);
  }
  // A button's face is drawn in the style's shade of its colour: light green, or grey.
  static bool Green(const QColor& c) { return c.green() > c.red() + 40 && c.green() > c.blue() + 40; }
  // Each pair of neighbouring channels must be less than 8 apart, whatever the brightness: (240,
  // 236, 230) is grey, (200, 240, 200) is not. White and black pass too.
  static bool Grey(const QColor& c) {
    return std::abs(c.red() - c.green()) < 8 && std::abs(c.green() - c.blue()) < 8;
  }
  void Type(const QString& name, Qt::Key key) {
    auto* edit = W<QLineEdit>(name);
    edit->setFocus();
    // This also drops a selection; with the text selected, the key would replace it instead of
    // adding to its end.
    edit->end(false);
    QTest::keyClick(edit, key);
  }
};

TEST_F(FieldPattern, TypedKeysMarkTheFieldAndTheInputButtonsUntilTheOldTextIsBack) {
  // With the reference in place first, the same text set in the control counts as unchanged, which
  // the assertion confirms as the starting point.
  frame::gAttDoc->aDesiFirst(u"Иванов"_s);
  C(u"txtDesi"_s).setText(u"Иванов"_s);
  ASSERT_EQ(C(u"txtDesi"_s).backColor(), Commun::kUnchangedFieldColor);

  // Key_A without modifiers types a Latin small a, not the Cyrillic letter that looks the same,
  // and the expected text has to end in that letter.
  Type(u"txtDesi"_s, Qt::Key_A);
  EXPECT_EQ(C(u"txtDesi"_s).text(), u"Ивановa"_s);
  EXPECT_EQ(C(u"txtDesi"_s).backColor(), Commun::kChangedFieldColor);
  EXPECT_EQ(C(u"cmdInput"_s).backColor(), Commun::kInputChangedColor);
  EXPECT_EQ(C(u"cmdInputAndPDF"_s).backColor(), Commun::kInputChangedColor);
  // backColor is what the control holds, the pixel is what the widget paints; a colour that never
  // reached the screen would show only here.
  EXPECT_EQ(Pixel(u"txtDesi"_s), Colour(Commun::kChangedFieldColor));
  EXPECT_TRUE(Green(Pixel(u"cmdInput"_s))) << Pixel(u"cmdInput"_s).name().toStdString();
  EXPECT_TRUE(Green(Pixel(u"cmdInputAndPDF"_s))) << Pixel(u"cmdInputAndPDF"_s).name().toStdString();
  Screenshot(u"title-field-marked"_s);

  // Removing the one added letter makes the text equal to the reference again. The mark follows
  // this comparison, not the fact that the field was edited.
  Type(u"txtDesi"_s, Qt::Key_Backspace);
  EXPECT_EQ(C(u"txtDesi"_s).text(), u"Иванов"_s);
  EXPECT_EQ(C(u"txtDesi"_s).backColor(), Commun::kUnchangedFieldColor);
  EXPECT_EQ(C(u"cmdInput"_s).backColor(), vb::kButtonFace);
  EXPECT_EQ(C(u"cmdInputAndPDF"_s).backColor(), vb::kButtonFace);
  EXPECT_EQ(Pixel(u"txtDesi"_s), QColor(Qt::white));
  EXPECT_TRUE(Grey(Pixel(u"cmdInput"_s))) << Pixel(u"cmdInput"_s).name().toStdString();
  EXPECT_TRUE(Grey(Pixel(u"cmdInputAndPDF"_s))) << Pixel(u"cmdInputAndPDF"_s).name().toStdString();
}

TEST_F(FieldPattern, TextsEqualOnOneLineStayUnmarked) {
  const struct {
    const char* what;
    QString asRead;
    QString shown;
    qint32 colour;
  } cases[] = {
      {"a line break against a blank", u"Корпус верхний"_s, u"Корпус\r\nверхний"_s,
       Commun::kUnchangedFieldColor},
      {"a pilcrow", u"Корпус верхний"_s, u"Корпус¶ верхний"_s, Commun::kUnchangedFieldColor},
      {"a run of blanks", u"Корпус верхний"_s, u"Корпус    верхний"_s, Commun::kUnchangedFieldColor},
      {"blanks around a dash", u"Корпус - верхний"_s, u"Корпус-верхний"_s, Commun::kUnchangedFieldColor},
      {"another word", u"Корпус верхний"_s, u"Корпус нижний"_s, Commun::kChangedFieldColor},
      {"a workpiece text", u"Заготовка корпуса"_s, u"Заготовка корпуса"_s, Commun::BlankFieldColor()},
      {"a workpiece text in small letters", u"заготовка корпуса"_s, u"заготовка корпуса"_s,
       Commun::kUnchangedFieldColor},
  };
  // The two workpiece rows hold the same text on both sides, so comparing alone would leave them
  // unmarked. The capitalised word brings the third colour, the word in small letters does not.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row starts from an empty field, so its text arrives as a change and does not depend on
    // the row before.
    C(u"txtNaim"_s).setText(QString());
    frame::gAttDoc->aNaimFirst(c.asRead);
    C(u"txtNaim"_s).setText(c.shown);
    EXPECT_EQ(C(u"txtNaim"_s).backColor(), c.colour);
    // The document type under the name shows the name's state.
    EXPECT_EQ(C(u"txtTdoc"_s).backColor(), c.colour);
  }
  // The default-text mode marks nothing.
  C(u"mnuSettDefu"_s).setValue(1);
  // The reference is still the last row's name, so this text differs from it and stays unmarked
  // only because of the mode.
  C(u"txtNaim"_s).setText(u"Другое"_s);
  EXPECT_EQ(C(u"txtNaim"_s).backColor(), Commun::kUnchangedFieldColor);
}

TEST_F(FieldPattern, AGreyRenewBoxPutsTodayBesideATypedNameAndClearsItWithTheName) {
  // 2 is the grey third state of the box, beside 0 for unticked and 1 for ticked.
  C(u"chkDesd"_s).setValue(2);
  C(u"txtDesd"_s).setText(u"01.01.20"_s);
  // The name grows letter by letter from what the field holds, as in typing, so the date rule runs
  // on partial names as well.
  for (const QChar c : u"Петров"_s) C(u"txtDesi"_s).userText(C(u"txtDesi"_s).text() + c);
  EXPECT_EQ(C(u"txtDesd"_s).text(), QDate::currentDate().toString(u"dd.MM.yy"_s));
  C(u"txtDesi"_s).userText(QString());
  EXPECT_EQ(C(u"txtDesd"_s).text(), QString());
  // Unticked, the date stays.
  C(u"chkDesd"_s).setValue(0);
  C(u"txtDesd"_s).setText(u"01.01.20"_s);
  // The same kind of edit as above, so the box's state is what makes the difference.
  C(u"txtDesi"_s).userText(u"Петров"_s);
  EXPECT_EQ(C(u"txtDesd"_s).text(), u"01.01.20"_s);
}

TEST_F(FieldPattern, ClearButtonsShowForTextAndEmptyTheirGroupInOrder) {
  // Blanks alone keep the button hidden; a letter shows it.
  C(u"txtDesi"_s).userText(u"   "_s);
  EXPECT_FALSE(C(u"cmdDesiClear"_s).visible());
  C(u"txtDesi"_s).userText(u"  И"_s);
  EXPECT_TRUE(C(u"cmdDesiClear"_s).visible());

  C(u"txtAddb"_s).setText(u"Согл."_s);
  C(u"txtAddf"_s).setText(u"Орлов"_s);
  C(u"txtAddd"_s).setText(u"01.12.24"_s);
  // The click below needs a visible button, so the test stops here without one.
  ASSERT_TRUE(C(u"cmdAddfClear"_s).visible());
  QStringList changed;
  // Set only after the three fields are filled, so that their own changes stay out of the list.
  title->controls()->setTrace([&](const windows::Control& c, windows::Event e) {
    if (e == windows::Event::Change) changed << c.name();
  });
  QTest::mouseClick(W<QWidget>(u"cmdAddfClear"_s), Qt::LeftButton);
  // The trace writes to a local list by reference, so it must be taken off before the test ends.
  title->controls()->setTrace({});
  // The comparison covers the order and the number: one change for each of the three fields, and
  // none from another control.
  EXPECT_EQ(changed, (QStringList{u"txtAddf"_s, u"txtAddd"_s, u"txtAddb"_s}));
  for (const QString& field : {u"txtAddf"_s, u"txtAddd"_s, u"txtAddb"_s})
    EXPECT_EQ(C(field).text(), QString());
  EXPECT_FALSE(C(u"cmdAddfClear"_s).visible());
}

TEST_F(FieldPattern, EveryFieldIsRepaintedFromTheRecordsChangedFlags) {
  clsAttDoc& ad = *frame::gAttDoc;
  ad.aObozFirst(u"АБВГ.301261.001"_s);
  ad.aOboz(u"АБВГ.301261.002"_s);
  ad.aTdocFirst(u"Чертеж"_s);
  ad.aTdoc(u"Схема"_s);
  ad.aPageFirst(u"1"_s);
  ad.aPage(u"2"_s);
  ad.aSpraFirst(u"АБВГ.1"_s);
  ad.aSpra(u"АБВГ.2"_s);
  C(u"txtMate"_s).setText(u"Заготовка  10"_s);
  // Coloured by hand while the record holds no change for it: the repaint must take old marks off,
  // not only add new ones.
  C(u"txtDesi"_s).setBackColor(Commun::kChangedFieldColor);
  Commun::MarkModifiedFields(*title, ad);
  for (const QString& changed :
       {u"txtOboz"_s, u"lblOboz"_s, u"txtPage"_s, u"txtPags"_s, u"txtSpra"_s, u"cmdMore"_s})
    EXPECT_EQ(C(changed).backColor(), Commun::kChangedFieldColor) << changed.toStdString();
  // The record's document type did change, from Чертеж to Схема, but this field follows the name,
  // which was left alone.
  EXPECT_EQ(C(u"txtTdoc"_s).backColor(), Commun::kUnchangedFieldColor);
  EXPECT_EQ(C(u"txtDesi"_s).backColor(), Commun::kUnchangedFieldColor);
  EXPECT_EQ(C(u"txtMate"_s).backColor(), Commun::BlankFieldColor());

  // A text against its reference.
  Commun::MarkFieldDiffers(C(u"txtAlit"_s), u"Решение 1"_s, QString());
  EXPECT_EQ(C(u"txtAlit"_s).foreColor(), 0);
  C(u"txtAlit"_s).setText(u"Решение 2"_s);
  // The call compares the text the control holds at that moment, so it is made again once the text
  // is Решение 2.
  Commun::MarkFieldDiffers(C(u"txtAlit"_s), u"Решение 1"_s, QString());
  EXPECT_EQ(C(u"txtAlit"_s).foreColor(), Commun::kDiffersColor);
  EXPECT_TRUE(C(u"txtAlit"_s).bold());
  // With an empty reference there is nothing to differ from, so the colour and the bold type both
  // go, though the text still reads Решение 2.
  Commun::MarkFieldDiffers(C(u"txtAlit"_s), QString(), QString());
  EXPECT_EQ(C(u"txtAlit"_s).foreColor(), 0);
  EXPECT_FALSE(C(u"txtAlit"_s).bold());
}

TEST_F(FieldPattern, ListsAreFilledAndSearchedAsTheFieldsNeed) {
  const QStringList names{u"Иванов"_s, u"Петров\r\n"_s, u"Сидоров"_s};
  const struct {
    const char* what;
    QStringList items;
    QString item;
    bool found;
  } cases[] = {
      {"another letter case", names, u"иванов"_s, true},
      {"a leading blank", names, u" Иванов"_s, false},
      {"an entry ending in a line break", names, u"Петров"_s, true},
      {"an empty item", names, QString(), false},
      {"an empty list", {}, u"Иванов"_s, false},
  };
  // The letter case and a line break at the end of an entry are ignored, but a leading blank in
  // the sought item counts, and an empty item is never found.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(frmTitle1::ItemIsExist(c.items, c.item), c.found);
  }
  // An empty item goes in front of the given ones, so positions shift by one: А is at 0 in the
  // source and at 1 in the box.
  frmTitle1::ComboFill(C(u"cboSupp"_s), QStringList{u"А"_s, u"Б"_s, u"В"_s});
  EXPECT_EQ(C(u"cboSupp"_s).items(), (QStringList{QString(), u"А"_s, u"Б"_s, u"В"_s}));
}

}  // namespace
