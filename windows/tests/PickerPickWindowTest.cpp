// The database picker putting its entries into the specification: check boxes of the list ticked
// with the mouse, the entry fields changed as a user changes them, and after each step the
// workbook saved, reopened in another application and read back.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>

#include "platform/spreadsheet/dump/WorkbookDump.h"
#include "windows/tests/PickerFixture.h"

namespace {

using namespace Qt::StringLiterals;
using pickertest::kList;

const QStringList kHeadings = {
    u"Документация"_s,        u"Комплексы"_s,      u"Сборочные единицы"_s, u"Детали"_s,
    u"Стандартные изделия"_s, u"Прочие изделия"_s, u"Материалы"_s,         u"Комплекты"_s};

class PickerPick : public pickertest::PickerWindow {
 protected:
  void SetUp() override {
    PickerWindow::SetUp();
    platform::db::Connection c;
    c.open(frame::gDbFullName);
    for (const QString& s : {
             u"UPDATE TDOCS SET SP = '10' WHERE CDOC = 'СБ'"_s,
             u"INSERT INTO TDOCS (TDOC, CDOC, SDOC, WDOC) VALUES ('Документ настройки', 'ДН', 'A4', '3,2')"_s,
             u"INSERT INTO TDOCS (TDOC, CDOC, SDOC, WDOC) VALUES ('Ведомость эксплуатационных документов', "
             u"'ВЭ', "
             "'A4', '4')"_s,
             u"INSERT INTO REGISTRY (INDE, FIRM, CODE, NUMB, NAIM, DESI) VALUES "
             "('БП', 'АБВГ', '305311', '002', 'Блок питания резервный', 'Иванов')"_s,
             u"INSERT INTO REGISTRY (INDE, FIRM, CODE, NUMB, NAIM, DESI) VALUES "
             "('БП', 'АБВГ', '305311', '003', 'Блок питания сетевой', 'Иванов')"_s,
             u"INSERT INTO REGISTRY (INDE, FIRM, CODE, NUMB, NAIM, DESI) VALUES "
             "('БП', 'АБВГ', '305311', '004', '12345', 'Иванов')"_s,
             u"INSERT INTO REGISTRY (INDE, FIRM, CODE, NUMB, NAIM, DESI) VALUES "
             "('КП', 'АБВГ', '305651', '001', 'Комплект запасных частей', 'Иванов')"_s,
             u"INSERT INTO MATES (MATE, UNIT) VALUES ('Лист АМг6 2,0', 'м2')"_s,
             u"INSERT INTO MATES (MATE, UNIT) VALUES ('=1+2', 'кг')"_s,
             u"INSERT INTO MATES (MATE, UNIT) VALUES ('4711', 'кг')"_s,
             u"INSERT INTO MATES (MATE, UNIT) VALUES ('Клей БФ-2', 'л')"_s,
         })
      c.execute(s);
    c.close();
  }

  // Specification A with the assembly .003 below .001.
  xl::Worksheet Sheet() {
    xl::Worksheet ws = SpecificationA();
    ws.cells(9, 1).setValueLiteral(u"A4"_s);
    ws.cells(9, 4).setValueLiteral(u"АБВГ.305311.003"_s);
    ws.cells(9, 5).setValueLiteral(u"Блок питания сетевой"_s);
    ws.cells(9, 6).setValue(xl::Value(1.0));
    frame::gActiveSheet = ws;
    return ws;
  }

