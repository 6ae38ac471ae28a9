#pragma once
// Takes the judge's picture (Picture.h) of the program running in this process: its workbooks
// from the spreadsheet model, the title-block window's fields, the box it waits on; the watched
// files (the workbooks and PDFs under the project, the database) from the disk; the database's
// document rows through a read-only connection of its own.

#include <QMap>
#include <QMultiHash>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

#include "app/tests/wander/Picture.h"
#include "platform/spreadsheet/Spreadsheet.h"

namespace wander {

class Reader {
 public:
  Reader(QString projectFolder, QString database);

  Picture Take();
  // The picture once the program's run has ended: the files and the database only.
  Picture TakeEnded();

  // The id the walk knows a sheet by (the same across renames).
  QString IdOf(const xl::Worksheet& sheet);
  QString IdOf(const xl::Workbook& book);
  // The sheet of an id, while it exists.
  std::optional<xl::Worksheet> SheetOf(const QString& id);
  // The cells of each text (trimmed) on a sheet of the walk.
  struct Cell {
    int row = 0;
    int column = 0;
  };
  QMultiHash<QString, Cell> CellTexts(const QString& sheetId);
  // Forgets the sheets of the run that ended.
  void Forget() {
    m_ids.clear();
    m_books.clear();
  }

 private:
  void TakeFiles(Picture& picture);
  // The database's documents (DOCUS) and its register of designations.
  void TakeDatabase(Picture& picture) const;

  QString m_project;
  QString m_database;
  std::vector<std::pair<xl::Worksheet, QString>> m_ids;
  std::vector<std::pair<xl::Workbook, QString>> m_books;
  int m_next = 0;
  struct Known {
    FileState state;
    QStringList sheets;
    QString active;
    std::optional<PdfPicture> pdf;
  };
  QMap<QString, Known> m_files;  // by path, read again when its stat changes
};

// The kind of a worksheet as the judge tells it: «список», «дерево», a data-entry layout (its
// headings in the first row) or anything else.
SheetKind KindOf(const xl::Worksheet& sheet);

}  // namespace wander
