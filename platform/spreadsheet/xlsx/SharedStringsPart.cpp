#include "platform/spreadsheet/xlsx/SharedStringsPart.h"

#include <algorithm>

#include "platform/spreadsheet/xlsx/StyleElements.h"

namespace xl::xlsx {

namespace {

int hexDigit(QChar c) {
  const char16_t u = c.unicode();
  if (u >= '0' && u <= '9') return u - '0';
  if (u >= 'A' && u <= 'F') return u - 'A' + 10;
  if (u >= 'a' && u <= 'f') return u - 'a' + 10;
  return -1;
}

// The code of an "_xHHHH_" at `i`; -1 when none starts there.
int escapeAt(QStringView s, qsizetype i) {
  if (i + 7 > s.size() || s[i] != u'_' || s[i + 1] != u'x' || s[i + 6] != u'_') return -1;
  int code = 0;
  for (int k = 2; k < 6; ++k) {
    const int d = hexDigit(s[i + k]);
    if (d < 0) return -1;
    code = code * 16 + d;
  }
  return code;
}

bool needsEscape(char16_t u) { return (u < 0x20 && u != u'\t' && u != u'\n') || u == 0xFFFE || u == 0xFFFF; }

bool needsEncoding(QStringView text) {
  for (QChar c : text)
    if (needsEscape(c.unicode()) || c == u'_') return true;
  return false;
}

bool needsPreserve(QStringView t) {
  if (t.isEmpty()) return false;
  const QChar first = t.front(), last = t.back();
  return first.isSpace() || last.isSpace() || t.contains(u'\n');
}

// A <t> element: the text as it is, or with the file's escapes when it needs them.
void writeText(XmlWriter& w, QStringView text) {
  if (needsEncoding(text))
    w.textElement("t", encodeEscapes(text), needsPreserve(text));
  else
    w.textElement("t", text, needsPreserve(text));
}

}  // namespace

QString decodeEscapes(const QString& text) {
  if (!text.contains(QStringLiteral("_x"))) return text;
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const int code = escapeAt(text, i);
    if (code >= 0) {
      out.append(QChar(static_cast<char16_t>(code)));
      i += 6;
    } else {
      out.append(text[i]);
    }
  }
  return out;
}

QString encodeEscapes(QStringView text) {
  if (!needsEncoding(text)) return text.toString();
  QString out;
  out.reserve(text.size() + 8);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t u = text[i].unicode();
    if (needsEscape(u) || (u == u'_' && escapeAt(text, i) >= 0))
      out.append(QStringLiteral("_x") + QString::number(u, 16).rightJustified(4, u'0').toUpper() + u'_');
    else
      out.append(text[i]);
  }
  return out;
}

void readRichText(XmlReader& r, QString* text, store::Runs* runs) {
  text->clear();
  runs->clear();
  while (r.nextChild()) {
    const auto n = r.name();
    if (n == "t") {
      QString t = decodeEscapes(r.text());
      if (text->isEmpty())
        *text = std::move(t);
      else
        text->append(t);
    } else if (n == "r") {
      FontDelta font;
      bool hasFont = false;
      QString part;
      while (r.nextChild()) {
        if (r.is("rPr")) {
          font = readFont(r);
          hasFont = true;
        } else if (r.is("t")) {
          part += decodeEscapes(r.text());
        } else {
          r.skip();
        }
      }
      if (hasFont && !part.isEmpty())
        runs->push_back({static_cast<int>(text->size()), static_cast<int>(part.size()), font});
      text->append(part);
    } else {
      r.skip();  // phonetic runs and properties
    }
  }
}

void writeRichText(XmlWriter& w, QStringView text, const store::Runs& runs) {
  if (runs.empty()) {
    writeText(w, text);
    return;
  }
  const auto plain = [&](int from, int to) {
    if (to <= from) return;
    w.start("r");
    writeText(w, text.sliced(from, to - from));
    w.end();
  };
  store::Runs sorted = runs;
  std::sort(sorted.begin(), sorted.end(),
            [](const store::Run& a, const store::Run& b) { return a.start < b.start; });
  int at = 0;
  const int size = static_cast<int>(text.size());
  for (const store::Run& run : sorted) {
    const int from = std::clamp(run.start, at, size);
    const int to = std::clamp(run.start + run.length, from, size);
    plain(at, from);
    if (to > from) {
      w.start("r");
      w.start("rPr");
      writeFont(w, run.font, "rFont");
      w.end();
      writeText(w, text.sliced(from, to - from));
      w.end();
    }
    at = std::max(at, to);
  }
  plain(at, size);
}

