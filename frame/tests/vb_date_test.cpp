#include <gtest/gtest.h>

#include "frame/vb/Date.h"

namespace {

TEST(Date, GeneralDateIsRussianShortDateAndLongTime) {
  struct Case {
    QDateTime moment;
    const char* text;
  } cases[] = {
      {QDateTime(QDate(2024, 12, 10), QTime(22, 15, 3)), "10.12.2024 22:15:03"},
      {QDateTime(QDate(2025, 1, 5), QTime(9, 4, 0)), "05.01.2025 9:04:00"},
      {QDateTime(QDate(2025, 1, 5), QTime(0, 0, 0)), "05.01.2025 0:00:00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(vb::GeneralDate(c.moment), QString::fromUtf8(c.text));
  }
}

}  // namespace
