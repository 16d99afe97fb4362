// The print-after time's calendar steps in a fixed time zone: rounding to
// the full hour, the month change with its cut days and year wraps, and a
// day or hour set without moving the rest of the date.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "gui_print_after.h"

namespace {

class PrintAfterTime : public ::testing::Test {
 protected:
  // Central European time: the calendar steps go through local time, and
  // a zone with daylight saving shows what an hour-wise sum would miss.
  void SetUp() override {
    const char* old = std::getenv("TZ");
    saved_ = old ? old : "";
    hadTz_ = old != nullptr;
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
  }
  void TearDown() override {
    if (hadTz_)
      setenv("TZ", saved_.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  static time_t local(int year, int month, int day, int hour, int minute = 0, int second = 0) {
    struct tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    parts.tm_isdst = -1;
    return mktime(&parts);
  }

 private:
  std::string saved_;
  bool hadTz_ = false;
};

TEST_F(PrintAfterTime, RoundsUpToTheNextFullHour) {
  const struct {
    const char* name;
    time_t given;
    time_t rounded;
  } cases[] = {
      {"within the hour", local(2027, 5, 4, 10, 20, 5), local(2027, 5, 4, 11)},
      {"on the hour", local(2027, 5, 4, 10), local(2027, 5, 4, 10)},
      {"late evening", local(2027, 5, 4, 23, 30), local(2027, 5, 5, 0)},
      {"new year's eve", local(2026, 12, 31, 23, 0, 1), local(2027, 1, 1, 0)},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    time_t time = row.given;
    struct tm parts{};
    gettime_r(&time, &parts);
    EXPECT_EQ(time, row.rounded);
    EXPECT_EQ(parts.tm_min, 0);
    EXPECT_EQ(parts.tm_sec, 0);
  }
}

TEST_F(PrintAfterTime, MonthChangeCutsTheDayAndWrapsTheYear) {
  const auto change = [](int reason, bool crossed) {
    XmSpinBoxCallbackStruct made{};
    made.reason = reason;
    made.crossed_boundary = crossed;
    return made;
  };
  const XmSpinBoxCallbackStruct typed = change(XmCR_OK, false);
  const XmSpinBoxCallbackStruct upWrapped = change(XmCR_SPIN_NEXT, true);
  const XmSpinBoxCallbackStruct downWrapped = change(XmCR_SPIN_PRIOR, true);
  const XmSpinBoxCallbackStruct otherWrapped = change(XmCR_SPIN_FIRST, true);
  const struct {
    const char* name;
    time_t given;
    int month;
    const XmSpinBoxCallbackStruct* change;
    time_t expected;
  } cases[] = {
      {"31st into April", local(2027, 3, 31, 14), 4, &typed, local(2027, 4, 30, 14)},
      {"into February 2000", local(2000, 3, 31, 14), 2, &typed, local(2000, 2, 29, 14)},
      {"into February 1900", local(1900, 3, 31, 14), 2, &typed, local(1900, 2, 28, 14)},
      {"into February 2024", local(2024, 3, 31, 14), 2, &typed, local(2024, 2, 29, 14)},
      {"into February 2023", local(2023, 3, 31, 14), 2, &typed, local(2023, 2, 28, 14)},
      {"into February 2100", local(2100, 1, 31, 14), 2, &typed, local(2100, 2, 28, 14)},
      {"December up to January", local(2026, 12, 19, 9), 1, &upWrapped, local(2027, 1, 19, 9)},
      {"January down to December", local(2027, 1, 19, 9), 12, &downWrapped, local(2026, 12, 19, 9)},
      {"January typed, no wrap", local(2026, 12, 19, 9), 1, &typed, local(2026, 1, 19, 9)},
      {"a wrap of another reason", local(2026, 12, 19, 9), 1, &otherWrapped, local(2026, 1, 19, 9)},
      {"no call data", local(2026, 12, 19, 9), 1, nullptr, local(2026, 1, 19, 9)},
      {"across daylight saving", local(2027, 1, 15, 9), 7, &typed, local(2027, 7, 15, 9)},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(GUI_PrintAfterMonth(row.given, row.month, row.change), row.expected);
  }
}

// A wrap of the hour (23 to 0) or the day (31 to 1) in its spin box sets
// only that part: the time moves back within the same day or month.
TEST_F(PrintAfterTime, DayAndHourKeepTheRestOfTheDate) {
  EXPECT_EQ(GUI_PrintAfterPart(local(2027, 5, 4, 23), &tm::tm_hour, 0), local(2027, 5, 4, 0));
  EXPECT_EQ(GUI_PrintAfterPart(local(2027, 5, 4, 0), &tm::tm_hour, 23), local(2027, 5, 4, 23));
  EXPECT_EQ(GUI_PrintAfterPart(local(2027, 5, 31, 8), &tm::tm_mday, 1), local(2027, 5, 1, 8));
  EXPECT_EQ(GUI_PrintAfterPart(local(2027, 1, 10, 9), &tm::tm_mday, 10 + 181), local(2027, 7, 10, 9))
      << "a day past the month's end is carried over, across daylight saving";
}

}  // namespace
