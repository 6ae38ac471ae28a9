#include "frame/CommandLine.h"

#include "frame/vb/Text.h"

namespace frame {

namespace {

using enum Operation;
using enum ClosingLine;

const SwitchDef kSwitches[] = {
    {QStringLiteral("-tit"), false, Title, ByEndWatcher},
    {QStringLiteral("-db"), false, Picker, None},
    {QStringLiteral("-newspa"), false, NewSpecA, BeforePicker},
    {QStringLiteral("-newspb"), false, NewSpecB, BeforePicker},
    {QStringLiteral("-disb"), false, Disband, AfterOperation},
    {QStringLiteral("-form"), false, Form, AfterOperation},
    {QStringLiteral("-split"), false, Split, AfterOperation},
    {QStringLiteral("-ra"), true, RowsAdd, None},
    {QStringLiteral("-rd"), true, RowsDelete, None},
    {QStringLiteral("-del"), false, Delete, AfterOperation},
    {QStringLiteral("-renum"), false, Renumber, AfterOperation},
    {QStringLiteral("-tree"), false, Tree, AfterOperation},
    {QStringLiteral("-vn"), false, CarrierList, AfterOperation},
    {QStringLiteral("-fpdf2"), false, FormPdfDated, AfterOperation},
    {QStringLiteral("-fpdf"), false, FormPdf, AfterOperation},
    {QStringLiteral("-pdf2"), true, PdfDated, AfterOperation},
    {QStringLiteral("-pdf"), true, Pdf, AfterOperation},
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

QString CommandLineText(const QStringList& arguments) { return arguments.join(u' '); }

}  // namespace frame
