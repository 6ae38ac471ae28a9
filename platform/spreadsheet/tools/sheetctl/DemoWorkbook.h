#pragma once
// A small built-in workbook for sheetctl: a list sheet and a document sheet with formulas into
// it, formats, borders, merges, character runs, a name, a link, a picture, page setup and
// breaks, so "dump demo" shows every part of the dump.

#include "platform/spreadsheet/Application.h"

namespace sheetctl {

xl::Workbook buildDemo(const xl::Application& app);

}  // namespace sheetctl