  // The position of the entry whose text, blanks aside, begins with `start`.
  int Pos(const QString& start) const {
    for (int i = 0; i < picker->vars().entries.size(); ++i)
      if (picker->vars().entries[i].text.trimmed().startsWith(start)) return i;
    ADD_FAILURE() << "no entry " << start.toStdString();
    return -1;
  }
  // "-db" with the approval note of these tests (the run reads its settings as it starts). The
  // page marks' redraw would give approval sheets the note of documents copied on demand: its
  // list of such codes is emptied, so that the note read back is the one written.
  void Open() {
    ASSERT_EQ(OpenAsDb(), frame::kExitOk);
    frame::settings.PageApprovalNote = u"Подлинник\r\nв архиве"_s;
    frame::settings.TypesDocsMad = QStringList();
  }
  bool Checked(int pos) const { return CheckState(pos) == Qt::Checked; }
  Qt::CheckState CheckState(int pos) const {
    return Qt::CheckState(PForm().EntryIndex(pos).data(Qt::CheckStateRole).toInt());
  }
  // A mouse click on the entry's check box.
  void Tick(int pos) {
    QListView& list = PForm().list();
    const QModelIndex item = PForm().EntryIndex(pos);
    ASSERT_TRUE(item.isValid());
    list.scrollTo(item);
    const Qt::CheckState before = CheckState(pos);
    const QRect rect = list.visualRect(item);
    for (int x = rect.left() + 2; x < rect.left() + 30 && CheckState(pos) == before; x += 3)
      QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(x, rect.center().y()));
    ASSERT_NE(CheckState(pos), before) << "the check box was not hit";
    EXPECT_EQ(picker->vars().entries[pos].checked, Checked(pos));
  }
  // A click on the entry's text: it becomes the current entry.
  void Pick(int pos) {
    QListView& list = PForm().list();
    const QRect rect = list.visualRect(PForm().EntryIndex(pos));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(rect.right() - 20, rect.center().y()));
    ASSERT_EQ(picker->ListIndex(), pos);
  }
  QComboBox& Combo(const QString& name) const {
    auto* box = PForm().findChild<QComboBox*>(name);
    EXPECT_TRUE(box) << name.toStdString();
    return *box;
  }
  // An item of the combo chosen with the keyboard, as the user's arrow key chooses it.
  void Choose(const QString& name, const QString& text) {
    QComboBox& box = Combo(name);
    const int index = box.findText(text);
    ASSERT_GE(index, 1) << text.toStdString();
    box.setCurrentIndex(index - 1);
    QTest::keyClick(&box, Qt::Key_Down);
    ASSERT_EQ(P(name).text(), text);
  }
  // Text typed into an editable combo box after its old text is removed.
  void Type(const QString& name, const QString& text) {
    QLineEdit* edit = Combo(name).lineEdit();
    ASSERT_TRUE(edit);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    ASSERT_EQ(P(name).text(), text);
  }
  void ClickApproval() {
    auto* box = PForm().findChild<QCheckBox*>(u"chkLU"_s);
    ASSERT_TRUE(box);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
  }

  // The workbook saved under a new name, opened by another application; its specification's
  // rows 2 to the last: format, designation, name, quantity, note.
  QStringList ReadBack() {
    const QString path = book->saveAs(m_dir.filePath(u"step%1.xlsx"_s.arg(++m_step)));
    m_other = std::make_unique<xl::Application>();
    m_back = m_other->openWorkbook(path);
    const xl::Worksheet ws = m_back->sheets(kList);
    QStringList rows;
    const qint32 last = ws.usedRange().row() + ws.usedRange().rowsCount() - 1;
    for (qint32 r = 2; r <= last; ++r) {
      QStringList cells;
      for (int c : {1, 4, 5, 6, 7}) cells << ws.cells(r, c).text().value_or(QString());
      rows << cells.join(u'|');
    }
    return rows;
  }
  // The sheet read back last.
  xl::Worksheet Back() const { return m_back->sheets(kList); }
  // The rows of a section read back, up to the next heading; none when it is missing.
  static QStringList Section(const QStringList& rows, const QString& heading) {
    const qsizetype at = rows.indexOf(u"||"_s + heading + u"||"_s);
    if (at < 0) return {u"(missing)"_s};
    QStringList out;
    for (qsizetype r = at + 1; r < rows.size(); ++r) {
      const QStringList cells = rows[r].split(u'|');
      if (cells[1].isEmpty() && kHeadings.contains(cells[2])) break;
      out << rows[r];
    }
    while (!out.isEmpty() && out.last() == u"||||") out.removeLast();
    return out;
  }
  // The codes of the picker's documents list.
  QStringList Codes() const {
    QStringList codes;
    const CacheTable& doku = picker->lists().arrDoku;
    for (int r = 0; r < doku.rows(); ++r) codes << doku(4, r);
    return codes;
  }
  QString Dump() const { return xl::dump::dumpWorkbook(*book->bookRef().lock()); }

  QTemporaryDir m_dir;
  int m_step = 0;
  std::unique_ptr<xl::Application> m_other;
  std::optional<xl::Workbook> m_back;
};

