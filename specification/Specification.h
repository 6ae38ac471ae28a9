#pragma once
// clsSpecification: the rows of a document worksheet in its data-entry layout, section by
// section. It takes the worksheet on every call and keeps no state of its own; the one shared
// instance is frame::gSpecification.
//
// How a specification worksheet is seen (SheetModel.cpp):
// - its column headings stand within rows 1 to 4; the designation, name, quantity and note
//   columns are found by their heading texts, Russian or English ("Обозначение"/"Designation",
//   "Наименование"/"Name", "Кол."/"Quant", "Приме-\nчание" or "Примечание"/"Remark"); the format
//   column is always 1;
// - a section heading is a row whose name cell is underlined (single) and not empty, or a notes
//   row (its designation text without blanks begins with "Примечани"); sections stand in the
//   order of SpecSection, then the installation blocks, the variable data and the notes;
// - a content row is 26 pt high; an entry starts on its item row and continues on rows whose
//   designation cell is empty and whose name or note cell is not.
//
// Every operation that changes rows works on the worksheet it is given, inside the bulk-mode
// bracket of the document class (ExcelOptimizeScope), with the page-boundary marks removed before
// and drawn again after; texts that come from outside go in through the literal setter, so a
// name beginning with "=" stays a text.
//
// Files: SheetModel.cpp (columns, headings, formatted rows, name search, the list designation),
// DocumentRows.cpp (the section "Документация"), EntryRows.cpp (complexes, assemblies, parts,
// kits), ItemRows.cpp (standard items, other items, materials), SheetMarks.cpp (the marks),
// PositionNumbers.cpp (positions), Sorting.cpp (order of designations), RowsAddDelete.cpp (empty
// rows at the selection, selected rows deleted), SectionsReadBack.cpp (sections read back and
// checked against the database's lists), ContentsToDB.cpp and ItemFullNames.cpp (the
// specification's documents, items and materials handed to the database). The notes block at
// the end of a specification is NotesBlock.h.

#include <QString>
#include <QStringList>

#include <optional>

#include "database/CacheTable.h"
#include "platform/core/Array2D.h"
#include "platform/spreadsheet/Range.h"
#include "platform/spreadsheet/Value.h"
#include "platform/spreadsheet/Worksheet.h"

class clsOstrim;
class clsDesiDocDB;

// The sections of a specification in ESKD order; the code is the position in that order.
enum class SpecSection : qint32 {
  Documentation = 0,  // "Документация"
  Complexes = 1,      // "Комплексы"
  Assemblies = 2,     // "Сборочные единицы"
  Parts = 3,          // "Детали"
  Standard = 4,       // "Стандартные изделия"
  Other = 5,          // "Прочие изделия"
  Materials = 6,      // "Материалы"
  Kits = 7,           // "Комплекты"
};

// The heading text of a section.
QString SpecSectionText(SpecSection section);

namespace Commun {
// Whether a cell text is a section heading: one of the eight section texts or the software
// heading (on one or two lines), or a text beginning "Электромонтаж", "Переменные данные",
// "Устанавливают " (with the blank), or, without blanks, "Примечание". Trimmed of blanks first;
// compared by code unit.
bool IsSectionHeading(const QString& text);
}  // namespace Commun

class clsSpecification {
 public:
  // ==== sheet model (SheetModel.cpp) ====

  // The five columns, each by reference: -1 on entry is not wanted (looked for not, stays -1);
  // a wanted one gets its number or 0 when its heading is missing. Last, whether wanted or not,
  // a quantity column of 0 becomes cNa + 1. Failures go to the caller.
  void DocumColumns(const xl::Worksheet& oWorksheet, qint32& cFr, qint32& cOb, qint32& cNa, qint32& cKo,
                    qint32& cPr) const;
  // The designation of the document worksheet on the list sheet "список": the "Обозначение" cell
  // of the one row whose "Лист" cell names the worksheet (trimmed, ignoring case, the whole cell).
  // No worksheet, no list sheet, no such row or more than one, any failure: the empty text.
  QString ObozBySheetName(const std::optional<xl::Worksheet>& oWorksheet) const;
  // Looks for the designation and name headings only; changes nothing.
  void RowHeaderView(const xl::Worksheet& oWorksheet, clsOstrim& oOstrim, const QString& sSect) const;

