// spoolsend's "Event Notification" dialog driven with real pointer and key
// input: the registrations chosen in it travel with the submitted job (as
// the server's subscriptions of that job), an address that is no plain
// mailbox is refused there, and "Save As Defaults" writes tvlCommon, which
// the next run applies.
#include <gtest/gtest.h>

#include <pwd.h>

#include <filesystem>

#include "sandbox_jobs.h"
#include "spoolsend_test_support.h"

namespace {

using lptest::describe;
using lptest::ProgramResult;

using Subscription = tavelin::test::SandboxSubscription;

std::vector<Subscription> subscriptionsOf(int job) { return tavelin::test::jobSubscriptions("alpha", job); }

std::string loginName() {
  const passwd* entry = getpwuid(geteuid());
  return entry && entry->pw_name ? entry->pw_name : "";
}

class EventNotification : public lptest::SpoolsendTest {
 protected:
  static std::vector<std::string> openDialog() {
    return {"window", "idle", "click lpdetails_button", "click controls_button", "idle", "click event_button", "idle"};
  }
  // The Screen tab, drawn above the dialog's page.
  static std::vector<std::string> screenTab() { return {"clickat tabArea 90 10", "idle"}; }
  static std::vector<std::string> printIt() {
    return {"click dtl_ok_button", "idle", "click lpprint_button", "dialog", "press OK"};
  }
  static void expectNoWarnings(const ProgramResult& result) {
    EXPECT_EQ(lptest::warningLines(result.err), std::vector<std::string>{}) << describe(result);
  }
  // Runs the steps and prints on p2; the new job's id.
  int printWith(const std::vector<std::vector<std::string>>& parts, ProgramResult* result) {
    std::vector<std::string> script;
    for (const auto& part : parts) script.insert(script.end(), part.begin(), part.end());
    const auto before = lptest::activeJobs("p2");
    *result = runScript(script, {"-d", "p2", file("a.txt", "A\n")});
    return lptest::newJob(before, "p2");
  }
};

TEST_F(EventNotification, WithoutSavedDefaultsBothMethodsAreOnAndTheJobCarriesNone) {
  ProgramResult result;
  const int job = printWith({openDialog(),
                             {"shot spoolsend-event-notification", "value email_textfield", "sensitive email_list"},
                             screenTab(),
                             {"sensitive email_list", "shot spoolsend-event-notification-screen",
                              "click dialog_ok_button", "idle"},
                             printIt()},
                            &result);
  EXPECT_EQ(result.exitStatus, 0) << describe(result);
  expectNoWarnings(result);
  EXPECT_EQ(seen(result, "value email_textfield"),
            std::vector<std::string>{"value email_textfield: " + loginName()});
  EXPECT_EQ(seen(result, "sensitive email_list"),
            (std::vector<std::string>{"sensitive email_list: 1", "sensitive email_list: 1"}));
  ASSERT_GT(job, 0) << describe(result);
  EXPECT_TRUE(subscriptionsOf(job).empty());
}

// Two events by e-mail, one on the screen: the job gets both registrations.
TEST_F(EventNotification, TheChosenRegistrationsTravelWithTheJob) {
  ProgramResult result;
  const int job = printWith({openDialog(),
                             {"type email_textfield alice@example.org", "idle", "item email_list 3", "idle", "item email_list 5", "idle"},
                             screenTab(),
                             {"item email_list 5", "idle", "shot spoolsend-event-notification-chosen",
                              "click dialog_ok_button", "idle"},
                             printIt()},
                            &result);
  EXPECT_EQ(result.exitStatus, 0) << describe(result);
  expectNoWarnings(result);
  ASSERT_GT(job, 0) << describe(result);
  const auto found = subscriptionsOf(job);
  ASSERT_EQ(found.size(), 2u) << describe(result);
  const Subscription& mail = found[0].recipient.empty() ? found[1] : found[0];
  const Subscription& screen = found[0].recipient.empty() ? found[0] : found[1];
  EXPECT_EQ(mail.recipient, "mailto:alice@example.org");
  EXPECT_EQ(mail.jobId, job);
  EXPECT_EQ(screen.userData.rfind("X ", 0), 0u) << screen.userData;
  EXPECT_NE(screen.userData.find(";k=j;j=" + std::to_string(job) + ";"), std::string::npos) << screen.userData;
}

TEST_F(EventNotification, AnAddressThatIsNoPlainMailboxIsRefusedInTheDialog) {
  ProgramResult result;
  const int job = printWith({openDialog(),
                             {"type email_textfield bob@example.org?cc=eve@evil.org", "idle", "item email_list 5",
                              "click dialog_ok_button", "dialog", "shot spoolsend-event-notification-invalid",
                              "press OK", "gone", "type email_textfield carol@example.org", "idle",
                              "click dialog_ok_button", "idle"},
                             printIt()},
                            &result);
  EXPECT_EQ(result.exitStatus, 0) << describe(result);
  expectNoWarnings(result);
  const auto dialogs = seen(result, "dialog Invalid E-Mail Address | The e-mail address is not valid.");
  EXPECT_EQ(dialogs.size(), 1u) << describe(result);
  ASSERT_GT(job, 0) << describe(result);
  const auto found = subscriptionsOf(job);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].recipient, "mailto:carol@example.org");
}

