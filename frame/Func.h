#pragma once
// clsFunc, the helper object of the whole program: plain operations on texts, numbers, units,
// tables and file names. One shared instance, gFunc, lives for the run; the database object keeps
// a private one of its own.
//
// Takes: optionally the database object (as its catalogue services), given once after the
// database has been opened; only NaimBeforeDocumForSort and FfnToArray call it, and without it
// they fail as a call on a missing object fails (the failure passes to the caller, or to
// FfnToArray's own handler).
// Owns: a text of 512 blanks and the table of electrical unit suffixes, both built by the
// constructor; nothing else changes between calls, so calls may nest.
//
// Conventions: texts are compared by UTF-16 code unit, case-sensitive, unless a member says
// otherwise. Tables are platform::Array2D counted from 1; "field" is the first subscript and
// "record" the second for SortTwoDimArray, RearrangementArrayItems, FindTwoDimArray and the file
// index tables, "row" the first and "column" the second for SortTwoDimArrayRange and
// RearrangementRangeArrayItems. Indices and sizes are 64-bit. Numbers written into texts use the
// decimal comma; single-precision members compute in float and write 7 significant digits.
//
// The members are implemented by role: Func.cpp (construction, materials, designations),
// FuncUnits.cpp (units, quantities, letters), FuncFiles.cpp (files and folders, change numbers,
// quotation marks, file index tables), FuncClipboard.cpp (elapsed time, clipboard), SortKeys.cpp
// (sort keys and comparison texts), SortTables.cpp (sorting and searching of tables and lists).
// The developer-mode retry of the few members with a handler of their own is Commun::IsDevMode,
// through the shared handler.

#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <memory>
#include <optional>

#include "frame/CatalogueServices.h"
#include "frame/ListViewRows.h"
#include "platform/core/Array2D.h"

class clsFunc {
 public:
  using Table = platform::Array2D<QString>;

  clsFunc();  // Class_Initialize

  // ---- construction, materials, designations ----
  // Keeps a reference to the database object (its catalogue services). Write only.
  void DesiDocDB(std::shared_ptr<Commun::CatalogueServices> mNewDesiDocDB);
  // " (Заготовка для ", the text that starts the blank reference of a name.
  QString ZAGOTOV_DLYA() const;
  // A material quantity brought to a readable unit: `sUnit` is rewritten in place (Latin unit
  // letters made Cyrillic, "^" dropped, stepped up or down) and the value formatted by
  // FormatedMaterialValue. 2500 "mm" gives "2,5" and "м"; 0.05 "кг" gives "50" and "г".
  QString FormatedMaterialQuantity(float val, QString& sUnit, bool bLenInMeters = false,
                                   bool bWieghtInKg = false, bool bAreaInDecimeters = false) const;
  // The value with 0 to 3 decimals as its own text asks (values below 0.001 raised to 0.001).
  QString FormatedMaterialValue(float val) const;
  // Whether a name is that of a standard product: an entry of arrStd followed later by a digit, or
  // "-ОСТ" anywhere (decided on the first entry). *sStan gets the deciding entry, else "".
  bool StandardProduct(const QString& sNaim, const QStringList& arrStd, QString* sStan = nullptr) const;
  // A designation split into base, version number and document code:
  // «АБВГ.123456.789-01 СБ» gives «АБВГ.123456.789 СБ» with base «АБВГ.123456.789», version «01»
  // and code «СБ».
  QString BaseOboz(const QString& sObozIsp, QString* sBase = nullptr, QString* sIsp = nullptr,
                   QString* sDocCode = nullptr) const;
  // Blanks sRezult (keeping its length) and writes the texts one after another into it, each cut at
  // its end; the first empty text ends the call. At most fourteen texts are taken.
  void StrCon(QString& sRezult, std::initializer_list<QString> texts) const;
  // A name split before its first word (from the second on) that looks like the start of a
  // material: «Болт М8 Сталь 45» gives «Болт М8» and *sAfterNaim «Сталь 45».
  QString NaimFrom_WD_Zagot(const QString& sNaim, QString* sAfterNaim = nullptr) const;

  // ---- sorting and searching of tables (SortTables.cpp) ----
  // Quicksort of records ul..ub (second subscript) by field nInd; with bNumAsNum by the numeric
  // key StringForNumericSort. Not stable: equal keys end in the order the partition leaves them.
  void SortTwoDimArray(Table& sArr, qsizetype nInd, qsizetype ul, qsizetype ub, bool bNumAsNum = false) const;
  // The same for rows Rmin..Rmax (first subscript) by column c.
  void SortTwoDimArrayRange(Table& arrRng, qsizetype c, qsizetype Rmin, qsizetype Rmax,
                            bool bNumAsNum = false) const;
  // Exchanges records i and j (every field).
  void RearrangementArrayItems(Table& arrItems, qsizetype i, qsizetype j) const;
  // Exchanges rows r1 and r2 (every column).
  void RearrangementRangeArrayItems(Table& arrItems, qsizetype r1, qsizetype r2) const;
  // The first record whose field indFind equals strFind, letter case ignored; -1 when none.
  qsizetype FindTwoDimArray(const Table& arr2D, const QString& strFind, qsizetype indFind) const;

