/*
 * Tests derive from the fixture class, and GoogleTest builds a new fixture object for each test,
 * so the spreadsheet objects and the document object are created before SetUp runs. SetUp then
 * swaps process-wide state, namely the message service, the application info, the settings and the
 * registry of running applications, and TearDown puts it back or clears it. A test body drives the
 * document object on the ready worksheet and reads the results from the cells, the recorded
 * messages or the recognition result. The access struct forwards calls to private members, which
 * needs friendship granted to that exact global name, so it stays outside the namespace.
 */
#pragma once
// The fixture of the document-class tests: a fresh spreadsheet application with one workbook,
// a document class, message boxes recorded and answered from a script, the shared settings
// back at their initial values with Russian captions, and access to the class's private
// helpers.

#include <gtest/gtest.h>

#include <QString>

#include <initializer_list>
#include <memory>
#include <ostream>

#include "documents/Ostrim.h"
#include "documents/RunningExcel.h"
#include "frame/AppInfo.h"
#include "frame/Settings.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/ui/MessageService.h"
#include "testsupport/QStringPrinting.h"

// The private members of clsOstrim, for its tests.
struct OstrimTestAccess {
  static void HeadRangeFormat(const clsOstrim& o, const xl::Range& r, const QString& font, bool left) {
    o.HeadRangeFormat(r, font, left);
  }
  static void HyperlinkAdd(const clsOstrim& o, const xl::Range& r, const QString& font,
                           const QString& address, const QString& sub, const QString& text) {
    o.HyperlinkAdd(r, font, address, sub, text);
  }
  static bool SetHyperlinkOboz(const clsOstrim& o, const xl::Range& cell, const QString& address,
                               const QString& sub, const QString& text) {
    return o.SetHyperlinkOboz(cell, address, sub, text);
  }
  static bool SetHyperlinksOboz(const clsOstrim& o, const xl::Worksheet& ws) {
    return o.SetHyperlinksOboz(ws);
  }
  static float FontSizeByFontName(const clsOstrim& o, const QString& font, float a, float c, float g, float n,
                                  float other) {
    return o.FontSizeByFontName(font, a, c, g, n, other);
  }
  static qint32 FontSizeByLength(const clsOstrim& o, const xl::Range& cell, const QString& font) {
    return o.FontSizeByLength(cell, font);
  }
  // Calls a static member, so no document object is needed, unlike the wrappers that take one as
  // their first argument.
  static QString VarToText(const xl::Value& v, bool trim) { return clsOstrim::VarToText(v, trim); }
  static void BorderTopDouble(const clsOstrim& o, const xl::Range& r) { o.BorderTopDouble(r); }
  static QString DoubleSpacesRemove(const QString& s) { return clsOstrim::DoubleSpacesRemove(s); }
  static QString StringRepeat(qint16 n, const QString& s) { return clsOstrim::StringRepeat(n, s); }
  static QString Lit1(const QString& s) { return clsOstrim::Lit1FromLite(s); }
  static QString Lit2(const QString& s) { return clsOstrim::Lit2FromLite(s); }
  static QString Lit3(const QString& s) { return clsOstrim::Lit3FromLite(s); }
  static bool ObozSameBase(const clsOstrim& o, const QString& a, const QString& b) {
    return o.ObozSameBase(a, b);
  }
};

namespace ostrim_test {

// The result of one recognition, all outputs together.
struct Recognised {
  // The -100 start values let a test tell an output that was never written from a real result such
  // as 0 or 1.
  qint32 state = -100;
  qint32 headRows = -100;
  qint32 cFr = -100;  // -100: left as the caller set it
  qint32 cPr = -100;
  qint32 contentRows = -100;
};

class OstrimFixture : public testing::Test {
 protected:
  void SetUp() override {
    auto scripted = std::make_unique<platform::ui::ScriptedMessageService>();
    // Taken before the move below, which hands ownership to the service registration and leaves
    // the local pointer null.
    messages = scripted.get();
    m_previousService = platform::ui::setMessageService(std::move(scripted));
    frame::AppInfo info;
    info.title = QStringLiteral("Острим");
    info.major = 2;
    info.minor = 5;
    info.revision = 31;
    m_previousInfo = frame::setAppInfo(info);
    // The reset comes before the two assignments, because it would overwrite them.
    frame::ResetSettings();
    frame::settings.LanguageSpec = QStringLiteral("0");
    frame::settings.ExcelFontName = QStringLiteral("Arial");
    RunningExcel::Clear();
  }
  void TearDown() override {
    // Registered quit callbacks may capture locals of the test body by reference, and those have
    // already ended here, so none may stay for the next test.
    RunningExcel::Clear();
    frame::ResetSettings();
    frame::setAppInfo(m_previousInfo);
    platform::ui::setMessageService(std::move(m_previousService));
  }

  // Writes texts into a row of cells from a first cell, literally.
  static void SetTexts(const xl::Worksheet& ws, const QString& first, std::initializer_list<QString> texts) {
    xl::Range cell = ws.range(first);
    for (const QString& t : texts) {
      // A null string leaves its cell untouched but still uses up a column: from A1, a text, a
      // null and a text fill A1 and C1. An empty string that is not null is written.
      if (!t.isNull()) cell.setValueLiteral(t);
      cell = cell.offset(0, 1);
    }
  }

  Recognised Recognise(const xl::Worksheet& ws) {
    Recognised r;
    std::optional<xl::Worksheet> sheet = ws;
    r.state = ostrim.StateOfDocument(sheet, r.headRows, r.cFr, r.cPr, r.contentRows);
    return r;
  }

  // The order of these members matters, since the workbook comes from the application and the
  // sheet from the workbook.
  xl::Application app;
  xl::Workbook book = app.addWorkbook();
  xl::Worksheet sheet = book.sheets(1);
  clsOstrim ostrim;
  // Not owned; usable only between SetUp and TearDown.
  platform::ui::ScriptedMessageService* messages = nullptr;

 private:
  std::unique_ptr<platform::ui::MessageService> m_previousService;
  frame::AppInfo m_previousInfo;
};

}  // namespace ostrim_test