// "Save As Defaults" writes the 1496 bytes of tvlCommon; the next run
// starts from them, so that its job carries the saved registration.
TEST_F(EventNotification, SavedDefaultsAreWrittenWholeAndApplyToTheNextRun) {
  std::filesystem::create_directories(folder() + "/.dt/.Printers");
  const ProgramResult saved = runScript(
      [&] {
        std::vector<std::string> script = openDialog();
        script.insert(script.end(), {"type email_textfield dave@example.org", "idle", "item email_list 5",
                                     "click save_button", "idle", "click dialog_ok_button", "idle",
                                     "click dtl_cancel_button", "idle", "click lpcancel_button", "dialog",
                                     "press OK"});
        return script;
      }(),
      {"-d", "p2", file("a.txt", "A\n")});
  EXPECT_EQ(saved.exitStatus, 0) << describe(saved);
  const std::string path = folder() + "/.dt/.Printers/tvlCommon";
  ASSERT_TRUE(exists(path)) << describe(saved);
  std::ifstream in(path, std::ios::binary);
  const std::string block((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(block.size(), 1496u);
  // Row 74 ("The user cancelled the print job.") chosen for e-mail,
  // big-endian, its neighbour not; the address; both methods enabled.
  EXPECT_EQ(block.substr(296, 4), std::string("\0\0\0\1", 4));
  EXPECT_EQ(block.substr(292, 4), std::string("\0\0\0\0", 4));
  EXPECT_EQ(block.substr(544 + 296, 4), std::string("\0\0\0\0", 4));
  EXPECT_EQ(std::string(block.c_str() + 1088), "dave@example.org");
  EXPECT_EQ(block[1414], '\1');
  EXPECT_EQ(block[1415], '\1');

  ProgramResult result;
  const int job = printWith({{"window", "idle", "click lpdetails_button", "idle"}, printIt()}, &result);
  EXPECT_EQ(result.exitStatus, 0) << describe(result);
  ASSERT_GT(job, 0) << describe(result);
  const auto found = subscriptionsOf(job);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].recipient, "mailto:dave@example.org");
}

// Cancel after only switching tabs closes at once; after a change it asks,
// and "Yes" puts the earlier choices back, so the job carries none.
TEST_F(EventNotification, CancelAsksOnlyAfterAChangeAndYesPutsTheChoicesBack) {
  ProgramResult result;
  const int job = printWith({openDialog(), screenTab(),
                             {"clickat tabArea 30 10", "idle", "click dialog_cancel_button", "idle", "gone",
                              "click event_button", "idle", "item email_list 5", "idle",
                              "click dialog_cancel_button", "dialog", "shot spoolsend-event-notification-cancel",
                              "press OK", "gone"},
                             printIt()},
                            &result);
  EXPECT_EQ(result.exitStatus, 0) << describe(result);
  expectNoWarnings(result);
  const auto dialogs = seen(result, "dialog ");
  ASSERT_GE(dialogs.size(), 1u) << describe(result);
  EXPECT_EQ(dialogs[0],
            "dialog Event Notification - Cancel | Changes have been made to the Event Notification options.//Do you "
            "want to discard the changes?");
  ASSERT_GT(job, 0) << describe(result);
  EXPECT_TRUE(subscriptionsOf(job).empty());
}

// The comment field takes 80 characters; the defaults keep the first 79.
TEST_F(EventNotification, ACommentOfEightyCharactersIsKeptAsItsFirstSeventyNine) {
  std::filesystem::create_directories(folder() + "/.dt/.Printers");
  const std::string comment(40, 'a');
  const std::string more(40, 'b');
  std::vector<std::string> script = openDialog();
  script.insert(script.end(), {"type comment_textfield " + comment + more, "idle", "click save_button", "idle",
                               "click dialog_ok_button", "idle", "click dtl_cancel_button", "idle",
                               "click lpcancel_button", "dialog", "press OK"});
  const ProgramResult result = runScript(script, {"-d", "p2", file("a.txt", "A\n")});
  EXPECT_EQ(result.exitStatus, 0) << describe(result);
  std::ifstream in(folder() + "/.dt/.Printers/tvlCommon", std::ios::binary);
  const std::string block((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(block.size(), 1496u);
  EXPECT_EQ(std::string(block.c_str() + 1416), comment + more.substr(0, 39));
}

// A registration that the server refuses once the job exists (here a
// comment longer than CUPS keeps beside a screen address) is told before
// the success: the job is printed once and carries no registration.
TEST_F(EventNotification, ARefusedRegistrationIsToldAndTheJobStillPrintsOnce) {
  ProgramResult result;
  const int job = printWith({openDialog(), screenTab(),
                             {"item email_list 5", "idle", "type comment_textfield " + std::string(70, 'c'), "idle",
                              "click dialog_ok_button", "idle", "click dtl_ok_button", "idle", "click lpprint_button",
                              "dialog", "shot spoolsend-event-notification-refused", "press OK", "dialog",
                              "press OK"}},
                            &result);
  EXPECT_EQ(result.exitStatus, 0) << describe(result);
  expectNoWarnings(result);
  const auto dialogs = seen(result, "dialog ");
  ASSERT_EQ(dialogs.size(), 2u) << describe(result);
  EXPECT_EQ(dialogs[0].rfind("dialog Event Notification | ", 0), 0u) << dialogs[0];
  EXPECT_NE(dialogs[0].find("comment"), std::string::npos) << dialogs[0];
  EXPECT_EQ(dialogs[1], "dialog Print Status | Job Submitted Successfully");
  ASSERT_GT(job, 0) << describe(result);
  EXPECT_TRUE(subscriptionsOf(job).empty());
}

}  // namespace
