#pragma once
// The texts of a workbook's cells, in one pool for all its sheets. A text is kept once however
// many cells hold it (a file's shared string read into a thousand cells is one text), as UTF-16
// in large blocks: a short text costs its characters and a 16-byte entry, not a string object
// and an allocation of its own.
//
// Each entry counts the cells that hold it; the last release frees it. Freed characters stay in
// their block until they outweigh the live ones; then the next add() moves the live texts into
// fresh blocks. A view of a text therefore stays valid until the next add().
//
// The entries too are kept in chunks, so a pool of a million texts grows a chunk at a time and
// never copies them all into a vector twice their size (the peak a large workbook would pay
// for its first text added after it was read).

#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <vector>

namespace xl::store {

class TextPool {
 public:
  using Id = quint32;

  // A new entry holding `text`, held once.
  Id add(QStringView text);
  // One more holder of an entry.
  void hold(Id id) { ++entry(id).holders; }
  // One holder fewer; the last frees the entry.
  void release(Id id);

  QStringView view(Id id) const {
    const Entry& e = entry(id);
    return QStringView(m_blocks[e.block].chars.get() + e.offset, static_cast<qsizetype>(e.length));
  }
  QString text(Id id) const { return view(id).toString(); }
  bool empty() const { return m_entryCount == m_free.size(); }

  // Room for `entries` more texts of `chars` characters in all (a reader that knows them): the
  // lists of blocks and chunks, not the texts themselves.
  void reserve(size_t entries, size_t chars);
  // Characters kept, freed ones included (for the tests of compaction).
  size_t keptChars() const;

 private:
  struct Entry {
    quint32 block = 0;
    quint32 offset = 0;
    quint32 length = 0;
    quint32 holders = 0;  // 0: free
  };
  struct Block {
    std::unique_ptr<char16_t[]> chars;
    size_t capacity = 0;
    size_t used = 0;
  };
  static constexpr int kChunkLog = 12;
  static constexpr size_t kChunkEntries = size_t(1) << kChunkLog;
  Entry& entry(Id id) { return m_entries[id >> kChunkLog][id & (kChunkEntries - 1)]; }
  const Entry& entry(Id id) const { return m_entries[id >> kChunkLog][id & (kChunkEntries - 1)]; }
  // Where `length` characters go: the block being filled when they fit, else a new one.
  std::pair<quint32, quint32> place(size_t length);
  void compact();

  std::vector<std::unique_ptr<Entry[]>> m_entries;  // chunks of kChunkEntries
  size_t m_entryCount = 0;
  std::vector<Id> m_free;
  std::vector<Block> m_blocks;
  size_t m_current = SIZE_MAX;  // the block short texts are added to
  size_t m_liveChars = 0;
  size_t m_freedChars = 0;
};

}  // namespace xl::store
