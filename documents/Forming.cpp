// The forming dispatcher: a data-entry worksheet handed to the former of its kind, after its
// page-boundary marks are gone and the sections that must open a printed sheet stand there.
//
//   state                                   moved first (content rows 1st/next, untouched rows)
//   1  specification A                      variable data on request, then the installation
//                                           sections (columns D and G); 22, 29, 1
//   3  group specification B                installation sections (columns D and P); 8, 17, 4
//   the A4 registers and lists of elements  variable data on request; 22, 29, 1
//   the six A3 registers                    variable data on request; 22, 28, 2
//
// The A4 kinds go to FormingA4. The A3 registers and the group specification have formers of
// their own that this build does not have: forming one of them changes nothing and throws
// frame::NotAvailable, unreported here, so that the command that formed says so and ends with
// the exit code of a part missing from the build.

#include "attributes/clsAttDoc.h"
#include "documents/Ostrim.h"
#include "frame/ErrorHandler.h"
#include "frame/NotAvailable.h"

using namespace Qt::StringLiterals;

namespace {

const QString kPeda = u"Переменные данные"_s;
const QString kUsta = u"Устанавливают п"_s;

enum class Former { None, A4, SpecB, A3 };

struct Moves {
  Former former = Former::None;
  qint32 rows1 = 0, rows2 = 0, rmin = 0;
  // Installation sections: the designation column, which also holds the installation headings
  // (merged over the name column), and the note column, where the layout puts them; empty for
  // kinds without them.
  QString colOboz, colPrim;
  bool peda = false;  // the variable-data section may be moved (on the user's request)
};

Moves MovesOf(qint32 state) {
  using namespace DocumentState;
  switch (state) {
    case SPA_EDIT:
      return {Former::A4, 22, 29, 1, u"D"_s, u"G"_s, true};
    case SPB_EDIT:
      return {Former::SpecB, 8, 17, 4, u"D"_s, u"P"_s, false};
    case PE_EDIT_Z:
    case PE_EDIT:
    case VD_OP_EDIT:
    case OP1_EDIT:
    case PT_EP_TP_EDIT:
    case VN_EDIT:
    case TB_EDIT:
    case VE_EDIT:
    case VF_EDIT:
    case VDZ_EDIT:
    case UD_EDIT:
    case OD_EDIT:
    case VK_EDIT:
    case CHU_EDIT:
    case CHU1_EDIT:
      return {Former::A4, 22, 29, 1, {}, {}, true};
    case VSA_EDIT:
    case VPA_EDIT:
    case VI_EDIT:
    case DP_EDIT:
    case VM_EDIT:
    case D27_EDIT:
      return {Former::A3, 22, 28, 2, {}, {}, true};
    default:
      return {};
  }
}

}  // namespace

bool clsOstrim::Forming(clsAttDoc& oAD, std::optional<xl::Worksheet>& oWorksheet, const QString& sProjIndexName,
                        bool bCustFields, bool bAccoFields, bool bForPrint, bool bAddLR,
                        const QString& sLinesIntWeight, const QString& sLinesExtWeight, const QString& sFontName,
                        bool bFontItalic, bool bPageSplitterUpdate, bool bPedaWithNewPage,
                        const QString& sLogo9Path, const QString& sLogo27Path, bool bLinedLR, qint16 iLRSheets,
                        qint32& nPagesCount, bool& bDisableEvents, platform::ui::StatusPanel* sbPanel,
                        const std::optional<QStringList>& vArrTdocsMAD, qint16 iSepaHead) {
  // The group specification's former takes these; this build has none.
  (void)sProjIndexName;
  (void)bPageSplitterUpdate;
  (void)vArrTdocsMAD;
  QString missing;  // the former this build lacks
  const bool formed = Commun::Guard(
      u"Forming"_s, false,
      [&] {
        m_docFontName = sFontName;
        m_docFontItalic = bFontItalic;

        qint32 nHeadRowsCount = 0, cFr = 0, cPr = 0, nContentRows1 = 0;
        const qint32 sod = StateOfDocument(oWorksheet, nHeadRowsCount, cFr, cPr, nContentRows1);
        // Recognition that could not read the worksheet has said so.
        if (sod == DocumentState::READ_FAILED || !oWorksheet) return false;
        const xl::Worksheet ws = *oWorksheet;
        const Moves moves = MovesOf(sod);

        // Formers this build lacks are named before anything on the worksheet changes.
        if (moves.former == Former::A3) missing = u"формирование ведомостей формата А3"_s;
        if (moves.former == Former::SpecB) missing = u"формирование групповой спецификации"_s;
        if (!missing.isEmpty()) return false;

        // Marks left in the rows would be formed as content: a data-entry worksheet whose marks
        // could not be removed (reported there) is not formed.
        qint32 cSpis = 0;
        const bool marksGone = PageSpliterDelete(ws, cSpis, nHeadRowsCount);
        if (moves.former == Former::None) return false;
        if (!marksGone) return false;

        if (moves.peda && bPedaWithNewPage)
          MovingSectionsOnNewPage(ws, QString(), kPeda, moves.rows1, moves.rows2, moves.rmin, QString(), QString());
        if (!moves.colOboz.isEmpty())
          MovingSectionsOnNewPage(ws, moves.colOboz, QString(), moves.rows1, moves.rows2, moves.rmin, kUsta,
                                  moves.colPrim);

        FormingA4(oAD, oWorksheet, sod, bCustFields, bAccoFields, bForPrint, bAddLR, bLinedLR, sLinesIntWeight,
                  sLinesExtWeight, sFontName, sLogo9Path, sLogo27Path, iLRSheets, iSepaHead, nPagesCount,
                  bDisableEvents, sbPanel);
        return true;
      },
      Commun::ErrSep::TwoCrLf);
  if (!missing.isEmpty()) throw frame::NotAvailable(missing);
  return formed;
}
