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
//
// Reading puts each item straight into the workbook's text pool, so the cells that name an item
// share its one text; writing keeps views of the texts the cells hold and indexes them by hash.

#include <QHash>
#include <QHashSeed>
#include <QIODevice>
#include <QString>

#include <deque>
#include <unordered_map>
#include <vector>

#include "platform/spreadsheet/store/SheetGrid.h"
#include "platform/spreadsheet/store/TextPool.h"
#include "platform/spreadsheet/xlsx/XmlReader.h"
#include "platform/spreadsheet/xlsx/XmlWriter.h"

namespace xl::xlsx {

// The text and runs of an <si> or an inline <is>: reads the children of the element the
// reader stands on, up to its end.
void readRichText(XmlReader& r, QString* text, store::Runs* runs);
// Writes the children of <si>/<is>: one <t> for a plain text, <r> runs otherwise. Runs hold
// complete fonts (the writer does not know the cell's font).
void writeRichText(XmlWriter& w, QStringView text, const store::Runs& runs);

QString decodeEscapes(const QString& text);
QString encodeEscapes(QStringView text);

// The items of a shared strings part as read: texts of a text pool, each held once by the table
// until release(), so that the cells that name an item hold it on and the items no cell names go
// with the table.
class SharedStringTable {
 public:
  static SharedStringTable read(QIODevice* device, const QString& partName, store::TextPool& pool);
  int count() const { return static_cast<int>(m_ids.size()); }
  // The numbers of the part (font sizes of runs) brought within their bounds (FileNumbers.h).
  const NumberNotes& numberNotes() const { return m_numberNotes; }
  store::TextPool::Id id(int index) const { return m_ids[static_cast<size_t>(index)]; }
  QString text(int index) const { return m_pool->text(id(index)); }
  // The runs of a rich text item; null for a plain one.
  const store::Runs* runs(int index) const;
  // Moves the items into another pool (the workbook's, when they were read into a pool of their
  // own): the whole pool when the other holds nothing yet, else each item.
  void moveTo(store::TextPool& pool);
  // Lets go of every item.
  void release();

 private:
  store::TextPool* m_pool = nullptr;
  std::vector<store::TextPool::Id> m_ids;
  std::unordered_map<int, store::Runs> m_runs;
  NumberNotes m_numberNotes;
};

// The items written: add() shares equal plain texts; a rich text gets an item of its own.
class SharedStrings {
 public:
  int add(const QString& text);
  // A text the caller keeps unchanged until the part is written (a text of the pool).
  int add(QStringView text);
  int addRich(const QString& text, const store::Runs& runs);
  int addRich(QStringView text, const store::Runs& runs);
  // Starts fetching the index entry of a text about to be added: the texts of a row asked for
  // together wait for memory once instead of once each.
  void prefetch(QStringView text) const;
  // Room for `texts` items at most, so that a big workbook's table does not grow step by step.
  void reserve(size_t texts);
  bool isEmpty() const { return m_texts.empty(); }
  void write(QIODevice& device, const QString& partName) const;

 private:
  // Plain texts by hash, open addressing over a flat table: a million cells' texts are looked
  // up in an array instead of a node per text.
  struct Slot {
    quint32 hash = 0;
    qint32 index = -1;  // into m_texts; -1: free
  };
  // Spreads the index over `size` slots.
  void rehash(size_t size);

  std::vector<QStringView> m_texts;
  std::deque<QString> m_owned;  // the texts given as strings, which the views above show
  // Keeps a string given for the item just added and points the item at it.
  void own(const QString& text);
  std::unordered_map<int, store::Runs> m_runs;
  std::vector<Slot> m_index;
  size_t m_indexed = 0;
  size_t m_seed = 0;
  int m_references = 0;
};

}  // namespace xl::xlsx