SharedStringTable SharedStringTable::read(QIODevice* device, const QString& partName, store::TextPool& pool) {
  SharedStringTable s;
  s.m_pool = &pool;
  XmlReader r(device, partName);
  r.expectRoot("sst");
  const int unique = r.intAttr("uniqueCount", 0);
  if (unique > 0) {
    s.m_ids.reserve(static_cast<size_t>(std::min(unique, 1 << 22)));
    pool.reserve(s.m_ids.capacity(), 0);
  }
  QString text;
  store::Runs runs;
  try {
    while (r.nextChild()) {
      if (!r.is("si")) {
        r.skip();
        continue;
      }
      readRichText(r, &text, &runs);
      if (!runs.empty()) s.m_runs.emplace(static_cast<int>(s.m_ids.size()), runs);
      s.m_ids.push_back(pool.add(text));
    }
    r.finish();
    s.m_numberNotes = r.numberNotes();
  } catch (...) {
    s.release();
    throw;
  }
  return s;
}

const store::Runs* SharedStringTable::runs(int index) const {
  auto it = m_runs.find(index);
  return it == m_runs.end() ? nullptr : &it->second;
}

void SharedStringTable::moveTo(store::TextPool& pool) {
  if (!m_pool || m_pool == &pool) return;
  if (pool.empty()) {
    pool = std::move(*m_pool);
  } else {
    for (store::TextPool::Id& id : m_ids) {
      const store::TextPool::Id moved = pool.add(m_pool->view(id));
      m_pool->release(id);
      id = moved;
    }
  }
  m_pool = &pool;
}

void SharedStringTable::release() {
  for (store::TextPool::Id id : m_ids) m_pool->release(id);
  m_ids.clear();
  m_runs.clear();
}

int SharedStrings::add(const QString& text) {
  const int before = static_cast<int>(m_texts.size());
  const int index = add(QStringView(text));
  if (index == before) own(text);
  return index;
}

void SharedStrings::own(const QString& text) {
  // A new item shows a string of its own, which lives as long as the table.
  m_owned.push_back(text);
  m_texts.back() = m_owned.back();
}

int SharedStrings::addRich(const QString& text, const store::Runs& runs) {
  const int before = static_cast<int>(m_texts.size());
  const int index = addRich(QStringView(text), runs);
  if (index == before) own(text);
  return index;
}

namespace {
// The home slot of a hash in a table of `size` slots (any size, not only powers of two).
size_t home(quint32 hash, size_t size) {
  return static_cast<size_t>((static_cast<quint64>(hash) * size) >> 32);
}
}  // namespace

void SharedStrings::prefetch(QStringView text) const {
  if (m_index.empty()) return;
  __builtin_prefetch(&m_index[home(static_cast<quint32>(qHash(text, m_seed)), m_index.size())]);
}

int SharedStrings::add(QStringView text) {
  ++m_references;
  // At most seven slots in ten taken: probes stay short.
  if (m_indexed * 10 >= m_index.size() * 7) rehash(std::max<size_t>(1024, m_index.size() * 2));
  const size_t size = m_index.size();
  const auto hash = static_cast<quint32>(qHash(text, m_seed));
  for (size_t i = home(hash, size);; i = i + 1 == size ? 0 : i + 1) {
    Slot& slot = m_index[i];
    if (slot.index < 0) {
      slot = {hash, static_cast<qint32>(m_texts.size())};
      ++m_indexed;
      m_texts.push_back(text);
      return slot.index;
    }
    if (slot.hash == hash && m_texts[static_cast<size_t>(slot.index)] == text) return slot.index;
  }
}

void SharedStrings::reserve(size_t texts) {
  m_texts.reserve(texts);
  const size_t size = std::max<size_t>(1024, texts * 10 / 7 + 16);
  if (size > m_index.size()) rehash(size);
}

void SharedStrings::rehash(size_t size) {
  if (m_index.empty()) m_seed = QHashSeed::globalSeed();
  std::vector<Slot> old(size);
  old.swap(m_index);
  for (const Slot& s : old) {
    if (s.index < 0) continue;
    size_t i = home(s.hash, size);
    while (m_index[i].index >= 0) i = i + 1 == size ? 0 : i + 1;
    m_index[i] = s;
  }
}

int SharedStrings::addRich(QStringView text, const store::Runs& runs) {
  if (runs.empty()) return add(text);
  ++m_references;
  const int id = static_cast<int>(m_texts.size());
  m_texts.push_back(text);
  m_runs.emplace(id, runs);
  return id;
}

void SharedStrings::write(QIODevice& device, const QString& partName) const {
  XmlWriter w(&device);
  w.startDocument("sst", ns::kMain);
  w.attr("count", m_references);
  w.attr("uniqueCount", static_cast<int>(m_texts.size()));
  static const store::Runs kNoRuns;
  for (size_t i = 0; i < m_texts.size(); ++i) {
    w.start("si");
    auto r = m_runs.find(static_cast<int>(i));
    writeRichText(w, m_texts[i], r != m_runs.end() ? r->second : kNoRuns);
    w.end();
  }
  w.endDocument();
  w.check(partName);
}

}  // namespace xl::xlsx
