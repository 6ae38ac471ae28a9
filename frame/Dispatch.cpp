#include "frame/Dispatch.h"

#include <algorithm>
#include <functional>
#include <type_traits>

#include "frame/ActivityLog.h"
#include "frame/DocumentServices.h"
#include "frame/EndWatcher.h"
#include "frame/Main.h"
#include "frame/Messages.h"
#include "frame/NotAvailable.h"
#include "frame/Refusals.h"
#include "frame/RunAssembly.h"
#include "frame/RunObjects.h"
#include "frame/Settings.h"
#include "frame/UpdateTreeWindow.h"
#include "frame/WindowPlacement.h"
#include "frame/WindowServices.h"

namespace frame {

namespace {

// The steps of one branch: a failing step is skipped silently and the next one runs; a step of
// a subsystem the build lacks says so and ends the branch.
class Branch {
 public:
  // Runs the step (a result of false counts as not done); false when it failed, did not do its
  // work or the branch has ended.
  template <typename F>
  bool Run(F&& step) {
    if constexpr (std::is_void_v<std::invoke_result_t<F>>) {
      return RunStep([&] {
        step();
        return true;
      });
    } else {
      return RunStep(step);
    }
  }
  int Code() const { return m_code; }

 private:
  bool RunStep(const std::function<bool()>& step) {
    if (m_ended) return false;
    try {
      if (step()) return true;
      Note(kExitFailed);
    } catch (const NotAvailable& e) {
      Commun::ShowMessage(e.description());
      Note(kExitNotAvailable);
      m_ended = true;
    } catch (...) {
      Note(kExitFailed);
    }
    return false;
  }
  void Note(int code) { m_code = std::max(m_code, code); }

