#include "platform/spreadsheet/formula/Lexer.h"

#include <cmath>

#include "platform/core/DecimalDigits.h"
#include "platform/core/Error.h"
#include "platform/spreadsheet/Address.h"
#include "platform/spreadsheet/formula/RefSyntax.h"
#include "platform/spreadsheet/formula/TableRefs.h"

namespace xl::formula {

namespace {

bool isSpace(QChar c) { return c == u' ' || c == u'\n' || c == u'\r'; }
bool isDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }
bool startsName(QChar c) { return c.isLetter() || c == u'_' || c == u'\\'; }

const ErrorValue kErrorValues[] = {ErrorValue::Div0, ErrorValue::Value, ErrorValue::Ref, ErrorValue::Name,
                                   ErrorValue::Num,  ErrorValue::NA,    ErrorValue::Null};

class Lexer {
 public:
  Lexer(const QString& text, Notation notation, SheetId hostSheet, CellPos host, const SheetDirectory& sheets)
      : m_text(text), m_notation(notation), m_hostSheet(hostSheet), m_host(host), m_sheets(sheets) {}

  std::vector<Token> run() {
    std::vector<Token> out;
    out.reserve(static_cast<size_t>(size() / 4 + 4));
    m_i = 1;  // after "="
    for (;;) {
      const int wsAt = m_i;
      while (m_i < size() && isSpace(at(m_i))) ++m_i;
      Token t;
      t.ws = m_text.mid(wsAt, m_i - wsAt);
      t.pos = m_i;
      if (m_i >= size()) {
        t.kind = TokKind::End;
        out.push_back(std::move(t));
        return out;
      }
      next(t);
      out.push_back(std::move(t));
    }
  }

 private:
  int size() const { return static_cast<int>(m_text.size()); }
  QChar at(int i) const { return i < size() ? m_text.at(i) : QChar(); }
  QStringView rest(int i) const { return QStringView(m_text).mid(i); }
  [[noreturn]] void fail(int pos, const QString& why) const { syntaxError(m_text, pos, why); }

  void next(Token& t) {
    const QChar c = at(m_i);
    switch (c.unicode()) {
      case u'"':
        return readText(t);
      case u'#':
        return readError(t);
      case u'{':
        return readRaw(t);
      case u'\'':
        return readQuotedSheet(t);
      case u'[':
        return beginsExternal() ? readExternal(t) : readHostTableRef(t);
      case u'(':
        t.kind = TokKind::LParen;
        ++m_i;
        return;
      case u')':
        t.kind = TokKind::RParen;
        ++m_i;
        return;
      case u',':
        t.kind = TokKind::Comma;
        ++m_i;
        return;
      case u'+':
      case u'-':
      case u'*':
      case u'/':
      case u'^':
      case u'&':
      case u'%':
      case u'=':
        return op(t, 1);
      case u'<':
        return op(t, at(m_i + 1) == u'=' || at(m_i + 1) == u'>' ? 2 : 1);
      case u'>':
        return op(t, at(m_i + 1) == u'=' ? 2 : 1);
      case u';':
        fail(m_i, QStringLiteral("аргументы разделяются запятой"));
      default:
        break;
    }
    if (isDigit(c) || c == u'.') return readNumberOrRows(t);
    if (c == u'$' || startsName(c)) return readWord(t);
    fail(m_i, QStringLiteral("неожиданный знак «%1»").arg(c));
  }

  void op(Token& t, int len) {
    t.kind = TokKind::Op;
    t.text = m_text.mid(m_i, len);
    m_i += len;
  }

  void readText(Token& t) {
    int i = m_i + 1;
    QString s;
    for (;;) {
      if (i >= size()) fail(m_i, QStringLiteral("не закрыта строка"));
      if (at(i) == u'"') {
        if (at(i + 1) != u'"') break;
        ++i;
      }
      s += at(i++);
    }
    t.kind = TokKind::Text;
    t.text = s;
    m_i = i + 1;
  }

  void readError(Token& t) {
    for (const ErrorValue e : kErrorValues) {
      const QString name = errorText(e);
      if (!rest(m_i).startsWith(name, Qt::CaseInsensitive)) continue;
      m_i += static_cast<int>(name.size());
      if (e == ErrorValue::Ref) {
        // "#REF!A1": a reference into a sheet that was deleted.
        Address a;
        if (const int n = readAddress(rest(m_i), m_notation, m_host, &a)) {
          t.kind = TokKind::Ref;
          t.ref.sheet.kind = SheetRef::Kind::Deleted;
          t.ref.address = a;
          m_i += n;
          return;
        }
      }
      t.kind = TokKind::Error;
      t.error = e;
      return;
    }
    fail(m_i, QStringLiteral("неизвестное значение ошибки"));
  }

