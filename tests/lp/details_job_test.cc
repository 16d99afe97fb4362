// Job-wide settings chosen in the "Print Job Details" dialog with real
// pointer and key input, read back from the server's job: sides,
// number-up, media and output bin on a printer whose PPD offers them all,
// beside the main window's copies.
#include <gtest/gtest.h>

#include "spoolsend_test_support.h"

namespace {

using lptest::describe;
using lptest::ProgramResult;

// "bins": a PostScript PPD with three output bins, a duplexer and three
// sizes, stopped so that its jobs stay on the server as they were given.
class DetailsJob : public lptest::SpoolsendTest {
 protected:
  static void SetUpTestSuite() {
    SpoolsendTest::SetUpTestSuite();
    const ProgramResult added = tavelin::test::runProgram({"/usr/sbin/lpadmin", "-p", "bins", "-E", "-v",
                                                           "file:///dev/null", "-P", LP_TEST_DATA "/bins.ppd"});
    ASSERT_EQ(added.exitStatus, 0) << added.err;
    tavelin::test::runProgram({"/usr/sbin/cupsdisable", "bins"});
  }
  static std::vector<std::string> openDetails() {
    return {"window", "idle", "click lpdetails_button", "click image_button", "idle"};
  }
};

// The printer's default bin ("upper") is the last item of its list: a key
// step past it keeps it rather than choosing "[Let System Select]".
TEST_F(DetailsJob, SidesNumberUpMediaAndOutputBinReachTheJob) {
  const struct {
    const char* binKey;
    const char* bin;
  } cases[] = {{"Up", "lower"}, {"Down", "upper"}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.binKey);
    const auto before = lptest::activeJobs("bins");
    std::vector<std::string> script = openDetails();
    script.insert(script.end(),
                  {"click tumble_toggle", "click layout_button", "click up4_toggle", "click results_button", "idle",
                   "click outputBin_combobox", std::string("key ") + row.binKey + " Return", "idle",
                   std::string("shot details-job-bin-") + row.binKey, "click output_button", "click media_combobox",
                   "key Up Return", "idle", "shot details-job-media", "click dtl_ok_button", "idle",
                   "type lpcopies_spinbox_TF 2", "key Tab", "idle", "click lpprint_button", "dialog", "press OK"});
    const ProgramResult result = runScript(script, {"-d", "bins", file("a.txt", "A\n")});
    EXPECT_EQ(result.exitStatus, 0) << describe(result);
    EXPECT_EQ(lptest::warningLines(result.err), std::vector<std::string>{}) << describe(result);
    const int job = lptest::newJob(before, "bins");
    ASSERT_GT(job, 0) << describe(result);
    auto attributes = clitest::jobAttributes("alpha", job, {"sides", "number-up", "media", "output-bin", "copies"});
    EXPECT_EQ(attributes["sides"], "two-sided-short-edge");
    EXPECT_EQ(attributes["number-up"], "4");
    EXPECT_EQ(attributes["copies"], "2");
    EXPECT_EQ(attributes["output-bin"], row.bin);
    EXPECT_EQ(attributes["media"], "na_legal_8.5x14in");
  }
}

}  // namespace
