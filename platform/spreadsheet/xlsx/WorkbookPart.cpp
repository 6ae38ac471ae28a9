#include "platform/spreadsheet/xlsx/WorkbookPart.h"

#include <QBuffer>

#include "platform/spreadsheet/xlsx/XmlReader.h"
#include "platform/spreadsheet/xlsx/XmlWriter.h"

namespace xl::xlsx {

namespace {

void readSheets(XmlReader& r, WorkbookData& data) {
  while (r.nextChild()) {
    if (r.is("sheet")) {
      WorkbookSheet s;
      s.name = r.attr("name");
      s.sheetId = r.intAttr("sheetId");
      s.relId = r.attrNs("id");
      const auto state = r.attr("state");
      if (state == u"hidden") s.visibility = XlSheetVisibility::Hidden;
      if (state == u"veryHidden") s.visibility = XlSheetVisibility::VeryHidden;
      if (s.name.isEmpty()) r.fail(QStringLiteral("лист без имени"));
      if (s.relId.isEmpty()) r.fail(QStringLiteral("лист \"%1\" без ссылки на свою часть").arg(s.name));
      data.sheets.push_back(s);
    }
    r.skip();
  }
}

void readNames(XmlReader& r, WorkbookData& data) {
  while (r.nextChild()) {
    if (!r.is("definedName")) {
      r.skip();
      continue;
    }
    WorkbookName n;
    n.name = r.attr("name");
    if (r.has("localSheetId")) n.localSheetId = r.intAttr("localSheetId");
    n.hidden = r.boolAttr("hidden");
    n.comment = r.attr("comment");
    n.formula = r.text();
    if (!n.name.isEmpty()) data.names.push_back(n);
  }
}

void writeSheets(XmlWriter& w, const WorkbookData& data) {
  w.start("sheets");
  for (const WorkbookSheet& s : data.sheets) {
    w.empty("sheet");
    w.attr("name", s.name);
    w.attr("sheetId", s.sheetId);
    if (s.visibility == XlSheetVisibility::Hidden) w.attr("state", "hidden");
    if (s.visibility == XlSheetVisibility::VeryHidden) w.attr("state", "veryHidden");
    w.attr("r:id", s.relId);
  }
  w.end();
}

void writeNames(XmlWriter& w, const WorkbookData& data) {
  if (data.names.empty()) return;
  w.start("definedNames");
  for (const WorkbookName& n : data.names) {
    w.start("definedName");
    w.attr("name", n.name);
    if (!n.comment.isEmpty()) w.attr("comment", n.comment);
    if (n.localSheetId) w.attr("localSheetId", *n.localSheetId);
    if (n.hidden) w.attr("hidden", "1");
    w.characters(n.formula);
    w.end();
  }
  w.end();
}

}  // namespace

WorkbookData readWorkbook(const QByteArray& xml, const QString& partName) {
  WorkbookData data;
  XmlReader r(xml, partName);
  r.expectRoot("workbook");
  while (r.nextChild()) {
    const auto n = r.name();
    if (n == "workbookPr") {
      data.date1904 = r.boolAttr("date1904");
      r.skip();
    } else if (n == "bookViews") {
      bool first = true;
      while (r.nextChild()) {
        if (r.is("workbookView") && first) {
          data.activeTab = r.intAttr("activeTab", 0);
          data.firstSheet = r.intAttr("firstSheet", 0);
          first = false;
        }
        r.skip();
      }
    } else if (n == "sheets") {
      readSheets(r, data);
    } else if (n == "definedNames") {
      readNames(r, data);
    } else {
      r.skip();
    }
  }
  r.finish();
  if (data.sheets.empty()) r.fail(QStringLiteral("в книге нет ни одного листа"));
  return data;
}

QByteArray writeWorkbook(const WorkbookData& data) {
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  XmlWriter w(&buffer);
  w.startDocument("workbook", ns::kMain);
  w.attr("xmlns:r", ns::kRel);
  w.empty("workbookPr");
  if (data.date1904) w.attr("date1904", "1");
  w.start("bookViews");
  w.empty("workbookView");
  if (data.firstSheet > 0) w.attr("firstSheet", data.firstSheet);
  w.attr("activeTab", data.activeTab);
  w.end();
  writeSheets(w, data);
  writeNames(w, data);
  w.endDocument();
  return out;
}

}  // namespace xl::xlsx
