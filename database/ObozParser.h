#pragma once
// The parser of free-text designations. A text that begins with an ESKD designation
// («АБВГ.123456.001-01СБ(2) Корпус») is split into the product designation (АБВГ.123456.001-01),
// the document code that follows it (СБ), the document type the code stands for, on one line and
// with line breaks, the name after the designation (Корпус), the designation written with a blank
// before its code, and the change number, bare (2) and in parentheses ((2)).
//
// Takes: the document-type catalogue (database/DocTypes.h) by pointer, null when none was read;
// the parser only reads it, scanning it row by row, and never touches the database or the
// workbook, so it can run on every keystroke of the designation field.
// Gives: clsDesiDocDB::ObozFromString and clsDesiDocDB::ThisDocCode, which delegate here.
//
// Letters, digits and blanks: a blank is U+0020 alone; a letter is Cyrillic А-Я, Ё, а-я, ё or
// Latin A-Z, a-z; a digit is 0-9. Codes are looked up ignoring letter case, and a Cyrillic "З"
// typed where the catalogue has the digit "3" is found (ЭЗ finds Э3); nothing else is unified:
// a Latin "C" in «АБВГ.123456.001CБ» gives the code «CБ», which the catalogue does not hold.
//
// Failures: no text makes the parser fail. A catalogue that was never read, or is empty, finds no
// code, without a message. Anything unforeseen is reported as "ObozFromString:" (or
// "ThisDocCode:") with the description, and the outputs stay as far as they were filled.

#include <QString>

class CacheTable;

namespace database {

class ObozParser {
 public:
  explicit ObozParser(const CacheTable* catalogue) : m_catalogue(catalogue) {}

  // Splits sStr (see the header comment); returns sObozProd followed by sCodeDoc, empty when the
  // text holds no designation. Empties every output on entry except sObozWithSpace (kept until
  // a designation is found) and sStringDocTypes (only ever extended, see ThisDocCode).
  //   sObozProd          the designation without its document code
  //   sCodeDoc           the code as written, with a trailing "-ЛУ", "-УЛ" or "-УД" and one dotted
  //                      part after it («ОП.2»); empty when the text has none
  //   sTypeDocOneLine    the document type; without a code "Спецификация", or "Чертеж детали"
  //                      for a part (classification characteristic 71 to 76)
  //   sTypeDocMultiLine  the type with its line breaks
  //   sNaimen            the text after the designation, or the text itself when it holds none
  //   sObozWithSpace     sObozProd, a blank and sCodeDoc, trimmed
  //   sIzme, sIzmRnd     the change number ("0" when none is written) and "(n)"
  // bDocTypeForON is passed on to ThisDocCode and changes nothing in the results.
  QString ObozFromString(const QString& sStr, QString& sObozProd, QString& sCodeDoc, QString& sTypeDocOneLine,
                         QString& sTypeDocMultiLine, QString& sNaimen, QString& sObozWithSpace,
                         QString& sIzme, QString& sIzmRnd, QString& sStringDocTypes,
                         bool bDocTypeForON) const;

  // Recognises a document code against the catalogue: true when a row's code equals sStr
  // (ignoring case; a Cyrillic "З" may stand for "3") once a trailing "-ЛУ", "-УЛ" or "-УД" is
  // taken off and the text is cut before its first "." and then its first "/". Every row is
  // compared and the last matching one gives sDocCode (the text as cut, with its suffix) and the
  // types; a suffix adds ". Лист утверждения" or ". Удостоверяющий лист" to the one-line type,
  // and ".", CR LF and the sheet name to the multi-line one. sStringDocTypes gets "•" and the
  // one-line type for each match and one "•" at the end: one match T on an empty list gives
  // «•T•», none gives «•».
  bool ThisDocCode(const QString& sStr, QString& sDocCode, QString& sDocTypeOneLine,
                   QString& sDocTypeMultiLine, QString& sStringDocTypes, bool bDocTypeForON) const;

 private:
  const CacheTable* m_catalogue;
};

}  // namespace database
