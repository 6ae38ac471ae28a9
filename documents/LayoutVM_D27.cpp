// The data-entry headings of the register of materials (VM) and of the register of cable
// products (D27): two heading rows (24 and 50 pt), each heading the merged pair of its
// column's cells in rows 1 and 2 (D27's unit of measure a group over two columns), and the
// list link in the column right of the last heading. Their signatures stand in
// SignaturesVM_D27.cpp.

#include "documents/LayoutVM_D27.h"
#include "documents/LayoutHelpers.h"
#include "documents/Ostrim.h"
#include "frame/ErrorHandler.h"

using namespace Qt::StringLiterals;
using namespace headings_vm_d27;

namespace {

// The font sizes of a heading, by the font: Arial, Calibri, GOST type A, Arial Narrow.
struct SizeSet {
  float arial, calibri, gost, narrow;
};
constexpr SizeSet kSizeStandard{12, 14, 16, 14};
constexpr SizeSet kSizeVmMass{14, 11, 15, 14};
constexpr SizeSet kSizeD27Unit{11, 10, 13, 11};

// A column after A. An empty text marks a column under D27's unit-of-measure group, whose
// headings are written apart.
struct Column {
  int col;
  double width;
  bool centre;  // the body is centred; otherwise left-aligned on a new sheet
  SizeSet size;
  QString text;
};

std::vector<Column> VmColumns() {
  return {{2, 65, false, kSizeStandard, kVm[1]},   {3, 28, false, kSizeStandard, kVm[2]},
          {4, 20, false, kSizeStandard, kVm[3]},   {5, 20, true, kSizeStandard, kVm[4]},
          {6, 16.5, false, kSizeStandard, kVm[5]}, {7, 11.5, false, kSizeStandard, kVm[6]},
          {8, 10, false, kSizeVmMass, kVm[7]},     {9, 19, false, kSizeStandard, kVm[8]}};
}

std::vector<Column> D27Columns() {
  return {{2, 75, false, kSizeStandard, kD27Name},     {3, 26, false, kSizeStandard, kD27Type},
          {4, 5.3, true, kSizeD27Unit, QString()},     {5, 5.3, true, kSizeD27Unit, QString()},
          {6, 20, true, kSizeStandard, kD27MakerCode}, {7, 20, true, kSizeStandard, kD27ItemCode},
          {8, 15, false, kSizeStandard, kD27Price},    {9, 9, false, kSizeStandard, kD27Quantity},
          {10, 13, false, kSizeStandard, kD27Mass}};
}

}  // namespace

bool clsOstrim::ColWidthAndHead_VM(const QString& sFontName, bool bBlank) {
  return ColWidthAndHead_VM_D27(sFontName, bBlank, false);
}

bool clsOstrim::ColWidthAndHead_D27(const QString& sFontName, bool bBlank) {
  return ColWidthAndHead_VM_D27(sFontName, bBlank, true);
}

bool clsOstrim::ColWidthAndHead_VM_D27(const QString& sFontName, bool bBlank, bool bD27) {
  const QString procedure = bD27 ? u"ColWidthAndHead_D27: "_s : u"ColWidthAndHead_VM: "_s;
  return Commun::GuardWith(
      [&](const QString& description) { Commun::ShowPlainMessage(procedure + description, u" Ostrim"_s); },
      false,
      [&] {
        const xl::Worksheet ws = layout::RequireSheet(m_currentSheet);
        auto size = [&](const SizeSet& s) {
          return FontSizeByFontName(sFontName, s.arial, s.calibri, s.gost, s.narrow, 0);
        };
        // A heading cell, or the merged cells of a heading, with its size and text.
        auto heading = [&](const xl::Range& cells, const SizeSet& s, const QString& text) {
          cells.font().setSize(size(s));
          if (cells.count() > 1) cells.merge();
          cells.cells(1, 1).setValueLiteral(text);
        };
        auto rows12 = [&](int col) { return ws.range(ws.cells(1, col), ws.cells(2, col)); };

        HeadRangeFormat(ws.cells(), sFontName, bBlank);

        // Column A holds the positions. Forming writes them into a register of materials, so they
        // go on every run; the positions of cable products are the designer's own and go only
        // with a new sheet, never when disbanding rebuilds the heading.
        const xl::Range colA = ws.columns(1);
        colA.setColumnWidth(10);
        if (!bD27 || bBlank) colA.clearContents();
        colA.setNumberFormat(u"General"_s);
        colA.setHorizontalAlignment(xl::XlHAlign::Center);
        heading(rows12(1), kSizeStandard, kPosition);

        for (const Column& c : bD27 ? D27Columns() : VmColumns()) {
          const xl::Range column = ws.columns(c.col);
          column.setColumnWidth(c.width);
          if (c.centre)
            column.setHorizontalAlignment(xl::XlHAlign::Center);
          else if (bBlank)
            column.setHorizontalAlignment(xl::XlHAlign::Left);
          if (!c.text.isEmpty()) heading(rows12(c.col), c.size, c.text);
        }
        if (bD27) {
          heading(ws.range(u"D1:E1"_s), kSizeD27Unit, kD27Unit);
          heading(ws.range(u"D2"_s), kSizeD27Unit, kD27UnitName);
          heading(ws.range(u"E2"_s), kSizeD27Unit, kD27UnitCode);
        }

        EndHeadingA3(ws, bD27 ? ws.range(u"K1:K2"_s) : ws.range(u"J1:J2"_s), sFontName);
        return true;
      });
}
