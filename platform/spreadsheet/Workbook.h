#pragma once
// A workbook of the running application: its sheets in tab order, names, saved flag and
// events. A cheap value; using it after the workbook was closed fails with platform::Error.

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace platform::system {
class WorkbookLock;
}

#include "platform/core/Error.h"
#include "platform/spreadsheet/Events.h"
#include "platform/spreadsheet/Worksheet.h"
#include "platform/system/FileStamp.h"

namespace xl {

class Names;
class Window;

// A save the user called off when asked (nothing was written): no failure to be told.
class SaveCancelled : public platform::Error {
 public:
  explicit SaveCancelled(const QString& message) : platform::Error(message, 1004) {}
};

class Workbook {
 public:
  Workbook() = default;
  explicit Workbook(detail::BookRef book) : m_book(std::move(book)) {}

  QString name() const;      // "Книга1", or the file name with its extension
  QString fullName() const;  // folder and name; the name alone for a workbook never saved
  QString path() const;      // folder; empty for a workbook never saved
  bool isOpen() const;

  // All sheets, in tab order, from 1; by name ignoring case (throws when there is none).
  int sheetsCount() const;
  Worksheet sheets(int index) const;
  Worksheet sheets(const QString& name) const;
  std::optional<Worksheet> findSheet(const QString& name) const;
  // Worksheets only (chart sheets left out).
  int worksheetsCount() const;
  Worksheet worksheets(int index) const;
  Worksheet worksheets(const QString& name) const;

  // Adds a worksheet before or after another (at most one of the two; neither: before the
  // active sheet), named "ЛистN"; it becomes the active sheet and NewSheet is raised.
  Worksheet addWorksheet(const std::optional<Worksheet>& before = std::nullopt,
                         const std::optional<Worksheet>& after = std::nullopt) const;
  std::optional<Worksheet> activeSheet() const;
  void activate() const;
  Window window() const;  // the view of the active sheet

  Names names() const;  // workbook-level and sheet-level names

  bool saved() const;
  void setSaved(bool on) const;
  // Closes the workbook without saving (saving comes with the file support); every handle to
  // it fails afterwards.
  void close() const;

  // Files (WorkbookFiles.cpp). save() writes the workbook to its file, whole or not at all; it
  // fails for a workbook that has no file yet and for one opened read-only. A file that another
  // program has changed since this run last read or wrote it (replaced, or written over) is not
  // written unasked: the application's chooser (Application::setChangedFileChooser) has the user
  // decide, writing over it, saving elsewhere (saveAs() under the name chosen) or calling the save
  // off (SaveCancelled); without one the save fails saying so. saveAs() writes it
  // to another file and makes that its file: a name without the extension of a workbook file
  // gets the workbook's own (.xlsx, or .xlsm for one with macros); a relative name is taken
  // from the current folder; an existing file is replaced. It returns the full name written.
  // close(saveChanges) saves a changed workbook first when asked to.
  void save() const;
  QString saveAs(const QString& fileName) const;
  void close(bool saveChanges) const;
  bool readOnly() const;
  // What opening the file mended, refused or left out (its parts that a save will lose), one line
  // each; empty for a file read as it is and for a workbook without a file.
  QStringList openingNotes() const;
  // Keeps the workbook lock (platform/system/WorkbookLock.h) taken on its file before the file was
  // read (RunningApplication.h), until the workbook is closed; saveAs() moves it to the new file
  // and refuses a file someone else holds.
  void keepFileLock(std::unique_ptr<platform::system::WorkbookLock> lock) const;
  bool holdsFileLock() const;
  // Marks the workbook read-only because this run may not write its file: someone else held it
  // (`message` names them, heldBy), or the file is write-protected for the user (no message).
  // Saving then goes through saveAs(), which takes the lock on the new file.
  void setHeldBy(const QString& message) const;
  QString heldBy() const;
  // Its file as this run last read or wrote it (FileStamp.h); none for a workbook never saved.
  // Also while the workbook's closing is told to its subscribers.
  std::optional<platform::system::FileStamp> fileStamp() const;
  // Its file as this run read it when it opened it, whatever it saved there since; none for a
  // workbook not read from its file (made in this run, or saved as another file). Also while its
  // closing is told.
  std::optional<platform::system::FileStamp> readStamp() const;
  // Set by the program when it refuses to let this workbook be saved in this run; the end of
  // the run then never writes it back (RunningApplication.h).
  bool saveRefused() const;
  void setSaveRefused(bool on) const;

  // Subscribes to the events of this workbook's sheets; returns a token for unsubscribe.
  int subscribe(SheetEventHandler handler) const;
  void unsubscribe(int token) const;

  bool operator==(const Workbook& other) const;

  // Engine use.
  const detail::BookRef& bookRef() const { return m_book; }

 private:
  detail::BookRef m_book;
};

}  // namespace xl
