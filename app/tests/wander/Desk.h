#pragma once
// A walk's desk: a folder of its own with the program folder (the sample database, the workbook
// template), the user's settings, and the project: the sample project's workbook «БП-24.xlsx»
// (a specification and its list of elements, their «список» rows with their sheet counts) and a
// second project's workbook «Щит ЩУ-1.xlsx». Each run of the program is set up as the executable
// sets its own (the run's assembly, the real message box, a fresh run), in this process.

#include <QString>
#include <QStringList>

#include "frame/AppInfo.h"

namespace wander {

class Desk {
 public:
  // The desk in `parent`/desk, with the sample database and template of `binDir`.
  Desk(const QString& parent, const QString& binDir);
  ~Desk();
  Desk(const Desk&) = delete;
  Desk& operator=(const Desk&) = delete;

  // Makes the folders and the workbooks; false with `error` set when it could not.
  bool Make(QString* error);

  QString root() const { return m_root; }
  QString project() const { return m_root + QStringLiteral("/Проекты"); }
  QString database() const { return programFolder() + QStringLiteral("/BAZA.sqlite"); }
  QString programFolder() const { return m_root + QStringLiteral("/Острим программа"); }
  // The path of a file a step names: one of the desk's workbooks by its name, another name in the
  // sample project's folder.
  QString PathFor(const QString& name) const;

  // Sets up a run of the program and gives its command line for a start on `book` (a name as
  // PathFor takes it; empty: no workbook). EndRun puts back what a run changed.
  QStringList BeginRun(const QString& book);
  void EndRun();

  // Another program at the desk: it holds the database's write lock for `seconds` (`mode`
  // "immediate" or "exclusive"); it puts a new file in place of a workbook (the same bytes); another
  // user's run on another computer holds a workbook (its lock file beside it).
  bool HoldDatabase(const QString& mode, int seconds) const;
  bool ReplaceFile(const QString& book) const;
  bool HoldWorkbook(const QString& book) const;

  // Copies the project and the database into `folder` (a failure's files).
  void CopyFiles(const QString& folder) const;

 private:
  // The folder the desk's files are copied from (made first when it is not there yet): its desk/
  // and paths.txt (where the two workbooks lie in it); empty with `error` set when it could not.
  QString MadeFolder(QString* error) const;
  bool MakeFiles(QString* error);

  QString m_root;
  QString m_bin;
  QString m_first, m_second;
  frame::AppInfo m_info;
  bool m_running = false;
};

}  // namespace wander
