#pragma once
// xl/drawings/drawingN.xml: the pictures placed over a worksheet, each anchored to cells, with
// its image in a media part named by the drawing's relationships.
//
// Reading takes the pictures of any anchor kind (two cells, one cell plus a size, an absolute
// position); shapes, charts and groups are not modelled and are skipped. Writing anchors each
// picture at one cell with an offset and a size, which is how the engine keeps pictures.
// Lengths are EMU (12700 to a point); cells are counted from 0 as the file counts them.

#include <QByteArray>
#include <QString>

#include <vector>

#include "platform/spreadsheet/xlsx/FileNumbers.h"

namespace xl::xlsx {

constexpr double kEmuPerPoint = 12700.0;

struct AnchorPoint {
  int col = 0;
  int row = 0;
  qint64 colOffset = 0;
  qint64 rowOffset = 0;
  bool operator==(const AnchorPoint&) const = default;
};

struct DrawingPicture {
  enum class Anchor { TwoCell, OneCell, Absolute };
  Anchor anchor = Anchor::OneCell;
  AnchorPoint from;
  AnchorPoint to;         // TwoCell
  qint64 x = 0, y = 0;    // Absolute
  qint64 cx = 0, cy = 0;  // size; 0 when the file gives only the cells (TwoCell)
  int id = 0;
  QString name;
  QString description;
  QString imageRelId;
  bool lockAspectRatio = true;
  bool operator==(const DrawingPicture&) const = default;
};

// The pictures; `others` (when given) counts the anchors that hold anything else (charts,
// shapes, groups, connectors), which are skipped; `notes` (when given) takes the numbers brought
// within their bounds (FileNumbers.h).
std::vector<DrawingPicture> readDrawing(const QByteArray& xml, const QString& partName, int* others = nullptr,
                                        NumberNotes* notes = nullptr);
QByteArray writeDrawing(const std::vector<DrawingPicture>& pictures);

}  // namespace xl::xlsx
