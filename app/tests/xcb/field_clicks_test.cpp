// A click into a field of the title-block window puts the caret there, and the keys typed after it
// land there and nowhere else, whatever command came before: every field the window shows, after a
// start-up, after Ctrl+N, after an input, and after Ctrl+N, Ввод with nothing typed, Ctrl+N again
// and a designation. And the spreadsheet window's address box: a click selects its text, so an
// address typed replaces it, and after Enter the keys typed land in the cell it named; after an
// address refused and its box answered, the keys are the address box's again. Clicks and keys go
// through the X server.

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "app/tests/xcb/XUser.h"
#include "documents/DocumentState.h"
#include "windows/title/frmTitle1.h"

namespace field_clicks {

using namespace desk;
using namespace Qt::StringLiterals;

frmTitle1& Title() { return static_cast<frmTitle1&>(frame::Title()); }
xl::Worksheet Sheet() { return frame::gExcel->activeWorkbook()->activeSheet().value(); }

// The text a field holds, whatever kind of editor it is.
QString TextOf(const QWidget* w) {
  if (const auto* line = qobject_cast<const QLineEdit*>(w)) return line->text();
  if (const auto* text = qobject_cast<const QTextEdit*>(w)) return text->toPlainText();
  if (const auto* plain = qobject_cast<const QPlainTextEdit*>(w)) return plain->toPlainText();
  if (const auto* combo = qobject_cast<const QComboBox*>(w)) return combo->currentText();
  return QString();
}

bool TakesText(const QWidget* w) {
  if (const auto* line = qobject_cast<const QLineEdit*>(w)) return !line->isReadOnly();
  if (const auto* text = qobject_cast<const QTextEdit*>(w)) return !text->isReadOnly();
  if (const auto* plain = qobject_cast<const QPlainTextEdit*>(w)) return !plain->isReadOnly();
  return false;
}

// The fields of the title-block window a user can type into now (shown within the window, enabled,
// not locked), by name: the window may be loaded anew meanwhile.
QStringList Fields() {
  QStringList fields;
  if (!TitleWindow()) return fields;
  for (QWidget* w : TitleWindow()->findChildren<QWidget*>())
    if (w->objectName().startsWith(u"txt"_s) && w->isVisible() && w->isEnabled() && TakesText(w) &&
        WithinTitleWindow(w))
      fields << w->objectName();
  return fields;
}

// A field's text now; empty when the window does not show it.
QString FieldText(const QString& name) {
  const QWidget* w = TitleWidget(name);
  return w ? TextOf(w) : QString();
}

// The floating list when it stands open over `field` (its editor takes the keys for the field and
// writes them into it as it closes).
QComboBox* ListOver(const QWidget* field) {
  auto* list = TitleWindow() ? TitleWindow()->findChild<QComboBox*>(u"cboFloat"_s) : nullptr;
  if (!list || !list->isVisible()) return nullptr;
  const QRect at(field->mapTo(TitleWindow(), QPoint(0, 0)), field->size());
  const QRect over(list->mapTo(TitleWindow(), QPoint(0, 0)), list->size());
  return at.intersects(over) ? list : nullptr;
}

// Clicks into every field, types a mark after each click and notes where the keys went: one line
// for each field whose click did not take the keys, or whose keys landed elsewhere too.
QStringList ClickEveryField(const QString& when) {
  QStringList wrong;
  const QStringList fields = Fields();
  if (fields.size() < 15) return {u"%1: only %2 fields shown"_s.arg(when).arg(fields.size())};
  int n = 0;
  for (const QString& name : fields) {
    const QString mark = u"Q%1"_s.arg(++n);
    QMap<QString, QString> before;
    for (const QString& f : Fields()) before[f] = FieldText(f);
    QWidget* field = TitleWidget(name);
    if (!field || !field->isVisible()) {
      wrong << u"%1: %2 no longer shown"_s.arg(when, name);
      continue;
    }
    if (!XClickAt(field)) {
      wrong << u"%1: %2 could not be clicked"_s.arg(when, name);
      continue;
    }
    Rest(150);
    SendText(mark);
    Rest(300);
    field = TitleWidget(name);
    QComboBox* list = field ? ListOver(field) : nullptr;
    const bool landed = FieldText(name).contains(mark) || (list && list->currentText().contains(mark));
    QStringList elsewhere;
    for (const QString& f : Fields())
      if (f != name && FieldText(f).contains(mark) && !before.value(f).contains(mark)) elsewhere << f;
    if (!landed || !elsewhere.isEmpty()) {
      QWidget* focus = QApplication::focusWidget();
      wrong << u"%1: a click into %2, the keys landed %3 (focus on %4)"_s.arg(
          when, name,
          landed                ? u"there and in "_s + elsewhere.join(u", "_s)
          : elsewhere.isEmpty() ? u"nowhere"_s
                                : u"in "_s + elsewhere.join(u", "_s),
          focus ? focus->objectName() : u"none"_s);
    }
    // The floating list closed again, its text written.
    if (list) {
      SendKeys(u"Return"_s);
      Rest(200);
    }
  }
  return wrong;
}

bool AtRest() {
  return QTest::qWaitFor(
      [] {
        return Title().IsLoaded() && TitleWindow() && TitleWindow()->isVisible() &&
               !Title().vars().bActivating;
      },
      30000);
}

void CtrlN() {
  ASSERT_TRUE(SendActivate(TitleWindow()));
  ASSERT_TRUE(SendKeys(u"ctrl+n"_s));
  ASSERT_TRUE(QTest::qWaitFor([] { return Title().DocNew() && !Title().vars().bActivating; }, 30000));
  Rest();
}

void Input() {
  ASSERT_TRUE(SendActivate(TitleWindow()));
  ASSERT_TRUE(SendKeys(u"ctrl+i"_s));
  ASSERT_TRUE(QTest::qWaitFor([] { return !Title().DocNew() && !Title().vars().inputRunning; }, 60000));
  Rest();
}

class FieldClicks : public DeskRun {};

TEST_F(FieldClicks, AClickIntoAnyFieldTakesTheKeysTypedAfterIt) {
  const QString path = ostrim_test::MakeRegisterWorkbook(m_root.path() + u"/проект.xlsx"_s,
                                                         u"ABVG.436234.001"_s, DocumentState::SPA_EDIT, 3);
  ASSERT_FALSE(path.isEmpty());
  const BoxesAnswered boxes;
  QStringList wrong;
  const int code = Run(
      {path},
      [&] {
        ASSERT_TRUE(Shown(SheetWindow()));
        ASSERT_TRUE(Shown(TitleWindow()));
        ASSERT_TRUE(AtRest());
        Rest();
        wrong << ClickEveryField(u"after a start-up"_s);

        CtrlN();
        wrong << ClickEveryField(u"after Ctrl+N"_s);

        CtrlN();
        ASSERT_TRUE(SendText(u"ABVG.301305.016"_s));
        ASSERT_TRUE(QTest::qWaitFor([] { return Sheet().name() == u"ABVG.301305.016"_s; }, 30000));
        Rest();
        Input();
        ASSERT_TRUE(AtRest());
        wrong << ClickEveryField(u"after an input"_s);

        // Ctrl+N, Ввод with nothing typed, Ctrl+N again and a designation typed at once.
        CtrlN();
        Input();
        CtrlN();
        ASSERT_TRUE(SendText(u"ABVG.301305.017"_s));
        ASSERT_TRUE(QTest::qWaitFor(
            [] { return Title().Controls(u"txtOboz"_s).text() == u"ABVG.301305.017"_s; }, 30000));
        Rest();
        wrong << ClickEveryField(u"after Ctrl+N, an empty input, Ctrl+N and a designation"_s);
        CloseWithoutSaving();
      },
      900000);
  EXPECT_EQ(code, frame::kExitOk);
  EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u"\n"_s).toStdString();
}

