#pragma once
// xl/sharedStrings.xml: the texts of the workbook's cells, each stored once and named by its
// index, with the font runs of rich text.
//
// A rich text item is a list of runs, each with its own font (<rPr>) or none (the cell's
// font). The engine keeps a cell's text whole plus runs (start, length, font parts); reading
// joins the runs' texts and keeps a run for each <rPr>; writing splits the text at the runs'
// edges and writes the gaps as runs without a font.
//
// The file escapes characters XML cannot carry as "_xHHHH_" (a carriage return is _x000D_),
// and a literal "_x0041_" in a text as "_x005F_x0041_"; both sides are here.

#include <QHash>
#include <QHashSeed>
#include <QIODevice>
#include <QString>

#include <unordered_map>
#include <vector>

#include "platform/spreadsheet/store/SheetGrid.h"
#include "platform/spreadsheet/xlsx/XmlReader.h"
#include "platform/spreadsheet/xlsx/XmlWriter.h"

namespace xl::xlsx {

// The text and runs of an <si> or an inline <is>: reads the children of the element the
// reader stands on, up to its end.
void readRichText(XmlReader& r, QString* text, store::Runs* runs);
// Writes the children of <si>/<is>: one <t> for a plain text, <r> runs otherwise. Runs hold
// complete fonts (the writer does not know the cell's font).
void writeRichText(XmlWriter& w, const QString& text, const store::Runs& runs);

QString decodeEscapes(const QString& text);
QString encodeEscapes(const QString& text);

class SharedStrings {
 public:
  // Reading.
  static SharedStrings read(QIODevice* device, const QString& partName);
  int count() const { return static_cast<int>(m_texts.size()); }
  const QString& text(int index) const { return m_texts[static_cast<size_t>(index)]; }
  // The runs of a rich text item; null for a plain one.
  const store::Runs* runs(int index) const;

  // Writing. add() shares equal plain texts; a rich text gets an item of its own.
  int add(const QString& text);
  int addRich(const QString& text, const store::Runs& runs);
  bool isEmpty() const { return m_texts.empty(); }
  void write(QIODevice& device, const QString& partName) const;

 private:
  // Plain texts by hash, open addressing over a power-of-two table: a million cells' texts
  // are looked up in a flat array instead of a node per text.
  struct Slot {
    quint32 hash = 0;
    qint32 index = -1;  // into m_texts; -1: free
  };
  void growIndex();

  std::vector<QString> m_texts;
  std::unordered_map<int, store::Runs> m_runs;
  std::vector<Slot> m_index;
  size_t m_indexed = 0;
  size_t m_seed = 0;
  int m_references = 0;
};

}  // namespace xl::xlsx
