#pragma once
// The formula engine under hostile input: the fuzz target "formula" and the test that reads its
// kept inputs run every input through FormulaInput::run.
//
// An input is UTF-8 text, one entry a line: the first line is written as an A1 formula into
// Лист1!C3, the second as an R1C1 formula into 'Лист 2'!B2, and every further line goes into the
// cells A1, A2, ... of Лист1 as typed input (a text beginning with "=" is a formula there, in
// either notation). Then every cell is read (formulas computed), rows and columns are inserted
// and deleted, and the second sheet is deleted, each followed by reading every cell again.
//
// What must hold: a refused formula is platform::Error and changes nothing; every formula the
// engine took prints back in A1 and R1C1 to a text that reads again to the same formula; reading
// never fails, whatever the references and their cycles. Anything else is a finding.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "platform/core/Error.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/spreadsheet/formula/RefSyntax.h"

namespace fuzzing {

class FormulaInput {
 public:
  QString run(const QByteArray& input) {
    const QStringList lines = QString::fromUtf8(input).split(u'\n');
    xl::Application app;
    const xl::Workbook book = app.addWorkbook();
    const xl::Worksheet first = book.worksheets(1);
    const xl::Worksheet second = book.addWorksheet(std::nullopt, first);
    second.setName(QStringLiteral("Лист 2"));
    first.range(QStringLiteral("B1")).setValue(2.5);
    second.range(QStringLiteral("A1")).setValue(QStringLiteral("текст"));

    QString finding;
    auto put = [&](const xl::Range& cell, const QString& text, bool r1c1) {
      try {
        if (r1c1)
          cell.setFormulaR1C1(text);
        else
          cell.setFormula(text);
      } catch (const platform::Error&) {
        return;  // refused
      }
      if (finding.isEmpty()) finding = printsBack(cell);
    };
    if (!lines.isEmpty()) put(first.range(QStringLiteral("C3")), lines[0], false);
    if (lines.size() > 1) put(second.range(QStringLiteral("B2")), lines[1], true);
    for (qsizetype i = 2; i < lines.size() && i < 40; ++i) {
      const xl::Range cell = first.cells(int(i - 1), 1);
      try {
        cell.setValue(lines[i]);
      } catch (const platform::Error&) {
        continue;
      }
      if (finding.isEmpty()) finding = printsBack(cell);
    }
    if (!finding.isEmpty()) return finding;

    const struct Step {
      const char* name;
      void (*edit)(const xl::Worksheet& first, const xl::Worksheet& second);
    } steps[] = {
        {"as written", [](const xl::Worksheet&, const xl::Worksheet&) {}},
        {"rows inserted",
         [](const xl::Worksheet& s, const xl::Worksheet&) { s.rows(QStringLiteral("2:3")).insert(); }},
        {"a column deleted",
         [](const xl::Worksheet& s, const xl::Worksheet&) { s.columns(2).deleteCells(); }},
        {"rows deleted",
         [](const xl::Worksheet& s, const xl::Worksheet&) { s.rows(QStringLiteral("1:2")).deleteCells(); }},
        {"a column inserted", [](const xl::Worksheet& s, const xl::Worksheet&) { s.columns(1).insert(); }},
        {"a sheet deleted", [](const xl::Worksheet&, const xl::Worksheet& t) { t.deleteSheet(); }},
    };
    for (const Step& step : steps) {
      try {
        step.edit(first, second);
      } catch (const platform::Error& e) {
        return QStringLiteral("%1: the edit failed: %2").arg(QString::fromLatin1(step.name), e.description());
      }
      if (const QString problem = readAll(first); !problem.isEmpty())
        return QStringLiteral("%1: %2").arg(QString::fromLatin1(step.name), problem);
    }
    book.close();
    return {};
  }

 private:
  // A formula the engine holds prints in each notation to a text that reads back, at the same
  // cell, to a formula printing the same text again. (A1 alone may lose a relative reference that
  // falls off the sheet at this cell, which it prints as #REF!, so the notations are checked
  // each on its own; the cell ends with its R1C1 text, which loses nothing.)
  //
  // A name that is no reference in the notation it was written in but one in the other ("s1" in
  // R1C1, "RC" in A1) is kept as written and so reads back as the reference: the engine does so
  // on purpose, and such a formula is only checked in the notation of its names.
  static QString printsBack(const xl::Range& cell) {
    if (!cell.hasFormula()) return {};
    const QString a1 = cell.formula(), r1c1 = cell.formulaR1C1();
    if (hasNameOfOtherNotation(a1, false) || hasNameOfOtherNotation(r1c1, true)) {
      try {
        cell.setFormulaR1C1(r1c1);
      } catch (const platform::Error& e) {
        return QStringLiteral("R1C1 text \"%1\" does not read back: %2").arg(r1c1, e.description());
      }
      return {};
    }
    try {
      cell.setFormula(a1);
    } catch (const platform::Error& e) {
      return QStringLiteral("A1 text \"%1\" does not read back: %2").arg(a1, e.description());
    }
    if (cell.formula() != a1)
      return QStringLiteral("A1 text \"%1\" reads back as \"%2\"").arg(a1, cell.formula());
    try {
      cell.setFormulaR1C1(r1c1);
    } catch (const platform::Error& e) {
      return QStringLiteral("R1C1 text \"%1\" does not read back: %2").arg(r1c1, e.description());
    }
    if (cell.formulaR1C1() != r1c1)
      return QStringLiteral("R1C1 text \"%1\" reads back as \"%2\"").arg(r1c1, cell.formulaR1C1());
    return {};
  }

  // Whether the formula text (of the notation `r1c1` says) holds a name, outside texts and
  // quoted sheet names and not a function's, that is a reference in the other notation only.
  static bool hasNameOfOtherNotation(const QString& text, bool r1c1) {
    using namespace xl::formula;
    const xl::CellPos origin{1, 1};
    for (qsizetype i = 0; i < text.size();) {
      const QChar c = text.at(i);
      if (c == u'"' || c == u'\'') {  // a text or a quoted sheet name, doubled quotes inside
        for (++i; i < text.size(); ++i)
          if (text.at(i) == c && (i + 1 >= text.size() || text.at(++i) != c)) break;
        continue;
      }
      if (!isNameChar(c)) {
        ++i;
        continue;
      }
      qsizetype end = i;
      while (end < text.size() && isNameChar(text.at(end))) ++end;
      const QString run = text.mid(i, end - i);
      i = end;
      if (end < text.size() && (text.at(end) == u'(' || text.at(end) == u'!')) continue;
      Endpoint e;
      const bool ownReference =
          r1c1 ? r1c1Syntax().readEndpoint(run, origin, &e) == run.size()
               : a1Syntax().readEndpoint(run, origin, &e) == run.size() && e.kind == Endpoint::Kind::Cell;
      if (!ownReference && readsAsReference(run)) return true;
    }
    return false;
  }

  // Every cell of the used range shown: value, text and formula.
  static QString readAll(const xl::Worksheet& sheet) {
    try {
      const xl::Range used = sheet.usedRange();
      const int rows = used.rowsCount(), cols = used.columnsCount();
      for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c) {
          const xl::Range cell = used.cells(r, c);
          (void)cell.value();
          (void)cell.text();
          (void)cell.formula();
          (void)cell.formulaR1C1();
        }
    } catch (const platform::Error& e) {
      return QStringLiteral("reading failed: ") + e.description();
    }
    return {};
  }
};

}  // namespace fuzzing
