// The picker's check without widgets: the dispatch by section over a recording stand-in of the
// worksheet operations, the documents list's order and approval rows, the suffix and kit rules,
// the items array's row removal.

#include <gtest/gtest.h>

#include "windows/picker/PickerPick.h"

namespace {

using namespace Qt::StringLiterals;

// Records every operation as one line: its name and its arguments joined by "|".
class RecordingSheet : public picker::PickerSheet {
 public:
  // The gate: when it answers false, CheckEntry leaves the worksheet and the documents list alone.
  bool TakesEntries() override { return takes; }
  QString ObozBySheetName() override { return u"АБВГ.301261.001"_s; }
  bool DocumentAdd(const QString& format, const CacheTable&, int row, const QString& luUd,
                   bool notFindVE) override {
    // The table isn't written down, and the flag shows as "VE" when set. DocumentAdd(A4|0||VE)
    // thus reads: format A4, row 0, no approval suffix, flag set.
    Log(u"DocumentAdd"_s, {format, QString::number(row), luUd, notFindVE ? u"VE"_s : QString()});
    return addSucceeds;
  }
  void DocumentDel(const QString& section, const QString& oboz, const QString& luUd) override {
    Log(u"DocumentDel"_s, {section, oboz, luUd});
  }
  void KomsSborDetaAdd(const QString& section, const QString& format, const QString& obozNaim,
                       const QString& qty) override {
    Log(u"KomsSborDetaAdd"_s, {section, format, obozNaim, qty});
  }
  void StanPrchMateAdd(const QString& section, const QString& text, const QString& qty,
                       const QString& unit) override {
    Log(u"StanPrchMateAdd"_s, {section, text, qty, unit});
  }
  bool StanPrchMateDelete(const QString& text) override {
    Log(u"StanPrchMateDelete"_s, {text});
    return deleteFinds;
  }
  // Answers by the whole code with its suffix, such as "СБ-ЛУ". It isn't logged, so the expected
  // calls hold just the operations that change the worksheet.
  bool LuExist(const QString& code) override { return approvals.contains(code); }
  // The worksheet gives no format or unit here, so the expected calls carry the type's default A4
  // for a document, and the window's A1 for an assembly and м2 for a material.
  QString SizeFromSpec(const QString&, const QString&, const QString&) override { return QString(); }
  QString UnitFromSpec(const QString&, const QString&) override { return QString(); }

  void Log(const QString& name, const QStringList& args) { calls << name + u'(' + args.join(u'|') + u')'; }

  // By default everything succeeds; a test switches one answer off to reach a failure.
  bool takes = true;
  bool addSucceeds = true;
  bool deleteFinds = true;
  QStringList approvals;
  QStringList calls;
};

// Plays the window's boxes from plain members. ShowSize writes the same member SizeText reads, so
// a format shown before an addition is the one read afterwards.
class RecordingWindow : public picker::PickWindow {
 public:
  QString SizeText() override { return size; }
  void ShowSize(const QString& format) override { size = format; }
  QString QtyText() override { return qty; }
  QString UnitText() override { return unit; }
  QString IspText() override { return isp; }
  bool ApprovalTicked() override { return approval; }
  void Status(const CacheTable& doku, int row) override { status = picker::DocObozNaimText(doku, row); }
  void Repick() override { ++repicks; }