  // ---- sort keys and comparison texts (SortKeys.cpp) ----
  // The number and electrical unit found in a text: «R1 4,7кОм» gives «4,7 кОм».
  QString ValueWithUnitE(const QString& sStr) const;
  // A key in which numbers compare by value (40-digit whole and fraction fields, electrical
  // units scaled to their base unit); a text without a number gives 40 letters "я".
  QString StringForNumericSort(const QString& sStr) const;
  // The first whole number of a text without leading zeros («007 шт» gives «7»).
  QString ExtractNaturalNumber(const QString& sStr, QString* sPrefix = nullptr,
                               QString* sSuffix = nullptr) const;
  // The first decimal number of a text, with a comma and without trailing zeros («2.50» gives
  // «2,5»), and the unit after it.
  QString ExtractRealNumber(const QString& sStr, QString* sUnit = nullptr, QString* sPrefix = nullptr,
                            QString* sSuffix = nullptr) const;
  // The 25-character key of the standard named in an item name («Болт М8 ГОСТ 7798-70» gives «ГОСТ»,
  // 17 blanks, «7798») and the parts of the name.
  QString StanForSort(const QString& sNaim, const QStringList& arrStd, QString* sStanWithNumb = nullptr,
                      QString* sNameBeforeStan = nullptr, QString* sStanNumb = nullptr,
                      QString* sStdWithoutYear = nullptr, QString* sStdFromNaim = nullptr) const;
  // The key of an item name without its standard (numbers in 20-digit fields).
  QString NaimWithoutStdForSort(const QString& sNaim, const QStringList& arrStd) const;
  // The key of a name without its document reference (needs the database object).
  QString NaimBeforeDocumForSort(const QString& sNaim) const;
  // A key with whole numbers in 15-digit fields.
  QString StringWithNumericForSort(const QString& sStr) const;
  // The standard with its number taken from a name, or "".
  QString StdWithNumber(const QString& sNaim, const QStringList& arrStd) const;
  // The abbreviation of arrStd that the name contains; *sAbbrStdIndex its index as "00".
  QString AbbrStdCountry(const QString& sNaim, const QStringList& arrStd,
                         QString* sAbbrStdIndex = nullptr) const;
  // A multi-line text on one line (pilcrows dropped, breaks blanks, "- " and " -" as "-").
  QString SingleString(const QString& sString, const QString& sWidthoutSign = QString()) const;
  // Comparison form without blanks, dashes, apostrophes and quotation marks, upper case, Cyrillic
  // look-alike capitals made Latin, ",", ":" and ";" as ".".
  QString StringForCompare(const QString& sStr, bool bStrFromCAD = false) const;
  // Comparison form with unified dashes and quotation marks.
  QString StringForCompare2(const QString& sStr, bool bWithoutSpaces = false) const;
  // Two designations equal in their comparison form, letter case ignored.
  bool ObozAreEqual(const QString& sOb1, const QString& sOb2) const;
  // Upper case, look-alike Cyrillic capitals made Latin, look-alike letters made digits.
  QString ObozForCompare(const QString& sOboz) const;

