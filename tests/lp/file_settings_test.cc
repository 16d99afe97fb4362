// The Files page of the details dialog and the File Settings dialog,
// driven with real pointer and key input: a file's own settings reach the
// server's job, Cancel puts the kept settings back, and a job whose files
// ask for different settings is refused with nothing left on the server.
#include <gtest/gtest.h>

#include "spoolsend_test_support.h"

namespace {

using lptest::describe;
using lptest::ProgramResult;

// Every job of a printer, completed and cancelled ones too.
std::vector<int> allJobs(const std::string& printer) {
  ipp_t* request = ippNewRequest(IPP_OP_GET_JOBS);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
               tavelin::test::printerUri("alpha", printer).c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, "root");
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "job-id");
  ipp_t* answer = tavelin::test::sendIpp("alpha", request);
  std::vector<int> ids;
  for (ipp_attribute_t* attr = answer ? ippFindAttribute(answer, "job-id", IPP_TAG_INTEGER) : nullptr; attr;
       attr = ippFindNextAttribute(answer, "job-id", IPP_TAG_INTEGER))
    ids.push_back(ippGetInteger(attr, 0));
  ippDelete(answer);
  std::sort(ids.begin(), ids.end());
  return ids;
}

// "duplex": the generic PostScript PPD with its duplexer, stopped so that
// its jobs stay on the server with what they were given.
class FileSettings : public lptest::SpoolsendTest {
 protected:
  static void SetUpTestSuite() {
    SpoolsendTest::SetUpTestSuite();
    const ProgramResult added = tavelin::test::runProgram(
        {"/usr/sbin/lpadmin", "-p", "duplex", "-E", "-v", "file:///dev/null", "-m", "drv:///sample.drv/generic.ppd",
         "-o", "Option1=True"});
    ASSERT_EQ(added.exitStatus, 0) << added.err;
    tavelin::test::runProgram({"/usr/sbin/cupsdisable", "duplex"});
  }
  static void expectNoWarnings(const ProgramResult& result) {
    EXPECT_EQ(lptest::warningLines(result.err), std::vector<std::string>{}) << describe(result);
  }
  // The files field holds the files; the details dialog is open on its Files page.
  std::vector<std::string> openFilesPage(const std::vector<std::string>& files) {
    std::string list;
    for (const std::string& name : files) list += (list.empty() ? "" : " ") + name;
    return {"window", "idle", "type lpfiles_textfield " + list, "idle", "click lpdetails_button", "idle",
            "click files_button", "idle"};
  }
  // The File Settings dialog of a file opened by a double click.
  static std::vector<std::string> openFile(const std::string& name) {
    return {"icon files " + name + " double", "idle", "click " + in("output_button"), "idle"};
  }
  static std::vector<std::string> typeCopies(const std::string& copies) {
    return {"type " + in("copies_spinbox_TF") + " " + copies, "idle", "key Tab", "idle"};
  }
  static std::string in(const std::string& name) { return "dtb_docset_docset_dialog*" + name; }
  static void append(std::vector<std::string>* script, const std::vector<std::string>& steps) {
    script->insert(script->end(), steps.begin(), steps.end());
  }
};

