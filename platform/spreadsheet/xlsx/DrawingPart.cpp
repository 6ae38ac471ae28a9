#include "platform/spreadsheet/xlsx/DrawingPart.h"

#include <QBuffer>

#include "platform/spreadsheet/xlsx/XmlReader.h"
#include "platform/spreadsheet/xlsx/XmlWriter.h"

namespace xl::xlsx {

namespace {

AnchorPoint readAnchorPoint(XmlReader& r) {
  AnchorPoint p;
  while (r.nextChild()) {
    const auto n = r.name();
    if (n == "col")
      p.col = static_cast<int>(r.number(r.textView(), numbers::kPictureColumn));
    else if (n == "row")
      p.row = static_cast<int>(r.number(r.textView(), numbers::kPictureRow));
    else if (n == "colOff")
      p.colOffset = static_cast<qint64>(r.number(r.textView(), numbers::kPictureOffset));
    else if (n == "rowOff")
      p.rowOffset = static_cast<qint64>(r.number(r.textView(), numbers::kPictureOffset));
    else
      r.skip();
  }
  return p;
}

// <xdr:pic>: its name, image link, aspect lock and the size of its frame.
void readPicture(XmlReader& r, DrawingPicture& pic) {
  while (r.nextChild()) {
    const auto n = r.name();
    if (n == "nvPicPr") {
      while (r.nextChild()) {
        if (r.is("cNvPr")) {
          pic.id = r.intAttr("id", 0);
          pic.name = r.attr("name");
          pic.description = r.attr("descr");
          r.skip();
        } else if (r.is("cNvPicPr")) {
          while (r.nextChild()) {
            if (r.is("picLocks")) pic.lockAspectRatio = r.boolAttr("noChangeAspect");
            r.skip();
          }
        } else {
          r.skip();
        }
      }
    } else if (n == "blipFill") {
      while (r.nextChild()) {
        if (r.is("blip")) pic.imageRelId = r.attrNs("embed");
        r.skip();
      }
    } else if (n == "spPr") {
      while (r.nextChild()) {
        if (!r.is("xfrm")) {
          r.skip();
          continue;
        }
        while (r.nextChild()) {
          if (r.is("ext") && pic.cx == 0) {
            pic.cx = static_cast<qint64>(r.numberAttr("cx", numbers::kPictureExtent, 0));
            pic.cy = static_cast<qint64>(r.numberAttr("cy", numbers::kPictureExtent, 0));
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
  w.start(element);
  w.textElement("xdr:col", QString::number(p.col));
  w.textElement("xdr:colOff", QString::number(p.colOffset));
  w.textElement("xdr:row", QString::number(p.row));
  w.textElement("xdr:rowOff", QString::number(p.rowOffset));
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

std::vector<DrawingPicture> readDrawing(const QByteArray& xml, const QString& partName, int* others,
                                        NumberNotes* notes) {
  std::vector<DrawingPicture> pictures;
  XmlReader r(xml, partName);
  r.expectRoot("wsDr");
  while (r.nextChild()) {
    const auto n = r.name();
    DrawingPicture pic;
    if (n == "twoCellAnchor")
      pic.anchor = DrawingPicture::Anchor::TwoCell;
    else if (n == "oneCellAnchor")
      pic.anchor = DrawingPicture::Anchor::OneCell;
    else if (n == "absoluteAnchor")
      pic.anchor = DrawingPicture::Anchor::Absolute;
    else {
      r.skip();
      continue;
    }
    bool isPicture = false;
    qint64 anchorCx = 0, anchorCy = 0;
    while (r.nextChild()) {
      const auto c = r.name();
      if (c == "from") {
        pic.from = readAnchorPoint(r);
      } else if (c == "to") {
        pic.to = readAnchorPoint(r);
      } else if (c == "ext") {
        anchorCx = static_cast<qint64>(r.numberAttr("cx", numbers::kPictureExtent, 0));
        anchorCy = static_cast<qint64>(r.numberAttr("cy", numbers::kPictureExtent, 0));
        r.skip();
      } else if (c == "pos") {
        pic.x = static_cast<qint64>(r.numberAttr("x", numbers::kPictureOffset, 0));
        pic.y = static_cast<qint64>(r.numberAttr("y", numbers::kPictureOffset, 0));
        r.skip();
      } else if (c == "pic") {
        readPicture(r, pic);
        isPicture = true;
      } else {
        if (others && (c == "graphicFrame" || c == "sp" || c == "grpSp" || c == "cxnSp")) ++*others;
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
  if (notes) notes->add(r.numberNotes());
  return pictures;
}

QByteArray writeDrawing(const std::vector<DrawingPicture>& pictures) {
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  XmlWriter w(&buffer);
  w.declaration();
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