  // The heading row of the section sSect; with bInsert, a missing heading is inserted in its
  // place (above the first heading of a later section, else after the last used row) and
  // bInserted becomes true. 0 when it is missing and not inserted, when cNa is 0, or after a
  // failure, which is reported ("RowHeader" and two carriage returns).
  qint32 RowHeader(const xl::Worksheet& oWorksheet, clsOstrim& oOstrim, const QString& sSect, qint32 cNa,
                   qint32 cOb, bool bInsert, bool& bInserted) const;
  // Inserts three formatted rows at r and writes the heading into the middle one, which comes
  // back in r. Two-line headings ("Переменные данные" / "... для исполнений", "Устанавливают" /
  // "при электромонтаже" or "по ...") put their first part in the row above.
  void InsertRzdel(const xl::Worksheet& oWorksheet, const clsOstrim& oOstrim, qint32& r, qint32 cNa,
                   const QString& sSect) const;
  // Inserts one content row at r (26 pt, the user's vertical alignment, no fill, no underline,
  // the font of the inserted row); r and everything below move down by one. The row pushed
  // down keeps its own formats.
  void RowInsert(const xl::Worksheet& oWorksheet, const clsOstrim& oOstrim, qint32 r) const;
  // The name cells (one per line, CR LF between lines) of the first rows from nStartRow down
  // whose displayed name texts equal the lines; none when there is no such run or the first line
  // is empty.
  std::optional<xl::Range> NaimRowFind(const xl::Worksheet& oWorksheet, const QString& sNaim,
                                       qint32 nStartRow) const;
  // count copies of the first character of text (CR LF and 2 give two carriage returns).
  static QString StringRepeat(qint32 count, const QString& text);

  // ==== "Документация" (DocumentRows.cpp) ====

  // Adds the document of row iLstIndex of the document-type table arrDocs (columns 4 the code,
  // 7 the name with CR LF) in the order of the table, with sLuUd ("-ЛУ", "-УД", "-УЛ") its
  // approval or certifying sheet; a document already there gets the format sFrmt. bNotFindVE:
  // variant documents ("ВЭ", "ВЭ<digit>...") of the sheet are not looked at. True once a listed
  // document of the sheet was met or the entry was written. Reports "DocumentDAdd".
  bool DocumentAdd(const std::optional<xl::Worksheet>& oWorksheet, clsOstrim& oOstrim, const QString& sFrmt,
                   const CacheTable& arrDocs, qint32 iLstIndex, const QString& sLuUd, bool bNotFindVE) const;
  // Deletes the entry sOboz (blanks ignored) of section sSect with its continuation rows, then
  // the entry sOboz + sLuUd (also when sOboz itself is missing). On a worksheet without a
  // designation column, every row whose name ends with sOboz. Always false. Reports "DocumentDel".
  bool DocumentDel(const std::optional<xl::Worksheet>& oWorksheet, clsOstrim& oOstrim, const QString& sSect,
                   const QString& sOboz, const QString& sLuUd) const;
  // Whether a cell of the designation column contains sCodeLU.
  bool LuExist(const std::optional<xl::Worksheet>& oWorksheet, const QString& sCodeLU) const;
  // The format of the entry sOboz of section sSect ("A4, A3" for a format cell "*)" whose note is
  // "*) A4, A3"); sOboz empty and sTcod not: sOboz becomes the list designation + sTcod.
  QString SizeFromSpec(const std::optional<xl::Worksheet>& oWorksheet, const QString& sSect, QString& sOboz,
                       const QString& sTcod) const;
  // The first row of a values table (counted from 1) whose column nCol holds sText, blanks
  // removed on both sides; nRow gets it.
  static bool ValueInArray(const xl::CellValues& vArr, const QString& sText, qint32 nCol, qint32& nRow);