// A file's own settings, kept while the job had two files, become the
// job's when the file is printed alone.
TEST_F(FileSettings, TheSettingsOfAOneFileJobBecomeTheJobs) {
  const std::string a = file("a.txt", "A\n"), b = file("b.txt", "B\n");
  const auto before = lptest::activeJobs("duplex");
  std::vector<std::string> script = openFilesPage({a, b});
  append(&script, {"shot details-files", "icons files", "sensitive openDoc_button", "icon files a.txt", "idle",
                   "sensitive openDoc_button", "shot details-files-selected", "click openDoc_button", "idle",
                   "shot file-settings-image", "sensitive " + in("doc_ok_button"), "click " + in("tumble_toggle"),
                   "idle", "managed " + in("sidesChanged_line"), "shot file-settings-changed",
                   "click " + in("layout_button"), "idle", "click " + in("up2_toggle"), "idle",
                   "managed " + in("numberupChanged_line"), "shot file-settings-layout",
                   "click " + in("output_button"), "idle"});
  append(&script, typeCopies("3"));
  append(&script, {"shot file-settings-output", "click " + in("doc_ok_button"), "idle", "click dtl_ok_button",
                   "idle", "type lpfiles_textfield " + a, "idle", "click lpprint_button", "dialog", "press OK"});
  const ProgramResult result = runScript(script, {"-d", "duplex"});
  EXPECT_EQ(result.exitStatus, 0) << describe(result);
  expectNoWarnings(result);
  EXPECT_EQ(seen(result, "icons"), std::vector<std::string>{"icons files: " + a + " | " + b}) << describe(result);
  EXPECT_EQ(seen(result, "sensitive"),
            (std::vector<std::string>{"sensitive openDoc_button: 0", "sensitive openDoc_button: 1",
                                      "sensitive " + in("doc_ok_button") + ": 0"}))
      << describe(result);
  EXPECT_EQ(seen(result, "managed"), (std::vector<std::string>{"managed " + in("sidesChanged_line") + ": 1",
                                                               "managed " + in("numberupChanged_line") + ": 1"}));
  const int job = lptest::newJob(before, "duplex");
  ASSERT_GT(job, 0) << describe(result);
  auto attributes = clitest::jobAttributes("alpha", job, {"copies", "sides", "number-up"});
  EXPECT_EQ(attributes["copies"], "3");
  EXPECT_EQ(attributes["sides"], "two-sided-short-edge");
  EXPECT_EQ(attributes["number-up"], "2");
}

// Reopened, the dialog shows what OK kept with its marker and "Ok"
// insensitive; Cancel after a change asks, and "Yes" keeps the earlier
// settings while "No" stays with the change.
TEST_F(FileSettings, CancelAfterAChangeAsksAndYesKeepsTheEarlierSettings) {
  const struct {
    const char* name;
    std::vector<std::string> answer;  // to the confirmation, until the dialog is closed
    const char* copies;               // of the job printed afterwards
  } cases[] = {
      {"yes", {"press OK", "gone"}, "3"},
      {"no", {"press action2", "gone", "position " + in("copies_spinbox"), "click " + in("doc_ok_button"), "idle"},
       "5"},
  };
  for (const auto& row : cases) {
    const std::string a = file("a.txt", "A\n"), b = file("b.txt", "B\n");
    const auto before = lptest::activeJobs("duplex");
    std::vector<std::string> script = openFilesPage({a, b});
    append(&script, openFile("a.txt"));
    append(&script, typeCopies("3"));
    append(&script, {"click " + in("doc_ok_button"), "idle"});
    append(&script, openFile("a.txt"));
    append(&script, {"position " + in("copies_spinbox"), "managed " + in("copiesChanged_line"),
                     "sensitive " + in("doc_ok_button")});
    append(&script, typeCopies("5"));
    append(&script, {"click " + in("doc_cancel_button"), "dialog"});
    if (std::string(row.name) == "yes") script.push_back("shot file-settings-cancel-question");
    append(&script, row.answer);
    // Without a change Cancel closes at once.
    append(&script, openFile("a.txt"));
    append(&script, {"position " + in("copies_spinbox"), "click " + in("doc_cancel_button"), "idle",
                     "click dtl_ok_button", "idle", "type lpfiles_textfield " + a, "idle", "click lpprint_button",
                     "dialog", "press OK"});
    const ProgramResult result = runScript(script, {"-d", "duplex"});
    EXPECT_EQ(result.exitStatus, 0) << row.name << "\n" << describe(result);
    expectNoWarnings(result);
    const std::vector<std::string> dialogs = seen(result, "dialog");
    ASSERT_EQ(dialogs.size(), 2u) << row.name << "\n" << describe(result);
    EXPECT_EQ(dialogs[0], "dialog Cancel Confirmation | Do you really wish to cancel /and discard all your changes?");
    EXPECT_EQ(dialogs[1], "dialog Print Status | Job Submitted Successfully");
    std::vector<std::string> positions{"position " + in("copies_spinbox") + ": 3"};
    if (std::string(row.name) == "no") positions.push_back("position " + in("copies_spinbox") + ": 5");
    positions.push_back("position " + in("copies_spinbox") + ": " + row.copies);
    EXPECT_EQ(seen(result, "position"), positions) << row.name;
    EXPECT_EQ(seen(result, "managed"), std::vector<std::string>{"managed " + in("copiesChanged_line") + ": 1"});
    EXPECT_EQ(seen(result, "sensitive"), std::vector<std::string>{"sensitive " + in("doc_ok_button") + ": 0"});
    const int job = lptest::newJob(before, "duplex");
    ASSERT_GT(job, 0) << row.name << "\n" << describe(result);
    EXPECT_EQ(clitest::jobAttributes("alpha", job, {"copies"})["copies"], row.copies) << row.name;
  }
}

