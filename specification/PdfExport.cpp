// The PDF export of the active document worksheet: the target folder in the project, the file
// name, the check of the target, the export and the replacement of the earlier PDF.
//
// The PDF shows the workbook as it stands, so it holds only for a state that is saved
// (frame/SavedState.h): it is written under a hidden name of its own beside the target and takes
// the target's name, replacing the earlier PDFs, once the workbook is saved; a batch run whose
// save fails removes it again, and the earlier PDFs stay.

#include "specification/PdfExport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <memory>
#include <optional>

#include "documents/Ostrim.h"
#include "frame/CommunPath.h"
#include "frame/FileSearch.h"
#include "frame/Func.h"
#include "frame/Messages.h"
#include "frame/OutputFiles.h"
#include "frame/RunObjects.h"
#include "frame/SavedState.h"
#include "frame/Settings.h"
#include "frame/vb/Text.h"
#include "platform/core/Error.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/system/System.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ScreenCatchUp.h"

namespace CommunOstrimAndMcad {

namespace {

using platform::system::kMaxNameBytes;
// The wait cursor while the export works, the default one again however it ends.
class WaitCursor {
 public:
  explicit WaitCursor(const xl::Application& app) : m_app(app) {
    try {
      m_app.setCursor(xl::XlMousePointer::Wait);
    } catch (...) {
    }
  }
  ~WaitCursor() {
    try {
      m_app.setCursor(xl::XlMousePointer::Default);
    } catch (...) {
    }
  }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  xl::Application m_app;
};

bool IsFolder(const QString& path) { return !path.isEmpty() && QFileInfo(path).isDir(); }

bool IsPlainFile(const QString& path) {
  const platform::system::FileFacts facts = platform::system::fileFacts(path);
  return facts.exists && !facts.isFolder && !facts.isSymLink;
}

// The one-line name of the document from its list row ("<worksheet> <name>"), writing today's
// date into the chosen date fields first; the worksheet's name when the list gives nothing.
QString DocumentBaseName(const xl::Worksheet& ws, const frame::PdfDates& dates) {
  QString base;
  try {
    std::shared_ptr<clsOstrim> ostrim = frame::gOstrim;
    if (!ostrim) ostrim = std::make_shared<clsOstrim>();
    std::optional<xl::Worksheet> sheet = ws;
    QString sObozIzmRnd, sNaim;
    base = ostrim->ObozNaimFromSpis(sheet, sObozIzmRnd, sNaim, dates.izmd, dates.desd, dates.ched, dates.addd,
                                    dates.ncod, dates.appd);
  } catch (...) {
  }
  if (vb::Trim(base).isEmpty()) base = ws.name();
  return base;
}

// The chosen file name cut, if need be, so that it fits the file system's 255 bytes.
QString CutToBytes(const QString& text, qsizetype maxBytes) {
  if (maxBytes <= 0) return QString();
  if (text.toUtf8().size() <= maxBytes) return text;
  QString out;
  qsizetype bytes = 0;
  for (qsizetype i = 0; i < text.size();) {
    const qsizetype len = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
    const QString piece = text.mid(i, len);
    const qsizetype pieceBytes = piece.toUtf8().size();
    if (bytes + pieceBytes > maxBytes) break;
    out += piece;
    bytes += pieceBytes;
    i += len;
  }
  return out;
}

// Where the PDF is written before it takes its name: hidden, beside the target (so the rename
// stays in its folder), named by this run and not by the target (whose name may already use the
// file system's 255 bytes), never taken for a document's PDF.
QString StagingPath(const QString& target) {
  static int count = 0;
  return target.left(target.lastIndexOf(u'/') + 1) +
         QStringLiteral(".~ostrim-%1-%2.pdf.part").arg(QCoreApplication::applicationPid()).arg(++count);
}

// The written PDF under its own name, in place of the file there; false when it could not be.
bool TakeName(const QString& staging, const QString& target) {
  return std::rename(QFile::encodeName(staging).constData(), QFile::encodeName(target).constData()) == 0;
}

}  // namespace

QString PdfFileName(const QString& baseName, const QString& sizes) {
  static const clsFunc local;
  QString base = (frame::gFunc ? *frame::gFunc : local).CorrectionFileName(baseName);
  for (QChar& c : base)
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = u'_';
  const QString tail = (sizes.isEmpty() ? QString() : u' ' + sizes) + QStringLiteral(".pdf");
  base = CutToBytes(base, kMaxNameBytes - tail.toUtf8().size());
  return base + tail;
}

QString DuplicatesFolder(const QString& workbookPath) {
  const QString path = frame::ToSlashes(workbookPath);
  const QString workbookFolder = Commun::ParentFolder(path);
  const QString folderName = workbookFolder.mid(workbookFolder.lastIndexOf(u'/') + 1);
  const QString fileName = path.mid(path.lastIndexOf(u'/') + 1);
  QString project;
  const QString root = frame::ToSlashes(Commun::ProjectRootOfPath(path, project));
  // Outside a project the PDF stays beside its workbook.
  if (root.isEmpty()) return workbookFolder;

  const QString duplicates = root + QStringLiteral("/ДУБЛИКАТЫ");
  const auto below = [&path](const char16_t* folder) {
    return path.contains(u'/' + QString::fromUtf16(folder) + u'/');
  };
  QString folder;
  if (below(u"Конструкторы"))
    folder = duplicates + QStringLiteral("/Конструкторы");
  else if (below(u"Разработчики") || below(u"ПП") || below(u"Схемы"))
    folder = duplicates + QStringLiteral("/Разработчики");
  else if (!folderName.isEmpty() && fileName.startsWith(folderName, Qt::CaseInsensitive))
    folder = duplicates + QStringLiteral("/Конструкторы");

  if (IsFolder(folder)) return folder;
  if (IsFolder(duplicates)) return duplicates;
  if (IsFolder(root)) return root;
  return workbookFolder;
}

void ShowPdf(const QString& path) {
  if (!platform::system::openWithAssociatedProgram(path))
    Commun::ShowMessage(QStringLiteral("Не могу открыть PDF-файл для просмотра") + vb::kCrLf + path);
}

bool ExcelToPDF(bool bAddSheetsSizes, QString& sText, const frame::PdfDates& dates) {
  sText.clear();
  if (!frame::gExcel) return false;
  const xl::Application app = *frame::gExcel;

  QString fullName;
  std::optional<xl::Workbook> book;
  try {
    book = app.activeWorkbook();
    if (book && !book->path().isEmpty()) fullName = book->fullName();
  } catch (...) {
  }
  if (fullName.isEmpty() || !QFileInfo(fullName).isFile()) {
    Commun::ShowMessage(QStringLiteral("Путь файла активной книги не обнаружен.") + vb::kCrLf +
                        QStringLiteral("PDF-файл не может быть создан."));
    return false;
  }

  std::optional<xl::Worksheet> ws;
  try {
    ws = book->activeSheet();
  } catch (...) {
  }
  if (!ws || !ws->isWorksheet()) return false;

  WaitCursor cursor(app);
  platform::ui::catchUpScreen();

  const QString folder = DuplicatesFolder(fullName);
  const QString base = DocumentBaseName(*ws, dates);
  // The pages laid out for the export are no change of the workbook: a workbook that was saved
  // stays so, and an export that wrote no date is never a reason to write the workbook.
  const bool saved = book->saved();
  try {
    PageBreaksBySheets(*ws, sText);
  } catch (...) {
    // Stamps that cannot be counted leave the pages as they are.
  }
  if (saved && !book->saved()) book->setSaved(true);
  const QString sizes = bAddSheetsSizes ? sText : QString();
  const QString path = folder + u'/' + PdfFileName(base, sizes);

  Commun::OutputFile target;
  try {
    target = Commun::PrepareOutputFile(path);
  } catch (...) {
  }
  if (target.path.isEmpty()) return false;

  const QString staging = StagingPath(target.path);
  bool written = false;
  try {
    xl::FixedFormatOptions options;
    options.quality = xl::XlFixedFormatQuality::QualityStandard;
    options.includeDocProperties = false;
    options.ignorePrintAreas = false;
    options.openAfterPublish = false;
    ws->exportAsFixedFormat(xl::XlFixedFormatType::TypePDF, staging, options);
    written = IsPlainFile(staging);
  } catch (const std::exception& e) {
    // Nothing written: the file that was there stays as it was, and so does the earlier PDF. The
    // user is told why, under the name the file was to have.
    Commun::ShowMessage(QStringLiteral("PDF-файл не создан:") + vb::kCrLf +
                        platform::describe(e).replace(QDir::toNativeSeparators(staging), target.path));
  } catch (...) {
  }
  if (!written) {
    QFile::remove(staging);
    return false;
  }

  // Whether the PDF took its name at once (no saving to wait for).
  const auto kept = std::make_shared<bool>(false);
  frame::AfterWorkbookSaved(
      *book,
      [staging, target, kept] {
        *kept = true;
        if (!TakeName(staging, target.path)) {
          QFile::remove(staging);
          Commun::ShowMessage(QStringLiteral("Не могу записать файл") + vb::kCrLf + target.path);
          return false;
        }
        Commun::RemoveEarlierPdfs(target.earlierPdfs, target.path);
        if (frame::settings.OpenPdfAfterExport && platform::ui::hasDisplay()) ShowPdf(target.path);
        return true;
      },
      [staging] { QFile::remove(staging); });
  return !*kept || IsPlainFile(target.path);
}

}  // namespace CommunOstrimAndMcad
