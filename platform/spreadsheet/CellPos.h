#pragma once
// Positions and rectangles of cells, counted from 1 as the spreadsheet counts them.

namespace xl {

constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;
// The widest column a sheet takes, in characters.
constexpr double kMaxColumnWidth = 255;

struct CellPos {
  int row = 1;
  int col = 1;
  bool operator==(const CellPos&) const = default;
};

// Inclusive rectangle of cells.
struct RangeRect {
  int top = 1;
  int left = 1;
  int bottom = 1;
  int right = 1;
  bool operator==(const RangeRect&) const = default;
  bool contains(CellPos p) const {
    return p.row >= top && p.row <= bottom && p.col >= left && p.col <= right;
  }
  int rows() const { return bottom - top + 1; }
  int columns() const { return right - left + 1; }
};

}  // namespace xl
