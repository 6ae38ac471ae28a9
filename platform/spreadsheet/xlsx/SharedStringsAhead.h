#pragma once
// The shared strings of a save, made on a thread of their own while the sheet parts are written:
// the thread walks the text cells of the sheets in the order the sheet writers meet them (sheets
// in tab order, rows down, cells across), gives each its item of the part, and then writes and
// compresses the part in memory. A sheet writer takes the items in the same order; it waits only
// when it catches up with the thread. Internal to the writer.

#include <QString>

#include <atomic>
#include <exception>
#include <memory>
#include <thread>
#include <vector>

#include "platform/spreadsheet/store/SheetStore.h"
#include "platform/spreadsheet/xlsx/Package.h"
#include "platform/spreadsheet/xlsx/SharedStringsPart.h"

namespace xl::xlsx {

class SharedStringsAhead {
 public:
  // Starts the thread over the text cells of `sheets`; nothing may change them until part().
  SharedStringsAhead(std::vector<const store::SheetStore*> sheets, QString partName);
  ~SharedStringsAhead();
  SharedStringsAhead(const SharedStringsAhead&) = delete;
  SharedStringsAhead& operator=(const SharedStringsAhead&) = delete;

  // The item of the next text cell in order.
  int next();
  // The part, once the thread is done; throws what it failed with.
  const DeflatedPart& part();

 private:
  void run();

  std::vector<const store::SheetStore*> m_sheets;
  QString m_partName;
  std::vector<int> m_items;  // by text cell in order; [0, m_known) are given
  std::atomic<size_t> m_known{0};
  std::atomic<bool> m_failed{false};
  size_t m_taken = 0;
  std::exception_ptr m_failure;
  std::unique_ptr<DeflatedPart> m_part;
  std::thread m_thread;
};

}  // namespace xl::xlsx
