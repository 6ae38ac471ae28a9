#include "platform/spreadsheet/xlsx/SharedStringsAhead.h"

#include "platform/core/Error.h"
#include "platform/spreadsheet/store/WorkbookStore.h"
#include "platform/spreadsheet/xlsx/SheetSaver.h"
#include "platform/spreadsheet/xlsx/StyleElements.h"

namespace xl::xlsx {

SharedStringsAhead::SharedStringsAhead(std::vector<const store::SheetStore*> sheets, QString partName)
    : m_sheets(std::move(sheets)), m_partName(std::move(partName)) {
  size_t texts = 0;
  for (const store::SheetStore* s : m_sheets) texts += textCellCount(*s);
  m_items.resize(texts);
  m_part = std::make_unique<DeflatedPart>(PackageWriter::kDefaultLevel);
  m_thread = std::thread([this] { run(); });
}

SharedStringsAhead::~SharedStringsAhead() {
  if (m_thread.joinable()) m_thread.join();
}

void SharedStringsAhead::run() {
  try {
    SharedStrings strings;
    strings.reserve(m_items.size());
    size_t k = 0;
    for (const store::SheetStore* s : m_sheets) {
      const store::SheetGrid& grid = s->grid;
      for (int r = 1; r <= grid.rowLimit(); ++r) {
        const store::Row* row = grid.row(r);
        if (!row) continue;
        // The texts of a row wait for memory together.
        for (const store::Cell& c : row->cells)
          if (c.kind == store::CellKind::Text) strings.prefetch(grid.text(c.slot));
        for (size_t i = 0; i < row->cells.size(); ++i) {
          const store::Cell& c = row->cells[i];
          if (c.kind != store::CellKind::Text) continue;
          const QStringView text = grid.text(c.slot);
          const int col = row->firstCol + static_cast<int>(i);
          const store::Runs* runs = c.hasRuns() ? s->runs(r, col) : nullptr;
          if (runs && !runs->empty()) {
            // The file's runs carry whole fonts: each run's parts over the cell's font.
            const FontFormat& cellFont = s->formatAt(r, col).font;
            store::Runs full;
            for (const store::Run& run : *runs) {
              FontDelta whole = fullDelta(run.font.over(cellFont));
              // Automatic is what a run without a colour reads as, unless the cell's font has one.
              if (whole.color && whole.color->isAutomatic() && cellFont.color.isAutomatic())
                whole.color.reset();
              full.push_back({run.start, run.length, whole});
            }
            m_items[k] = strings.addRich(text, full);
          } else {
            m_items[k] = strings.add(text);
          }
          m_known.store(++k, std::memory_order_release);
        }
      }
    }
    strings.write(*m_part, m_partName);
    m_part->finish();
  } catch (...) {
    m_failure = std::current_exception();
    m_failed.store(true, std::memory_order_release);
  }
}

int SharedStringsAhead::next() {
  while (m_taken >= m_known.load(std::memory_order_acquire)) {
    if (m_failed.load(std::memory_order_acquire)) part();  // throws the thread's failure
    if (m_taken >= m_items.size())
      throw platform::Error(QStringLiteral("часть %1 не составлена").arg(m_partName));
    std::this_thread::yield();
  }
  return m_items[m_taken++];
}

const DeflatedPart& SharedStringsAhead::part() {
  if (m_thread.joinable()) m_thread.join();
  if (m_failure) std::rethrow_exception(m_failure);
  return *m_part;
}

}  // namespace xl::xlsx