const QString kSb1 = u"А4|АБВГ.301261.001СБ|Сборочный||"_s;
const QString kSb2 = u"||чертеж||"_s;

TEST_F(PickerPick, DocumentsGoInAndOutWithTheirFormatVariantAndApprovalSheet) {
  Sheet();
  Open();
  ASSERT_EQ(P(u"frmDB"_s).text(), u"Документация"_s);
  const int sb = Pos(u"СБ"_s), pz = Pos(u"ПЗ"_s);
  ASSERT_TRUE(Checked(sb));

  Tick(sb);
  EXPECT_EQ(Section(ReadBack(), u"Документация"_s), QStringList());
  Tick(pz);
  Tick(sb);
  EXPECT_EQ(Section(ReadBack(), u"Документация"_s),
            (QStringList{u"||||"_s, kSb1, kSb2, u"А4|АБВГ.301261.001ПЗ|Пояснительная записка||"_s}));
  EXPECT_EQ(picker::DocObozNaimText(picker->lists().arrDoku, 0), u"АБВГ.301261.001 СБ Сборочный чертеж"_s);
  EXPECT_EQ(picker->lists().arrDoku.rows(), 2);

  // The format: several formats as "*)" with the note, one as itself; every format in the
  // Cyrillic letters the sheet, the stamps and the catalogue write.
  Pick(sb);
  EXPECT_EQ(Combo(u"cboSize"_s).itemText(1),
            u"\u0410"
            u"4"_s);
  Choose(u"cboSize"_s, u"А4, А3"_s);
  EXPECT_EQ(Section(ReadBack(), u"Документация"_s).value(1),
            u"*)|АБВГ.301261.001СБ|Сборочный||*) \u0410"
            u"4, \u0410"
            u"3"_s);
  // The picker opened again shows the format picked.
  picker->Unload();
  Open();
  Pick(Pos(u"СБ"_s));
  EXPECT_EQ(P(u"cboSize"_s).text(), u"А4, А3"_s);
  Choose(u"cboSize"_s, u"А3"_s);
  EXPECT_EQ(Section(ReadBack(), u"Документация"_s).value(1), u"А3|АБВГ.301261.001СБ|Сборочный||"_s);
  // A Latin "A2" typed into the box goes in, and stays in the box, as "А2".
  QLineEdit* sizeEdit = Combo(u"cboSize"_s).lineEdit();
  ASSERT_TRUE(sizeEdit);
  sizeEdit->selectAll();
  QTest::keyClicks(sizeEdit, u"A2"_s);
  EXPECT_EQ(P(u"cboSize"_s).text(),
            u"\u0410"
            u"2"_s);
  EXPECT_EQ(Section(ReadBack(), u"Документация"_s).value(1),
            u"\u0410"
            u"2|АБВГ.301261.001СБ|Сборочный||"_s);
  Tick(sb);
  EXPECT_EQ(Section(ReadBack(), u"Документация"_s),
            (QStringList{u"||||"_s, u"А4|АБВГ.301261.001ПЗ|Пояснительная записка||"_s}));
  Tick(sb);

  // Variant "01": the base designation and the status bar, the worksheet's designation as it was.
  Pick(sb);
  Choose(u"cboIsp"_s, u"01"_s);
  EXPECT_EQ(P(u"txtBase"_s).text(), u"АБВГ.301261.001-01СБ"_s);
  EXPECT_EQ(P(u"status"_s).text(), u"АБВГ.301261.001-01 СБ Сборочный чертеж"_s);
  EXPECT_EQ(P(u"cboIsp"_s).text(), u"01"_s);
  EXPECT_EQ(Section(ReadBack(), u"Документация"_s).value(1), kSb1);

  // The approval sheet right below, with its note; the box's caption bold and red.
  ClickApproval();
  EXPECT_EQ(P(u"chkLU"_s).value(), 1);
  QStringList docs = Section(ReadBack(), u"Документация"_s);
  EXPECT_EQ(docs.mid(1, 5), (QStringList{kSb1, kSb2, u"А4|АБВГ.301261.001СБ-ЛУ|Сборочный||Подлинник"_s,
                                         u"||чертеж||в архиве"_s, u"||Лист утверждения||"_s}));
  EXPECT_EQ(Codes(), (QStringList{u"СБ"_s, u"СБ-ЛУ"_s, u"ПЗ"_s}));
  EXPECT_EQ(picker->lists().arrDoku(9, 1), u"Подлинник\r\nв архиве"_s);
  EXPECT_TRUE(P(u"chkLU"_s).bold());
  EXPECT_EQ(P(u"chkLU"_s).foreColor(), 255);
  auto* approvalBox = PForm().findChild<QCheckBox*>(u"chkLU"_s);
  EXPECT_TRUE(approvalBox->font().bold());
  PickerShot(u"picker-approval-sheet"_s);
  ClickApproval();
  EXPECT_EQ(Section(ReadBack(), u"Документация"_s).mid(1, 3),
            (QStringList{kSb1, kSb2, u"А4|АБВГ.301261.001ПЗ|Пояснительная записка||"_s}));
  EXPECT_EQ(Codes(), (QStringList{u"СБ"_s, u"ПЗ"_s}));
  EXPECT_FALSE(P(u"chkLU"_s).bold());

  // With the dot before the sheet's name.
  frame::settings.DotBeforeLU = true;
  ClickApproval();
  EXPECT_EQ(Section(ReadBack(), u"Документация"_s).value(4), u"||чертеж.||в архиве"_s);
  ClickApproval();
  frame::settings.DotBeforeLU = false;

  // Enter in an empty variant box records "00".
  Type(u"cboIsp"_s, QString());
  QTest::keyClick(Combo(u"cboIsp"_s).lineEdit(), Qt::Key_Return);
  EXPECT_EQ(P(u"cboIsp"_s).text(), u"00"_s);
  EXPECT_EQ(picker->lists().arrDoku(3, 0), u"00"_s);
  EXPECT_EQ(P(u"txtBase"_s).text(), u"АБВГ.301261.001СБ"_s);
}

