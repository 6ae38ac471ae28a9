/*
 * Gives each text a place in a block and an entry that says where it lies and how many holders it
 * has. Ids index the entries and stay fixed; only block and offset change when compact() moves the
 * characters. Freed ids are handed out again, while freed characters are only counted until add()
 * finds enough of them to compact.
 */
#include "platform/spreadsheet/store/TextPool.h"

#include <algorithm>
#include <cstring>

namespace xl::store {

namespace {

constexpr size_t kBlockChars = size_t(1) << 16;   // 128 KB of characters per block
constexpr size_t kLongText = kBlockChars / 4;     // longer texts get a block of their own
constexpr size_t kCompactFrom = size_t(1) << 20;  // freed characters worth moving the live ones

}  // namespace

std::pair<quint32, quint32> TextPool::place(size_t length) {
  const auto newBlock = [&](size_t capacity) {
    Block b;
    b.chars = std::make_unique_for_overwrite<char16_t[]>(std::max<size_t>(capacity, 1));
    b.capacity = capacity;
    m_blocks.push_back(std::move(b));
    return m_blocks.size() - 1;
  };
  if (length > kLongText) {
    // A block of its own; the block being filled stays the one short texts go to.
    const size_t own = newBlock(length);
    m_blocks[own].used = length;
    return {static_cast<quint32>(own), 0};
  }
  // Also true at the start and after compact(), when m_current is SIZE_MAX. An empty text passes
  // through here too, so its entry has a block that view() can index.
  if (m_current >= m_blocks.size() || m_blocks[m_current].capacity - m_blocks[m_current].used < length)
    m_current = newBlock(kBlockChars);
  Block& b = m_blocks[m_current];
  const auto offset = static_cast<quint32>(b.used);
  b.used += length;
  return {static_cast<quint32>(m_current), offset};
}

TextPool::Id TextPool::add(QStringView text) {
  // Both bounds must be passed: 2 million freed beside 3 million live stay where they are, so a
  // compaction copies fewer characters than it drops.
  if (m_freedChars > kCompactFrom && m_freedChars > m_liveChars) compact();
  const size_t length = static_cast<size_t>(text.size());
  const auto [block, offset] = place(length);
  if (length > 0) std::memcpy(m_blocks[block].chars.get() + offset, text.utf16(), length * sizeof(char16_t));
  Id id;
  if (!m_free.empty()) {
    // A freed id comes back for another text, so an id must not be used past its last release.
    id = m_free.back();
    m_free.pop_back();
  } else {
    if (m_entryCount == m_entries.size() * kChunkEntries)
      m_entries.push_back(std::make_unique<Entry[]>(kChunkEntries));
    id = static_cast<Id>(m_entryCount++);
  }
  entry(id) = {block, offset, static_cast<quint32>(length), 1};
  m_liveChars += length;
  return id;
}

void TextPool::release(Id id) {
  Entry& e = entry(id);
  if (--e.holders > 0) return;
  m_liveChars -= e.length;
  m_freedChars += e.length;
  m_free.push_back(id);
}

void TextPool::reserve(size_t entries, size_t chars) {
  m_entries.reserve((m_entryCount + entries) / kChunkEntries + 1);
  if (chars > 0 && chars <= kBlockChars * 64) m_blocks.reserve(m_blocks.size() + chars / kBlockChars + 1);
}

size_t TextPool::keptChars() const {
  size_t used = 0;
  for (const Block& b : m_blocks) used += b.used;
  return used;
}

void TextPool::compact() {
  // Old and new blocks exist together until the end, since the live texts are copied across. Free
  // entries keep stale places, which add() overwrites on reuse.
  std::vector<Block> old = std::move(m_blocks);
  m_blocks.clear();
  m_current = SIZE_MAX;
  for (size_t id = 0; id < m_entryCount; ++id) {
    Entry& e = entry(static_cast<Id>(id));
    if (e.holders == 0) continue;
    const auto [block, offset] = place(e.length);
    if (e.length > 0)
      std::memcpy(m_blocks[block].chars.get() + offset, old[e.block].chars.get() + e.offset,
                  e.length * sizeof(char16_t));
    e.block = block;
    e.offset = offset;
  }
  m_freedChars = 0;
}

}  // namespace xl::store
