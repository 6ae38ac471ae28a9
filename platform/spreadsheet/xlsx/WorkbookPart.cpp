#include "platform/spreadsheet/xlsx/WorkbookPart.h"

#include <QBuffer>

#include "platform/spreadsheet/xlsx/XmlReader.h"
#include "platform/spreadsheet/xlsx/XmlWriter.h"

namespace xl::xlsx {

namespace {

using L = QLatin1StringView;

void readSheets(XmlReader& r, WorkbookData& data) {
  while (r.nextChild()) {
    if (r.is(L("sheet"))) {
      WorkbookSheet s;
      s.name = r.attrString(L("name"));
      s.sheetId = r.intAttr(L("sheetId"));
      s.relId = r.attrNs(L("id")).toString();
      const QStringView state = r.attr(L("state"));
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
    if (!r.is(L("definedName"))) {
      r.skip();
      continue;
    }
    WorkbookName n;
    n.name = r.attrString(L("name"));
    if (r.has(L("localSheetId"))) n.localSheetId = r.intAttr(L("localSheetId"));
    n.hidden = r.boolAttr(L("hidden"));
    n.comment = r.attrString(L("comment"));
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
    w.stream().writeCharacters(n.formula);
    w.end();
  }
  w.end();
}

}  // namespace

WorkbookData readWorkbook(const QByteArray& xml, const QString& partName) {
  WorkbookData data;
  XmlReader r(xml, partName);
  r.expectRoot(L("workbook"));
  while (r.nextChild()) {
    const QStringView n = r.name();
    if (n == u"workbookPr") {
      data.date1904 = r.boolAttr(L("date1904"));
      r.skip();
    } else if (n == u"bookViews") {
      bool first = true;
      while (r.nextChild()) {
        if (r.is(L("workbookView")) && first) {
          data.activeTab = r.intAttr(L("activeTab"), 0);
          data.firstSheet = r.intAttr(L("firstSheet"), 0);
          first = false;
        }
        r.skip();
      }
    } else if (n == u"sheets") {
      readSheets(r, data);
    } else if (n == u"definedNames") {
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