TEST_F(PickerPick, TheApprovalSheetGoesWithItsDocument) {
  Sheet();
  Open();
  const int sb = Pos(u"СБ"_s), dn = Pos(u"ДН"_s);

  // "ДН": a certifying sheet; unchecking the document with the box ticked takes both rows.
  Tick(dn);
  Pick(dn);
  ClickApproval();
  QStringList docs = Section(ReadBack(), u"Документация"_s);
  EXPECT_TRUE(docs.contains(u"А4|АБВГ.301261.001ДН-УД|Документ настройки||Подлинник"_s))
      << docs.join(u'\n').toStdString();
  EXPECT_TRUE(docs.contains(u"||Удостоверяющий лист||в архиве"_s));
  Tick(dn);
  EXPECT_EQ(Section(ReadBack(), u"Документация"_s),
            (QStringList{u"||||"_s, u"А4|АБВГ.301261.001СБ|Сборочный чертеж||"_s}));
  EXPECT_EQ(Codes(), QStringList{u"СБ"_s});

  // Ticking the box of the unchecked "СБ" puts in the document and its approval sheet.
  Tick(sb);
  Pick(sb);
  ASSERT_FALSE(Checked(sb));
  ClickApproval();
  EXPECT_TRUE(Checked(sb));
  docs = Section(ReadBack(), u"Документация"_s);
  EXPECT_EQ(docs.mid(1, 3), (QStringList{kSb1, kSb2, u"А4|АБВГ.301261.001СБ-ЛУ|Сборочный||Подлинник"_s}));
  EXPECT_EQ(Codes(), (QStringList{u"СБ"_s, u"СБ-ЛУ"_s}));

  // The heading button does nothing in "Документация".
  const QString before = Dump();
  QTest::mouseClick(PForm().findChild<QWidget*>(u"cmdSectName"_s), Qt::LeftButton);
  EXPECT_EQ(Dump(), before);
}

