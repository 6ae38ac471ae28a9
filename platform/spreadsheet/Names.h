#pragma once
// Defined names of a workbook: workbook-level and sheet-level, visible or hidden. RefersTo is
// given as the spreadsheet takes it: a text starting with "=" is a reference or formula
// ("=Лист1!$A$1", "=список!R2C3"), a text without "=" is kept as that text constant (and reads
// back as ="text"). A sheet-level name reads back as "Sheet!Name".

#include <QString>

#include <optional>

#include "platform/spreadsheet/Worksheet.h"

namespace xl {

class Name {
 public:
  Name(detail::BookRef book, std::optional<store::SheetId> scope, QString name)
      : m_book(std::move(book)), m_scope(scope), m_name(std::move(name)) {}

  QString name() const;       // "DocName", or "Лист1!DocName" for a sheet-level name
  QString shortName() const;  // without the sheet
  QString refersTo() const;   // "=$M$31" or "=\"$M$31:$R$35\"" for a text constant
  QString refersToR1C1() const;
  void setRefersTo(const QString& refersTo) const;
  bool visible() const;
  void setVisible(bool on) const;
  std::optional<Worksheet> scope() const;  // the sheet of a sheet-level name
  // The cells the name refers to; fails when it names no range.
  Range refersToRange() const;
  void deleteName() const;

 private:
  store::DefinedName& entry(store::WorkbookStore& book) const;
  detail::BookRef m_book;
  std::optional<store::SheetId> m_scope;
  QString m_name;
};

class Names {
 public:
  // All names of the workbook, or those of one sheet's scope.
  Names(detail::BookRef book, std::optional<store::SheetId> sheet)
      : m_book(std::move(book)), m_sheet(sheet) {}

  int count() const;
  Name item(int index) const;  // from 1
  // By name ignoring case: "DocName", or "Лист1!DocName" for a sheet-level name in the
  // workbook's list. Throws platform::Error when there is none.
  Name item(const QString& name) const;
  std::optional<Name> find(const QString& name) const;
  // Adds or replaces a name in this collection's scope.
  Name add(const QString& name, const QString& refersTo, bool visible = true) const;

 private:
  detail::BookRef m_book;
  std::optional<store::SheetId> m_sheet;
};

}  // namespace xl
