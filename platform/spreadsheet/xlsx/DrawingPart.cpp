#include "platform/spreadsheet/xlsx/DrawingPart.h"

#include <QBuffer>

#include "platform/spreadsheet/xlsx/XmlReader.h"
#include "platform/spreadsheet/xlsx/XmlWriter.h"

namespace xl::xlsx {

namespace {

using L = QLatin1StringView;

AnchorPoint readAnchorPoint(XmlReader& r) {
  AnchorPoint p;
  while (r.nextChild()) {
    const QStringView n = r.name();
    if (n == u"col")
      p.col = r.toInt(r.text(), "столбец рисунка");
    else if (n == u"row")
      p.row = r.toInt(r.text(), "строка рисунка");
    else if (n == u"colOff")
      p.colOffset = static_cast<qint64>(r.toDouble(r.text(), "смещение рисунка"));
    else if (n == u"rowOff")
      p.rowOffset = static_cast<qint64>(r.toDouble(r.text(), "смещение рисунка"));
    else
      r.skip();
  }
  return p;
}

// <xdr:pic>: its name, image link, aspect lock and the size of its frame.
void readPicture(XmlReader& r, DrawingPicture& pic) {
  while (r.nextChild()) {
    const QStringView n = r.name();
    if (n == u"nvPicPr") {
      while (r.nextChild()) {
        if (r.is(L("cNvPr"))) {
          pic.id = r.intAttr(L("id"), 0);
          pic.name = r.attrString(L("name"));
          pic.description = r.attrString(L("descr"));
          r.skip();
        } else if (r.is(L("cNvPicPr"))) {
          while (r.nextChild()) {
            if (r.is(L("picLocks"))) pic.lockAspectRatio = r.boolAttr(L("noChangeAspect"));
            r.skip();
          }
        } else {
          r.skip();
        }
      }
    } else if (n == u"blipFill") {
      while (r.nextChild()) {
        if (r.is(L("blip"))) pic.imageRelId = r.attrNs(L("embed")).toString();
        r.skip();
      }
    } else if (n == u"spPr") {
      while (r.nextChild()) {
        if (!r.is(L("xfrm"))) {
          r.skip();
          continue;
        }
        while (r.nextChild()) {
          if (r.is(L("ext")) && pic.cx == 0) {
            pic.cx = static_cast<qint64>(r.doubleAttr(L("cx")));
            pic.cy = static_cast<qint64>(r.doubleAttr(L("cy")));
          }
          r.skip();
        }
      }
    } else {
      r.skip();
    }
  }
}

void writeAnchorPoint(XmlWriter& w, const char* element, const AnchorPoint& p) {
  QXmlStreamWriter& x = w.stream();
  w.start(element);
  x.writeTextElement(QStringLiteral("xdr:col"), QString::number(p.col));
  x.writeTextElement(QStringLiteral("xdr:colOff"), QString::number(p.colOffset));
  x.writeTextElement(QStringLiteral("xdr:row"), QString::number(p.row));
  x.writeTextElement(QStringLiteral("xdr:rowOff"), QString::number(p.rowOffset));
  w.end();
}

void writePicture(XmlWriter& w, const DrawingPicture& pic) {
  w.start("xdr:pic");
  w.start("xdr:nvPicPr");
  w.empty("xdr:cNvPr");
  w.attr("id", pic.id);
  w.attr("name", pic.name);
  if (!pic.description.isEmpty()) w.attr("descr", pic.description);
  w.start("xdr:cNvPicPr");
  w.empty("a:picLocks");
  w.attr("noChangeAspect", pic.lockAspectRatio ? "1" : "0");
  w.end();
  w.end();
  w.start("xdr:blipFill");
  w.empty("a:blip");
  w.attr("r:embed", pic.imageRelId);
  w.start("a:stretch");
  w.empty("a:fillRect");
  w.end();
  w.end();
  w.start("xdr:spPr");
  w.start("a:xfrm");
  w.empty("a:off");
  w.attr("x", qint64(0));
  w.attr("y", qint64(0));
  w.empty("a:ext");
  w.attr("cx", pic.cx);
  w.attr("cy", pic.cy);
  w.end();
  w.start("a:prstGeom");
  w.attr("prst", "rect");
  w.empty("a:avLst");
  w.end();
  w.end();
  w.end();
}

}  // namespace

std::vector<DrawingPicture> readDrawing(const QByteArray& xml, const QString& partName) {
  std::vector<DrawingPicture> pictures;
  XmlReader r(xml, partName);
  r.expectRoot(L("wsDr"));
  while (r.nextChild()) {
    const QStringView n = r.name();
    DrawingPicture pic;
    if (n == u"twoCellAnchor")
      pic.anchor = DrawingPicture::Anchor::TwoCell;
    else if (n == u"oneCellAnchor")
      pic.anchor = DrawingPicture::Anchor::OneCell;
    else if (n == u"absoluteAnchor")
      pic.anchor = DrawingPicture::Anchor::Absolute;
    else {
      r.skip();
      continue;
    }
    bool isPicture = false;
    qint64 anchorCx = 0, anchorCy = 0;
    while (r.nextChild()) {
      const QStringView c = r.name();
      if (c == u"from") {
        pic.from = readAnchorPoint(r);
      } else if (c == u"to") {
        pic.to = readAnchorPoint(r);
      } else if (c == u"ext") {
        anchorCx = static_cast<qint64>(r.doubleAttr(L("cx")));
        anchorCy = static_cast<qint64>(r.doubleAttr(L("cy")));
        r.skip();
      } else if (c == u"pos") {
        pic.x = static_cast<qint64>(r.doubleAttr(L("x")));
        pic.y = static_cast<qint64>(r.doubleAttr(L("y")));
        r.skip();
      } else if (c == u"pic") {
        readPicture(r, pic);
        isPicture = true;
      } else {
        r.skip();
      }
    }
    // The anchor's own size counts over the frame's (they agree in files that have both).
    if (anchorCx > 0 || anchorCy > 0) {
      pic.cx = anchorCx;
      pic.cy = anchorCy;
    }
    if (isPicture && !pic.imageRelId.isEmpty()) pictures.push_back(pic);
  }
  r.finish();
  return pictures;
}

QByteArray writeDrawing(const std::vector<DrawingPicture>& pictures) {
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  XmlWriter w(&buffer);
  QXmlStreamWriter& x = w.stream();
  x.writeStartDocument(QStringLiteral("1.0"), true);
  w.start("xdr:wsDr");
  w.attr("xmlns:xdr", ns::kDrawing);
  w.attr("xmlns:a", ns::kDrawingMain);
  w.attr("xmlns:r", ns::kRel);
  for (const DrawingPicture& pic : pictures) {
    w.start("xdr:oneCellAnchor");
    writeAnchorPoint(w, "xdr:from", pic.from);
    w.empty("xdr:ext");
    w.attr("cx", pic.cx);
    w.attr("cy", pic.cy);
    writePicture(w, pic);
    w.empty("xdr:clientData");
    w.end();
  }
  w.endDocument();
  return out;
}

}  // namespace xl::xlsx
