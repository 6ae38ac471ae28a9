// The name field (its font by its lines, the line marks while reading the document and after
// Enter, Backspace and Delete at a line end) and the document-type field (its height, the code of
// its type written into the designation).

#include <QAbstractButton>
#include <QPlainTextEdit>
#include <QTest>

#include "windows/tests/TitleInputFixture.h"

namespace {

using namespace Qt::StringLiterals;
using titletest::TitleInputFixture;

class NameField : public TitleInputFixture {
 protected:
  void SetUp() override {
    TitleInputFixture::SetUp();
    MakeDatabase();
  }
};

TEST(NameLines, TheCaretRulesOfTheReleasedKeys) {
  constexpr int enter = 13, backspace = 8, del = 46, letter = 65;
  const QString twoLines = u"Блок¶\r\nпитания"_s;
  const struct {
    const char* what;
    QString text;
    int caret;
    int key;
    std::optional<int> marked;  // where the caret goes once the lines are marked; none: nothing
  } cases[] = {
      {"Enter: one on", u"Блок\r\nпитания"_s, 6, enter, 7},
      {"another key", twoLines, 3, letter, std::nullopt},
      {"Backspace at the start", twoLines, 0, backspace, std::nullopt},
      {"Backspace after the mark", u"Блок¶питания"_s, 5, backspace, 4},
      {"Backspace before a line break", u"Блок\r\nпитания"_s, 4, backspace, 4},
      {"Backspace inside a line", twoLines, 3, backspace, std::nullopt},
      {"Delete before a line break", u"Блок\r\nпитания"_s, 4, del, 4},
      {"Delete after the mark", twoLines, 5, del, 4},
      {"Delete at the very start", u"\r\nпитания"_s, 0, del, 0},
      {"Delete at the start of a word", twoLines.mid(7), 0, del, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(frmTitle1::NaimMarkCaret(c.text, c.caret, c.key), c.marked);
  }
  EXPECT_EQ(frmTitle1::NaimLinesMark(u"Блок  питания"_s), u"Блок  питания"_s);
  EXPECT_EQ(frmTitle1::NaimLinesMark(u"Блок¶питания"_s), u"Блок¶питания"_s);
  EXPECT_EQ(frmTitle1::NaimLinesMark(u" Блок  \r\nпитания ¶\r\n 12 В"_s), u"Блок¶\r\nпитания¶\r\n12 В"_s);
  EXPECT_EQ(frmTitle1::NaimLinesMark(QString()), QString());
}

TEST_F(NameField, TheFontFollowsTheLinesAndTheLinesAreMarkedWhereTheyEnd) {
  WriteFullRow();
  Specification().activate();
  title->Show();
  // Read from the document: the two lines marked.
  EXPECT_EQ(C(u"txtNaim"_s).text(), u"Блок¶\r\nпитания"_s);

  const struct {
    QString text;
    double size;
  } sizes[] = {
      {u"А\r\nБ\r\nВ"_s, 14},
      {u"А\r\nБ\r\nВ\r\nГ"_s, 12},
      {u"А\r\nБ\r\nВ\r\nГ\r\nД"_s, 10},
      {u"А\r\nБ\r\nВ\r\n"_s, 12},
      {u"А\r\nБ\r\nВ\r\nГ\r\nД\r\nЕ\r\nЖ"_s, 8},
  };
  for (const auto& s : sizes) {
    SCOPED_TRACE(s.text.toStdString());
    Type(u"txtNaim"_s, s.text);
    EXPECT_EQ(C(u"txtNaim"_s).fontSize(), s.size);
  }
  Type(u"txtNaim"_s, QString());
  EXPECT_EQ(C(u"txtNaim"_s).fontSize(), 8);  // an empty name keeps its size

  // Enter in the middle of a line, typed in the widget: the mark ends the first part and the
  // caret stands at the start of the new line.
  Type(u"txtNaim"_s, u"Блок питания"_s);
  auto* edit = W<QPlainTextEdit>(u"txtNaim"_s);
  ASSERT_NE(edit, nullptr);
  QTextCursor at = edit->textCursor();
  at.setPosition(4);
  edit->setTextCursor(at);
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(C(u"txtNaim"_s).text(), u"Блок¶\r\nпитания"_s);
  EXPECT_EQ(C(u"txtNaim"_s).selStart(), 7);
  EXPECT_EQ(edit->textCursor().position(), 6);

  // Delete of the mark puts it back; Backspace that joins the lines leaves it in one line.
  const auto key = [this](const QString& text, int caret, int code) {
    C(u"txtNaim"_s).setText(text);
    C(u"txtNaim"_s).setSelStart(caret);
    windows::EventArgs args;
    args.key = code;
    C(u"txtNaim"_s).raise(windows::Event::KeyUp, args);
  };
  key(u"Блок\r\nпитания"_s, 4, 46);
  EXPECT_EQ(C(u"txtNaim"_s).text(), u"Блок¶\r\nпитания"_s);
  EXPECT_EQ(C(u"txtNaim"_s).selStart(), 4);
  key(u"Блок¶питания"_s, 5, 8);
  EXPECT_EQ(C(u"txtNaim"_s).text(), u"Блок¶питания"_s);
  EXPECT_EQ(C(u"txtNaim"_s).selStart(), 4);
}

TEST_F(NameField, TheTypePutsTheCodeOfItsTypeIntoTheDesignationAndSizesItself) {
  Specification().activate();
  title->Show();
  const QString type = u"Габаритный чертеж"_s;
  const struct {
    QString oboz;
    QString written;
  } cases[] = {
      {u"АБВГ.301261.001 СБ"_s, u"АБВГ.301261.001 ГЧ"_s},
      {u"АБВГ.301261.001"_s, u"АБВГ.301261.001 ГЧ"_s},
      {u"АБВГ.301261.001 ГЧ"_s, u"АБВГ.301261.001 ГЧ"_s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.oboz.toStdString());
    C(u"txtTdoc"_s).setText(QString());
    Type(u"txtOboz"_s, c.oboz);
    int changes = 0;
    title->controls()->setTrace([&changes](const windows::Control& control, windows::Event e) {
      if (control.is(u"txtOboz") && e == windows::Event::Change) ++changes;
    });
    C(u"txtTdoc"_s).setText(type);
    title->controls()->setTrace(nullptr);
    EXPECT_EQ(C(u"txtOboz"_s).text(), c.written);
    EXPECT_EQ(changes, c.oboz == c.written ? 0 : 1);
    EXPECT_EQ(C(u"txtTdoc"_s).toolTip(), C(u"txtTdoc"_s).text());
  }

  const struct {
    QString type;
    int height;
  } heights[] = {
      {u"Сборочный чертеж"_s, 325},
      {u"А\r\nБ"_s, 488},
      {u"А\r\nБ\r\nВ\r\nГ\r\nД"_s, 975},
      {QString(), 975},
  };
  for (const auto& h : heights) {
    SCOPED_TRACE(h.type.toStdString());
    title->vars().bTdocFromOboz = true;  // sized only
    C(u"txtTdoc"_s).setText(h.type);
    title->vars().bTdocFromOboz = false;
    EXPECT_EQ(C(u"txtTdoc"_s).height(), h.height);
  }
}

}  // namespace