  // ==== complexes, assemblies, parts, kits (EntryRows.cpp) ====

  // sObozNaim: the designation, a blank, the name ("¶" between lines); blanks only: the heading
  // alone. Puts the entry into section sSect by ascending designation, replacing an entry of the
  // same designation, whose zone and position the new entry keeps; on a worksheet without a
  // designation column, the name line ending with the designation. sKoli empty writes "1" for a
  // new entry and keeps the quantity of a replaced one (the further executions' quantities of
  // variant B stay in any case). A text without a blank changes nothing.
  // Reports "KomsSborDetaAdd".
  void KomsSborDetaAdd(const xl::Worksheet& oWorksheet, clsOstrim& oOstrim, const QString& sSect,
                       const QString& sFrmt, const QString& sObozNaim, const QString& sKoli) const;

  // ==== standard items, other items, materials (ItemRows.cpp) ====

  // Puts the item sText (lines CR LF) at the top of section sSect, or at the active cell when
  // that is lower in the same section; an item already in the worksheet is selected and gets
  // sQty (right of the name) and sUnit (in the note column; "м2", "м3": last character raised).
  // Reports "StanPrchMateAdd:".
  void StanPrchMateAdd(const xl::Worksheet& oWorksheet, clsOstrim& oOstrim, const QString& sSect,
                       const QString& sText, const QString& sQty, const QString& sUnit) const;
  // The item sOld renamed sNew where it stands: removed (StanPrchMateDelete) and put in again
  // (StanPrchMateAdd with sQty and sUnit) with its zone, its position and, when sQty is empty, its
  // quantities. Without sOld in the worksheet ("Запись для удаления не найдена!"), sNew goes in as
  // StanPrchMateAdd puts it.
  void StanPrchMateRename(const xl::Worksheet& oWorksheet, clsOstrim& oOstrim, const QString& sSect,
                          const QString& sOld, const QString& sNew, const QString& sQty,
                          const QString& sUnit) const;
  // Removes the item sText and the empty row below it; false, with "Запись для удаления не
  // найдена!", when it is not there. Reports "StanPrchMateDelete:".
  bool StanPrchMateDelete(const xl::Worksheet& oWorksheet, clsOstrim& oOstrim, const QString& sText) const;
  // The note (unit) of the material sMate of section sSect; a later equal one-line entry wins.
  QString UnitFromSpec(const xl::Worksheet& oWorksheet, const QString& sSect, const QString& sMate) const;

  // ==== sections read back (SectionsReadBack.cpp) ====
  // An entry is its item row and the rows below it that show no quantity, no designation and a
  // name; a section ends at the next section or block heading, or at the notes. The check marks an
  // entry the database's list lacks blue (kMissingColor) and italic, one it holds black and upright.

  // The fields of a record of PresenceOfDocument, as in the document-type table.
  static constexpr int kPresenceFields = 14;
  static constexpr long kMissingColor = 16711680;

