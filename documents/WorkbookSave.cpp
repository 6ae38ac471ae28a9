// Saving the active workbook by change number. A project workbook file is named after its
// document, «АБВГ.123456.001(2) Проект.xlsx»: the designation, the change number in parentheses
// and a rest. Compared with the document's change number, a lower one refuses the save, an equal
// one saves in place and a higher one saves under a new name, «АБВГ.123456.001(3) Проект.xlsx»,
// beside the old file, which keeps the previous change as it was.

#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include "documents/Ostrim.h"
#include "frame/CatalogueServices.h"
#include "frame/Func.h"
#include "frame/Messages.h"

namespace {

// The hourglass over the program's windows for a scope (nothing without a GUI application).
class HourglassScope {
 public:
  HourglassScope() : m_on(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
    if (m_on) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  }
  ~HourglassScope() {
    if (m_on) QGuiApplication::restoreOverrideCursor();
  }
  HourglassScope(const HourglassScope&) = delete;
  HourglassScope& operator=(const HourglassScope&) = delete;

 private:
  bool m_on;
};

}  // namespace

qint32 clsOstrim::ChangeNumber(const QString& sIzme) const {
  if (m_func) return m_func->StrToLong(sIzme);
  return clsFunc().StrToLong(sIzme);
}

bool clsOstrim::SaveActiveDoc(const xl::Application& oExcel, const QString& sIzmFromDoc, bool bAutoSave,
                              QString& fn, QString* replaced) {
  fn.clear();
  if (replaced) replaced->clear();
  const std::optional<xl::Workbook> active = oExcel.activeWorkbook();
  if (!active) throw platform::Error(QStringLiteral("Нет активной книги"), 91);
  const xl::Workbook book = *active;
  const QString folder = book.path();
  const QString name = book.name();
  fn = name;

  QString oboz, rest;
  qint32 nFile = 0;
  const qint32 nDoc = ChangeNumber(sIzmFromDoc);
  bool inPlace = !bAutoSave;
  if (bAutoSave) {
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString stem = dot < 0 ? name : name.left(dot);
    if (const auto parser = Commun::catalogueServices()) {
      Commun::ObozParts parts;
      oboz = parser->ObozFromString(stem, parts, false);
      nFile = ChangeNumber(parts.sIzme);
      rest = parts.sNaimen;
    }
    if (oboz.isEmpty() || QString::compare(oboz, name, Qt::CaseInsensitive) == 0) inPlace = true;
    if (!inPlace && nDoc < nFile) {
      Commun::ShowMessage(QStringLiteral("Номер изменения в документе меньше") + u'\r' +
                          QStringLiteral("номера изменения в имени файла: ") + QString::number(nDoc) +
                          QStringLiteral(" < ") + QString::number(nFile) + QStringLiteral("\r\r") +
                          QStringLiteral("Документ не будет автосохранен"));
      // Nor is it written back at the end of the run: that would overwrite the later change.
      book.setSaveRefused(true);
      return false;
    }
    if (nDoc == nFile) inPlace = true;
  }

  // A workbook without a file has no folder to save beside; its save in place fails towards the
  // caller, naming the workbook.
  if (folder.isEmpty()) inPlace = true;

  HourglassScope hourglass;
  bool result = false;
  if (inPlace) {
    // The engine writes the whole file or fails with an error, so a save that returns has
    // succeeded, even when the bytes came out as they were; asked about a file another program
    // changed, the user may save elsewhere (the name is then the new file's) or call it off.
    try {
      book.save();
    } catch (const xl::SaveCancelled&) {
      if (replaced) *replaced = name;
      return false;
    }
    if (replaced && book.name() != name) *replaced = name;
    fn = book.name();
    result = true;
  } else {
    // The new name is built from the whole number, so the document's change-number text never
    // reaches the path, and it keeps the old file's extension, so the workbook stays one.
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString extension = dot < 0 ? QString() : name.mid(dot);
    QString newName = oboz + u'(' + QString::number(nDoc) + u')';
    if (!rest.isEmpty()) newName += u' ' + rest;
    newName += extension;
    const QString target = QDir(folder).filePath(newName);
    if (newName.contains(u'/') || newName.contains(u'\\') ||
        QFileInfo(target).absolutePath() != QFileInfo(folder).absoluteFilePath()) {
      Commun::ShowMessage(QStringLiteral("Не могу сохранить файл"));
      return false;
    }
    if (QFileInfo::exists(target)) {
      const QString crlf = QStringLiteral("\r\n");
      const int answer = Commun::ShowMessage(QStringLiteral("Файл") + crlf + crlf + target + crlf + crlf +
                                                 QStringLiteral("уже существует. Заменить его?"),
                                             platform::ui::kYesNo);
      if (answer != platform::ui::kAnswerYes) {
        // Kept as it is, in place too: the file in place holds the previous change.
        book.setSaveRefused(true);
        return false;
      }
    }
    const QString written = book.saveAs(target);
    fn = QFileInfo(written).fileName();
    result = QFileInfo(written).isFile();
  }
  if (result) {
    book.setSaveRefused(false);
  } else {
    Commun::ShowMessage(QStringLiteral("Не могу сохранить файл"));
  }
  return result;
}