// CUPS keeps one set of settings per job: files that ask for different
// ones are refused before anything is sent, and the window stays; files
// that ask for the same ones print as one job.
TEST_F(FileSettings, FilesWithDifferentSettingsAreRefusedWithNothingLeftOnTheServer) {
  const struct {
    const char* name;
    std::vector<std::string> bCopies;  // the File Settings steps of b, if any
    bool refused;
  } cases[] = {{"different", {}, true}, {"alike", typeCopies("3"), false}};
  for (const auto& row : cases) {
    const std::string a = file("a.txt", "A\n"), b = file("b.txt", "B\n");
    const auto before = allJobs("duplex");
    std::vector<std::string> script = openFilesPage({a, b});
    append(&script, openFile("a.txt"));
    append(&script, typeCopies("3"));
    append(&script, {"click " + in("doc_ok_button"), "idle"});
    if (!row.bCopies.empty()) {
      append(&script, openFile("b.txt"));
      append(&script, row.bCopies);
      append(&script, {"click " + in("doc_ok_button"), "idle"});
    }
    append(&script, {"click dtl_ok_button", "idle", "click lpprint_button", "dialog"});
    if (row.refused)
      append(&script, {"shot file-settings-refused", "press action2", "gone", "value lpfiles_textfield",
                       "click lpcancel_button", "dialog", "press OK"});
    else
      script.push_back("press OK");
    const ProgramResult result = runScript(script, {"-d", "duplex"});
    EXPECT_EQ(result.exitStatus, 0) << row.name << "\n" << describe(result);
    expectNoWarnings(result);
    const std::vector<std::string> dialogs = seen(result, "dialog");
    ASSERT_FALSE(dialogs.empty()) << row.name << "\n" << describe(result);
    const std::vector<int> after = allJobs("duplex");
    if (row.refused) {
      EXPECT_NE(dialogs[0].find("The request on duplex was not sent./CUPS keeps one set of settings per job; the "
                                "documents of this job cannot have different attribute 352."),
                std::string::npos)
          << dialogs[0];
      EXPECT_EQ(seen(result, "value"), std::vector<std::string>{"value lpfiles_textfield: " + a + " " + b});
      EXPECT_EQ(after, before) << row.name;
    } else {
      EXPECT_EQ(dialogs[0], "dialog Print Status | Job Submitted Successfully");
      ASSERT_EQ(after.size(), before.size() + 1) << row.name << "\n" << describe(result);
      EXPECT_EQ(clitest::jobAttributes("alpha", after.back(), {"copies"})["copies"], "3");
      EXPECT_EQ(clitest::spooledDocuments("alpha", after.back()), (std::vector<std::string>{"A\n", "B\n"}));
    }
  }
}