  // The entries of section sSect ("Документация", "Комплексы", "Сборочные единицы", "Детали",
  // "Комплекты") as records [field, record]:
  //   "Документация": one per row whose code (its designation without the list designation) is
  //   the code (field 4) of a type of arrDocs: the type's fields 0, 2, 5, 10, 12 and 13, field 3
  //   "00", field 4 the code, field 8 the format (a format "*)" gives the trimmed note);
  //   the other sections: field 3 the format, 4 the designation, 5 the name, its lines joined by a
  //   blank, or directly after a line of two or more characters ending in "-".
  // A worksheet with a name column and no designation column is read whole as a list of elements
  // (sSect empty or one of the last four): field 4 the last word of the name, field 5 the rest.
  // With bCompare ("Документация" aside) no record is made: each entry is marked as found when
  // arrDocs holds its designation (field 1) and name (field 2) as plain texts, on a list its name
  // (field 2); `compared`, when given, counts the entries marked. No entry, no section, no
  // worksheet: one empty record. A worksheet without a name column and any other failure:
  // "PresenceOfDocument:", a line break and the description; no record.
  CacheTable PresenceOfDocument(const std::optional<xl::Worksheet>& oWorksheet, const QString& sSect,
                                const CacheTable& arrDocs, bool bCompare, qint32* compared = nullptr) const;
  // The names of the entries of section sSect ("Стандартные изделия", "Прочие изделия",
  // "Материалы"), lines joined by CR LF, from every place the section's heading stands (the
  // blocks of variable data too); with an empty sSect, or without a designation column, of the
  // whole worksheet from row 2. With vArrDB (an item or material list, the one-line name in
  // column 2) each entry is marked as found when a name there equals its one-line form (a "-"
  // at a line's end joins the next line, other breaks become a blank). None: one empty text. A
  // worksheet without a name column and any other failure: "NaimsFromSection", two carriage
  // returns and the description; no name. `read`, when given, counts the entries read (none: 0).
  QStringList NaimsFromSection(const std::optional<xl::Worksheet>& oWorksheet, const QString& sSect,
                               const CacheTable* vArrDB = nullptr, qint32* read = nullptr) const;

  // ==== the specification's contents into the database (ContentsToDB.cpp, ItemFullNames.cpp) ====
  // Both read only a specification of variant A or B in its data-entry layout: the sections found
  // by their exact heading text in column E, each up to the next underlined cell of column E,
  // every row of it; any other worksheet is left without a message or a call to oDesiDocDB. Cells
  // read as trimmed texts, a number 0 as empty. Failures: the operation's name, a line break and
  // the description.

  // The designations (D) and names (E) of the entries of "Комплексы", "Сборочные единицы" and
  // "Детали" handed to oDesiDocDB.DocsToDB with sCmpu and sUser (also when there is none).
  void DocsToDB(const std::optional<xl::Worksheet>& oWorksheet, clsOstrim& oOstrim, clsDesiDocDB& oDesiDocDB,
                const QString& sCmpu, const QString& sUser) const;
  // Appends to arrDocs (designation in column 0, name in 1; one empty row until the first entry)
  // the entries of the rows sRange ("D<first>:E<last>"): a row with designation and name, its name
  // continued by the rows below that have a name alone, joined by a blank.
  void DocsFromSection(const xl::Worksheet& oWorksheet, CacheTable& arrDocs, const QString& sRange) const;
  // The full names of the items of "Стандартные изделия" and "Прочие изделия" (one list) and of
  // "Материалы" handed to oDesiDocDB.PrchMateToDB; the count it returns is shown, "В БД
  // обновлено/добавлено записей - " and the number, in the plain box with the information icon.
  void PrchMateToDB(const std::optional<xl::Worksheet>& oWorksheet, clsOstrim& oOstrim,
                    clsDesiDocDB& oDesiDocDB) const;
  // Appends to arrRecs (one empty text until the first name) the full names of the items of the
  // rows sRange ("E<first>:G<last>": name, quantity, the next column). A row with a name alone
  // opens a group heading (continued by further such rows) that an empty row closes; a row with a
  // name and a quantity is an item, continued by the rows below without a quantity; any other
  // row is passed over. An item's full name is built from its group heading (FullName).
  void PrchMateFromSection(const xl::Worksheet& oWorksheet, QStringList& arrRecs,
                           const QString& sRange) const;
  // The texts of row r of a values table (counted from 1): column 1, column 2 and, when sStr3 is
  // given and the table has a third column, column 3.
  static void ReadRow(const platform::Array2D<xl::Value>& vRng, qint32 r, QString& sStr1, QString& sStr2,
                      QString* sStr3 = nullptr);
  // The full name of the item Naim under the group heading sNaTyDoc (none: the item itself):
  // the heading with the part it shares with the item replaced by the item, else the heading,
  // the item and the heading's supplying document; the kind at its start made singular.
  static QString FullName(const QString& Naim, const QString& sNaTyDoc);
  // Cuts Naim before "(Загот" (letter case ignored) and gives in sDoc the supplying document
  // standing at the end of the group heading sNaTyDoc (a standard, specifications "ТУ", a firm, a
  // quoted maker), else at the end of Naim; empty when there is none. A document whose start
  // cannot be found: "Document: " and the description in the plain box, sDoc empty.
  static void Document(QString& Naim, const QString& sNaTyDoc, QString& sDoc);
  // The kind of item at the start of strMany made singular ("Болты М6 и Болты М8" gives "Болт М6
  // и Болт М8", "Вилки SMA, Вилки BNC" gives "Вилка SMA, Вилки BNC"); strMany changes too.
  static QString ManyToOne(QString& strMany);

