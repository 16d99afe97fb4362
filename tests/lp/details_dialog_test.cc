// The "Print Job Details" dialog driven with real pointer and key input:
// its pages, settings chosen in it arriving on the server's job beside the
// main window's copies, and Cancel putting the earlier choices back.
#include <gtest/gtest.h>

#include "spoolsend_test_support.h"

namespace {

using lptest::describe;
using lptest::ProgramResult;

// "duplex": the generic PostScript PPD with its duplexer installed, stopped
// so that its jobs stay on the server with what they were given.
class DetailsDialog : public lptest::SpoolsendTest {
 protected:
  static void SetUpTestSuite() {
    SpoolsendTest::SetUpTestSuite();
    const ProgramResult added = tavelin::test::runProgram(
        {"/usr/sbin/lpadmin", "-p", "duplex", "-E", "-v", "file:///dev/null", "-m", "drv:///sample.drv/generic.ppd",
         "-o", "Option1=True", "-D", "Two-sided PostScript printer", "-L", "Room 3"});
    ASSERT_EQ(added.exitStatus, 0) << added.err;
    tavelin::test::runProgram({"/usr/sbin/cupsdisable", "duplex"});
  }
  static void expectNoWarnings(const ProgramResult& result) {
    EXPECT_EQ(lptest::warningLines(result.err), std::vector<std::string>{}) << describe(result);
  }
  std::vector<std::string> openDetails() { return {"window", "idle", "click lpdetails_button", "click image_button", "idle"}; }
  std::vector<std::string> endWithoutPrinting() { return {"click lpcancel_button", "dialog", "press OK"}; }
};

TEST_F(DetailsDialog, EveryPageIsShownByItsCategory) {
  std::vector<std::string> script = openDetails();
  script.push_back("shot details-image");
  for (const char* page : {"descr", "results", "controls", "layout", "output", "printer"})
    script.insert(script.end(), {std::string("click ") + page + "_button", "idle",
                                 std::string("shot details-") + page});
  script.insert(script.end(), {"click dtl_cancel_button", "idle"});
  const std::vector<std::string> end = endWithoutPrinting();
  script.insert(script.end(), end.begin(), end.end());
  const ProgramResult result = runScript(script, {"-d", "duplex", file("a.txt", "A\n")});
  EXPECT_EQ(result.exitStatus, 0) << describe(result);
  expectNoWarnings(result);
}

// Settings chosen in the dialog and the copies of the main window all
// reach the job on the server.
TEST_F(DetailsDialog, ChosenSettingsAndTheWindowsCopiesArriveOnTheJob) {
  const auto before = lptest::activeJobs("duplex");
  std::vector<std::string> script = openDetails();
  script.insert(script.end(), {"click twoSided_toggle", "idle", "shot details-chosen-sides", "click layout_button",
                               "click up2_toggle", "click landscape_toggle", "click output_button", "click media_combobox", "key Down Return",
                               "idle", "shot details-chosen-media", "click dtl_ok_button", "idle",
                               "type lpcopies_spinbox_TF 3", "key Tab", "idle", "click lpprint_button", "dialog",
                               "press OK"});
  const ProgramResult result = runScript(script, {"-d", "duplex", file("a.txt", "A\n")});
  EXPECT_EQ(result.exitStatus, 0) << describe(result);
  expectNoWarnings(result);
  const int job = lptest::newJob(before, "duplex");
  ASSERT_GT(job, 0) << describe(result);
  auto attributes = clitest::jobAttributes("alpha", job, {"sides", "number-up", "media", "copies", "orientation-requested"});
  EXPECT_EQ(attributes["sides"], "two-sided-long-edge");
  EXPECT_EQ(attributes["number-up"], "2");
  EXPECT_EQ(attributes["copies"], "3");
  EXPECT_EQ(attributes["orientation-requested"], "landscape");
  EXPECT_FALSE(attributes["media"].empty());
  EXPECT_NE(attributes["media"], "na_letter_8.5x11in");
}

// Cancel after a change asks first: "Yes" puts back what the last OK
// committed, "No" keeps the dialog open with the change.
TEST_F(DetailsDialog, CancelAfterAChangeAsksAndYesPutsTheCommittedChoiceBack) {
  const struct {
    const char* name;
    std::vector<std::string> answer;  // to the confirmation, until the dialog is closed
    const char* sides;                // of the job printed afterwards
  } cases[] = {
      {"yes", {"press OK", "gone"}, "two-sided-short-edge"},
      {"no", {"press action2", "gone", "shot details-cancel-kept", "click dtl_ok_button", "idle"}, "one-sided"},
  };
  for (const auto& row : cases) {
    const auto before = lptest::activeJobs("duplex");
    std::vector<std::string> script = openDetails();
    script.insert(script.end(), {"click tumble_toggle", "click dtl_ok_button", "idle", "click lpdetails_button",
                                 "click image_button", "click oneSided_toggle", "idle", "click dtl_cancel_button",
                                 "dialog"});
    if (std::string(row.name) == "yes") script.push_back("shot details-cancel-question");
    script.insert(script.end(), row.answer.begin(), row.answer.end());
    script.insert(script.end(), {"click lpprint_button", "dialog", "press OK"});
    const ProgramResult result = runScript(script, {"-d", "duplex", file("a.txt", "A\n")});
    EXPECT_EQ(result.exitStatus, 0) << row.name << "\n" << describe(result);
    expectNoWarnings(result);
    EXPECT_EQ(seen(result, "dialog").at(0),
              "dialog Cancel Confirmation | Do you really wish to cancel details view/and discard all your changes?")
        << row.name;
    const int job = lptest::newJob(before, "duplex");
    ASSERT_GT(job, 0) << row.name << "\n" << describe(result);
    EXPECT_EQ(clitest::jobAttributes("alpha", job, {"sides"})["sides"], row.sides) << row.name;
  }
}

// Without a change Cancel closes at once, and the job gets the printer's
// own defaults: the fixed items send their attributes without a value.
TEST_F(DetailsDialog, CancelWithoutAChangeClosesAtOnce) {
  const auto before = lptest::activeJobs("duplex");
  std::vector<std::string> script = openDetails();
  script.insert(script.end(), {"click dtl_cancel_button", "idle", "click lpprint_button", "dialog", "press OK"});
  const ProgramResult result = runScript(script, {"-d", "duplex", file("a.txt", "A\n")});
  EXPECT_EQ(result.exitStatus, 0) << describe(result);
  EXPECT_EQ(seen(result, "dialog").size(), 1u) << describe(result);  // only the print confirmation
  EXPECT_GT(lptest::newJob(before, "duplex"), 0) << describe(result);
}

}  // namespace
