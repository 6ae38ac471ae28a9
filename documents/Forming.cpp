// The forming dispatcher: a data-entry worksheet handed to the former of its kind, after its
// page-boundary marks are gone and the sections that must open a printed sheet stand there. The
// row of the kind (kinds/DocumentKind.h) says which sections move, by which sheets (the content
// rows of its geometry, 22/29 A4, 22/28 A3, 8/17 group specification, and the rows never
// removed), and which former forms it.
//
// The A4 kinds go to FormingA4, the A3 registers to FormingA3, the group specification to
// FormingSPB.

#include "attributes/clsAttDoc.h"
#include "documents/Ostrim.h"
#include "documents/kinds/DocumentKind.h"
#include "frame/ErrorHandler.h"

using namespace Qt::StringLiterals;

namespace {

const QString kPeda = u"Переменные данные"_s;
const QString kUsta = u"Устанавливают п"_s;

}  // namespace

std::optional<qint32> clsOstrim::Forming(clsAttDoc& oAD, std::optional<xl::Worksheet>& oWorksheet,
                                         const FormingOptions& options, bool& bDisableEvents,
                                         platform::ui::StatusPanel* sbPanel) {
  std::optional<qint32> pages;
  Commun::Guard(
      u"Forming"_s, false,
      [&] {
        m_docFontName = options.fontName;
        m_docFontItalic = options.fontItalic;

        qint32 nHeadRowsCount = 0, cFr = 0, cPr = 0, nContentRows1 = 0;
        const qint32 sod = StateOfDocument(oWorksheet, nHeadRowsCount, cFr, cPr, nContentRows1);
        // Recognition that could not read the worksheet has said so.
        if (sod == DocumentState::READ_FAILED || !oWorksheet) return false;
        const xl::Worksheet ws = *oWorksheet;
        const kinds::DocumentKind* kind = kinds::KindOfEntry(sod);
        const kinds::Former former = kind ? kind->former : kinds::Former::None;

        // Marks left in the rows would be formed as content: a data-entry worksheet whose marks
        // could not be removed (reported there) is not formed.
        qint32 cSpis = 0;
        const bool marksGone = PageSpliterDelete(ws, cSpis, nHeadRowsCount);
        if (former == kinds::Former::None) return false;
        if (!marksGone) return false;

        const SheetGeometry& g = kind->geometry;
        const qint32 rows1 = g.lastRow1 - g.firstRow + 1, rows2 = g.rowsNext, rmin = kind->untouchedRows;
        if (kind->variableDataMoves && options.pedaWithNewPage)
          MovingSectionsOnNewPage(ws, QString(), kPeda, rows1, rows2, rmin, QString(), QString());
        if (!kind->installationColumn.isEmpty())
          MovingSectionsOnNewPage(ws, kind->installationColumn, QString(), rows1, rows2, rmin, kUsta,
                                  kind->installationNoteColumn);

        if (former == kinds::Former::GroupSpecification)
          pages = FormingSPB(&oAD, ws, options, bDisableEvents, sbPanel);
        else if (former == kinds::Former::A3)
          pages = FormingA3(oAD, oWorksheet, sod, options, bDisableEvents, sbPanel);
        else
          pages = FormingA4(oAD, oWorksheet, sod, options, bDisableEvents, sbPanel);
        return true;
      },
      Commun::ErrSep::TwoCrLf);
  return pages;
}