// A File Settings dialog still open when the details dialog closes goes
// with its file's icon at the next Details...; the file's next opening
// builds a new dialog that works, and what the lost one showed is not kept.
TEST_F(FileSettings, ADialogLostWithItsIconIsBuiltAgainAndWorks) {
  const std::string a = file("a.txt", "A\n"), b = file("b.txt", "B\n");
  const auto before = lptest::activeJobs("duplex");
  std::vector<std::string> script = openFilesPage({a, b});
  append(&script, openFile("a.txt"));
  append(&script, typeCopies("4"));
  append(&script, {"place " + in("doc_ok_button") + " 600 400", "idle", "click dtl_ok_button", "idle",
                   "click lpdetails_button", "idle", "click files_button", "idle", "sensitive openDoc_button"});
  append(&script, openFile("a.txt"));
  append(&script, {"position " + in("copies_spinbox"), "managed " + in("copiesChanged_line")});
  append(&script, typeCopies("2"));
  append(&script, {"click " + in("doc_ok_button"), "idle", "click dtl_ok_button", "idle",
                   "type lpfiles_textfield " + a, "idle", "click lpprint_button", "dialog", "press OK"});
  const ProgramResult result = runScript(script, {"-d", "duplex"});
  EXPECT_EQ(result.exitStatus, 0) << describe(result);
  expectNoWarnings(result);
  // Nothing is selected after the popup.
  EXPECT_EQ(seen(result, "sensitive"), std::vector<std::string>{"sensitive openDoc_button: 0"});
  EXPECT_EQ(seen(result, "position"), std::vector<std::string>{"position " + in("copies_spinbox") + ": 1"});
  EXPECT_EQ(seen(result, "managed"), std::vector<std::string>{"managed " + in("copiesChanged_line") + ": 0"});
  const int job = lptest::newJob(before, "duplex");
  ASSERT_GT(job, 0) << describe(result);
  EXPECT_EQ(clitest::jobAttributes("alpha", job, {"copies"})["copies"], "2");
}

// Details... shows the files only when each of them can be opened: a
// missing one is reported by name and the dialog stays closed.
TEST_F(FileSettings, DetailsReportsAFileThatCannotBeOpened) {
  const std::string a = file("a.txt", "A\n"), missing = folder() + "/missing.txt";
  const ProgramResult result =
      runScript({"window", "idle", "type lpfiles_textfield " + a + " " + missing, "idle", "click lpdetails_button",
                 "dialog", "press action2", "gone", "managed dtb_details_dtl_dialog_shellform", "click lpcancel_button",
                 "dialog", "press OK"},
                {"-d", "duplex"});
  EXPECT_EQ(result.exitStatus, 0) << describe(result);
  expectNoWarnings(result);
  EXPECT_EQ(seen(result, "dialog").at(0), "dialog Spoolsend | Error - Unable to open file " + missing);
  EXPECT_EQ(seen(result, "managed"), std::vector<std::string>{"managed dtb_details_dtl_dialog_shellform: 0"});
}

// A file's "[Let System Select]" overrides the details dialog's media: the
// file's document asks for none, so the job has the printer's default.
TEST_F(FileSettings, AFilesFixedItemAsksForNoValue) {
  const std::string a = file("a.txt", "A\n"), b = file("b.txt", "B\n");
  const auto before = lptest::activeJobs("duplex");
  std::vector<std::string> script = openFilesPage({a, b});
  append(&script, {"click output_button", "idle", "click media_combobox", "key Down Return", "idle",
                   "click files_button", "idle"});
  append(&script, openFile("a.txt"));
  append(&script, {"click " + in("media_combobox"), "idle", "key Up Up Up Up Up Up Up Up Up Up Return", "idle",
                   "managed " + in("mediaChanged_line"), "click " + in("doc_ok_button"), "idle", "click dtl_ok_button",
                   "idle", "type lpfiles_textfield " + a, "idle", "click lpprint_button", "dialog", "press OK"});
  const ProgramResult result = runScript(script, {"-d", "duplex"});
  EXPECT_EQ(result.exitStatus, 0) << describe(result);
  expectNoWarnings(result);
  EXPECT_EQ(seen(result, "managed"), std::vector<std::string>{"managed " + in("mediaChanged_line") + ": 1"});
  const int job = lptest::newJob(before, "duplex");
  ASSERT_GT(job, 0) << describe(result);
  const std::string printerDefault = clitest::printerAttributes("alpha", "duplex", {"media-default"})["media-default"];
  ASSERT_FALSE(printerDefault.empty());
  EXPECT_EQ(clitest::jobAttributes("alpha", job, {"media"})["media"], printerDefault);
}

}  // namespace
