#pragma once
// The title-block window's document session: what the window's fields belong to, kept by the
// window object across its unloads and loads.
//
//   - the bound sheet, by identity (a rename or a save under another name keeps it), and how the
//     fields got there: read from that sheet's list row, the new document of that sheet before its
//     first input, or read from no sheet (the load's own texts, an empty window);
//   - the new document waiting for its first input, if any: its sheet, what was typed for it (kept
//     while the window shows another sheet or is unloaded), and the user's word on the rows below
//     its heading. It is the new document only on its own sheet; any other sheet is read as it is.
//
// The rule for writing (Ввод, the PDF, the Document menu's commands, the sheet's renaming): the
// window writes only while its fields were read from the bound sheet, or are the new document of
// it, and that sheet is the one on the screen (the active sheet of the active workbook). What writes
// data others share or the workbook's file asks besides whether the workbook was opened read-only
// (frame/ReadOnlyWorkbook.h). The bound sheet is the worksheet the window's commands hand to the
// document operations, and the one the database picker opened from the window works on.

#include <QString>

#include <optional>

#include "attributes/clsAttDoc.h"
#include "platform/spreadsheet/Spreadsheet.h"

namespace windows::title {

class DocumentSession {
 public:
  enum class Fields { NotRead, Read, New };
  // Why the window may not write now.
  enum class Refusal { None, NotRead, Changed };

  // The new document before its first input.
  struct NewDocument {
    xl::Worksheet sheet;
    // Where its sheet is found again once its workbook was closed and opened anew.
    QString bookFile, sheetName;
    // The designation typed for it: the specification's designation until its list row exists.
    QString designation;
    // The record as the window held it, while the window shows another sheet or is unloaded;
    // none while the window shows it.
    std::optional<clsAttDoc> typed;
    // The kind boxes: general data, variant B and the count of executions, with their states.
    int generalData = 0, variantB = 0, variants = 0;
    bool generalDataEnabled = true, variantBEnabled = true, variantsEnabled = false;
    // The user's word on deleting the rows below the heading: a "Нет" is not asked again.
    std::optional<bool> clearRows;
  };

  // The bound sheet while its workbook is open.
  std::optional<xl::Worksheet> sheet() const;
  // A sheet is bound whose workbook was closed (or which was deleted) meanwhile.
  bool sheetGone() const { return m_sheet && !m_sheet->isValid(); }
  Fields fields() const { return m_fields; }
  // The fields are the new document's, on its own sheet (the new-document state of the window).
  bool isNew() const { return m_fields == Fields::New; }

  // The fields read from the list row of `sheet`.
  void read(const xl::Worksheet& sheet);
  // A new document started on `sheet`: it replaces a new document still waiting elsewhere.
  void startNew(const xl::Worksheet& sheet);
  // The new document's sheet is shown again (its sheet found by pendingOn).
  void resumeNew();
  // The fields read from no sheet.
  void unread();
  // An input wrote the new document's list row: its fields count as read from its sheet.
  void entered();

  // The new document waiting for its first input; none when there is none.
  NewDocument* waiting() { return m_new ? &*m_new : nullptr; }
  // `sheet` is the waiting new document's: its own, or, once its workbook was closed and opened
  // anew, the sheet of that name in the workbook of that file (which becomes its own).
  bool pendingOn(const xl::Worksheet& sheet);
  // Notes where the new document's sheet is now (its workbook's file, its name).
  void notePlace();
  // The designation typed for the new document of `sheet`; empty for any other sheet.
  QString newDesignation(const xl::Worksheet& sheet) const;

  // The rule for writing, now.
  Refusal mayWrite() const;

 private:
  void bind(const std::optional<xl::Worksheet>& sheet, Fields fields);

  std::optional<xl::Worksheet> m_sheet;
  Fields m_fields = Fields::NotRead;
  std::optional<NewDocument> m_new;
};

}  // namespace windows::title
