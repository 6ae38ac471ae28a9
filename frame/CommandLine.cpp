#include "frame/CommandLine.h"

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

bool Holds(const QStringList& arguments, const QString& sw) {
  for (const QString& argument : arguments)
    if (argument.compare(sw, Qt::CaseInsensitive) == 0) return true;
  return false;
}

}  // namespace

std::span<const SwitchDef> SwitchTable() { return kSwitches; }

const SwitchDef* FindSwitch(const QString& commandLine) {
  const QStringList arguments = CommandLineArguments(commandLine);
  for (const SwitchDef& s : kSwitches)
    if (Holds(arguments, s.text)) return &s;
  return nullptr;
}

Operation SwitchOperation(const QString& commandLine) {
  const SwitchDef* s = FindSwitch(commandLine);
  return s ? s->operation : Operation::Title;
}

bool IsBatch(const QString& commandLine) {
  const QStringList arguments = CommandLineArguments(commandLine);
  for (const SwitchDef& s : kSwitches)
    if (s.batch && Holds(arguments, s.text)) return true;
  return false;
}

bool OpensWindows(const QString& commandLine) {
  if (IsBatch(commandLine)) return false;
  const SwitchDef* s = FindSwitch(commandLine);
  return !s || s->windows;  // no switch: the title-block window
}

QString CommandLineText(const QStringList& arguments) {
  QStringList words;
  for (const QString& argument : arguments) {
    const bool quoted =
        argument.isEmpty() || argument.contains(u' ') || argument.contains(u'\t') || argument.contains(u'"');
    words << (quoted ? u'"' + QString(argument).replace(u'"', QStringLiteral("\"\"")) + u'"' : argument);
  }
  return words.join(u' ');
}

QStringList CommandLineArguments(const QString& commandLine) {
  QStringList arguments;
  QString word;
  bool inWord = false, quoted = false;
  for (qsizetype i = 0; i < commandLine.size(); ++i) {
    const QChar c = commandLine.at(i);
    if (quoted) {
      if (c != u'"') {
        word += c;
      } else if (i + 1 < commandLine.size() && commandLine.at(i + 1) == u'"') {
        word += c;  // a doubled quote inside quotes is one quote
        ++i;
      } else {
        quoted = false;
      }
    } else if (c == u' ' || c == u'\t') {
      if (inWord) arguments << word;
      word.clear();
      inWord = false;
    } else {
      inWord = true;
      if (c == u'"')
        quoted = true;
      else
        word += c;
    }
  }
  if (inWord) arguments << word;
  return arguments;
}

}  // namespace frame