  void readRaw(Token& t) {
    int i = m_i + 1;
    bool quoted = false;
    while (i < size() && (quoted || at(i) != u'}')) {
      if (at(i) == u'"') quoted = !quoted;
      ++i;
    }
    if (i >= size()) fail(m_i, QStringLiteral("не закрыта фигурная скобка"));
    t.kind = TokKind::Raw;
    t.text = m_text.mid(m_i, i + 1 - m_i);
    m_i = i + 1;
  }

  void readQuotedSheet(Token& t) {
    int i = m_i + 1;
    QString name;
    for (;;) {
      if (i >= size()) fail(m_i, QStringLiteral("не закрыта кавычка имени листа"));
      if (at(i) == u'\'') {
        if (at(i + 1) != u'\'') break;
        ++i;
      }
      name += at(i++);
    }
    if (at(i + 1) != u'!') fail(i + 1, QStringLiteral("после имени листа ожидается «!»"));
    SheetRef sheet;
    if (name.startsWith(u'[') || name.contains(u']')) {
      sheet.kind = SheetRef::Kind::External;
      sheet.text = m_text.mid(m_i, i + 1 - m_i);
    } else {
      sheet = lookUp(name, m_i);
    }
    m_i = i + 2;
    afterSheet(t, sheet);
  }

  void readExternal(Token& t) {
    const int close = static_cast<int>(m_text.indexOf(u']', m_i));
    if (close < 0) fail(m_i, QStringLiteral("не закрыта квадратная скобка"));
    int j = close + 1;
    while (j < size() && isNameChar(at(j))) ++j;
    if (at(j) != u'!') fail(j, QStringLiteral("после имени книги ожидается «!»"));
    SheetRef sheet;
    sheet.kind = SheetRef::Kind::External;
    sheet.text = m_text.mid(m_i, j - m_i);
    m_i = j + 1;
    afterSheet(t, sheet);
  }

  // "[1]Лист1!", "[Книга.xlsx]Лист1!", "[1]!": another workbook's prefix.
  bool beginsExternal() const {
    const int close = static_cast<int>(m_text.indexOf(u']', m_i));
    if (close < 0) return true;  // read as one, to say what is missing
    int j = close + 1;
    while (j < size() && isNameChar(at(j))) ++j;
    return at(j) == u'!';
  }

  // A table's name followed by "[" at m_i, the name ending at `end`.
  void readTableRef(Token& t, const TableShape& table, int end) {
    QString why;
    const int n = formula::readTableRef(rest(end), table, m_sheets, &t.table, &why);
    if (n == 0) fail(end, why);
    t.kind = TokKind::Table;
    m_i = end + n;
  }

  // "[Кол]", "[@Кол]", "[[#This Row],[Кол]]" written in a cell of a table: its own table's.
  void readHostTableRef(Token& t) {
    const TableShape* table = m_hostSheet == kHostSheet ? nullptr : m_sheets.tableAt(m_hostSheet, m_host);
    if (!table) fail(m_i, QStringLiteral("ссылка на столбец таблицы вне таблицы"));
    readTableRef(t, *table, m_i);
  }

  SheetRef lookUp(const QString& name, int pos) const {
    if (name.isEmpty()) fail(pos, QStringLiteral("пустое имя листа"));
    SheetRef s;
    if (const auto id = m_sheets.findSheet(name)) {
      s.kind = SheetRef::Kind::Sheet;
      s.id = *id;
    } else {
      s.kind = SheetRef::Kind::Unknown;
      s.text = name;
    }
    return s;
  }

  // What follows "Sheet!": a reference, "#REF!" or a sheet-level name.
  void afterSheet(Token& t, const SheetRef& sheet) {
    if (rest(m_i).startsWith(QLatin1String("#REF!"), Qt::CaseInsensitive)) {
      t.kind = TokKind::Ref;
      t.ref.sheet = sheet;
      t.ref.deleted = true;
      m_i += 5;
      return;
    }
    Address a;
    if (const int n = readAddress(rest(m_i), m_notation, m_host, &a)) {
      t.kind = TokKind::Ref;
      t.ref.sheet = sheet;
      t.ref.address = a;
      m_i += n;
      return;
    }
    if (startsName(at(m_i))) {
      int j = m_i;
      while (j < size() && isNameChar(at(j))) ++j;
      if (at(j) != u'(') {
        t.kind = TokKind::Name;
        t.text = m_text.mid(m_i, j - m_i);
        t.sheet = sheet;
        m_i = j;
        return;
      }
    }
    fail(m_i, QStringLiteral("после имени листа ожидается ссылка"));
  }

