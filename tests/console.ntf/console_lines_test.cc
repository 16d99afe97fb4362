// The console lines of spoolnote: one per event notice, from argument 2 or
// from the object's name and the identifier's catalogue text.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "fixtures.h"
#include "notice_sender.h"
#include "spoolnote_daemon.h"

namespace tavelin::test {
namespace {

// Runs a spoolnote daemon against a small message catalogue, sends it notices and compares exactly
// what it writes to the console and to standard error. Tests call startDaemon before outputOf,
// which uses the daemon made there; outputOf sends one notice and then a marker through the same
// sender, so what is read up to the marker is that notice's output. A table of rows feeds one
// parameterized test with the argument forms. Separate tests cover a missing catalogue, a burst of
// notices and a signal from dbus-send.
static ::testing::Environment* const bus = ::testing::AddGlobalTestEnvironment(new SessionBus);

constexpr char kEvent[] = "TVL_Event_Notification";
// Compared with the whole error output of one notice, so a second copy of the warning would fail
// the test.
constexpr char kMissingCatalogueWarning[] =
    "WARNING: Could not open message catalog: tavelin.cat. Messages will be defaults.\n";

// A folder with a small tavelin.cat whose set 1 holds identifier 201.
class TestCatalogue {
 public:
  // The process id in the folder name keeps test processes that run at the same time apart.
  TestCatalogue() {
    folder_ = std::filesystem::temp_directory_path() / ("spoolnote-nls-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder_);
    // Identifier 9999 exists in set 2 only, so a lookup in the wrong set would show "not set 1" on
    // the console. The temporary stream closes at the end of this statement, so gencat reads a
    // complete file.
    std::ofstream(folder_ / "tavelin.msg") << "$set 1\n201 job completed\n$set 2\n9999 not set 1\n";
    ProgramResult made = runProgram({"/usr/bin/gencat", (folder_ / "tavelin.cat").string(),
                                     (folder_ / "tavelin.msg").string()});
    // The ASSERT macros return from the function, which a constructor does not allow, so a gencat
    // failure is recorded and the test goes on.
    EXPECT_EQ(made.exitStatus, 0) << "gencat: " << made.err;
  }
  ~TestCatalogue() { std::filesystem::remove_all(folder_); }
  // In NLSPATH, %N is replaced by the name of the catalogue being opened, so tavelin.cat is found
  // in this folder.
  std::string nlsPath() const { return (folder_ / "%N").string(); }

 private:
  std::filesystem::path folder_;
};

class SpoolnoteTest : public ::testing::Test {
 protected:
  // Starts a daemon that finds `catalogueNlsPath` (or no catalogue) and
  // waits until it listens.
  void startDaemon(const std::string& nlsPath) {
    // A failed ASSERT leaves only this helper; callers wrap the call in ASSERT_NO_FATAL_FAILURE to
    // stop the test as well.
    ASSERT_TRUE(sender.connected());
    daemon.emplace(SpoolnoteOptions{{{"NLSPATH", nlsPath}}, {}});
    std::string error;
    ASSERT_TRUE(daemon->start(&error)) << error;
    // A D-Bus signal is not kept for a receiver that joins later, so a notice sent before this
    // wait ends could be lost.
    ASSERT_TRUE(daemon->waitUntilListening(sendVia(sender))) << "the daemon never wrote a probe; errors: "
                                                             << daemon->errors();
  }

  DaemonOutput outputOf(const std::string& operation, const std::vector<NoticeArgument>& arguments) {
    EXPECT_TRUE(sender.send(operation, arguments));
    // The bus keeps the order of one sender's messages, so the marker has to go out through the
    // connection that sent the notice.
    auto output = daemon->outputUntilMarker(sendVia(sender));
    EXPECT_TRUE(output.has_value()) << "the daemon stopped writing; errors: " << daemon->errors();
    return output.value_or(DaemonOutput{});
  }

