// The details dialog's print-after time, set with real pointer and key
// input: the job waits on the server until the hour shown, a time too far
// ahead for CUPS is refused in words with nothing left on the server, a
// time already past is warned about once, and the month spin box's wrap
// moves the year.
#include <gtest/gtest.h>

#include <ctime>

#include "spoolsend_test_support.h"

namespace {

using lptest::describe;
using lptest::ProgramResult;

constexpr const char* kPrinter = "p2";  // stopped by the fixture: its jobs stay

std::string text(const char* format, const struct tm& when) {
  char buffer[128] = "";
  strftime(buffer, sizeof buffer, format, &when);
  return buffer;
}

// The next full hour after now (now itself on a full hour), as CUPS holds
// it: a time of day in UTC.
std::string nextFullHourUtc() {
  time_t when = time(nullptr) + 3599;
  when -= when % 3600;
  struct tm utc{};
  gmtime_r(&when, &utc);
  return text("%H:%M:%S", utc);
}

class DetailsPrintAfter : public lptest::SpoolsendTest {
 protected:
  static std::vector<std::string> openControls() {
    return {"window", "idle", "click lpdetails_button", "click controls_button", "idle"};
  }
  static std::vector<std::string> printAndConfirm() { return {"click lpprint_button", "dialog", "press OK"}; }
  static void append(std::vector<std::string>* script, const std::vector<std::string>& more) {
    script->insert(script->end(), more.begin(), more.end());
  }
  // Types a number into a spin box's text field in place of what it shows
  // and leaves the field, which takes the number.
  static std::vector<std::string> typeInto(const std::string& spinBox, int number) {
    std::string digits;
    for (char digit : std::to_string(number)) digits += std::string(" ") + digit;
    return {"click " + spinBox + "_TF", "key BackSpace BackSpace BackSpace Delete Delete Delete" + digits + " Tab", "idle"};
  }
};

// On: the job is held until the shown hour; switched on and off again:
// the job does not wait; switched off after an OK and cancelled: the
// dialog shows it on again, and the job waits.
TEST_F(DetailsPrintAfter, TheShownHourHoldsTheJobOnTheServer) {
  const std::string toggle = "click pat_group_frame.frame_label";
  const std::vector<std::string> ok = {"sensitive month_spinbox", "click dtl_ok_button", "idle"};
  const struct {
    const char* name;
    std::vector<std::string> steps;
    bool held;
  } cases[] = {
      {"on", {toggle, "idle", "shot details-print-after-on"}, true},
      {"on-then-off", {toggle, "idle", toggle, "idle"}, false},
      {"off-cancelled",
       {toggle, "idle", "click dtl_ok_button", "idle", "click lpdetails_button", "click controls_button", "idle",
        toggle, "idle", "click dtl_cancel_button", "dialog", "press OK", "gone", "click lpdetails_button",
        "click controls_button", "idle"},
       true},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const auto before = lptest::activeJobs(kPrinter);
    const std::string expectedBefore = nextFullHourUtc();
    std::vector<std::string> script = openControls();
    append(&script, row.steps);
    append(&script, ok);
    append(&script, printAndConfirm());
    const ProgramResult result = runScript(script, {"-d", kPrinter, file("a.txt", "A\n")});
    const std::string expectedAfter = nextFullHourUtc();
    EXPECT_EQ(result.exitStatus, 0) << describe(result);
    EXPECT_EQ(lptest::warningLines(result.err), std::vector<std::string>{}) << describe(result);
    EXPECT_EQ(seen(result, "sensitive").at(0), std::string("sensitive month_spinbox: ") + (row.held ? "1" : "0"));
    const int job = lptest::newJob(before, kPrinter);
    ASSERT_GT(job, 0) << describe(result);
    auto attributes = clitest::jobAttributes("alpha", job, {"job-state", "job-hold-until"});
    if (row.held) {
      EXPECT_EQ(attributes["job-state"], "pending-held");
      EXPECT_TRUE(attributes["job-hold-until"] == expectedBefore || attributes["job-hold-until"] == expectedAfter)
          << attributes["job-hold-until"] << " is not " << expectedBefore;
    } else {
      EXPECT_EQ(attributes["job-state"], "pending");
      EXPECT_TRUE(attributes["job-hold-until"].empty() || attributes["job-hold-until"] == "no-hold")
          << attributes["job-hold-until"];
    }
  }
}

// December stepped up wraps to January of the next year, and back down to
// December of this one.  January, a month ahead, is more than CUPS can hold a job
// for: the submission is refused in words and leaves no job behind.
TEST_F(DetailsPrintAfter, MonthWrapMovesTheYearAndAFarTimeIsRefused) {
  const time_t now = time(nullptr);
  struct tm local{};
  localtime_r(&now, &local);
  const std::string year = std::to_string(local.tm_year + 1900);
  const std::string nextYear = std::to_string(local.tm_year + 1901);
  const auto before = lptest::activeJobs(kPrinter);
  std::vector<std::string> script = openControls();
  append(&script, {"click pat_group_frame.frame_label"});
  append(&script, typeInto("month_spinbox", 12));
  append(&script, {"value printAfter_textfield",
                   "arrow month_spinbox up", "idle", "value printAfter_textfield", "position month_spinbox",
                   "shot details-print-after-wrapped", "arrow month_spinbox down", "idle",
                   "value printAfter_textfield", "arrow month_spinbox up", "idle", "click dtl_ok_button", "idle", "click lpprint_button", "dialog",
                   "shot details-print-after-refused", "press action2", "gone", "click lpcancel_button", "dialog",
                   "press OK"});
  const ProgramResult result = runScript(script, {"-d", kPrinter, file("a.txt", "A\n")});
  EXPECT_EQ(result.exitStatus, 0) << describe(result);
  EXPECT_EQ(lptest::warningLines(result.err), std::vector<std::string>{}) << describe(result);
  const std::vector<std::string> shown = seen(result, "value printAfter_textfield: ");
  ASSERT_EQ(shown.size(), 3u) << describe(result);
  EXPECT_NE(shown[0].find("Dec"), std::string::npos) << shown[0];
  EXPECT_NE(shown[0].find(year), std::string::npos) << shown[0];
  EXPECT_NE(shown[1].find("Jan"), std::string::npos) << shown[1];
  EXPECT_NE(shown[1].find(nextYear), std::string::npos) << shown[1];
  EXPECT_EQ(seen(result, "position month_spinbox").at(0), "position month_spinbox: 1");
  EXPECT_EQ(shown[2], shown[0]) << "back down to December of this year";
  const std::vector<std::string> dialogs = seen(result, "dialog ");
  ASSERT_FALSE(dialogs.empty()) << describe(result);
  EXPECT_NE(dialogs[0].find("within the next 24 hours"), std::string::npos) << dialogs[0];
  EXPECT_EQ(lptest::newJob(before, kPrinter), 0) << "nothing half-submitted stays";
}

// A time not later than the dialog's making warns at OK, once: "Continue"
// goes on, Cancel keeps the dialog open and the next OK goes on without
// asking again.  CUPS is not asked to hold a job until a time already past.
TEST_F(DetailsPrintAfter, APastTimeWarnsOnceAndTheJobPrintsAtOnce) {
  const time_t now = time(nullptr);
  struct tm local{};
  localtime_r(&now, &local);
  struct tm thisHour = local;
  thisHour.tm_min = thisHour.tm_sec = 0;
  const struct {
    const char* name;
    std::vector<std::string> answer;
  } cases[] = {
      {"continue", {"press action2", "gone"}},
      {"cancel", {"press Cancel", "gone", "click dtl_ok_button", "idle"}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const auto before = lptest::activeJobs(kPrinter);
    std::vector<std::string> script = openControls();
    append(&script, {"click pat_group_frame.frame_label"});
    append(&script, typeInto("month_spinbox", local.tm_mon + 1));
    append(&script, typeInto("day_spinbox", local.tm_mday));
    append(&script, typeInto("hour_spinbox", local.tm_hour));
    append(&script, {"value printAfter_textfield", "click dtl_ok_button", "dialog"});
    if (std::string(row.name) == "continue") script.push_back("shot details-print-after-past");
    append(&script, row.answer);
    append(&script, printAndConfirm());
    const ProgramResult result = runScript(script, {"-d", kPrinter, file("a.txt", "A\n")});
    EXPECT_EQ(result.exitStatus, 0) << describe(result);
    EXPECT_EQ(lptest::warningLines(result.err), std::vector<std::string>{}) << describe(result);
    EXPECT_EQ(seen(result, "value printAfter_textfield: ").at(0), "value printAfter_textfield: " + text("%c", thisHour))
        << "the hour begun";
    const std::vector<std::string> dialogs = seen(result, "dialog ");
    ASSERT_EQ(dialogs.size(), 2u) << describe(result);
    EXPECT_EQ(dialogs[0], "dialog Spoolsend | Warning - Print after time is set in the past");
    const int job = lptest::newJob(before, kPrinter);
    ASSERT_GT(job, 0) << describe(result);
    EXPECT_EQ(clitest::jobAttributes("alpha", job, {"job-state"})["job-state"], "pending") << "not held";
  }
}

}  // namespace
