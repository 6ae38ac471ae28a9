// The logos of the title-block window, which follow the logo settings at each load, and the
// switch of the accounting and customer fields.

#include <QLabel>

#include "windows/tests/TitleFixture.h"

namespace {

using namespace Qt::StringLiterals;
using titletest::TitleFixture;
using windows::Event;

// Loads the title-block window under different logo and field settings and compares what is shown
// with what the settings ask for. Each test writes settings to the store, reads them into the
// program and then either shows the window or has it apply the field switches again. Picture and
// File make the files the logo paths point at, in the program folder, and Shown tells whether a
// control and its widget both count as visible.
class Logos : public TitleFixture {
 protected:
  QString Picture(const QString& name) {
    const QString path = ProgramFolder() + u'/' + name;
    QImage image(60, 30, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
  }
  QString File(const QString& name, const QByteArray& bytes) {
    const QString path = ProgramFolder() + u'/' + name;
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }
  // isHidden is asked instead of isVisible because a Qt widget inside a hidden parent is not
  // visible though it was not itself hidden. A control of an array is found by its indexed name,
  // so index 27 of imgLogo is the widget imgLogo(27).
  bool Shown(const QString& name, int index = -1) const {
    return C(name, index).visible() &&
           !W<QWidget>(index < 0 ? name : u"%1(%2)"_s.arg(name).arg(index))->isHidden();
  }
};

TEST_F(Logos, TheDevelopersLogoTakesThePlaceOfTheOrganisation) {
  // Every case but the first must fall back to the organisation text without a message.
  struct Case {
    const char* name;
    QString path;
    bool logo;
  } cases[] = {
      {"a PNG picture", Picture(u"logo.png"_s), true},
      {"no such file", ProgramFolder() + u"/нет.png"_s, false},
      {"a text file", File(u"logo.txt"_s, "Организация"), false},
      {"a damaged PNG", File(u"damaged.png"_s, QByteArray("\x89PNG\r\n\x1a\n garbage", 16)), false},
      {"a metafile", File(u"logo.emf"_s, QByteArray(64, '\1')), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Store(u"Logo9Add"_s, u"1"_s);
    Store(u"Logo9Path"_s, c.path);
    ReadSettings();
    m_messages->clear();
    title->Show();
    EXPECT_TRUE(title->IsLoaded());
    EXPECT_EQ(!C(u"imgLogo"_s, 9).picture().isNull(), c.logo);
    EXPECT_EQ(!W<QLabel>(u"imgLogo(9)"_s)->pixmap().isNull(), c.logo);
    EXPECT_EQ(Shown(u"txtFirm"_s), !c.logo);
    // The logo box has the organisation's place and size.
    EXPECT_EQ(W<QWidget>(u"imgLogo(9)"_s)->geometry(), W<QWidget>(u"txtFirm"_s)->geometry());
    EXPECT_TRUE(m_messages->texts().isEmpty()) << m_messages->texts().join(u'|').toStdString();
    // Unloaded so that the next Show loads the window again and takes up the next case's path.
    title->Unload();
  }

  // Switched off, the organisation shows again at the next load; the customer's mark has a box of
  // its own.
  Store(u"Logo9Add"_s, u"0"_s);
  Store(u"Logo27Add"_s, u"1"_s);
  Store(u"Logo27Path"_s, Picture(u"mark.png"_s));
  ReadSettings();
  title->Show();
  EXPECT_TRUE(C(u"imgLogo"_s, 9).picture().isNull());
  EXPECT_TRUE(Shown(u"txtFirm"_s));
  EXPECT_FALSE(C(u"imgLogo"_s, 27).picture().isNull());
}

TEST_F(Logos, SwitchedOffFieldsAreHiddenAndEmptied) {
  Store(u"AccountFields"_s, u"0"_s);
  Store(u"CustomFields"_s, u"1"_s);
  ReadSettings();
  title->Show();
  title->MoreFieldsShow(1);
  const QStringList accounting{u"Inpo"_s, u"Inpd"_s, u"Invz"_s, u"Indu"_s, u"Indd"_s, u"Spra"_s};
  // The document's inventory numbers are in the fields; emptying them runs their change handling.
  QStringList changed;
  // The text is set before the handler is attached, so filling a field is not counted as one of
  // its changes.
  for (const QString& name : accounting) {
    C(u"txt"_s + name).setText(u"00123"_s);
    C(u"txt"_s + name).on(Event::Change, [&changed, name] { changed << name; });
  }
  title->AccoCustFieldsVisible();
  for (const QString& name : accounting) {
    SCOPED_TRACE(name.toStdString());
    EXPECT_FALSE(Shown(u"lbl"_s + name));
    EXPECT_FALSE(Shown(u"txt"_s + name));
    EXPECT_EQ(C(u"txt"_s + name).text(), QString());
  }
  EXPECT_EQ(changed, accounting);
  EXPECT_TRUE(Shown(u"txtAlit"_s));

  Store(u"AccountFields"_s, u"1"_s);
  Store(u"CustomFields"_s, u"0"_s);
  ReadSettings();
  for (const QString& name : {u"txtAlit"_s, u"txtAdoc"_s, u"txtIcus"_s})
    C(name).setText(u"Решение 12-2024"_s);
  // The window stays loaded: the switches swap over and the accounting fields come back without a
  // new load.
  title->AccoCustFieldsVisible();
  for (const QString& name : {u"txtAlit"_s, u"txtAdoc"_s, u"txtIcus"_s}) {
    SCOPED_TRACE(name.toStdString());
    EXPECT_FALSE(Shown(name));
    EXPECT_EQ(C(name).text(), QString());
  }
  for (const QString& name : accounting) EXPECT_TRUE(Shown(u"txt"_s + name));
  // These stay in view with the customer fields off.
  EXPECT_TRUE(Shown(u"txtAtop"_s));
  EXPECT_TRUE(Shown(u"picIcusAlign"_s));
  EXPECT_TRUE(Shown(u"imgLogo"_s, 27));
}

}  // namespace