  void readNumberOrRows(Token& t) {
    if (m_notation != Notation::R1C1 && at(m_i) != u'.') {
      Address a;
      const int n = readAddress(rest(m_i), Notation::A1, m_host, &a);
      if (n && a.shape == RefShape::Rows) {
        t.kind = TokKind::Ref;
        t.ref.address = a;
        m_i += n;
        return;
      }
    }
    int i = m_i;
    QByteArray s;
    while (isDigit(at(i))) s += static_cast<char>(at(i++).unicode());
    if (at(i) == u'.') {
      s += '.';
      ++i;
      while (isDigit(at(i))) s += static_cast<char>(at(i++).unicode());
    }
    if (s == ".") fail(m_i, QStringLiteral("неожиданный знак «.»"));
    if (at(i) == u'e' || at(i) == u'E') {
      int j = i + 1;
      QByteArray e = "e";
      if (at(j) == u'+' || at(j) == u'-') e += static_cast<char>(at(j++).unicode());
      if (isDigit(at(j))) {
        while (isDigit(at(j))) e += static_cast<char>(at(j++).unicode());
        s += e;
        i = j;
      }
    }
    if (isNameChar(at(i))) fail(i, QStringLiteral("неожиданный знак «%1»").arg(at(i)));
    const double v = platform::readCNumber(s).value_or(0);
    if (!std::isfinite(v)) fail(m_i, QStringLiteral("слишком большое число"));
    t.kind = TokKind::Number;
    t.number = v;
    m_i = i;
  }

  void readWord(Token& t) {
    if (startsName(at(m_i))) {
      int j = m_i;
      while (j < size() && isNameChar(at(j))) ++j;
      if (at(j) == u'!') {
        const SheetRef sheet = lookUp(m_text.mid(m_i, j - m_i), m_i);
        m_i = j + 1;
        return afterSheet(t, sheet);
      }
    }
    Address a;
    if (const int n = readAddress(rest(m_i), m_notation, m_host, &a)) {
      t.kind = TokKind::Ref;
      t.ref.address = a;
      m_i += n;
      return;
    }
    if (!startsName(at(m_i))) fail(m_i, QStringLiteral("неверная ссылка"));
    int j = m_i;
    while (j < size() && isNameChar(at(j))) ++j;
    t.text = m_text.mid(m_i, j - m_i);
    if (at(j) == u'(') {
      t.kind = TokKind::Func;
      m_i = j + 1;
      return;
    }
    const TableShape* table = m_sheets.findTable(t.text);
    if (at(j) == u'[') {
      if (!table) fail(m_i, QStringLiteral("нет таблицы «%1»").arg(t.text));
      readTableRef(t, *table, j);
      return;
    }
    if (table) {  // the table's name alone: its data rows, as "Детали[]"
      t.kind = TokKind::Table;
      t.table = TableRef{table->id, kTableData, 0, 0, TableRef::Form::Empty};
      m_i = j;
      return;
    }
    t.kind = TokKind::Name;
    m_i = j;
  }

  const QString& m_text;
  Notation m_notation;
  SheetId m_hostSheet;
  CellPos m_host;
  const SheetDirectory& m_sheets;
  int m_i = 0;
};

}  // namespace

void syntaxError(const QString& formula, int pos, const QString& why) {
  throw platform::Error(QStringLiteral("Ошибка в формуле %1: %2 (знак %3)").arg(formula, why).arg(pos + 1));
}

void checkLength(const QString& formula) {
  if (isTooLong(formula))
    throw platform::Error(QStringLiteral("Формула длиннее %1 знаков (в ней %2)")
                              .arg(kMaxFormulaLength)
                              .arg(formula.size() - (formula.startsWith(u'=') ? 1 : 0)));
}

QString tooLongMessage(const QString& sheetName, CellPos cell) {
  return QStringLiteral(
             "Формула в ячейке %1!%2 длиннее %3 знаков: такую формулу Excel не принимает, она не "
             "принята")
      .arg(quoteSheetName(sheetName),
           formatA1(RangeRect{cell.row, cell.col, cell.row, cell.col}, false, false))
      .arg(kMaxFormulaLength);
}

std::vector<Token> tokenize(const QString& text, Notation notation, SheetId hostSheet, CellPos host,
                            const SheetDirectory& sheets) {
  if (!text.startsWith(u'=')) syntaxError(text, 0, QStringLiteral("формула начинается со знака «=»"));
  return Lexer(text, notation, hostSheet, host, sheets).run();
}

}  // namespace xl::formula
