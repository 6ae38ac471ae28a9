#pragma once
// The title-block window's document session: what the window's fields belong to, kept by the
// window object across its unloads and loads.
//
//   - the bound sheet, by identity (a rename or a save under another name keeps it), and how the
//     fields got there: read from that sheet's list row, the new document of that sheet before its
//     first input, or read from no sheet (the load's own texts, an empty window);
//   - the new documents waiting for their first input, each on a sheet of its own: what was typed
//     for it (kept while the window shows another sheet or is unloaded) and the user's word on the
//     rows below its heading. A new document waits until its own input or until its sheet is
//     deleted; a request for another one leaves it waiting. It is the new document only on its own
//     sheet; any other sheet is read as it is.
//
// A waiting document is found again on its own sheet, or, once its workbook was closed and opened
// anew, on the sheet of its name in that workbook's file, only when the workbook was read from the
// file as this run last read or wrote it (platform/system/FileStamp.h; what this run saved since
// is its own) and the sheet has no row on «список»: a sheet found by its name with a row is a
// document whatever the session remembers. Its own sheet stays its own whatever «список» holds (a
// request never takes a sheet «список» lists: clsOstrim::DocumentIsNew). A waiting document
// its file no longer holds as this run left it is dropped with what was typed for it, and the
// window says so once; its sheet then starts a new document as any sheet «список» does not list.
//
// The rule for writing (Ввод, the PDF, the Document menu's commands, the sheet's renaming): the
// window writes only while its fields were read from the bound sheet, or are the new document of
// it, and that sheet is the one on the screen (the active sheet of the active workbook). What writes
// data others share or the workbook's file asks besides whether the workbook was opened read-only
// (frame/ReadOnlyWorkbook.h). The bound sheet is the worksheet the window's commands hand to the
// document operations, and the one the database picker opened from the window works on.

#include <QString>

#include <list>
#include <optional>

#include "attributes/clsAttDoc.h"
#include "platform/spreadsheet/Spreadsheet.h"

namespace windows::title {

class DocumentSession {
 public:
  enum class Fields { NotRead, Read, New };
  // Why the window may not write now.
  enum class Refusal { None, NotRead, Changed };

  // A new document before its first input.
  struct NewDocument {
    xl::Worksheet sheet;
    // Its workbook (closed, it is open no more: a sheet gone from a workbook still open was
    // deleted).
    xl::Workbook book;
    // Where its sheet is found again once its workbook was closed and opened anew: the workbook's
    // file, the sheet's name, and the file as this run last read or wrote it when it closed (or
    // when a workbook read from that file closed again before it was found there).
    QString bookFile, sheetName;
    std::optional<platform::system::FileStamp> stamp;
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
    // What named the document given up on the sheet it was started from, until its next reading
    // has said so.
    QString givenUp;
  };

  DocumentSession() = default;
  ~DocumentSession();
  DocumentSession(const DocumentSession&) = delete;
  DocumentSession& operator=(const DocumentSession&) = delete;

  // The bound sheet while its workbook is open.
  std::optional<xl::Worksheet> sheet() const;
  // A sheet is bound whose workbook was closed (or which was deleted) meanwhile.
  bool sheetGone() const { return m_sheet && !m_sheet->isValid(); }
  Fields fields() const { return m_fields; }
  // The fields are the new document's, on its own sheet (the new-document state of the window).
  bool isNew() const { return m_fields == Fields::New; }

  // The fields read from the list row of `sheet`.
  void read(const xl::Worksheet& sheet);
  // A new document started on `sheet`, afresh; the others waiting stay.
  void startNew(const xl::Worksheet& sheet);
  // A waiting new document (found by pendingOn) shown again on its sheet.
  void resumeNew(NewDocument& doc);
  // The fields read from no sheet.
  void unread();
  // An input wrote the new document's list row: its fields count as read from its sheet, and it
  // waits no more.
  void entered();

  // The new document the window's fields are; none while they are another's.
  NewDocument* waiting();
  // The new document waiting on `sheet` as its own sheet (the one its request took), whatever
  // «список» holds for that sheet; none for any other sheet.
  NewDocument* waitingOn(const xl::Worksheet& sheet);
  // The new document waiting on `sheet`: its own, or, once its workbook was closed and opened anew,
  // the sheet of its name in the workbook of its file, when that workbook was read from the file as
  // this run last read or wrote it (the sheet becomes its own). A document found by its name in a
  // workbook read from a file changed since is dropped (takeDropped() then names it). None for any
  // other sheet.
  NewDocument* pendingOn(const xl::Worksheet& sheet);
  // `sheet` has a row on «список»: a new document waiting on it (its own, or found by its name)
  // waits no more. What named it (its designation, else its sheet's name); empty when none waited.
  QString listed(const xl::Worksheet& sheet);
  // What named a new document this run dropped from `sheet` because its file changed under it,
  // told once (the next call for that sheet says nothing); empty for any other sheet.
  QString takeDropped(const xl::Worksheet& sheet);
  // Notes where the window's new document's sheet is now (its workbook's file, its name).
  void notePlace();
  // The designation typed for the new document of `sheet`; empty for any other sheet.
  QString newDesignation(const xl::Worksheet& sheet) const;

  // What was typed into the fields of a document read from `sheet` and not yet entered, as the
  // window held it when it gave way to the database picker: the next reading takes it back.
  void keepTyped(const xl::Worksheet& sheet, clsAttDoc typed);
  // The record kept for `sheet` (none for another sheet); kept once, it is gone after this.
  std::optional<clsAttDoc> takeTyped(const xl::Worksheet& sheet);
  // The picker's round trip is over: the record kept for it goes, taken or not.
  void forgetTyped() { m_typed.reset(); }

  // The rule for writing, now.
  Refusal mayWrite() const;

 private:
  // Where a dropped document was: its workbook's file and sheet name, and what names it.
  struct Dropped {
    QString bookFile, sheetName, name;
  };

  void bind(const std::optional<xl::Worksheet>& sheet, Fields fields);
  // The waiting documents whose sheet was deleted (their workbook still open) wait no more.
  void forgetDeleted();
  // A waiting document on `sheet`, by identity; none otherwise.
  std::list<NewDocument>::iterator ownOn(const xl::Worksheet& sheet);
  // A document that waits no more (the window's fields, when they were its, count as read).
  void erase(std::list<NewDocument>::iterator doc);
  // A waiting document given up on the sheet it named.
  void drop(std::list<NewDocument>::iterator doc, const QString& bookFile, const QString& sheetName);
  // Follows the closing of the waiting documents' workbooks (their files as they were then).
  void watch(const xl::Application& app);
  void closing(const xl::Workbook& book);

  std::optional<xl::Worksheet> m_sheet;
  Fields m_fields = Fields::NotRead;
  std::list<NewDocument> m_waiting;
  // The waiting document the window's fields are, while they are a new document's (its sheet
  // may be gone with its workbook meanwhile).
  NewDocument* m_shown = nullptr;
  std::list<Dropped> m_dropped;
  std::optional<std::pair<xl::Worksheet, clsAttDoc>> m_typed;
  std::optional<xl::Application> m_app;
  int m_token = -1;
};

}  // namespace windows::title