TEST_F(PickerPick, AssembliesPartsAndKitsByTheirDesignation) {
  Sheet();
  Open();
  Click(u"Сборочные единицы"_s);
  const int two = Pos(u"АБВГ.305311.002"_s);
  Tick(two);
  EXPECT_EQ(Section(ReadBack(), u"Сборочные единицы"_s),
            (QStringList{u"||||"_s, u"А4|АБВГ.305311.001|Блок питания|1|"_s,
                         u"А4|АБВГ.305311.002|Блок питания резервный|1|"_s,
                         u"А4|АБВГ.305311.003|Блок питания сетевой|1|"_s}));
  Pick(two);
  Type(u"cboQty"_s, u"3"_s);
  EXPECT_EQ(Section(ReadBack(), u"Сборочные единицы"_s).value(2),
            u"А4|АБВГ.305311.002|Блок питания резервный|3|"_s);
  // A name of digits stays a text.
  Tick(Pos(u"АБВГ.305311.004"_s));
  QStringList rows = ReadBack();
  const qsizetype digits = rows.indexOf(u"А4|АБВГ.305311.004|12345|1|"_s);
  ASSERT_GE(digits, 0) << rows.join(u'\n').toStdString();
  EXPECT_TRUE(Back().cells(static_cast<qint32>(digits) + 2, 5).value().isText());

  // A part: its format change rewrites the row, keeping its quantity (a designer's typed quantity
  // is not reset to 1); the heading button makes the missing heading alone.
  Click(u"Детали"_s);
  QTest::mouseClick(PForm().findChild<QWidget*>(u"cmdSectName"_s), Qt::LeftButton);
  EXPECT_EQ(Section(ReadBack(), u"Детали"_s), QStringList());
  const int shaft = Pos(u"АБВГ.741234.005"_s);
  Tick(shaft);
  Pick(shaft);
  Type(u"cboQty"_s, u"2"_s);
  EXPECT_EQ(Section(ReadBack(), u"Детали"_s).value(1), u"|АБВГ.741234.005|Вал|2|"_s);
  Choose(u"cboSize"_s, u"А3"_s);
  EXPECT_EQ(Section(ReadBack(), u"Детали"_s).value(1), u"А3|АБВГ.741234.005|Вал|2|"_s);
  Tick(shaft);
  EXPECT_EQ(Section(ReadBack(), u"Детали"_s), QStringList());

  // "ВЭ" goes into the kits under a heading made at its place; the documents list stays.
  Click(u"Документация"_s);
  const CacheTable doku = picker->lists().arrDoku;
  const int ve = Pos(u"ВЭ"_s);
  Tick(ve);
  rows = ReadBack();
  EXPECT_EQ(Section(rows, u"Комплекты"_s),
            (QStringList{u"||||"_s, u"А4|АБВГ.301261.001ВЭ|Ведомость эксплуатационных документов|1|"_s}));
  EXPECT_GT(rows.indexOf(u"||Комплекты||"_s), rows.indexOf(u"||Стандартные изделия||"_s));
  EXPECT_EQ(picker->lists().arrDoku, doku);
  Tick(ve);
  EXPECT_EQ(Section(ReadBack(), u"Комплекты"_s), QStringList());
  EXPECT_EQ(picker->lists().arrDoku, doku);

  // A quantity change in the kits writes nothing.
  Click(u"Комплекты"_s);
  const int kit = Pos(u"АБВГ.305651.001"_s);
  Tick(kit);
  Pick(kit);
  const QString before = Dump();
  Type(u"cboQty"_s, u"5"_s);
  EXPECT_EQ(Dump(), before);
}