  QString size = u"A1"_s, qty = u"3"_s, unit = u"м2"_s, isp;
  bool approval = false;
  // A start value no row could produce, which tells "Status was not called" from "Status was
  // called with an empty row".
  QString status = u"(none)"_s;
  int repicks = 0;
};

// Document types: code, sort key, name; column 2 the base designation, 8 the default format.
CacheTable Types() {
  // Fourteen columns and no rows yet; cells are addressed as (column, row).
  CacheTable types(14, 0);
  const struct {
    const char* code;
    const char* key;
    // Keys are texts, some with a decimal comma, and are compared as texts: "10" stands between
    // "1" and "2,0".
    const char* name;
  } rows[] = {{"СБ", "1", "Сборочный чертеж"},
              {"Э3", "2,0", "Схема электрическая"},
              {"ПЗ", "3", "Пояснительная записка"},
              {"ВЭ", "4", "Ведомость эксплуатационных документов"},
              {"ДН", "10", "Документ настройки"}};
  for (const auto& row : rows) {
    // The count before growing is the index of the new row.
    const int r = types.rows();
    types.resizeRows(r + 1);
    types(0, r) = QString::number(r + 1);
    types(2, r) = u"АБВГ.301261.001"_s;
    types(4, r) = QString::fromUtf8(row.code);
    types(6, r) = types(7, r) = QString::fromUtf8(row.name);
    types(8, r) = u"A4"_s;
    types(12, r) = QString::fromUtf8(row.key);
  }
  return types;
}

// The codes of a documents list, an execution number after each that is not "00".
QStringList Codes(const CacheTable& doku) {
  QStringList codes;
  // Column 4 is the code and column 3 the execution. A list without documents has one blank row,
  // so it comes back as one empty string and not as an empty list; the tests compare with
  // QStringList{QString()} for that reason.
  for (int r = 0; r < doku.rows(); ++r)
    codes << doku(4, r) + (doku(3, r).isEmpty() || doku(3, r) == u"00" ? QString() : u'/' + doku(3, r));
  return codes;
}

// A documents list of those type rows, each with execution "00".
CacheTable Doku(const CacheTable& types, std::initializer_list<int> rows) {
  // Starts from the single blank row of a list without documents; the first check takes that row
  // up instead of adding another.
  CacheTable doku(14, 1);
  // Each result is the input of the next check, and rows are placed by key, so {0, 4, 1} gives СБ,
  // ДН, Э3.
  for (int t : rows) doku = picker::DokuOnCheck(doku, types, t, QString(), u"00"_s).doku;
  return doku;
}

struct Fixture {
  Fixture() : lists(services) {
    lists.arrKomsSborDeta = CacheTable(5, 1);
    // The blank at the end is deliberate. Adding joins designation, blank and name, which gives
    // two blanks; deleting passes the designation trimmed. The name's line break is kept when
    // adding.
    lists.arrKomsSborDeta(1, 0) = u"АБВГ.305311.002 "_s;
    lists.arrKomsSborDeta(3, 0) = u"Блок\r\nпитания"_s;
    lists.arrStanPrchMate = CacheTable(10, 1);
    // Blanks on both sides tell the sections apart: standard and other items pass the name
    // trimmed, materials pass it as it is.
    lists.arrStanPrchMate(3, 0) = u" Лист 2 ГОСТ 19903-74 "_s;
  }
  // Row -1 stands for the section's heading. CheckEntry changes lists.arrDoku in place, so tests
  // read the list from the fixture afterwards.
  picker::CheckOutcome Run(const QString& section, int row, bool checked) {
    return picker::CheckEntry({section, row, checked, QString()}, sheet, window, lists, types);
  }
  class NoServices : public picker::PickerServices {
   public:
    CacheTable DocTypes() override { return {}; }
    void ExtractObozNaim(CacheTable&, const QString&) override {}
    void StanPrchMate(const QString&, const QString&, CacheTable&, bool, const QString&, const QString&,
                      const CacheTable&) override {}
    bool SheetTakesEntries() override { return true; }
    CacheTable PresenceOfDocument(const QString&, const CacheTable&) override { return {}; }
    // Notes the section asked for, so a test can see that the worksheet's names were read once and
    // from the right section.
    QStringList NaimsFromSection(const QString& section) override {
      asked << section;
      return names;
    }
    // One empty name stands for a section without items; an uncheck then falls back on the
    // catalogue's text.
    QStringList names{QString()};
    QStringList asked;
  } services;
  // Declared after services because it is built from them, and members are constructed in the
  // order of declaration.
  picker::PickerLists lists;
  RecordingSheet sheet;
  RecordingWindow window;
  CacheTable types = Types();
};

TEST(PickerCheck, EachSectionCallsItsOperation) {
  struct Case {
    const char* name;
    QString section;
    // The index into the section's list, or -1 for its heading. A parts heading still adds an
    // entry, whose text is the lone blank between an empty designation and an empty name; the
    // documents heading does nothing.
    int row;
    bool checked;
    bool approvalTicked;
    // The complete list of expected calls, so an extra call fails as well. Note the designations:
    // "АБВГ.301261.001 СБ" has a blank before the code, while the kit's "АБВГ.301261.001ВЭ" has
    // none. The kit statement also goes in with quantity 1 and not with the window's 3.
    QStringList calls;
    bool count;
  } cases[] = {
      {"document checked", u"Документация"_s, 0, true, false, {u"DocumentAdd(A4|0||VE)"_s}, true},
      {"document unchecked",
       u"Документация"_s,
       0,
       false,
       false,
       {u"DocumentDel(Документация|АБВГ.301261.001 СБ|)"_s},
       true},
      {"documents heading: nothing, not even the count", u"Документация"_s, -1, false, false, {}, false},
      {"variant statement checked goes into the kits",
       u"Документация"_s,
       3,
       true,
       false,
       {u"KomsSborDetaAdd(Комплекты|A1|АБВГ.301261.001ВЭ Ведомость эксплуатационных документов|1)"_s},
       true},
      {"variant statement unchecked",
       u"Документация"_s,
       3,
       false,
       false,
       {u"DocumentDel(Комплекты|АБВГ.301261.001ВЭ|)"_s},
       true},
      {"assembly checked",
       u"Сборочные единицы"_s,
       0,
       true,
       false,
       {u"KomsSborDetaAdd(Сборочные единицы|A1|АБВГ.305311.002  Блок\r\nпитания|)"_s},
       true},
      {"parts heading", u"Детали"_s, -1, false, false, {u"KomsSborDetaAdd(Детали|A1| |)"_s}, true},
      {"part unchecked", u"Детали"_s, 0, false, false, {u"DocumentDel(Детали|АБВГ.305311.002|)"_s}, true},
      {"kit checked",
       u"Комплекты"_s,
       0,
       true,
       false,
       {u"KomsSborDetaAdd(Комплекты|A1|АБВГ.305311.002  Блок\r\nпитания|)"_s},
       true},
      {"standard item checked: name trimmed",
       u"Стандартные изделия"_s,
       0,
       true,
       false,
       {u"StanPrchMateAdd(Стандартные изделия|Лист 2 ГОСТ 19903-74|3|)"_s},
       true},
      {"other items heading",
       u"Прочие изделия"_s,
       -1,
       false,
       false,
       {u"StanPrchMateAdd(Прочие изделия| |3|)"_s},
       true},
      {"other item unchecked",
       u"Прочие изделия"_s,
       0,
       false,
       false,
       {u"StanPrchMateDelete(Лист 2 ГОСТ 19903-74)"_s},
       true},
      {"material checked: name as it is, with the unit",
       u"Материалы"_s,
       0,
       true,
       false,
       {u"StanPrchMateAdd(Материалы| Лист 2 ГОСТ 19903-74 |3|м2)"_s},
       true},
      {"material unchecked",
       u"Материалы"_s,
       0,
       false,
       false,
       {u"StanPrchMateDelete( Лист 2 ГОСТ 19903-74 )"_s},
       true},
      {"software: the check mark alone", u"Программные изделия и базы данных"_s, 0, true, false, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    // СБ is already in the list, so an uncheck has a row to take out.
    f.lists.arrDoku = Doku(f.types, {0});
    const picker::CheckOutcome out = f.Run(c.section, c.row, c.checked);
    EXPECT_EQ(f.sheet.calls, c.calls);
    EXPECT_EQ(out.checked, c.checked);
    EXPECT_EQ(out.count, c.count);
    EXPECT_FALSE(out.addFailed);
  }
}

TEST(PickerCheck, TheGateAFailedAdditionAMissingItemAndTheApprovalSheetOfAnUncheck) {
  {
    SCOPED_TRACE("a worksheet outside the data-entry layouts: the mark alone, no count");
    Fixture f;
    f.sheet.takes = false;
    // One fixture serves all three sections: with the gate closed nothing may pile up in it.
    for (const QString& section : {u"Документация"_s, u"Детали"_s, u"Материалы"_s}) {
      const picker::CheckOutcome out = f.Run(section, 0, true);
      EXPECT_TRUE(out.checked);
      EXPECT_FALSE(out.count);
    }
    EXPECT_TRUE(f.sheet.calls.isEmpty());
    // Still the one blank row, so the refused check did not enter the document in the list either.
    EXPECT_EQ(Codes(f.lists.arrDoku), QStringList{QString()});
  }
  {
    SCOPED_TRACE("a document that could not be put in ends unchecked");
    Fixture f;
    f.sheet.addSucceeds = false;
    const picker::CheckOutcome out = f.Run(u"Документация"_s, 1, true);
    EXPECT_FALSE(out.checked);
    EXPECT_TRUE(out.addFailed);
  }
  {
    SCOPED_TRACE("an item the worksheet lacks stays unchecked");
    Fixture f;
    f.sheet.deleteFinds = false;
    EXPECT_FALSE(f.Run(u"Стандартные изделия"_s, 0, false).checked);
    // The deletion was tried once, and its finding nothing doesn't bring the mark back.
    EXPECT_EQ(f.sheet.calls.size(), 1);
  }
  struct Case {
    const char* name;
    int type;
    QStringList inSheet;
    // The suffix expected as the last argument of DocumentDel.
    QString luUd;
  } cases[] = {
      {"approval sheet of СБ", 0, {u"СБ-ЛУ"_s}, u"-ЛУ"_s},
      {"certifying sheet of ДН", 4, {u"ДН-УД"_s}, u"-УД"_s},
      {"-УЛ found last", 4, {u"ДН-УЛ"_s}, u"-УЛ"_s},
      {"none in the worksheet: -ЛУ asked", 0, {}, u"-ЛУ"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    f.lists.arrDoku = Doku(f.types, {c.type});
    // Adds the approval row under the document. The execution must be the "00" that Doku gives,
    // since for another execution the list would come back unchanged.
    f.lists.arrDoku =
        picker::DokuWithApproval(f.lists.arrDoku, f.types(4, c.type), u"00"_s, QString(), u"note"_s);
    f.window.approval = true;
    // The worksheet decides the suffix, not the list: the list holds ДН-УД, but with ДН-УЛ in the
    // worksheet the deletion asks for -УЛ.
    f.sheet.approvals = c.inSheet;
    f.Run(u"Документация"_s, c.type, false);
    EXPECT_EQ(f.sheet.calls, QStringList{u"DocumentDel(Документация|АБВГ.301261.001 "_s + f.types(4, c.type) +
                                         u'|' + c.luUd + u')'});
    // The document and its approval row are both gone, and one blank row remains.
    EXPECT_EQ(Codes(f.lists.arrDoku), QStringList{QString()});
  }
}

// An uncheck deletes the entry the check mark stands for (a name of the worksheet that is the
// catalogue's, blanks and line breaks aside), in the worksheet's lines; the catalogue's own lines
// when the worksheet holds them, or holds no such entry (then its deletion says so).
TEST(PickerCheck, AnUncheckDeletesTheEntryItsCheckMarkStandsFor) {
  const QString plug = u"Вилка 2РМ18Б4Ш1В1\r\nГЕО.364.126 ТУ"_s;
  const QString plugOnOneRow = u"Вилка 2РМ18Б4Ш1В1 ГЕО.364.126 ТУ"_s;
  struct Case {
    const char* name;
    QString section;
    QString catalogue;  // the name with its line breaks
    QStringList inSheet;
    // The text the deletion must be given. An exact match wins over an earlier looser one: with
    // the one-row form first and the catalogue's lines second, the second is deleted.
    QString deleted;
  } cases[] = {
      {"a list of elements: one row",
       u"Прочие изделия"_s,
       plug,
       {u"Реле РЭС-49"_s, plugOnOneRow},
       plugOnOneRow},
      {"typed with a blank too many and broken elsewhere",
       u"Стандартные изделия"_s,
       plug,
       {u"Вилка  2РМ18Б4Ш1В1 ГЕО.364.126\r\nТУ"_s},
       u"Вилка  2РМ18Б4Ш1В1 ГЕО.364.126\r\nТУ"_s},
      {"the catalogue's lines found after another form",
       u"Прочие изделия"_s,
       plug,
       {plugOnOneRow, plug},
       plug},
      {"none in the worksheet", u"Прочие изделия"_s, plug, {QString()}, plug},
      {"a material: its lines as the catalogue gives them",
       u"Материалы"_s,
       u" Лист 2\r\nГОСТ 19903-74 "_s,
       {u"Лист 2\r\nГОСТ 19903-74"_s},
       u" Лист 2\r\nГОСТ 19903-74 "_s},
      {"a material on one row",
       u"Материалы"_s,
       u" Лист 2\r\nГОСТ 19903-74 "_s,
       {u"Лист 2 ГОСТ 19903-74"_s},
       u"Лист 2 ГОСТ 19903-74"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    // Column 2 holds the name on one trimmed line, column 3 the catalogue's own lines: " Лист
    // 2\r\nГОСТ 19903-74 " becomes "Лист 2 ГОСТ 19903-74" here and keeps its blanks and break
    // below.
    f.lists.arrStanPrchMate(2, 0) = QString(c.catalogue).replace(u"\r\n"_s, u" "_s).trimmed();
    f.lists.arrStanPrchMate(3, 0) = c.catalogue;
    f.services.names = c.inSheet;
    const picker::CheckOutcome out = f.Run(c.section, 0, false);
    EXPECT_EQ(f.sheet.calls, QStringList{u"StanPrchMateDelete("_s + c.deleted + u')'});
    EXPECT_EQ(f.services.asked, QStringList{c.section});
    EXPECT_FALSE(out.checked);
  }
}

TEST(PickerDoku, RowsStandByTheirKeyAsText) {
  const CacheTable types = Types();
  struct Case {
    const char* name;
    std::initializer_list<int> present;
    int checked;
    QString execution;
    QStringList codes;
    // The status text appears when a document is put in before an existing row. Appending one, or
    // changing the execution of one already there, leaves "(none)".
    QString status;
  } cases[] = {
      {"first document", {}, 1, u"00"_s, {u"Э3"_s}, u"(none)"_s},
      {"before a later key",
       {0, 2},
       1,
       u"00"_s,
       {u"СБ"_s, u"Э3"_s, u"ПЗ"_s},
       u"АБВГ.301261.001 Э3 Схема электрическая"_s},
      {"after the last", {0, 1}, 2, u"00"_s, {u"СБ"_s, u"Э3"_s, u"ПЗ"_s}, u"(none)"_s},
      {"\"10\" sorts before \"2,0\" as text",
       {0, 1},
       4,
       u"00"_s,
       {u"СБ"_s, u"ДН"_s, u"Э3"_s},
       u"АБВГ.301261.001 ДН Документ настройки"_s},
      {"present: only the execution number", {0, 1}, 1, u"01"_s, {u"СБ"_s, u"Э3/01"_s}, u"(none)"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    f.lists.arrDoku = Doku(types, c.present);
    // The execution comes from the window's box. For a document already listed it replaces the
    // number in its row, so Э3 becomes Э3/01 and no second row is added.
    f.window.isp = c.execution;
    f.Run(u"Документация"_s, c.checked, true);
    EXPECT_EQ(Codes(f.lists.arrDoku), c.codes);
    EXPECT_EQ(f.window.status, c.status);
    EXPECT_EQ(f.window.size, u"A4"_s);  // the default format shown before the addition
  }

  // Unchecking takes the document and its approval row; the only document leaves one empty row.
  CacheTable doku = picker::DokuWithApproval(Doku(types, {0, 4, 1}), u"ДН"_s, u"00"_s, QString(), u"n"_s);
  // The approval row went in directly after ДН, ahead of Э3, and not at the end.
  EXPECT_EQ(Codes(doku), (QStringList{u"СБ"_s, u"ДН"_s, u"ДН-УД"_s, u"Э3"_s}));
  // Rows are taken out by key, not by code. The approval row carries its document's key, so "10"
  // removes ДН and ДН-УД together.
  picker::DokuChange out = picker::DokuOnUncheck(doku, u"10"_s, QString());
  EXPECT_TRUE(out.leftOut);
  EXPECT_EQ(Codes(out.doku), (QStringList{u"СБ"_s, u"Э3"_s}));
  out = picker::DokuOnUncheck(Doku(types, {1}), u"2,0"_s, QString());
  EXPECT_EQ(Codes(out.doku), QStringList{QString()});
  // The blank row that remains doesn't count as a document.
  EXPECT_FALSE(picker::HasDocuments(out.doku));
  // A present document of the same key keeps its approval row after it.
  out = picker::DokuOnCheck(doku, types, 4, QString(), u"02"_s);
  // Just the document takes execution 02; its approval row keeps "00", which Codes doesn't show.
  EXPECT_EQ(Codes(out.doku), (QStringList{u"СБ"_s, u"ДН/02"_s, u"ДН-УД"_s, u"Э3"_s}));
}

TEST(PickerDoku, ApprovalRowsAndTheirSuffixes) {
  // Close pairs mark the limits of the rule: 1М gets -УД but 11М gets -ЛУ, and СБ1М gets -УД but
  // Э1М gets -ЛУ.
  struct Case {
    QString code;
    QString suffix;
    QString sheet;
  } cases[] = {
      {u"СБ"_s, u"-ЛУ"_s, u"Лист утверждения"_s},      {u"ДН"_s, u"-УД"_s, u"Удостоверяющий лист"_s},
      {u"ДН1"_s, u"-УД"_s, u"Удостоверяющий лист"_s},  {u"1М"_s, u"-УД"_s, u"Удостоверяющий лист"_s},
      {u"СБ1М"_s, u"-УД"_s, u"Удостоверяющий лист"_s}, {u"GBR2"_s, u"-УД"_s, u"Удостоверяющий лист"_s},
      {u"Э1М"_s, u"-ЛУ"_s, u"Лист утверждения"_s},     {u"11М"_s, u"-ЛУ"_s, u"Лист утверждения"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code.toStdString());
    EXPECT_EQ(picker::ApprovalOf(c.code).suffix, c.suffix);
    EXPECT_EQ(picker::ApprovalOf(c.code).sheet, c.sheet);
  }
  // Formats in the Cyrillic letters, however typed; the format box's items the same way.
  for (const auto& [typed, format] : {std::pair{u"A3"_s, u"\u0410" u"3"_s},
                                      {u"a4"_s, u"\u0410" u"4"_s},
                                      {u"\u0430" u"1"_s, u"\u0410" u"1"_s},
                                      {u"A4, A3"_s, u"\u0410" u"4, \u0410" u"3"_s},
                                      {u"БЧ"_s, u"БЧ"_s},
                                      {u"*)"_s, u"*)"_s},
                                      {QString(), QString()}}) {
    SCOPED_TRACE(typed.toStdString());
    // Latin A and Cyrillic А look the same on the screen, hence the escapes in the expected texts.
    // In a list such as "A4, A3" both letters are changed, and texts without that letter pass
    // unchanged.
    EXPECT_EQ(picker::CyrillicFormat(typed), format);
  }
  // The box's own items are already in the Cyrillic form, so converting them again must change
  // nothing; otherwise a chosen item would not equal its converted text.
  for (const QString& format : picker::Formats()) EXPECT_EQ(picker::CyrillicFormat(format), format);
  EXPECT_EQ(picker::Formats().size(), 8);

  for (const auto& [code, kit] : {std::pair{u"ВЭ"_s, true},
                                  {u"ВЭ1"_s, true},
                                  {u"ВЭ1А"_s, true},
                                  {u"ВЭА"_s, false},
                                  {u"ПВЭ"_s, false},
                                  {u"СБ"_s, false}}) {
    SCOPED_TRACE(code.toStdString());
    // ВЭ must open the code and be followed by nothing or by a digit: ВЭ1А is a kit, ВЭА and ПВЭ
    // are not.
    EXPECT_EQ(picker::IsKitCode(code), kit);
  }

  const CacheTable types = Types();
  CacheTable doku = Doku(types, {0, 1});
  // Gives the two documents different executions, СБ 01 and Э3 00, so that the calls below must
  // match the execution as well as the code.
  doku(3, 0) = u"01"_s;
  // Put after the document of that execution; none of another execution.
  EXPECT_EQ(picker::DokuWithApproval(doku, u"СБ"_s, u"00"_s, QString(), u"n"_s), doku);
  CacheTable with = picker::DokuWithApproval(doku, u"СБ"_s, u"01"_s, QString(), u"Подлинник"_s);
  EXPECT_EQ(Codes(with), (QStringList{u"СБ/01"_s, u"СБ-ЛУ/01"_s, u"Э3"_s}));
  // The row's name is the document's name followed by the sheet's.
  EXPECT_EQ(with(6, 1), u"Сборочный чертеж Лист утверждения"_s);
  EXPECT_EQ(with(8, 1), u"\u0410" u"4"_s);
  EXPECT_EQ(with(9, 1), u"Подлинник"_s);
  // The document's own key, which keeps the pair together when the list is searched by key.
  EXPECT_EQ(with(12, 1), u"1"_s);
  EXPECT_EQ(picker::DokuWithApproval(with, u"СБ"_s, u"01"_s, QString(), u"n"_s), with);  // never twice
  // Whole tables are compared, so adding and removing must cancel out in every column, not just in
  // the codes.
  EXPECT_EQ(picker::DokuWithoutApproval(with, u"СБ"_s, u"01"_s, QString()), doku);
  EXPECT_EQ(picker::DokuWithoutApproval(with, u"СБ"_s, u"00"_s, QString()), with);
  // СБ would get -ЛУ by its code, yet a row with -УЛ is recognised as its approval row and removed
  // too.
  with(4, 1) = u"СБ-УЛ"_s;
  EXPECT_EQ(picker::DokuWithoutApproval(with, u"СБ"_s, u"01"_s, QString()), doku);

  // An execution other than "00" is joined to the designation with a hyphen; the next line shows
  // "00" left out.
  EXPECT_EQ(picker::DocObozNaimText(with, 0), u"АБВГ.301261.001-01 СБ Сборочный чертеж"_s);
  EXPECT_EQ(picker::DocObozNaimText(with, 2), u"АБВГ.301261.001 Э3 Схема электрическая"_s);
  // The list has rows 0 to 2, so row 3 is past the end and gives an empty text.
  EXPECT_EQ(picker::DocObozNaimText(with, 3), QString());
}

TEST(PickerItems, ARowTakenOutOfTheItemsArray) {
  CacheTable items(10, 3);
  // Column 3 holds the row's old index, so the checks can tell which rows survived and where they
  // moved.
  for (int r = 0; r < 3; ++r) items(3, r) = QString::number(r);
  QList<picker::Entry> entries{{u"0"_s, 0}, {u"2"_s, 2}};  // entry "1" removed by the caller
  // Returns the number of rows left. Row 2 moves up to 1.
  EXPECT_EQ(picker::RemoveItemRow(items, 1, entries), 2);
  EXPECT_EQ(items(3, 0), u"0"_s);
  EXPECT_EQ(items(3, 1), u"2"_s);
  // An entry finds its row through itemData, so entries behind the removed row must move with it:
  // 2 becomes 1, while the entry at 0 stays. Without this, a later check would reach the wrong
  // row.
  EXPECT_EQ(entries[1].itemData, 1);

  CacheTable one(10, 1);
  one(3, 0) = u"only"_s;
  QList<picker::Entry> none;
  // A sole row is not taken out: the count stays 1 and the row keeps its text.
  EXPECT_EQ(picker::RemoveItemRow(one, 0, none), 1);
  EXPECT_EQ(one(3, 0), u"only"_s);
}

}  // namespace