  // Members are destroyed in reverse order: the daemon goes first and the catalogue folder last,
  // so the folder outlasts the daemon that reads it.
  TestCatalogue catalogue;
  NoticeSender sender;
  std::optional<SpoolnoteDaemon> daemon;
};

struct LineCase {
  const char* name;
  const char* operation;
  std::vector<NoticeArgument> arguments;
  const char* console;       // exactly what the console gets
  const char* errorsPrefix;  // what standard error gets, from its start
};

class ConsoleLineTest : public SpoolnoteTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(ConsoleLineTest, WritesTheLineOfTheNotice) {
  const LineCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(startDaemon(catalogue.nlsPath()));
  DaemonOutput output = outputOf(c.operation, c.arguments);
  // "LONG" is a key, not expected text: the row sends 5000 x's and a newline, and the console must
  // get 1024 x's, "..." and one newline, 1028 bytes in all.
  if (std::string(c.console) == "LONG")  // 1024 bytes of the text and "..."
    EXPECT_EQ(output.console, std::string(1024, 'x') + "...\n");
  else
    EXPECT_EQ(output.console, c.console);
  EXPECT_EQ(output.errors.substr(0, std::strlen(c.errorsPrefix)), c.errorsPrefix) << output.errors;
  // An empty prefix matches any error output, so rows without one need this check that nothing was
  // written.
  if (*c.errorsPrefix == '\0') {
    EXPECT_EQ(output.errors, "");
  }
}

const std::string kObject = "alpha:p1";

INSTANTIATE_TEST_SUITE_P(
    Notices, ConsoleLineTest,
    ::testing::Values(
        LineCase{"ThreeArgumentsWriteArgumentTwo", kEvent, {201, kObject, std::string("Job 12 completed")},
                 "Job 12 completed\n", ""},
        LineCase{"NoArgumentTwoWritesObjectAndIdentifierText", kEvent, {201, kObject}, "alpha:p1: job completed\n",
                 ""},
        LineCase{"AnIdentifierOutsideSetOneIsUndefined", kEvent, {9999, kObject}, "alpha:p1: Undefined shoid\n", ""},
        LineCase{"ArgumentTwoWithoutValueWritesNothing", kEvent, {201, kObject, NoValue{}}, "", ""},
        LineCase{"ArgumentOneWithoutValueIsAnEmptyName", kEvent, {201, NoValue{}}, ": job completed\n", ""},
        LineCase{"ArgumentTwoNotAStringCountsAsAbsent", kEvent, {201, kObject, 2.5}, "alpha:p1: job completed\n",
                 ""},
        LineCase{"TextIsWrittenAsItStands", kEvent, {201, kObject, std::string("Jöb 12 — 100% %s done")},
                 "Jöb 12 — 100% %s done\n", ""},
        LineCase{"ControlCharactersAreShownAndNeverMakeASecondLine", kEvent,
                 {201, kObject, std::string("Room\x1b[31m red\nFORGED: p2x idle\t\x7f \xc2\x9b end")},
                 "Room\\x1b[31m red\\nFORGED: p2x idle\\t\\x7f \\u009b end\n", ""},
        LineCase{"TheObjectNameIsShownAlike", kEvent, {201, std::string("alpha:\rp1")}, "alpha:\\rp1: job completed\n",
                 ""},
        LineCase{"AnOverlongTextIsCutToOneBoundedLine", kEvent, {201, kObject, std::string(5000, 'x') + "\n"},
                 "LONG", ""},
        LineCase{"AnotherOperationWritesNothing", "Other_Operation", {201, kObject, std::string("x")}, "", ""},
        LineCase{"ArgumentZeroNotAnInteger", kEvent, {std::string("201"), kObject, std::string("x")}, "",
                 "tt_message_arg_ival(): "},
        LineCase{"NoArgumentOne", kEvent, {201}, "", "Can't return object identifier\n"},
        LineCase{"NoArguments", kEvent, {}, "", "tt_message_arg_ival(): "}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(SpoolnoteTest, WithoutTheCatalogueTheIdentifierIsUndefinedAndTheLineSaysSo) {
  std::string empty = std::filesystem::temp_directory_path() / "spoolnote-no-catalogue/%N";
  ASSERT_NO_FATAL_FAILURE(startDaemon(empty));
  DaemonOutput output = outputOf(kEvent, {201, kObject});
  EXPECT_EQ(output.console, "alpha:p1: Undefined shoid\n");
  EXPECT_EQ(output.errors, kMissingCatalogueWarning);
  // Every line that needs the catalogue tries it again.
  output = outputOf(kEvent, {201, std::string("alpha:p2")});
  EXPECT_EQ(output.console, "alpha:p2: Undefined shoid\n");
  EXPECT_EQ(output.errors, kMissingCatalogueWarning);
}

TEST_F(SpoolnoteTest, AHundredNoticesSentBackToBackAllArriveInOrder) {
  // Probes, notices and marker all use this one path, because order is kept only within a sender.
  // startDaemon probes through the fixture's sender, so the start is written out below.
  SendText sendViaLayer = [](const std::string& text) {
    return ttbus_send_notice(kEvent, 0, "-", text.c_str()) == TT_OK;
  };
  ASSERT_TRUE(sender.connected());
  daemon.emplace(SpoolnoteOptions{{{"NLSPATH", catalogue.nlsPath()}}, {}});
  std::string error;
  ASSERT_TRUE(daemon->start(&error)) << error;
  ASSERT_TRUE(daemon->waitUntilListening(sendViaLayer));
  std::string expected;
  for (int i = 0; i < 100; ++i) {
    std::string text = "Job " + std::to_string(i) + " completed";
    ASSERT_EQ(ttbus_send_notice(kEvent, 201, "alpha:p1", text.c_str()), TT_OK);
    expected += text + "\n";
  }
  auto output = daemon->outputUntilMarker(sendViaLayer);
  ASSERT_TRUE(output.has_value());
  EXPECT_EQ(output->console, expected);
}

TEST_F(SpoolnoteTest, TheDbusSendLineOfTheNoticeContractIsWritten) {
  ASSERT_NO_FATAL_FAILURE(startDaemon(catalogue.nlsPath()));
  ProgramResult sent = runProgram({"/usr/bin/dbus-send", "--session", "--type=signal", "/org/tavelin/Notice",
                                   "org.tavelin.Notice.TVL_Event_Notification", "int32:201", "string:alpha:p1",
                                   "string:Job 12 completed"});
  ASSERT_EQ(sent.exitStatus, 0) << sent.err;
  // The leading newline demands that the text starts a line of its own; the probe's line from
  // startDaemon comes before it. dbus-send has its own connection, so a marker from sender would
  // not be ordered after this notice.
  EXPECT_TRUE(daemon->waitForConsole("\nJob 12 completed\n", 10000)) << daemon->console();
}

}  // namespace
}  // namespace tavelin::test