  int m_code = kExitOk;
  bool m_ended = false;
};

// The active worksheet of the application; none after saying so (no workbook open, or its active
// sheet is no worksheet).
std::optional<xl::Worksheet> ActiveSheet() {
  std::optional<xl::Worksheet> ws = gExcel ? gExcel->activeSheet() : std::nullopt;
  if (ws && ws->isValid() && ws->isWorksheet()) return ws;
  Commun::ShowMessage(Commun::NoWorksheetText());
  return std::nullopt;
}

void LogClosing() { Commun::WriteLog(QStringLiteral("закрыто ") + Commun::TitleVersion()); }

// True when the end watcher was loaded, which writes the closing log line when the run ends.
bool TitleBranch(Branch& b) {
  if (!b.Run([] { Title().Load(); })) return false;
  b.Run([] { Commun::WriteLog(QStringLiteral("загружено окно Основная надпись")); });
  b.Run([] { Title().Show(); });
  return b.Run([] { frmEnd::Load(); });
}

// The page-boundary marks of the active worksheet, a document in its data-entry layout.
bool SplitActiveSheet() {
  const std::optional<xl::Worksheet> ws = ActiveSheet();
  if (!ws) return false;
  qint32 sod = 0;
  const int form = Documents().DocumIsForm(*ws, &sod);
  if (form != 0) {
    if (const QString refusal = Commun::DataEntryRefusal(form, ws->name()); !refusal.isEmpty())
      Commun::ShowMessage(refusal);
    return false;
  }
  qint32 pages = 0;
  if (!Documents().PageSpliterUpdate(*ws, false, pages, sod, settings.TypesDocsMad)) return false;
  // The marks are what the switch is run for: the workbook keeps them when the run closes it, though
  // drawing marks alone leaves it saved as far as looking at it goes.
  ws->parent().setSaved(false);
  return true;
}

void PickerBranch(Branch& b) {
  bool centre = true;
  b.Run([] { gPickerSection = QStringLiteral("Прочие изделия"); });
  b.Run([] {
    gActiveSheet = gExcel->activeWorkbook() ? gExcel->activeWorkbook()->activeSheet() : std::nullopt;
  });
  b.Run([&] {
    if (!gActiveSheet) return;
    qint32 sod = 0;
    if (Documents().DocumIsForm(*gActiveSheet, &sod) == 0 &&
        (sod == DocumentClass::SPA_EDIT || sod == DocumentClass::SPB_EDIT)) {
      gPickerSection = QStringLiteral("Документация");
      centre = false;
    }
  });
  b.Run([&] { Commun::PlaceFormOnExcel(Commun::ExcelWindow(), Picker().Form(), centre); });
}

PdfDates DatesFromSettings() {
  PdfDates d;
  d.izmd = settings.IzmdToPdf;
  d.desd = settings.DesdToPdf;
  d.ched = settings.ChedToPdf;
  d.addd = settings.AdddToPdf;
  d.ncod = settings.NcodToPdf;
  d.appd = settings.AppdToPdf;
  return d;
}

void PdfBranch(Branch& b, bool form, bool dated) {
  // A document whose forming failed or was refused is not exported as it stands.
  if (form && !b.Run([] { return Operations().StartForm(nullptr); })) return;
  b.Run([&] {
    QString sText;
    return Operations().CreatePdfWithDuplicate(nullptr, settings.AddSheetsSizesToPDF, sText,
                                               dated ? DatesFromSettings() : PdfDates{});
  });
}

}  // namespace

int Dispatch(Operation operation) {
  Branch b;
  switch (operation) {
    case Operation::Title:
      // Without the end watcher (no window in this build, or it failed to load) nobody else
      // writes the closing line.
      if (!TitleBranch(b)) LogClosing();
      return b.Code();
    case Operation::Picker:
      PickerBranch(b);
      return b.Code();
    case Operation::NewSpecA:
    case Operation::NewSpecB: {
      const bool a = operation == Operation::NewSpecA;
      QString sheetName;
      const bool made = b.Run([a, &sheetName] { return Operations().NewSpecification(a, !a, sheetName); });
      // The run ends here when nothing was made: it is closed all the same.
      LogClosing();
      if (!made) return b.Code();
      // Without a screen the picker cannot follow: the specification is made all the same, and
      // the run says so and ends well.
      if (!Picker().HasScreen()) {
        Commun::ShowMessage(
            QStringLiteral("Спецификация «%1» создана; окно «База данных» не показано: нет экрана.")
                .arg(sheetName));
        return b.Code();
      }
      // The specification is made: a build without the picker says so and the run ends well.
      Branch picker;
      PickerBranch(picker);
      return picker.Code() == kExitNotAvailable ? b.Code() : std::max(b.Code(), picker.Code());
    }
    case Operation::Disband:
      b.Run([] { return Operations().Disband(); });
      break;
    case Operation::Form:
      b.Run([] { return Operations().StartForm(nullptr); });
      break;
    case Operation::Split:
      b.Run([] { return SplitActiveSheet(); });
      break;
    case Operation::RowsAdd:
      b.Run([] { return Operations().RowsAdd(); });
      return b.Code();
    case Operation::RowsDelete:
      b.Run([] { return Operations().RowsDelete(); });
      return b.Code();
    case Operation::Delete:
      b.Run([] {
        const std::optional<xl::Worksheet> ws = ActiveSheet();
        return ws && Documents().DocumentIsDelete(*ws);
      });
      break;
    case Operation::Renumber:
      b.Run([] { return Operations().RenumberItems(); });
      break;
    case Operation::Tree:
      b.Run([] {
        const std::optional<xl::Worksheet> ws = ActiveSheet();
        return ws && frmUpdateTree::ShowModeless(*ws);
      });
      break;
    case Operation::CarrierList:
      b.Run([] {
        const std::optional<xl::Worksheet> ws = ActiveSheet();
        return ws && Documents().UpdateVN(*ws);
      });
      break;
    case Operation::FormPdfDated:
      PdfBranch(b, true, true);
      break;
    case Operation::FormPdf:
      PdfBranch(b, true, false);
      break;
    case Operation::PdfDated:
      PdfBranch(b, false, true);
      break;
    case Operation::Pdf:
      PdfBranch(b, false, false);
      break;
  }
  LogClosing();
  return b.Code();
}

}  // namespace frame