TEST_F(PickerPick, ItemsAndMaterialsByTheirNames) {
  xl::Worksheet ws = Sheet();
  Open();
  Click(u"Материалы"_s);
  // The material goes in at the active cell's row inside its section.
  Tick(Pos(u"Припой ПОС 61"_s));
  QStringList rows = ReadBack();
  const qsizetype solder = rows.indexOf(u"||Припой ПОС 61|1|кг"_s);
  ASSERT_GE(solder, 0) << rows.join(u'\n').toStdString();
  ws.cells(static_cast<qint32>(solder) + 2, 5).select();
  const int sheetPos = Pos(u"Лист АМг6 2,0"_s);
  Pick(sheetPos);
  EXPECT_EQ(P(u"cboUnit"_s).text(), u"м2"_s);
  Tick(sheetPos);
  rows = ReadBack();
  EXPECT_EQ(rows.value(solder), u"||Лист АМг6 2,0|1|м2"_s);
  EXPECT_EQ(rows.value(solder + 2), u"||Припой ПОС 61|1|кг"_s);
  EXPECT_TRUE(Back().cells(static_cast<qint32>(solder) + 2, 7).characters(2, 1).font().superscript());
  EXPECT_FALSE(Back().cells(static_cast<qint32>(solder) + 2, 7).characters(1, 1).font().superscript());
  Tick(sheetPos);
  rows = ReadBack();
  EXPECT_EQ(rows.value(solder), u"||Припой ПОС 61|1|кг"_s);

  // Names that look like a formula or a number stay texts.
  for (const QString& name : {u"=1+2"_s, u"4711"_s}) {
    SCOPED_TRACE(name.toStdString());
    Tick(Pos(name));
    rows = ReadBack();
    const qsizetype at = rows.indexOf(u"||"_s + name + u"|1|кг"_s);
    ASSERT_GE(at, 0) << rows.join(u'\n').toStdString();
    const xl::Value value = Back().cells(static_cast<qint32>(at) + 2, 5).value();
    ASSERT_TRUE(value.isText());
    EXPECT_EQ(value.text(), name);
  }

  // A filtered list: each entry shows its own record's unit; a unit the box lacks leaves it empty.
  QList<picker::Entry>& entries = picker->vars().entries;
  const picker::Entry glue = entries[Pos(u"Клей БФ-2"_s)];
  const picker::Entry sheetMetal = entries[sheetPos];
  entries = {glue, sheetMetal};
  picker->ShowEntries();
  Pick(1);
  EXPECT_EQ(P(u"cboUnit"_s).text(), u"м2"_s);
  EXPECT_EQ(P(u"txtPrim"_s).text(), u"м2"_s);
  Pick(0);
  EXPECT_EQ(P(u"cboUnit"_s).listIndex(), 0);
  EXPECT_EQ(P(u"txtPrim"_s).text(), u"л"_s);
  EXPECT_EQ(P(u"txtNaim"_s).text(), u"Клей БФ-2"_s);

  // An item the worksheet no longer holds: unchecked, nothing written, the message once.
  Click(u"Стандартные изделия_Болты"_s);
  const int bolt = Pos(u"Болт"_s);
  ASSERT_TRUE(Checked(bolt));
  for (qint32 r = 2; r < 60; ++r)
    if (ws.cells(r, 5).text().value_or(QString()).startsWith(u"Болт"))
      ws.range(ws.cells(r, 1), ws.cells(r + 1, 7)).clearContents();
  const QString before = Dump();
  m_messages->clear();
  Tick(bolt);
  EXPECT_FALSE(Checked(bolt));
  EXPECT_EQ(Dump(), before);
  EXPECT_EQ(m_messages->texts(), QStringList{u"Запись для удаления не найдена!"_s});
}