TEST_F(FieldClicks, TheAddressBoxTakesTheAddressTypedAndHandsTheKeysToItsCell) {
  const QString path = ostrim_test::MakeRegisterWorkbook(m_root.path() + u"/проект.xlsx"_s,
                                                         u"ABVG.436234.001"_s, DocumentState::SPA_EDIT, 3);
  ASSERT_FALSE(path.isEmpty());
  const BoxesAnswered boxes;
  QString cell, afterRefusal, address, oboz, naim, obozAfter, naimAfter;
  const int code = Run({path}, [&] {
    ASSERT_TRUE(Shown(SheetWindow()));
    ASSERT_TRUE(Shown(TitleWindow()));
    ASSERT_TRUE(AtRest());
    Rest();
    oboz = Title().Controls(u"txtOboz"_s).text();
    naim = Title().Controls(u"txtNaim"_s).text();
    auto* box = SheetWindow()->findChild<QLineEdit*>(u"addressBox"_s);
    ASSERT_TRUE(box);
    ASSERT_TRUE(XClickAt(box));
    ASSERT_TRUE(SendText(u"E30"_s));
    ASSERT_TRUE(SendKeys(u"Return"_s));
    Rest();
    address = box->text();
    ASSERT_TRUE(SendText(u"TYPED"_s));
    ASSERT_TRUE(SendKeys(u"Return"_s));
    Rest();
    cell = Sheet().range(u"E30"_s).text().value_or(QString());
    // An address refused: once its box is answered the keys are the address box's again, the text
    // selected, so the next address typed replaces it and the cell it names takes what follows.
    ASSERT_TRUE(XClickAt(box));
    ASSERT_TRUE(SendText(u"A0"_s));
    ASSERT_TRUE(SendKeys(u"Return"_s));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !boxes.said.isEmpty() && !QApplication::activeModalWidget(); }, 20000));
    Rest();
    ASSERT_TRUE(SendText(u"E31"_s));
    ASSERT_TRUE(SendKeys(u"Return"_s));
    Rest();
    ASSERT_TRUE(SendText(u"AGAIN"_s));
    ASSERT_TRUE(SendKeys(u"Return"_s));
    Rest();
    afterRefusal = Sheet().range(u"E31"_s).text().value_or(QString());
    obozAfter = Title().Controls(u"txtOboz"_s).text();
    naimAfter = Title().Controls(u"txtNaim"_s).text();
    CloseWithoutSaving();
  });
  EXPECT_EQ(code, frame::kExitOk);
  EXPECT_EQ(boxes.said, QStringList{u"Неверная ссылка: «A0»."_s});
  EXPECT_EQ(cell, u"TYPED"_s) << "the address box showed " << address.toStdString();
  EXPECT_EQ(afterRefusal, u"AGAIN"_s);
  EXPECT_EQ(obozAfter, oboz);
  EXPECT_EQ(naimAfter, naim);
}

}  // namespace field_clicks
