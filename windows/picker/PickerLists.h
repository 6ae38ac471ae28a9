#pragma once
// The database picker's name list without widgets: what a node lists (NodeSectClick), read from
// the catalogues and checked against the worksheet through injected services, and the arrays the
// list's entries point into. frmDB shows the result; every other handler of the window finds an
// entry's record through its item data (the row of the array it came from).
//
// Arrays are CacheTables [column, row] from 0, as the catalogue readers give them:
//   gArrTDoc         the document types (14 columns; column 2 written here: the base designation)
//   arrDoku          the documents the worksheet holds (14 columns), one empty row for none
//   arrKomsSborDeta  designations and names of a designation section (5 columns)
//   arrStanPrchMate  the items or materials of a group (10 columns)
// gVarData (17 columns, one row): column 3 and 5 the project, column 4 the base designation.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "database/CacheTable.h"

namespace picker {

// The run's document types as the picker last read them, and the document's constant data.
CacheTable& gArrTDoc();
CacheTable& gVarData();

// What the list reads; the real ones answer through the run's objects (PickerServicesOfRun).
class PickerServices {
 public:
  virtual ~PickerServices() = default;
  // The document types for specifications (none without a database or type).
  virtual CacheTable DocTypes() = 0;
  // The designation list of a section (without a database the list stays as it was).
  virtual void ExtractObozNaim(CacheTable& list, const QString& section) = 0;
  virtual void StanPrchMate(const QString& table, const QString& field, CacheTable& list, bool stan,
                            const QString& group, const QString& find, const CacheTable& stanNames) = 0;
  // The worksheet is a document whose entries the picker marks (a specification, a list of
  // elements, a register of purchased items, in their data-entry layouts).
  virtual bool SheetTakesEntries() = 0;
  // The documents or designations of a section the worksheet holds (column 4 the code or the
  // designation); one empty row for none.
  virtual CacheTable PresenceOfDocument(const QString& section, const CacheTable& rows) = 0;
  // The names of an items section the worksheet holds.
  virtual QStringList NaimsFromSection(const QString& section) = 0;
};

// One entry of the list.
struct Entry {
  QString text;
  int itemData = 0;  // the row of the array the entry came from
  bool checked = false;
};

// What a fill leaves: the entries, the window's picture and the node's group text.
struct ListFill {
  QList<Entry> entries;
  std::optional<QString> icon;  // none: the picture stays
  QString groupText;
};

class PickerLists {
 public:
  explicit PickerLists(PickerServices& services) : m_services(services) {}

  // A load's fresh start: arrDoku one empty row, the other arrays empty.
  void Reset();

  // The list of the node `key` under the section `section` (the window's caption), with the
  // search text (the placeholder counts as none) and the favourites view. `inDocs`: the node is
  // "Документация" or below it. Failures pass to the caller (the window reports them as
  // "NodeSectClick: ").
  ListFill NodeSectClick(const QString& key, bool inDocs, const QString& section, const QString& find,
                         bool favourShow);

  CacheTable arrDoku{14, 1};
  CacheTable arrKomsSborDeta{5, 0};
  CacheTable arrStanPrchMate{10, 0};

  // The entry text of a document type: a blank and the code, for a media kind ("3,8...") blanks
  // up to 12 characters, then a tab and the type's name.
  static QString DocEntryText(const QString& code, const QString& kind, const QString& name);
  // An item's name in the worksheet is the catalogue's, blanks and line breaks aside.
  static bool SameItemName(const QString& inSheet, const QString& inCatalogue);
  // The lines to delete for the uncheck of the item or material of row `row` of arrStanPrchMate in
  // `section`, whose catalogue lines are `lines`: those lines when the worksheet holds them, else
  // the lines of the worksheet's entry its check mark stands for (SameItemName), so that a name a
  // list of elements keeps on one row, or one typed with a blank too many, goes too; `lines` when
  // the worksheet holds no such entry.
  QString LinesInSheet(const QString& section, int row, const QString& lines);
  // The stan table (singular, plural, picture) as the items reader takes it.
  static CacheTable StanNames();

 private:
  PickerServices& m_services;
};

}  // namespace picker
