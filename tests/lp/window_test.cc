// spoolsend's window driven with real pointer and key input: printing from
// the window, the checks of the files before anything is sent, a printer
// that refuses jobs, the status line, silent mode that cannot go on, and
// an empty name space.  Screenshots of the window and its messages land in
// the build's screenshots folder.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "spoolsend_test_support.h"

extern char** environ;

namespace {

using lptest::describe;
using lptest::ProgramOptions;
using lptest::ProgramResult;

class Window : public lptest::SpoolsendTest {
 protected:
  static void expectNoWarnings(const ProgramResult& result) {
    EXPECT_EQ(lptest::warningLines(result.err), std::vector<std::string>{}) << describe(result);
  }
};

TEST_F(Window, ThreeFilesPrintedFromTheWindowBecomeOneJobInTheirOrder) {
  const std::string a = file("a.txt", "A\n"), b = file("b.txt", "B\n"), c = file("c.txt", "C\n");
  const auto before = lptest::activeJobs("p2");
  const ProgramResult result = runScript(
      {"window", "value lpfiles_textfield", "value lpjobName_textfield", "sensitive lpfile_button",
       "value lpmessage_textpane", "shot spoolsend-main-window", "click lpprint_button", "dialog",
       "shot spoolsend-job-submitted", "press OK"},
      {"-d", "p2", a, b, c});
  EXPECT_EQ(result.exitStatus, 0) << describe(result);
  expectNoWarnings(result);
  EXPECT_EQ(seen(result, "value"),
            (std::vector<std::string>{"value lpfiles_textfield: " + a + " " + b + " " + c,
                                      "value lpjobName_textfield: a.txt",
                                      "value lpmessage_textpane: p2 is paused"}))
      << describe(result);
  EXPECT_EQ(seen(result, "sensitive"), std::vector<std::string>{"sensitive lpfile_button: 0"});
  EXPECT_EQ(seen(result, "dialog"), std::vector<std::string>{"dialog Print Status | Job Submitted Successfully"});
  const int job = lptest::newJob(before, "p2");
  ASSERT_GT(job, 0) << describe(result);
  EXPECT_EQ(clitest::spooledDocuments("alpha", job), (std::vector<std::string>{"A\n", "B\n", "C\n"}));
}

// Files typed into the field; an empty job name becomes the first file's.
TEST_F(Window, TypedFilesArePrintedAndTheJobIsNamedAfterTheFirst) {
  file("first.txt", "1\n");
  file("second.txt", "2\n");
  const auto before = lptest::activeJobs("p2");
  const ProgramResult result =
      runScript({"window", "type lpfiles_textfield " + folder() + "/first.txt " + folder() + "/second.txt", "idle",
                 "value lpjobName_textfield", "click lpprint_button", "dialog", "press OK"},
                {"-d", "p2"});
  EXPECT_EQ(result.exitStatus, 0) << describe(result);
  EXPECT_EQ(seen(result, "value"), std::vector<std::string>{"value lpjobName_textfield: "});
  const int job = lptest::newJob(before, "p2");
  ASSERT_GT(job, 0) << describe(result);
  EXPECT_EQ(clitest::spooledDocuments("alpha", job), (std::vector<std::string>{"1\n", "2\n"}));
  EXPECT_EQ(clitest::jobAttributes("alpha", job, {"job-name"})["job-name"], "first.txt");
}

// The copy count: "-n" presets it, the user may type another; the job's
// copies are the spin box's.
TEST_F(Window, TheCopiesOfTheWindowAreTheJobsCopies) {
  const struct {
    const char* name;
    std::vector<std::string> args;  // before the file
    std::vector<std::string> steps;
    const char* shown;  // the spin box's position when the window opened
    const char* copies;  // the job's copies on the server
  } cases[] = {
      {"preset", {"-n", "3"}, {}, "position lpcopies_spinbox: 3", "3"},
      {"default", {}, {}, "position lpcopies_spinbox: 1", "1"},
      {"typed", {}, {"type lpcopies_spinbox_TF 7", "key Tab", "idle"}, "position lpcopies_spinbox: 1", "7"},
  };
  for (const auto& row : cases) {
    const auto before = lptest::activeJobs("p2");
    std::vector<std::string> script{"window", "position lpcopies_spinbox"};
    script.insert(script.end(), row.steps.begin(), row.steps.end());
    script.insert(script.end(), {"click lpprint_button", "dialog", "press OK"});
    std::vector<std::string> args = row.args;
    args.insert(args.end(), {"-d", "p2", file("a.txt", "A\n")});
    const ProgramResult result = runScript(script, args);
    EXPECT_EQ(result.exitStatus, 0) << row.name << "\n" << describe(result);
    EXPECT_EQ(seen(result, "position"), std::vector<std::string>{row.shown}) << row.name;
    const int job = lptest::newJob(before, "p2");
    ASSERT_GT(job, 0) << row.name << "\n" << describe(result);
    EXPECT_EQ(clitest::jobAttributes("alpha", job, {"copies"})["copies"], row.copies) << row.name;
  }
}

// Choosing another printer in the combo box queries it and prints there.
TEST_F(Window, AnotherPrinterChosenInTheWindowTakesTheJob) {
  const auto before = lptest::activeJobs("p2");
  const ProgramResult result =
      runScript({"window", "value lpmessage_textpane", "click lpprinter_combobox", "key Down Down Return", "idle",
                 "value lpmessage_textpane", "shot spoolsend-printer-chosen", "click lpprint_button", "dialog",
                 "press OK"},
                {file("a.txt", "A\n")});
  EXPECT_EQ(result.exitStatus, 0) << describe(result);
  expectNoWarnings(result);
  EXPECT_EQ(seen(result, "value"),
            (std::vector<std::string>{"value lpmessage_textpane: c1 is idle", "value lpmessage_textpane: p2 is paused"}));
  const int job = lptest::newJob(before, "p2");
  ASSERT_GT(job, 0) << describe(result);
  EXPECT_EQ(clitest::spooledDocuments("alpha", job), std::vector<std::string>{"A\n"});
}

// "-e" when standard input is the only document: nothing to remove, which
// the user is told; the job is submitted all the same.
TEST_F(Window, RemovalOfStandardInputAloneIsRefusedWithAWarning) {
  const auto before = lptest::activeJobs("p2");
  ProgramOptions given = options();
  given.input = "from standard input\n";
  const ProgramResult result =
      runScript({"window", "click lpprint_button", "dialog", "shot spoolsend-cannot-remove", "press action2",
                 "dialog", "press OK"},
                {"-e", "-d", "p2", "-"}, given);
  EXPECT_EQ(result.exitStatus, 0) << describe(result);
  EXPECT_EQ(seen(result, "dialog"), (std::vector<std::string>{"dialog Spoolsend | Warning - cannot remove file.",
                                                              "dialog Print Status | Job Submitted Successfully"}));
  const int job = lptest::newJob(before, "p2");
  ASSERT_GT(job, 0) << describe(result);
  EXPECT_EQ(clitest::spooledDocuments("alpha", job), std::vector<std::string>{"from standard input\n"});
}

// A second entry that cannot be printed stops the attempt before anything
// is sent; the window keeps the list, now editable, and nothing is removed.
TEST_F(Window, ABadSecondFileStopsTheAttemptAndKeepsTheWindow) {
  const std::string a = file("a.txt", "A\n");
  const std::string c = file("c.txt", "C\n");
  const std::string directory = folder() + "/folder";
  std::filesystem::create_directories(directory);
  const std::string vanishing = file("vanishing.txt", "V\n");
  const struct {
    const char* name;
    std::string second;
    std::vector<std::string> before;  // steps before Print
  } cases[] = {
      {"directory", directory, {}},
      {"removed", vanishing, {"chmod 644 " + vanishing, "remove " + vanishing}},
  };
  for (const auto& row : cases) {
    const auto jobsBefore = lptest::activeJobs("p2");
    std::vector<std::string> script{"window"};
    script.insert(script.end(), row.before.begin(), row.before.end());
    script.insert(script.end(), {"click lpprint_button", "dialog", std::string("shot spoolsend-bad-file-") + row.name,
                                 "press action2", "gone", "value lpfiles_textfield", "click lpcancel_button",
                                 "dialog", "press OK"});
    const ProgramResult result = runScript(script, {"-e", "-d", "p2", a, row.second, c});
    EXPECT_EQ(result.exitStatus, 0) << row.name << "\n" << describe(result);
    expectNoWarnings(result);
    EXPECT_EQ(seen(result, "dialog"),
              (std::vector<std::string>{"dialog Spoolsend | Error - Unable to open file " + row.second,
                                        "dialog Cancel Job Confirmation | Do you really want to cancel this job?"}))
        << row.name << "\n"
        << describe(result);
    EXPECT_EQ(seen(result, "value"),
              std::vector<std::string>{"value lpfiles_textfield: " + a + " " + row.second + " " + c})
        << row.name;
    EXPECT_EQ(lptest::newJob(jobsBefore, "p2"), 0) << row.name;
    EXPECT_TRUE(exists(a) && exists(c)) << row.name;
  }
}

// The same for a file that its user may not read: spoolsend runs as the
// test account alice, who cannot read the second file.
TEST_F(Window, AnUnreadableSecondFileStopsTheAttemptAndKeepsTheWindow) {
  const std::string a = file("a.txt", "A\n");
  const std::string secret = file("secret.txt", "not for alice\n");
  ASSERT_EQ(chmod(secret.c_str(), 0600), 0);
  const auto before = lptest::activeJobs("p2");
  ProgramOptions given = options();
  given.user = "alice";
  const ProgramResult result =
      runScript({"window", "click lpprint_button", "dialog", "press action2", "gone", "click lpcancel_button",
                 "dialog", "press OK"},
                {"-e", "-d", "p2", a, secret}, given);
  EXPECT_EQ(result.exitStatus, 0) << describe(result);
  expectNoWarnings(result);
  EXPECT_EQ(seen(result, "dialog"),
            (std::vector<std::string>{"dialog Spoolsend | Error - Unable to open file " + secret,
                                      "dialog Cancel Job Confirmation | Do you really want to cancel this job?"}))
      << describe(result);
  EXPECT_EQ(lptest::newJob(before, "p2"), 0);
  EXPECT_TRUE(exists(a) && exists(secret));
}

// A printer that refuses jobs once the window is up: the server's reason
// is shown, the window stays with its files, and "-e" removes nothing.
TEST_F(Window, APrinterThatRefusesJobsShowsTheReasonAndLosesNothing) {
  const std::string a = file("a.txt", "A\n");
  const auto before = lptest::activeJobs("p1");
  const ProgramResult result =
      runScript({"window", "value lpmessage_textpane", "run /usr/sbin/cupsreject -r closed+for+repairs p1",
                 "click lpprint_button", "dialog", "shot spoolsend-submit-refused", "press action2", "gone",
                 "value lpfiles_textfield", "click lpcancel_button", "dialog", "press OK"},
                {"-e", "-d", "p1", a});
  tavelin::test::runProgram({"/usr/sbin/cupsaccept", "p1"});
  EXPECT_EQ(result.exitStatus, 0) << describe(result);
  expectNoWarnings(result);
  const auto dialogs = seen(result, "dialog");
  ASSERT_EQ(dialogs.size(), 2u) << describe(result);
  EXPECT_EQ(dialogs[0].rfind("dialog Spoolsend | ", 0), 0u) << dialogs[0];
  EXPECT_NE(dialogs[0].find("not accepting jobs"), std::string::npos) << dialogs[0];
  EXPECT_EQ(seen(result, "value"),
            (std::vector<std::string>{"value lpmessage_textpane: p1 is idle", "value lpfiles_textfield: " + a}));
  EXPECT_TRUE(exists(a));
  EXPECT_EQ(lptest::newJob(before, "p1"), 0);
}

// A printer that does not accept jobs is shown as disabled, and Print is off.
TEST_F(Window, ADisabledPrinterIsShownSoAndPrintIsOff) {
  tavelin::test::runProgram({"/usr/sbin/cupsreject", "p1"});
  const ProgramResult result =
      runScript({"window", "value lpmessage_textpane", "sensitive lpprint_button", "shot spoolsend-disabled-printer",
                 "click lpcancel_button", "dialog", "press OK"},
                {"-d", "p1", file("a.txt", "A\n")});
  tavelin::test::runProgram({"/usr/sbin/cupsaccept", "p1"});
  EXPECT_EQ(result.exitStatus, 0) << describe(result);
  EXPECT_EQ(seen(result, "value"), std::vector<std::string>{"value lpmessage_textpane: p1 is Disabled, idle"});
  EXPECT_EQ(seen(result, "sensitive"), std::vector<std::string>{"sensitive lpprint_button: 0"});
}

// Silent mode that cannot go on shows the window and says why.
TEST_F(Window, SilentModeWithoutWhatItNeedsShowsTheWindowAndAWarning) {
  const std::string a = file("a.txt", "A\n");
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> dialogs;
  } cases[] = {
      {"no_file", {"-s", "-d", "p2"}, {"dialog Spoolsend | Error - file name is required"}},
      {"no_printer",
       {"-s", a},
       {"dialog Spoolsend | Warning - no default printer./Contact Administrator on setting the/PDPRINTER environment "
        "variable."}},
      {"unknown_printer",
       {"-s", "-d", "nosuch", a},
       {"dialog Spoolsend | Error - \"nosuch\" is not/the name of a valid printer",
        "dialog Spoolsend | Warning - no default printer./Contact Administrator on setting the/PDPRINTER environment "
        "variable."}},
      {"a_device", {"-s", "-d", "p1/device", a}, {"dialog Spoolsend | Error - \"p1/device\" is not/the name of a valid printer",
        "dialog Spoolsend | Warning - no default printer./Contact Administrator on setting the/PDPRINTER environment "
        "variable."}},
  };
  for (const auto& row : cases) {
    const auto before = lptest::activeJobs("p2");
    std::vector<std::string> script{"window"};
    for (size_t i = 0; i < row.dialogs.size(); ++i) {
      script.push_back("dialog");
      if (i == 0) script.push_back(std::string("shot spoolsend-silent-") + row.name);
    }
    // Cancel asks first when there is a file to print.
    script.push_back("click lpcancel_button");
    if (row.args.back() == a) script.insert(script.end(), {"dialog", "press OK"});
    const ProgramResult result = runScript(script, row.args);
    std::vector<std::string> dialogs = row.dialogs;
    if (row.args.back() == a) dialogs.push_back("dialog Cancel Job Confirmation | Do you really want to cancel this job?");
    EXPECT_EQ(seen(result, "dialog"), dialogs) << row.name << "\n" << describe(result);
    EXPECT_EQ(result.exitStatus, 0) << row.name << "\n" << describe(result);
    expectNoWarnings(result);
    EXPECT_EQ(lptest::newJob(before, "p2"), 0) << row.name;
  }
}

// An empty name space: the modal message, then status 2 once it is answered.
TEST_F(Window, AnEmptyNameSpaceEndsWithStatus2AfterTheMessage) {
  ProgramOptions given = options();
  given.setEnv["TAVELIN_SERVERS"] = "nowhere=127.0.0.1:9";
  given.timeoutSeconds = 60;
  // The answer comes from outside: the message shows before any step could run.
  std::thread answer([] {
    tavelin::test::runProgram({"/usr/bin/xdotool", "search", "--sync", "--onlyvisible", "--name", "^Spoolsend$"});
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    tavelin::test::XDisplay::screenshot("spoolsend-no-printers");
    ProgramResult found =
        tavelin::test::runProgram({"/usr/bin/xdotool", "search", "--onlyvisible", "--name", "^Spoolsend$"});
    const std::string id = found.out.substr(0, found.out.find('\n'));
    tavelin::test::runProgram({"/usr/bin/xdotool", "windowfocus", "--sync", id, "key", "Return"});
  });
  const ProgramResult result = run({file("a.txt", "A\n")}, given);
  answer.join();
  EXPECT_EQ(result.exitStatus, 2) << describe(result);
  expectNoWarnings(result);
}

}  // namespace