  // ==== positions, order of designations, rows added and deleted ====
  // Each takes the worksheet by reference: none is the active worksheet of the run's application
  // (frame::gExcel), handed back; without one the call fails.

  // Writes the positions ("Поз.") of a specification of variant A or B in either layout, from the
  // first section after "Документация" down to the row above "Комплекты": 1, 1 + nStep, ... for
  // each 26-pt item row (zone filled, or quantity a number or differing across the variants), an
  // empty position for any other 26-pt row; a position "-" or "—" stays. A data-entry sheet gets
  // its page-boundary marks redrawn first. True, with the log line "проставлены номера позиций в
  // спецификации", when the sheet was one it numbers; any other sheet is left unchanged, said to
  // be no specification and not logged. Failures (a heading "Зона", "Поз." or "Наименование"
  // missing, a sheet that refuses the writes) go to the caller, with the application's settings
  // restored and no log line. (PositionNumbers.cpp)
  bool RenumberItems(std::optional<xl::Worksheet>& oWorksheet, clsOstrim& oOstrim, qint32 nStep) const;

  // Puts the items of "Комплексы", "Сборочные единицы" and "Детали" of a specification (a formed
  // one is disbanded first) in ascending order of designation, numbers by value, each with its
  // continuation rows; designations beginning with sMainFirmCode go first ("2") or after the
  // others that hold a number ("1"); "0", or no code, is the plain order. Equal keys keep their
  // order; values keep their types (texts are trimmed); a block already in order is not
  // written. True when a block was rewritten. Logs "отсортированы обозначения в разделах".
  // Reports "SortByOboz" (a block on its own: "SortByObozInSect"). (Sorting.cpp)
  bool SortByOboz(std::optional<xl::Worksheet>& oWorksheet, clsOstrim& oOstrim, const QString& sMainFirmCode,
                  const QString& sObozSortBy) const;

  // On a document in its data-entry layout, inserts above each area of the worksheet's selection
  // as many empty content rows as it has (26 pt, plain, the kind's name column left-aligned),
  // or with bDelete deletes the selected rows; logs "добавлены строки в документе" or "Удалены
  // строки из документа", then redraws the page-boundary marks. Rows are added and deleted only
  // in the content area, every row below the data-entry heading (section headings included). A
  // formed document, a sheet that is no document and a selection that reaches into the heading
  // are left alone with a message saying why (false, no log line). Failures go to the caller,
  // with the application's settings restored. (RowsAddDelete.cpp)
  bool RowsAddOrDel(std::optional<xl::Worksheet>& oWorksheet, clsOstrim& oOstrim, bool bDelete) const;

 private:
  // Sorts one section block (item row first) in place; true when it wrote the block.
  bool SortByObozInSect(const xl::Range& block, const QString& sMainFirmCode,
                        const QString& sObozSortBy) const;
};
