#include "windows/title/DocumentSession.h"

#include "windows/title/TitleShared.h"

namespace windows::title {

std::optional<xl::Worksheet> DocumentSession::sheet() const {
  if (m_sheet && m_sheet->isValid()) return m_sheet;
  return std::nullopt;
}

void DocumentSession::bind(const std::optional<xl::Worksheet>& sheet, Fields fields) {
  m_sheet = sheet;
  m_fields = sheet ? fields : Fields::NotRead;
}

void DocumentSession::read(const xl::Worksheet& sheet) { bind(sheet, Fields::Read); }

void DocumentSession::startNew(const xl::Worksheet& sheet) {
  m_new = NewDocument{sheet};
  bind(sheet, Fields::New);
  notePlace();
}

void DocumentSession::resumeNew() {
  if (m_new) bind(m_new->sheet, Fields::New);
}

void DocumentSession::unread() { bind(std::nullopt, Fields::NotRead); }

void DocumentSession::entered() {
  if (!isNew()) return;
  m_new.reset();
  m_fields = Fields::Read;
}

bool DocumentSession::pendingOn(const xl::Worksheet& sheet) {
  if (!m_new) return false;
  if (m_new->sheet.isValid()) return m_new->sheet == sheet;
  // Its workbook was closed: the sheet of its name in the workbook of its file, opened anew.
  try {
    if (m_new->bookFile.isEmpty() || sheet.parent().fullName() != m_new->bookFile ||
        sheet.name() != m_new->sheetName)
      return false;
  } catch (const std::exception&) {
    return false;
  }
  m_new->sheet = sheet;
  return true;
}

void DocumentSession::notePlace() {
  if (!m_new || !m_new->sheet.isValid()) return;
  Skip([this] {
    m_new->bookFile = m_new->sheet.parent().fullName();
    m_new->sheetName = m_new->sheet.name();
  });
}

QString DocumentSession::newDesignation(const xl::Worksheet& sheet) const {
  return m_new && m_new->sheet.isValid() && m_new->sheet == sheet ? m_new->designation : QString();
}

DocumentSession::Refusal DocumentSession::mayWrite() const {
  if (m_fields == Fields::NotRead) return Refusal::NotRead;
  const std::optional<xl::Worksheet> bound = sheet();
  if (!bound || bound != ActiveWorksheet()) return Refusal::Changed;
  return Refusal::None;
}

}  // namespace windows::title
