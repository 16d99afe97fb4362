// "Choose File(s) to Print" driven with real pointer and key input: files
// chosen from the list and typed, put in order with the arrows, become the
// job's documents in that order on the server; Cancel discards the
// changes; files that cannot be opened never join the list.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "spoolsend_test_support.h"

namespace {

using lptest::describe;
using lptest::ProgramResult;

class FileChooser : public lptest::SpoolsendTest {
 protected:
  static void expectNoWarnings(const ProgramResult& result) {
    EXPECT_EQ(lptest::warningLines(result.err), std::vector<std::string>{}) << describe(result);
  }
  // Opens the chooser on the test's folder.
  std::vector<std::string> openOnFolder() {
    return {"window", "idle", "click lpfile_button", "idle", "type FilterText " + folder() + "/*", "idle",
            "click dtb_lptool_file_seln.Apply", "idle"};
  }
  static std::vector<std::string> endWithoutPrinting() { return {"click lpcancel_button", "dialog", "press OK"}; }
};

TEST_F(FileChooser, ChosenFilesBecomeTheJobsDocumentsInTheListsOrder) {
  const std::string a = file("a.txt", "A\n"), b = file("b.txt", "B\n"), c = file("c.txt", "C\n");
  const auto before = lptest::activeJobs("p2");
  std::vector<std::string> script = openOnFolder();
  script.insert(script.end(),
                {"shot chooser-opened", "item ItemsList 3", "idle", "sensitive lpadd_button", "click lpadd_button",
                 "idle", "item ItemsList 1", "idle", "click lpadd_button", "idle",
                 // A relative name is found in the folder the dialog moved to.
                 "type Text b.txt", "idle", "key Return", "idle", "icons workArea", "icon workArea b.txt", "idle",
                 "sensitive lppro_button", "sensitive lpdem_button", "click lppro_button", "idle", "icons workArea",
                 "shot chooser-list", "click dtb_lptool_file_seln.OK", "idle", "value lpfiles_textfield", "value lpjobName_textfield",
                 "click lpprint_button", "dialog", "press OK"});
  const ProgramResult result = runScript(script, {"-d", "p2"});
  EXPECT_EQ(result.exitStatus, 0) << describe(result);
  expectNoWarnings(result);
  EXPECT_EQ(seen(result, "icons"), (std::vector<std::string>{"icons workArea: " + c + " | " + a + " | " + b,
                                                             "icons workArea: " + c + " | " + b + " | " + a}))
      << describe(result);
  EXPECT_EQ(seen(result, "sensitive"),
            (std::vector<std::string>{"sensitive lpadd_button: 1", "sensitive lppro_button: 1",
                                      "sensitive lpdem_button: 0"}))
      << describe(result);
  EXPECT_EQ(seen(result, "value"), (std::vector<std::string>{"value lpfiles_textfield: " + c + " " + b + " " + a + " ",
                                                             "value lpjobName_textfield: c.txt"}))
      << describe(result);
  const int job = lptest::newJob(before, "p2");
  ASSERT_GT(job, 0) << describe(result);
  EXPECT_EQ(clitest::spooledDocuments("alpha", job), (std::vector<std::string>{"C\n", "B\n", "A\n"}));
}

// A name that cannot be opened is reported by name and joins no list;
// Cancel discards what was changed, so the next Browse... shows the files
// field again.
TEST_F(FileChooser, RefusedNamesAreReportedAndCancelDiscardsTheChanges) {
  const std::string a = file("a.txt", "A\n"), b = file("b.txt", "B\n");
  std::filesystem::create_directories(folder() + "/sub");
  const struct {
    const char* name;
    std::string typed;
  } cases[] = {{"missing", folder() + "/missing.txt"}, {"directory", folder() + "/sub"}};
  for (const auto& row : cases) {
    std::vector<std::string> script{"window", "type lpfiles_textfield " + a, "idle", "click lpfile_button", "idle",
                                    "icons workArea", "type Text " + row.typed, "idle", "key Return", "dialog"};
    if (std::string(row.name) == "missing") script.push_back("shot chooser-refused");
    script.insert(script.end(),
                  {"press action2", "gone", "icons workArea", "value Text", "type Text " + folder() + "/", "idle",
                   "sensitive lpadd_button", "type Text " + b, "idle", "sensitive lpadd_button", "click lpadd_button",
                   "idle", "icons workArea", "click dtb_lptool_file_seln.Cancel", "idle", "click lpfile_button", "idle",
                   "icons workArea", "click dtb_lptool_file_seln.Cancel", "idle", "value lpfiles_textfield"});
    const std::vector<std::string> end = endWithoutPrinting();
    script.insert(script.end(), end.begin(), end.end());
    const ProgramResult result = runScript(script, {"-d", "p2"});
    EXPECT_EQ(result.exitStatus, 0) << row.name << "\n" << describe(result);
    expectNoWarnings(result);
    EXPECT_EQ(seen(result, "dialog").at(0), "dialog Spoolsend | Error - Unable to open file " + row.typed) << row.name;
    EXPECT_EQ(seen(result, "icons"),
              (std::vector<std::string>{"icons workArea: " + a, "icons workArea: " + a,
                                        "icons workArea: " + a + " | " + b, "icons workArea: " + a}))
        << row.name << "\n"
        << describe(result);
    EXPECT_EQ(seen(result, "sensitive"),
              (std::vector<std::string>{"sensitive lpadd_button: 0", "sensitive lpadd_button: 1"}))
        << row.name;
    EXPECT_EQ(seen(result, "value"),
              (std::vector<std::string>{"value Text: " + row.typed, "value lpfiles_textfield: " + a}))
        << row.name;
  }
}

// The process follows the dialog into the folder it shows: a relative
// name typed into the main window afterwards names a file there.
TEST_F(FileChooser, ARelativeNameIsFoundInTheFolderTheDialogMovedTo) {
  file("b.txt", "B\n");
  const auto before = lptest::activeJobs("p2");
  std::vector<std::string> script = openOnFolder();
  script.insert(script.end(), {"click dtb_lptool_file_seln.Cancel", "idle", "type lpfiles_textfield b.txt", "idle",
                               "click lpprint_button", "dialog", "press OK"});
  const ProgramResult result = runScript(script, {"-d", "p2"});
  EXPECT_EQ(result.exitStatus, 0) << describe(result);
  expectNoWarnings(result);
  EXPECT_EQ(seen(result, "dialog"), std::vector<std::string>{"dialog Print Status | Job Submitted Successfully"});
  const int job = lptest::newJob(before, "p2");
  ASSERT_GT(job, 0) << describe(result);
  EXPECT_EQ(clitest::spooledDocuments("alpha", job), std::vector<std::string>{"B\n"});
}

// Several items chosen at once are added in the list's order; the text
// stays empty meanwhile.  The first icon cannot move up nor the last down,
// and Delete takes the chosen icon out.
TEST_F(FileChooser, SeveralChosenItemsAreAddedInTheListsOrder) {
  const std::string a = file("a.txt", "A\n"), b = file("b.txt", "B\n"), c = file("c.txt", "C\n");
  std::vector<std::string> script = openOnFolder();
  script.insert(script.end(),
                {"item ItemsList 3", "idle", "item ItemsList 1", "idle", "item ItemsList 2", "idle", "value Text",
                 "shot chooser-several", "click lpadd_button", "idle", "icons workArea", "icon workArea a.txt", "idle",
                 "sensitive lppro_button", "sensitive lpdem_button", "icon workArea c.txt", "idle",
                 "sensitive lppro_button", "sensitive lpdem_button", "icon workArea b.txt", "idle",
                 "click lpdel_button", "idle", "icons workArea", "sensitive lpdel_button",
                 "click dtb_lptool_file_seln.OK", "idle", "value lpfiles_textfield"});
  const std::vector<std::string> end = endWithoutPrinting();
  script.insert(script.end(), end.begin(), end.end());
  const ProgramResult result = runScript(script, {"-d", "p2"});
  EXPECT_EQ(result.exitStatus, 0) << describe(result);
  expectNoWarnings(result);
  EXPECT_EQ(seen(result, "icons"), (std::vector<std::string>{"icons workArea: " + a + " | " + b + " | " + c,
                                                             "icons workArea: " + a + " | " + c}))
      << describe(result);
  EXPECT_EQ(seen(result, "sensitive"),
            (std::vector<std::string>{"sensitive lppro_button: 0", "sensitive lpdem_button: 1",
                                      "sensitive lppro_button: 1", "sensitive lpdem_button: 0",
                                      "sensitive lpdel_button: 0"}))
      << describe(result);
  EXPECT_EQ(seen(result, "value"),
            (std::vector<std::string>{"value Text: ", "value lpfiles_textfield: " + a + " " + c + " "}))
      << describe(result);
}

}  // namespace