// An item's untick takes out the entry its check mark stands for, written as the worksheet writes
// it: a list of elements holds on one row a name the catalogue breaks into two lines for a
// specification's name column, and a specification may hold a name typed with a blank too many.
// Nothing is said, the entry ends unchecked, the rows below move up.
TEST_F(PickerPick, AnUntickTakesOutTheEntryItsCheckMarkStandsFor) {
  {
    platform::db::Connection c;
    c.open(frame::gDbFullName);
    c.execute(
        u"INSERT INTO PRCHS (PRCH, SP, PRCHGR) VALUES "
        "('Вилка 2РМ18Б4Ш1В1 ГЕО.364.126 ТУ', '18', 'ЭРИ (Соединители)')"_s);
  }
  const auto rows = [](const xl::Worksheet& ws, qint32 from, qint32 to, std::initializer_list<int> columns) {
    QStringList out;
    for (qint32 r = from; r <= to; ++r) {
      QStringList cells;
      for (int c : columns) cells << ws.cells(r, c).text().value_or(QString());
      out << cells.join(u'|');
    }
    return out;
  };
  {
    SCOPED_TRACE("a specification: the standard item typed with a blank too many");
    const xl::Worksheet ws = Sheet();
    Open();
    Click(u"Стандартные изделия_Болты"_s);
    const int bolt = Pos(u"Болт"_s);
    ASSERT_TRUE(Checked(bolt));
    ASSERT_EQ(rows(ws, 10, 13, {1, 4, 5, 6}), (QStringList{u"||Стандартные изделия|"_s, u"|||"_s,
                                                           u"||Болт  М6-6gx20|4"_s, u"||ГОСТ 7798-70|"_s}));
    m_messages->clear();
    Tick(bolt);
    EXPECT_TRUE(m_messages->texts().isEmpty()) << m_messages->texts().join(u'|').toStdString();
    EXPECT_FALSE(Checked(bolt));
    EXPECT_EQ(rows(ws, 10, 13, {1, 4, 5, 6}),
              (QStringList{u"||Стандартные изделия|"_s, u"|||"_s, u"|||"_s, u"|||"_s}));
    picker->Unload();
  }
  {
    SCOPED_TRACE("a list of elements: the name on one row");
    const xl::Worksheet ws = book->addWorksheet(std::nullopt, book->sheets(book->sheetsCount()));
    ASSERT_TRUE(frame::gOstrim->DocumentBlank(ws, DocumentState::PE_EDIT, u"Arial"_s, false));
    const struct {
      const char* position;
      const char* name;
      const char* quantity;
    } elements[] = {{"XP1", "Вилка 2РМ18Б4Ш1В1 ГЕО.364.126 ТУ", "1"}, {"K1, K2", "Реле РЭС-49", "2"}};
    qint32 r = 2;
    for (const auto& e : elements) {
      ws.cells(r, 1).setValueLiteral(QString::fromUtf8(e.position));
      ws.cells(r, 2).setValueLiteral(QString::fromUtf8(e.name));
      ws.cells(r++, 3).setValueLiteral(QString::fromUtf8(e.quantity));
    }
    ws.activate();
    frame::gActiveSheet.reset();
    Open();
    Click(u"Прочие изделия"_s);
    const int plug = Pos(u"Вилка"_s), relay = Pos(u"Реле"_s);
    ASSERT_TRUE(Checked(plug));
    ASSERT_TRUE(Checked(relay));
    m_messages->clear();
    Tick(plug);
    EXPECT_TRUE(m_messages->texts().isEmpty()) << m_messages->texts().join(u'|').toStdString();
    EXPECT_FALSE(Checked(plug));
    EXPECT_TRUE(Checked(relay));
    EXPECT_EQ(rows(ws, 2, 3, {1, 2, 3, 4}), (QStringList{u"K1, K2|Реле РЭС-49|2|"_s, u"|||"_s}));
  }
}

TEST_F(PickerPick, AFormedSpecificationStaysAsItWas) {
  const xl::Workbook sample = FormedSample();
  ASSERT_EQ(OpenAsDb(), frame::kExitOk);
  const QString before = xl::dump::dumpWorkbook(*sample.bookRef().lock());
  for (const QString& key : {u"Документация"_s, u"Сборочные единицы"_s, u"Материалы"_s}) {
    SCOPED_TRACE(key.toStdString());
    Click(key);
    ASSERT_FALSE(picker->vars().entries.isEmpty());
    Tick(0);
    EXPECT_TRUE(Checked(0));
    Pick(0);
    if (P(u"cboSize"_s).enabled()) Choose(u"cboSize"_s, u"А3"_s);
    if (P(u"cboQty"_s).visible()) Type(u"cboQty"_s, u"2"_s);
    QTest::mouseClick(PForm().findChild<QWidget*>(u"cmdSectName"_s), Qt::LeftButton);
    EXPECT_EQ(xl::dump::dumpWorkbook(*sample.bookRef().lock()), before);
  }
}

}  // namespace
