#include "frame/CommandLine.h"

#include "frame/vb/Text.h"

namespace frame {

namespace {

using enum Operation;
using enum ClosingLine;

const SwitchDef kSwitches[] = {
    // switch                     batch  windows
    {QStringLiteral("-tit"), false, true, Title, ByEndWatcher},
    {QStringLiteral("-db"), false, true, Picker, None},
    {QStringLiteral("-newspa"), false, true, NewSpecA, BeforePicker},
    {QStringLiteral("-newspb"), false, true, NewSpecB, BeforePicker},
    {QStringLiteral("-disb"), false, false, Disband, AfterOperation},
    {QStringLiteral("-form"), false, false, Form, AfterOperation},
    {QStringLiteral("-split"), false, false, Split, AfterOperation},
    {QStringLiteral("-ra"), true, false, RowsAdd, None},
    {QStringLiteral("-rd"), true, false, RowsDelete, None},
    {QStringLiteral("-del"), false, false, Delete, AfterOperation},
    {QStringLiteral("-renum"), false, false, Renumber, AfterOperation},
    {QStringLiteral("-tree"), false, false, Tree, AfterOperation},
    {QStringLiteral("-vn"), false, false, CarrierList, AfterOperation},
    {QStringLiteral("-fpdf2"), false, false, FormPdfDated, AfterOperation},
    {QStringLiteral("-fpdf"), false, false, FormPdf, AfterOperation},
    {QStringLiteral("-pdf2"), true, false, PdfDated, AfterOperation},
    {QStringLiteral("-pdf"), true, false, Pdf, AfterOperation},
};

bool Contains(const QString& commandLine, const QString& text) {
  return vb::InStr(commandLine, text, vb::Compare::Text) > 0;
}

}  // namespace

std::span<const SwitchDef> SwitchTable() { return kSwitches; }

const SwitchDef* FindSwitch(const QString& commandLine) {
  for (const SwitchDef& s : kSwitches)
    if (Contains(commandLine, s.text)) return &s;
  return nullptr;
}

Operation SwitchOperation(const QString& commandLine) {
  const SwitchDef* s = FindSwitch(commandLine);
  return s ? s->operation : Operation::Title;
}

bool IsBatch(const QString& commandLine) {
  for (const SwitchDef& s : kSwitches)
    if (s.batch && Contains(commandLine, s.text)) return true;
  return false;
}

bool OpensWindows(const QString& commandLine) {
  if (IsBatch(commandLine)) return false;
  const SwitchDef* s = FindSwitch(commandLine);
  return !s || s->windows;  // no switch: the title-block window
}

QString CommandLineText(const QStringList& arguments) { return arguments.join(u' '); }

}  // namespace frame
