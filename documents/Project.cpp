// The project of the active workbook, new workbooks, and the sheet count of a formed document.

#include <QDir>
#include <QFileInfo>

#include "documents/Ostrim.h"
#include "frame/vb/Like.h"
#include "frame/vb/Text.h"
#include "platform/spreadsheet/RangeSearch.h"

using namespace Qt::StringLiterals;

namespace {

// The components of a path; "\" and "/" both separate, so "D:\P1/Схемы" gives D:, P1, Схемы.
// An absolute path keeps an empty first component, so joining gives it back.
QStringList PathComponents(QString path) {
  path.replace(u'\\', u'/');
  while (path.size() > 1 && path.endsWith(u'/')) path.chop(1);
  return path.split(u'/');
}

// The folders of the project's documents; the project folder holds them.
const QString kDocumentFolders[] = {u"Чертежи"_s, u"Схемы"_s, u"Тексты"_s};

}  // namespace

QString clsOstrim::ProjectName(const xl::Application& oExcel, QString& sPathProj, QString& ffnSpecs,
                               std::optional<xl::Workbook>& oBookSpecs) const {
  QString result;
  sPathProj.clear();
  ffnSpecs.clear();
  try {
    const std::optional<xl::Workbook> active = oExcel.activeWorkbook();
    if (!active) return QString();
    QString name = active->name();
    if (name.isEmpty()) return QString();
    const QString folder = active->path();

    const qsizetype xls = vb::InStrRev(name, u".xls"_s, -1, vb::Compare::Text);
    if (xls > 0) name = vb::Left(name, xls - 1);

    // The specifications workbook lies in the project folder and is named after it.
    const QStringList parts = PathComponents(folder);
    if (!folder.isEmpty() && parts.last().compare(name, Qt::CaseInsensitive) == 0) {
      ffnSpecs = active->fullName();
      return name;
    }

    // A document workbook lies in a folder of drawings, schemes or texts of the project,
    // however deep; the project folder is the one that holds that folder.
    sPathProj = folder;
    qsizetype docFolder = -1;
    for (const QString& word : kDocumentFolders) {
      for (qsizetype i = 0; i < parts.size() && docFolder < 0; ++i)
        if (parts.at(i).compare(word, Qt::CaseInsensitive) == 0) docFolder = i;
      if (docFolder >= 0) break;
    }
    if (docFolder <= 0) return QString();
    const QString projectFolder = parts.mid(0, docFolder).join(u'/');
    sPathProj = projectFolder;
    const QFileInfo projectInfo(projectFolder);
    if (projectInfo.isDir()) result = QDir(projectInfo.canonicalFilePath()).dirName();
    if (result.isEmpty()) return QString();

    const QString literal = vb::LikeLiteral(result);
    for (int i = 1; i <= oExcel.workbooksCount(); ++i) {
      const xl::Workbook book = oExcel.workbooks(i);
      const QString bookName = book.name();
      if (vb::Like(bookName, literal + u".[xX][lL][sS][bBmMxX]"_s) ||
          vb::Like(bookName, literal + u".[xX][lL][sS]"_s)) {
        oBookSpecs = book;
        ffnSpecs = book.fullName();
        return result;
      }
    }

    sPathProj = projectFolder + u'/' + result;
    ffnSpecs = sPathProj + u".xlsm"_s;
    for (const QString& ext : {u".xlsb"_s, u".xlsx"_s, u".xls"_s})
      if (QFileInfo::exists(sPathProj + ext)) {
        ffnSpecs = sPathProj + ext;
        break;
      }
  } catch (...) {
    // Every step that fails is skipped; the outputs keep what they have.
  }
  return result;
}

std::optional<xl::Workbook> clsOstrim::ExcelWorkbookAdd(const std::optional<xl::Application>& oExcel) const {
  if (!oExcel) return std::nullopt;
  try {
    return oExcel->addWorkbook();
  } catch (...) {
    return std::nullopt;
  }
}

qint32 clsOstrim::FormingDocumPagesCount(const std::optional<xl::Worksheet>& oWorksheet,
                                         bool& bTitPageExist) const {
  if (!oWorksheet) return 0;
  int count = 0;
  try {
    // Every sheet of a formed document carries the caption "Копировал" under its stamp; every
    // sheet but a title page also carries "Лист" in columns V to Z.
    count = xl::countMatches(oWorksheet->cells(),
                             xl::FindOptions(u"Копировал"_s, xl::XlFindLookIn::Values, xl::XlLookAt::Part,
                                             xl::XlSearchOrder::ByRows, true));
    if (count == 0) return 0;
    const int pages = xl::countMatches(
        oWorksheet->range(u"V:Z"_s), xl::FindOptions(u"Лист"_s, xl::XlFindLookIn::Values, xl::XlLookAt::Whole,
                                                     xl::XlSearchOrder::ByRows, true));
    if (pages == 0) return count;
    bTitPageExist = count > pages;
  } catch (...) {
    // A failing search ends the count where it stands.
  }
  return count;
}
