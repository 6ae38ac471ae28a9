#pragma once
// The catalogue of document attributes: one constexpr row per attribute (frame/attribs/Attribute.h
// names them). A row says everything the program keeps per attribute:
//   - its record member and the faces the record keeps (clsAttDoc's accessors and name table are
//     checked against them at compile time);
//   - its code and, for the 44 rows of the title-block catalogue (rows 0..43, in index order), the
//     caption, description and title-block column number; whether the title-block window tags a
//     field with the code;
//   - its column on the list sheet "список": heading, older alias, place in a new sheet, how the
//     writer makes the cell text, how the reader takes it back, how a reference points at it;
//   - its column in the document table DOCUS (the insert writes the current value of every such
//     column, in the column order of database/schema.sql), how the update and the reader treat it,
//     and its per-computer default text in SETTS (stored under the same column name).
//
// Adding an attribute is adding its enumerator and its row here (and its column to schema.sql when
// the database keeps it); the record's accessors follow from the member list of the record.

#include <cstdint>
#include <string_view>

#include "frame/attribs/Attribute.h"

namespace attribs {

// ---- The list sheet ----

// How the writer makes a cell text from the record, and the as-read value it sets afterwards.
enum class SpisWrite : std::uint8_t {
  None,       // not written
  FileName,   // the workbook's file name, written first
  SheetLink,  // the worksheet's name with a link to the worksheet, written second
  Value,      // the current value; then as-read := current
  LfBreaks,   // the current value with LF for CR LF (the name); then as-read := current
  NoCr,       // the current value without CR (the posts of the title page); then as-read := current
  OneLine,    // the one-line form (the organisation); then as-read := current
  Letters,    // the whole letter; then the first letter cell's as-read := the whole letter
  Approval,   // "Утвержден", LF and the value, or empty; then as-read := current
};

// How the reader takes a cell back into the record.
enum class SpisRead : std::uint8_t {
  None,         // not read (the file and the worksheet come from the workbook itself)
  AsRead,       // the text, LF made CR LF, into the as-read value
  Current,      // the text, LF made CR LF, into the current value
  Letters,      // the whole letters text into the as-read value of the first letter cell
  Approval,     // without "Утвержден" and line feeds, trimmed, into the as-read value
  SheetNumber,  // the cell made a whole number (1 when empty), then read into the as-read value
  SheetCount,   // the cell filled from the sheet number when empty, then read into the as-read value
};

// How a reference before forming points at the cell: "=список!R<row>C<column>".
enum class SpisRef : std::uint8_t {
  None,       // no reference
  Formula,    // the reference
  InFormula,  // the reference without its "=", for use inside longer formulas (the project)
  Key,        // the current value from the cell first, then the reference (the designation)
  Letters,    // the cell brought to three comma parts first, then the reference of the whole letter
  Flag,       // the current value from the cell, no reference (whether there is a title page)
};

struct SpisFacts {
  const char16_t* heading = nullptr;  // nullptr: no column on the list sheet
  const char16_t* alias = nullptr;    // an older heading read as this one
  std::uint8_t column = 0;            // its column in a new list sheet (1 = A)
  bool appendedByScan = false;        // the heading scan appends it to a sheet that lacks it
  SpisWrite write = SpisWrite::None;
  bool ownWriter = false;      // written through AttribToSpis: heading rewritten, value centred
  std::uint8_t writeStep = 0;  // the order of the writes (FileName, SheetLink come first)
  SpisRead read = SpisRead::None;
  std::uint8_t readStep = 0;  // the order of the reads, and of the references
  SpisRef ref = SpisRef::None;
};

// ---- The database ----

enum class DocusUpdate : std::uint8_t {
  Value,      // the current value
  OneLine,    // the one-line form (the name and the material, as other programs sharing it read them)
  WhenGiven,  // set last, and only when not empty (the designation, the key of the row)
};

enum class DocusRead : std::uint8_t {
  None,     // not read back
  Value,    // into the current value through the plain setter
  Letters,  // split into the three letter cells
};

struct DocusFacts {
  const char16_t* column = nullptr;  // nullptr: not in DOCUS
  DocusUpdate update = DocusUpdate::Value;
  DocusRead read = DocusRead::Value;
};

// The per-computer default text of SETTS (under the row's DOCUS column name, which is the
// window field's tag): when it is taken.
enum class Default : std::uint8_t {
  None,              // no default
  WhenEmpty,         // into the current value while that is empty
  WhenOneLineEmpty,  // the same, tested on the one-line form (line breaks and blanks count as empty)
  Letters,           // every non-empty part goes into its letter cell
  CustomerIndex,     // while empty; a fixed "В" in the Velt edition
};

// ---- The row ----

struct AttributeRow {
  Attribute id;
  const char16_t* member = nullptr;  // the record member: "aOboz"; nullptr: the record has none
  const char16_t* code = nullptr;    // the attribute code: "OBOZ"; nullptr: none
  Faces faces = kNoFaces;
  bool tagged = false;  // a field of the title-block window carries the code as its tag
  // The title-block catalogue (rows 0..43). Column numbers are those of ГОСТ 2.104: a column of
  // several cells is its number followed by the cell's index (110..115 and 130..135 are the
  // surname and date cells of columns 11 and 13 in the order developer, checker, technical
  // control, additional field, standards control, approver; 40..42 the letter cells of column 4;
  // 140, 150, 160, 180 the change row; 201 and 231 the date cells beside the inventory numbers of
  // columns 19 and 22). 0 is the letter as a whole; 328..334 number the attributes that the
  // standard title block has no column for.
  const char16_t* caption = nullptr;
  const char16_t* description = nullptr;  // nullptr: the caption
  std::int16_t fieldNumber = -1;
  SpisFacts spis{};
  DocusFacts docus{};
  Default setts = Default::None;
};

namespace rows {

using A = Attribute;
using W = SpisWrite;
using R = SpisRead;
using F = SpisRef;
using U = DocusUpdate;
using D = Default;

inline constexpr Faces kOneLine = Bit(Face::OneLine);

// A column of the list sheet written and read in the plain way.
constexpr SpisFacts Spis(const char16_t* heading, std::uint8_t column, std::uint8_t writeStep,
                         std::uint8_t readStep, const char16_t* alias = nullptr) {
  return {heading, alias, column, false, W::Value, false, writeStep, R::AsRead, readStep, F::Formula};
}
// A column written through AttribToSpis.
constexpr SpisFacts Own(const char16_t* heading, std::uint8_t column, std::uint8_t writeStep,
                        std::uint8_t readStep, W write = W::Value, R read = R::AsRead, F ref = F::Formula,
                        bool appendedByScan = false) {
  return {heading, nullptr, column, appendedByScan, write, true, writeStep, read, readStep, ref};
}
constexpr SpisFacts With(SpisFacts facts, W write, R read, F ref) {
  facts.write = write;
  facts.read = read;
  facts.ref = ref;
  return facts;
}
constexpr DocusFacts Docus(const char16_t* column, U update = U::Value, DocusRead read = DocusRead::Value) {
  return {column, update, read};
}
constexpr DocusFacts DocusUnread(const char16_t* column) { return {column, U::Value, DocusRead::None}; }

// clang-format off
inline constexpr AttributeRow kRows[] = {
    // The catalogue of title-block attributes, in index order.
    {A::Proj, u"aProj", u"PROJ", kFull, true, u"Проект", u"Индекс (код, шифр) проекта", 333,
     With(Spis(u"Проект", 5, 1, 1, u"Индекс"), W::Value, R::AsRead, F::InFormula), Docus(u"PROJ"), D::WhenEmpty},
    {A::Perv, u"aPerv", u"PERV", kFull, true, u"Перв. примен.", u"Первичная применяемость", 25,
     Spis(u"ПервПримен", 6, 2, 2), Docus(u"PERV"), D::WhenEmpty},
    {A::Spra, u"aSpra", u"SPRA", kFull, false, u"Справ. №", nullptr, 24,
     Spis(u"СправНом", 24, 22, 22), Docus(u"SPRA")},
    {A::Inpo, u"aInpo", u"INPO", kFull, false, u"Инв. № подл.", u"Инвентарный номер подлинника", 19,
     Spis(u"ИнвНомПодл", 28, 26, 23), Docus(u"INPO")},
    {A::Inpd, u"aInpd", u"INPD", kFull, false, u"Инв. № подл. Дата", nullptr, 201,
     Spis(u"ДатаИнвНомПодл", 29, 27, 24), Docus(u"INPD")},
    {A::Invz, u"aInvz", u"INVZ", kFull, false, u"Взам. инв. №", nullptr, 21,
     Spis(u"ВзамИнвНом", 30, 28, 25), Docus(u"INVZ")},
    {A::Indu, u"aIndu", u"INDU", kFull, false, u"Инв. № дубл.", u"Инвентарный номер дубликата", 22,
     Spis(u"ИнвНомДубл", 31, 29, 26), Docus(u"INDU")},
    {A::Indd, u"aIndd", u"INDD", kFull, false, u"Инв. № дубл. Дата", nullptr, 231,
     Spis(u"ДатаИнвНомДубл", 32, 30, 27), Docus(u"INDD")},
    {A::Izme, u"aIzme", u"IZME", kFull, false, u"Изм.", u"Порядковый номер изменения", 140,
     Spis(u"Изм", 18, 3, 3, u"Изм."), Docus(u"IZME")},
    {A::Izml, u"aIzml", u"IZML", kFull, false, u"Изм. Лист", nullptr, 150,
     Spis(u"ЛистИ", 19, 4, 4), Docus(u"IZML")},
    {A::Ndoc, u"aNdoc", u"NDOC", kFull, false, u"Изм. № докум.", nullptr, 160,
     Spis(u"№ докум.", 20, 5, 5, u"НомИзв"), Docus(u"NDOC")},
    {A::Izmd, u"aIzmd", u"IZMD", kFull, false, u"Изм. Дата", nullptr, 180,
     Spis(u"ДатаИ", 21, 6, 6), Docus(u"IZMD")},
    {A::Desi, u"aDesi", u"DESI", kFull, true, u"Разраб.", nullptr, 110,
     Spis(u"Разраб", 7, 7, 7, u"Разраб."), Docus(u"DESI"), D::WhenEmpty},
    {A::Desd, u"aDesd", u"DESD", kFull, false, u"Разраб. Дата", nullptr, 130,
     Spis(u"ДатаР", 13, 13, 13), Docus(u"DESD")},
    {A::Chec, u"aChec", u"CHEC", kFull, true, u"Пров.", nullptr, 111,
     Spis(u"Пров", 8, 8, 8), Docus(u"CHEC"), D::WhenEmpty},
    {A::Ched, u"aChed", u"CHED", kFull, false, u"Пров. Дата", nullptr, 131,
     Spis(u"ДатаП", 14, 14, 14), Docus(u"CHED")},
    {A::Tcon, u"aTcon", u"TCON", kNoRef, true, u"Т. контр.", nullptr, 112,
     {}, Docus(u"TCON"), D::WhenEmpty},
    {A::Tcod, u"aTcod", u"TCOD", kNoRef, false, u"Т. контр. Дата", nullptr, 132,
     {}, Docus(u"TCOD")},
    {A::Addb, u"aAddb", u"ADDB", kFull, true, u"Доб. поле", nullptr, 10,
     Spis(u"ДобПоле", 9, 9, 9), Docus(u"ADDB"), D::WhenEmpty},
    {A::Addf, u"aAddf", u"ADDF", kFull, true, u"Доб. поле Фамилия", nullptr, 113,
     Spis(u"ДобФам", 10, 10, 10), Docus(u"ADDF"), D::WhenEmpty},
    {A::Addd, u"aAddd", u"ADDD", kFull, false, u"Доб. поле Дата", nullptr, 133,
     Spis(u"ДатаД", 15, 15, 15), Docus(u"ADDD")},
    {A::Ncon, u"aNcon", u"NCON", kFull, true, u"Н. контр.", nullptr, 114,
     Spis(u"Нконтр", 11, 11, 11, u"Н. контр."), Docus(u"NCON"), D::WhenEmpty},
    {A::Ncod, u"aNcod", u"NCOD", kFull, false, u"Н. контр. Дата", nullptr, 134,
     Spis(u"ДатаН", 16, 16, 16), Docus(u"NCOD")},
    {A::Appr, u"aAppr", u"APPR", kFull, true, u"Утв.", nullptr, 115,
     Spis(u"Утв", 12, 12, 12), Docus(u"APPR"), D::WhenEmpty},
    {A::Appd, u"aAppd", u"APPD", kFull, false, u"Утв. Дата", nullptr, 135,
     Spis(u"ДатаУ", 17, 17, 17), Docus(u"APPD")},
    {A::Oboz, u"aOboz", u"OBOZ", kFull, true, u"Обозначение", nullptr, 2,
     With(Spis(u"Обозначение", 3, 18, 18), W::Value, R::AsRead, F::Key), Docus(u"OBOZ", U::WhenGiven),
     D::WhenEmpty},
    {A::Naim, u"aNaim", u"NAIM", kFull | kOneLine, true, u"Наименование", u"Наименование изделия", 1,
     With(Spis(u"Наименование", 4, 19, 19), W::LfBreaks, R::AsRead, F::Formula), Docus(u"NAIM", U::OneLine),
     D::WhenOneLineEmpty},
    {A::Tdoc, u"aTdoc", u"TDOC", kNoRef | kOneLine, false, u"Документ", u"Наименование документа", 334,
     {}, Docus(u"TDOC")},
    {A::Mate, u"aMate", u"MATE", kNoRef | kOneLine, true, u"Материал", u"Обозначение материала детали", 3,
     {}, Docus(u"MATE", U::OneLine), D::WhenOneLineEmpty},
    {A::Lite, u"aLite", u"LITE", kFull, true, u"Лит.", nullptr, 0,
     With(Spis(u"Лит", 22, 20, 20, u"Лит."), W::Letters, R::Letters, F::Letters),
     Docus(u"LITE", U::Value, DocusRead::Letters), D::Letters},
    {A::Lit1, u"aLit1", u"L1", kFull, false, u"Лит. 1", nullptr, 40},
    {A::Lit2, u"aLit2", u"L2", kFull, false, u"Лит. 2", nullptr, 41},
    {A::Lit3, u"aLit3", u"L3", kFull, false, u"Лит. 3", nullptr, 42},
    {A::Mass, u"aMass", u"MASS", kNoRef, false, u"Масса", u"Масса изделия", 5,
     {}, Docus(u"MASS")},
    {A::Scal, u"aScal", u"SCAL", kNoRef, false, u"Масштаб", u"Масштаб главного вида", 6,
     {}, Docus(u"SCAL")},
    {A::Page, u"aPage", u"PAGE", kFull, false, u"Лист1", u"Графа \"Лист\"", 7,
     Own(u"НомЗаглЛиста", 64, 61, 62, W::Value, R::SheetNumber, F::Formula, true), Docus(u"PAGE")},
    {A::Pags, u"aPags", u"PAGS", kNoRef, false, u"Листов", u"Общее количество листов документа", 8,
     Own(u"КолЛистовДокумента", 65, 62, 63, W::Value, R::SheetCount, F::None, true), Docus(u"PAGS")},
    {A::Firm, u"aFirm", u"FIRM", kFull | kOneLine, true, u"Организация",
     u"Наименование или код организации, выпускающей документ", 9,
     With(Spis(u"Фирма", 23, 21, 21), W::OneLine, R::AsRead, F::Formula), Docus(u"FIRM"),
     D::WhenOneLineEmpty},
    {A::Frmt, u"aFrmt", u"FRMT", kNoRef, false, u"Форматы листов",
     u"Форматы листов документа, в порядке увеличения площади", 32},
    {A::Icus, u"aIcus", u"ICUS", kFull, true, u"Индекс Заказчика", nullptr, 330,
     Spis(u"ИндЗак", 27, 25, 31), Docus(u"ICUS"), D::CustomerIndex},
    {A::Alit, u"aAlit", u"ALIT", kFull, true, u"Номер Реш. и год утв. док-ции соотв. литеры",
     u"Номер Решения и год утверждения документации соотвующей литеры", 328,
     Spis(u"УтвЛит", 25, 23, 29), Docus(u"ALIT"), D::WhenEmpty},
    {A::Adoc, u"aAdoc", u"ADOC", kFull, true, u"Номер Реш. и год утв. док-ции",
     u"Номер Решения и год утверждения документации", 329,
     Spis(u"УтвДок", 26, 24, 30), Docus(u"ADOC"), D::WhenEmpty},
    {A::Atop, u"aAtop", u"ATOP", kFull, true, u"Над штампом", nullptr, 331,
     Own(u"НадГрафамиЗаказчика", 66, 63, 28, W::Value, R::AsRead, F::Formula, true), Docus(u"ATOP"),
     D::WhenEmpty},
    {A::Aplu, nullptr, u"APLU", kNoFaces, false, u"Утвержден ЛУ", nullptr, 332},

    // The other codes.
    {A::Inde, nullptr, u"INDE"},
    {A::Izmk, u"aIzmk", u"IZMK", kNoRef, false, nullptr, nullptr, -1, {}, Docus(u"IZMK")},
    {A::Izme2, nullptr, u"IZME2"},
    {A::Izmk2, nullptr, u"IZMK2"},
    {A::Izml2, nullptr, u"IZML2"},
    {A::Ndoc2, nullptr, u"NDOC2"},
    {A::Izmd2, nullptr, u"IZMD2"},
    {A::ObozLU, u"ObozLU", u"OBLU", kFull, false, nullptr, nullptr, -1,
     Own(u"ОбозначениеЛУ", 33, 31, 32, W::Approval, R::Approval, F::Formula, true), Docus(u"OBOZ_LU")},
    {A::Naim1, u"aNaim1", u"NAIM1", kLines}, {A::Naim2, u"aNaim2", u"NAIM2", kLines},
    {A::Naim3, u"aNaim3", u"NAIM3", kLines},
    {A::Tdoc1, u"aTdoc1", u"TDOC1", kLines}, {A::Tdoc2, u"aTdoc2", u"TDOC2", kLines},
    {A::Tdoc3, u"aTdoc3", u"TDOC3", kLines},
    {A::Mate1, u"aMate1", u"MATE1", kLines}, {A::Mate2, u"aMate2", u"MATE2", kLines},
    {A::Mate3, u"aMate3", u"MATE3", kLines},
    {A::Firm1, u"aFirm1", u"FIRM1", kLines}, {A::Firm2, u"aFirm2", u"FIRM2", kLines},
    {A::Firm3, u"aFirm3", u"FIRM3", kLines},

    // Without a code: the file and worksheet of the document, its format, the CAD texts.
    {A::File, u"aFile", nullptr, kPlain, false, nullptr, nullptr, -1,
     {u"Файл", nullptr, 1, false, W::FileName}, Docus(u"FILE")},
    {A::Shee, u"aShee", nullptr, kPlain, false, nullptr, nullptr, -1,
     {u"Лист", nullptr, 2, false, W::SheetLink}, Docus(u"SHEE")},
    {A::Form, u"aForm", nullptr, kPlain, false, nullptr, nullptr, -1, {}, Docus(u"FORM")},
    {A::FileNameCAD, u"aFileNameCAD", nullptr, kPlain, false, nullptr, nullptr, -1, {}, Docus(u"FILEAI")},
    {A::MateMCAD, u"aMateMCAD", nullptr, kLines},
    {A::HatchStyleKO, u"aHatchStyleKO", nullptr, kPlain},
    {A::MateDBSW, u"aMateDBSW", nullptr, kPlain},
    {A::DensMCAD, u"aDensMCAD", nullptr, kPlain},

    // The signature rows without a code; 7 to 9 are the window's rows under "Согласовано".
    {A::Job1, u"aJob1", nullptr, kNoRef}, {A::Job2, u"aJob2", nullptr, kNoRef},
    {A::Job3, u"aJob3", nullptr, kNoRef}, {A::Job4, u"aJob4", nullptr, kNoRef},
    {A::Job5, u"aJob5", nullptr, kNoRef}, {A::Job6, u"aJob6", nullptr, kNoRef},
    {A::Job7, u"aJob7", nullptr, kNoRef, false, nullptr, nullptr, -1, {}, DocusUnread(u"JOB7"), D::WhenEmpty},
    {A::Job8, u"aJob8", nullptr, kNoRef, false, nullptr, nullptr, -1, {}, DocusUnread(u"JOB8"), D::WhenEmpty},
    {A::Job9, u"aJob9", nullptr, kNoRef, false, nullptr, nullptr, -1, {}, DocusUnread(u"JOB9"), D::WhenEmpty},
    {A::Fam7, u"aFam7", nullptr, kNoRef, false, nullptr, nullptr, -1, {}, DocusUnread(u"FAM7"), D::WhenEmpty},
    {A::Fam8, u"aFam8", nullptr, kNoRef, false, nullptr, nullptr, -1, {}, DocusUnread(u"FAM8"), D::WhenEmpty},
    {A::Fam9, u"aFam9", nullptr, kNoRef, false, nullptr, nullptr, -1, {}, DocusUnread(u"FAM9"), D::WhenEmpty},
    {A::Dat7, u"aDat7", nullptr, kNoRef, false, nullptr, nullptr, -1, {}, DocusUnread(u"DAT7")},
    {A::Dat8, u"aDat8", nullptr, kNoRef, false, nullptr, nullptr, -1, {}, DocusUnread(u"DAT8")},
    {A::Dat9, u"aDat9", nullptr, kNoRef, false, nullptr, nullptr, -1, {}, DocusUnread(u"DAT9")},

    // The title page.
    {A::TitYes, u"TitYes", nullptr, kNoRef, false, nullptr, nullptr, -1,
     Own(u"ТитЛистДа", 35, 32, 33, W::Value, R::Current, F::Flag), Docus(u"TIT_YES")},
    {A::TitDepa, u"TitDepa", nullptr, kFull, false, nullptr, nullptr, -1,
     Own(u"ТитВедомство", 36, 33, 34), Docus(u"TIT_DEPA")},
    {A::TitCode, u"TitCode", nullptr, kFull, false, nullptr, nullptr, -1,
     Own(u"ТитКодОКП", 37, 34, 35), Docus(u"TIT_OKP")},
    {A::TitMark, u"TitMark", nullptr, kFull, false, nullptr, nullptr, -1,
     Own(u"ТитСпецОтмет", 38, 35, 36), Docus(u"TIT_MARK")},
    {A::TitYear, u"TitYear", nullptr, kFull, false, nullptr, nullptr, -1,
     Own(u"ТитГод", 39, 36, 37), Docus(u"TIT_YEAR")},
    {A::Stamp0, u"Stamp0", nullptr, kFull, false, nullptr, nullptr, -1, Own(u"ТитГриф0", 40, 37, 38), Docus(u"TIT_STAMP0")},
    {A::Stamp1, u"Stamp1", nullptr, kFull, false, nullptr, nullptr, -1, Own(u"ТитГриф1", 41, 38, 39), Docus(u"TIT_STAMP1")},
    {A::Stamp2, u"Stamp2", nullptr, kFull, false, nullptr, nullptr, -1, Own(u"ТитГриф2", 42, 39, 40), Docus(u"TIT_STAMP2")},
    {A::Stamp3, u"Stamp3", nullptr, kFull, false, nullptr, nullptr, -1, Own(u"ТитГриф3", 43, 40, 41), Docus(u"TIT_STAMP3")},
    {A::Stamp4, u"Stamp4", nullptr, kFull, false, nullptr, nullptr, -1, Own(u"ТитГриф4", 44, 41, 42), Docus(u"TIT_STAMP4")},
    {A::Stamp5, u"Stamp5", nullptr, kFull, false, nullptr, nullptr, -1, Own(u"ТитГриф5", 45, 42, 43), Docus(u"TIT_STAMP5")},
    {A::Post0, u"Post0", nullptr, kFull, false, nullptr, nullptr, -1, Own(u"ТитДолжн0", 46, 43, 44, W::NoCr), Docus(u"TIT_POST0")},
    {A::Post1, u"Post1", nullptr, kFull, false, nullptr, nullptr, -1, Own(u"ТитДолжн1", 47, 44, 45, W::NoCr), Docus(u"TIT_POST1")},
    {A::Post2, u"Post2", nullptr, kFull, false, nullptr, nullptr, -1, Own(u"ТитДолжн2", 48, 45, 46, W::NoCr), Docus(u"TIT_POST2")},
    {A::Post3, u"Post3", nullptr, kFull, false, nullptr, nullptr, -1, Own(u"ТитДолжн3", 49, 46, 47, W::NoCr), Docus(u"TIT_POST3")},
    {A::Post4, u"Post4", nullptr, kFull, false, nullptr, nullptr, -1, Own(u"ТитДолжн4", 50, 47, 48, W::NoCr), Docus(u"TIT_POST4")},
    {A::Post5, u"Post5", nullptr, kFull, false, nullptr, nullptr, -1, Own(u"ТитДолжн5", 51, 48, 49, W::NoCr), Docus(u"TIT_POST5")},
    {A::Postf0, u"Postf0", nullptr, kFull, false, nullptr, nullptr, -1, Own(u"ТитДолжнФам0", 52, 49, 50), Docus(u"TIT_POSTF0")},
    {A::Postf1, u"Postf1", nullptr, kFull, false, nullptr, nullptr, -1, Own(u"ТитДолжнФам1", 53, 50, 51), Docus(u"TIT_POSTF1")},
    {A::Postf2, u"Postf2", nullptr, kFull, false, nullptr, nullptr, -1, Own(u"ТитДолжнФам2", 54, 51, 52), Docus(u"TIT_POSTF2")},
    {A::Postf3, u"Postf3", nullptr, kFull, false, nullptr, nullptr, -1, Own(u"ТитДолжнФам3", 55, 52, 53), Docus(u"TIT_POSTF3")},
    {A::Postf4, u"Postf4", nullptr, kFull, false, nullptr, nullptr, -1, Own(u"ТитДолжнФам4", 56, 53, 54), Docus(u"TIT_POSTF4")},
    {A::Postf5, u"Postf5", nullptr, kFull, false, nullptr, nullptr, -1, Own(u"ТитДолжнФам5", 57, 54, 55), Docus(u"TIT_POSTF5")},
    {A::Postd0, u"Postd0", nullptr, kFull, false, nullptr, nullptr, -1, Own(u"ТитДолжнДата0", 58, 55, 56), Docus(u"TIT_POSTD0")},
    {A::Postd1, u"Postd1", nullptr, kFull, false, nullptr, nullptr, -1, Own(u"ТитДолжнДата1", 59, 56, 57), Docus(u"TIT_POSTD1")},
    {A::Postd2, u"Postd2", nullptr, kFull, false, nullptr, nullptr, -1, Own(u"ТитДолжнДата2", 60, 57, 58), Docus(u"TIT_POSTD2")},
    {A::Postd3, u"Postd3", nullptr, kFull, false, nullptr, nullptr, -1, Own(u"ТитДолжнДата3", 61, 58, 59), Docus(u"TIT_POSTD3")},
    {A::Postd4, u"Postd4", nullptr, kFull, false, nullptr, nullptr, -1, Own(u"ТитДолжнДата4", 62, 59, 60), Docus(u"TIT_POSTD4")},
    {A::Postd5, u"Postd5", nullptr, kFull, false, nullptr, nullptr, -1, Own(u"ТитДолжнДата5", 63, 60, 61), Docus(u"TIT_POSTD5")},
};
// clang-format on

constexpr bool RowsInEnumOrder() {
  int i = 0;
  for (const AttributeRow& row : kRows)
    if (Index(row.id) != i++) return false;
  return i == kAttributeCount;
}
static_assert(RowsInEnumOrder(), "one row per attribute, in the order of the enumeration");

}  // namespace rows

// The row of an attribute.
constexpr const AttributeRow& Row(Attribute attribute) { return rows::kRows[Index(attribute)]; }

// Every row, in enumeration order.
inline constexpr const AttributeRow (&kRows)[kAttributeCount] = rows::kRows;

constexpr std::u16string_view Text(const char16_t* text) {
  return text ? std::u16string_view(text) : std::u16string_view();
}

}  // namespace attribs