  // ---- units, quantities, letters (FuncUnits.cpp) ----
  // Upper-case Cyrillic letters that look like Latin ones made Latin (А В С Е Н К М О Р Т Х).
  QString LettersRusToEng(const QString& sStr) const;
  // Letters that look like digits made digits (Cyrillic О and Latin O to 0, I and L to 1, З to 3, Ч to 4).
  QString LettersToNumeric(const QString& sStr) const;
  // Both texts without blanks equal character for character, and the first one a number.
  bool QuantityIsEqual(const QString& sQty1, const QString& sQty2) const;
  // The number of a quantity («2 т») in the unit sUnitCompare («кг» gives 2000); -1 when that
  // unit is of another kind, 0 without a unit. *sUnit gets the base unit of the kind.
  float NumberWithUnitForCompare(const QString& sNumberWithUnit, QString* sUnit = nullptr,
                                 const QString& sUnitCompare = QString()) const;
  // The common folder of two full file names, with a separator at its end.
  QString CommonPath(const QString& ffn1, const QString& ffn2, QString* sEndPath1 = nullptr,
                     QString* sEndPath2 = nullptr, bool bWithSpaces = false, QString* fn1 = nullptr,
                     QString* fn2 = nullptr) const;
  // The change number read from a full file name («… Корпус изм.2.xlsx» gives 2); 0 when none.
  qint32 IzmFromFFN(const QString& obd, const QString& ffn, QString* sNaimenWithoutIzme = nullptr) const;
  // A length, area or volume in metres, square or cubic metres, as a number without unit.
  QString DimentionInM(const QString& sQty) const;
  // A mass in kilograms, as a number without unit.
  QString MassInKG(const QString& sQty) const;
  // A mass given in kilograms written with a fitting unit: 0.0025 gives «2,5 г».
  QString MassWithUnit(double dMassKG, bool bInToKG = true, bool bInToG = true, bool bWithoutKg = false,
                       QString* sMassUnit = nullptr, qint32* nNumberDecimalPlaces = nullptr,
                       bool bWithoutUnitMG = false) const;
  // True when the path names an existing folder that is not hidden; *dn gets its name. A plain
  // file is no folder.
  bool DirectoryExists(const QString& fdn, QString* dn = nullptr) const;
  // The unit word with which a text begins, or "".
  QString UnitFromBeginString(const QString& sStr) const;
  // The unit with which a text ends, and its kind.
  QString UnitFromEndString(const QString& sStr, bool* bMass = nullptr, bool* bLenght = nullptr,
                            bool* bArea = nullptr, bool* bVolume = nullptr) const;
  // A text as a whole number (rounded, a half to even); 0 for an empty text, no number or one
  // outside the 32-bit range.
  qint32 StrToLong(const QString& str) const;
  // True when a file (plain or hidden, never a folder) matches ffn; *fn gets its name, *ffnFound
  // the folder part of ffn and that name.
  bool FileExists(const QString& ffn, QString* fn = nullptr, QString* ffnFound = nullptr) const;

  // ---- lists, quotation marks, clipboard, file names (SortTables.cpp, FuncClipboard.cpp, FuncFiles.cpp)
  // ---- Quicksort of the elements l..h of a list (from 0), by code unit or with bNumAsNum by numeric key.
  void SortString(QStringList& arrStr, qsizetype l, qsizetype h, bool bNumAsNum = false) const;
  void SortNumber(QList<qint16>& arrNumb, qsizetype l, qsizetype h) const;
  // Copies the list's headers and items to the clipboard as tab-separated lines; the last column
  // is left out.
  void ListViewCopy(const Commun::ListViewRows& lv) const;
  // Puts the text on the clipboard; true when it is there.
  bool ClipboardSetText(const QString& sText) const;
  // The clipboard's text; none when the clipboard holds no text (or there is no clipboard).
  // Every reading of the clipboard goes through here.
  std::optional<QString> ClipboardText() const;
  // The time since snStartTime (seconds since midnight, as vb::Timer gives): «1 ч 2 мин 5 с».
  QString TimeExecute(float snStartTime) const;
  QString ReplaceQuotationWith(const QString& sStr, const QString& sReplaceWith,
                               bool bDelSpaceAfterQuote = false, bool bQuoteToApos = false) const;
  // Characters a file name cannot hold made "_", quotation marks "''": «Болт «М8» / 20» gives
  // «Болт ''М8'' _ 20».
  QString CorrectionFileName(const QString& fn) const;
  QString CorrectionQuotationMarks(const QString& sText, const QString& sReplace) const;
  // The change number of a designation written with it in round brackets («АБВГ(2)» gives 2, *obd
  // «АБВГ»); 0 without one.
  qint32 IzmNumBetweenRnd(const QString& sStrWithRnd, QString* obd = nullptr) const;
  // The change table (designation, file of its highest change number, that number) of a name table.
  Table FfnIzmMaxToArray(const Table& sArrFfnOTD) const;
  // Enters the file ffn as record i of the name table its folder selects; always "".
  QString FfnToArray(const QString& ffn, qsizetype i, Table& arrFfnOTD, Table& arrFfnUKD,
                     Table& arrFfnDES) const;
  // The full file name of a designation with a change number, from a name table.
  QString FfnFromArray(const Table& arrFfn, const QString& sOboz, const QString& sIzmRnd = QString()) const;
  // The highest change number of a designation and the full name of its file, from a change table.
  QString IzmMaxFromArray(const Table& arrFfn, const QString& sOboz, QString* ffnWithIzmMax = nullptr) const;

 private:
  // Sort keys.
  QString StdAbbrPattern(const QString& abbreviation) const;
  QString StripBeforeDoubleSpace(const QString& text) const;
  // Units.
  float MassToUnit(float value, const QString& unit, const QString& toUnit) const;
  float LengthToUnit(float value, const QString& unit, const QString& toUnit) const;
  float AreaToUnit(float value, const QString& unit, const QString& toUnit) const;
  float VolumeToUnit(float value, const QString& unit, const QString& toUnit) const;
  // The database object; a call on it when it is missing fails.
  Commun::CatalogueServices& desiDocDB() const;

  QString mBlanks512;
  std::shared_ptr<Commun::CatalogueServices> mDesiDocDB;
  QStringList mArrUnitE;
};
