// The per-printer desktop files as the desktop reads them: which names get
// files, what the files say, and that the desktop finds and runs the
// printer's actions; the batch of a shown list, and the folders.
#include "desktop_home.h"

#include <dirent.h>

#include <algorithm>

#include <string>
#include <vector>

#include "gui_desktop.h"
#include "gui_test_values.h"
// After the print service headers: Xt has a type of the same name.
#include "desktop.h"

GUI_TEST_GLOBALS

using namespace desktop_test;

namespace {

// Every path under a folder, relative to it, sorted.
std::vector<std::string> treeOf(const std::string& folder, const std::string& prefix = "") {
  // opendir fails on a plain file, so the recursion ends there with an empty list; a missing
  // folder looks the same as an empty one. The prefix carries the path so far: inside ".dt" it is
  // ".dt/", which gives ".dt/types".
  std::vector<std::string> paths;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return paths;
  while (dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    paths.push_back(prefix + name);
    const std::vector<std::string> below = treeOf(folder + "/" + name, prefix + name + "/");
    paths.insert(paths.end(), below.begin(), below.end());
  }
  closedir(dir);
  // readdir returns entries in no fixed order, so the list is sorted to be comparable with a
  // literal one. The outermost call sorts the complete list.
  std::sort(paths.begin(), paths.end());
  return paths;
}

class ActionFiles : public DesktopHome {
 protected:
  void SetUp() override {
    // The base class goes first, so that the folders are made in the home it prepares. Each test
    // of this fixture therefore starts with .dt, .dt/.Printers and .dt/types in place.
    DesktopHome::SetUp();
    CreateDirectories();
  }
  std::string actionFile(const std::string& p) { return home + "/.dt/types/" + p + ".dt"; }
  std::string printerFile(const std::string& p) { return home + "/.dt/.Printers/" + p + "_Print"; }
};

TEST(PrinterNames, OnlyLettersDigitsDashAndUnderscore) {
  const struct {
    const char* name;
    int accepted;
  } cases[] = {
      {"my_printer-2", 1}, {"lp1", 1}, {"", 1}, {"my printer", 0}, {"a/b", 0}, {"a;b", 0},
      {"a\nb", 0}, {"..", 0}, {"$(id)", 0}, {"p\xc3\xa9", 0}, {"a\tb", 0}, {"a'b", 0},
  };
  // The empty name passes this check, yet CreateActionFiles refuses it, as
  // UnsafeNamesGetNoFilesAnywhere shows. The bytes \xc3\xa9 are one accented letter in UTF-8:
  // letters outside ASCII are refused.
  for (const auto& row : cases) EXPECT_EQ(GUI_VerifyNameString(row.name), row.accepted) << row.name;
  EXPECT_EQ(GUI_VerifyNameString(nullptr), 0);
}

TEST_F(ActionFiles, DirectoriesAreMadeWithTheirParents) {
  EXPECT_EQ(treeOf(home), (std::vector<std::string>{".dt", ".dt/.Printers", ".dt/types"}));
  CreateDirectories();  // existing folders are left as they are
  EXPECT_EQ(treeOf(home).size(), 3u);
}

TEST_F(ActionFiles, APrinterGetsItsActionFileAndPrinterFile) {
  // The result 1 means that the action file was written. The printer file is a separate step, made
  // by WriteComponentFile.
  ASSERT_EQ(CreateActionFiles("lp1"), 1);
  WriteComponentFile("lp1");
  EXPECT_EQ(treeOf(home), (std::vector<std::string>{".dt", ".dt/.Printers", ".dt/.Printers/lp1_Print",
                                                    ".dt/types", ".dt/types/lp1.dt"}));
  EXPECT_EQ(modeOf(actionFile("lp1")), 0644u);
  EXPECT_EQ(modeOf(printerFile("lp1")), 0755u);
  EXPECT_EQ(readFile(printerFile("lp1")), "echo \"Common Desktop Environment DT action.\"");
  // The fragments cover both forms of the action: one takes files and hands them to Print with
  // PDPRINTER set, the other has ARG_COUNT 0 and opens spoolview on the printer.
  const std::string text = readFile(actionFile("lp1"));
  for (const char* line : {"#    This is the action file for Printer \"lp1\"\n",
                           "ACTION lp1_Print\n{\n        ARG_TYPE                *\n",
                           "        EXEC_STRING             env PDPRINTER=lp1 \\\n"
                           "                                /usr/dt/bin/dtaction Print %(File)Args% \n",
                           "        ARG_COUNT               0\n",
                           "        EXEC_STRING             /usr/dt/bin/dtaction spoolview lp1\n}\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
}

TEST_F(ActionFiles, UnsafeNamesGetNoFilesAnywhere) {
  for (const char* name : {"my printer", "a/b", "../escape", "a;b", "a\nb", "x;rm -rf ~", ""}) {
    EXPECT_EQ(CreateActionFiles(name), 0) << name;
    WriteComponentFile(name);
    WriteDynamicFile(name);
  }
  EXPECT_EQ(treeOf(home), (std::vector<std::string>{".dt", ".dt/.Printers", ".dt/types"}));
  // The root is listed too, because a name such as "../escape" could place a file outside the
  // folder meant for it. A stray file anywhere below root would make the lists differ.
  EXPECT_EQ(treeOf(root), (std::vector<std::string>{"bin", "bin/spoolsend", "bin/spoolview", "home", "home/.dt",
                                                    "home/.dt/.Printers", "home/.dt/types"}));
}

TEST_F(ActionFiles, AFileWithContentIsNeverRewrittenAnEmptyOneIs) {
  writeFile(actionFile("lp1"), "# kept\n");
  EXPECT_EQ(CreateActionFiles("lp1"), 0);
  EXPECT_EQ(readFile(actionFile("lp1")), "# kept\n");
  // An empty file counts as not yet written, so it is filled and the result is 1, unlike the 0 for
  // lp1 above.
  writeFile(actionFile("lp2"), "");
  EXPECT_EQ(CreateActionFiles("lp2"), 1);
  EXPECT_NE(readFile(actionFile("lp2")).find("ACTION lp2_Print"), std::string::npos);
  writeFile(printerFile("lp1"), "own");
  WriteComponentFile("lp1");
  EXPECT_EQ(readFile(printerFile("lp1")), "own");
}

TEST_F(ActionFiles, TheDesktopFindsAndRunsThePrintersActions) {
  ASSERT_EQ(CreateActionFiles("lp1"), 1);
  WriteComponentFile("lp1");
  // The file is on disk by now, but its action stays unknown until DtDbLoad reads the database
  // again.
  EXPECT_FALSE(DtActionExists("lp1_Print"));
  DtDbLoad();
  ASSERT_TRUE(DtActionExists("lp1_Print"));

  // Without files: the printer's window, the name as the one argument.
  EXPECT_NE(DtActionInvoke(nullptr, "lp1_Print", nullptr, 0, nullptr, nullptr, nullptr, False, nullptr, nullptr), 0u);
  // The invoked program runs as a process of its own, so its record has to be waited for. The
  // second field is empty here and lp1 in the print case below, where the action sets PDPRINTER.
  EXPECT_EQ(waitForRecord(1), "spoolview||1|lp1\n");

  // With a file: printed on the printer through the desktop's Print action.
  const std::string document = root + "/a document.txt";
  writeFile(document, "text\n");
  // The action argument takes a non-const char pointer, hence this copy, which has to live until
  // the invocation below.
  std::string name = document;
  DtActionArg argument{};
  argument.argClass = DtACTION_FILE;
  argument.u.file.name = name.data();
  EXPECT_NE(DtActionInvoke(nullptr, "lp1_Print", &argument, 1, nullptr, nullptr, nullptr, False, nullptr, nullptr),
            0u);
  // Records accumulate, so the line of the first invocation is expected again before the new one.
  EXPECT_EQ(waitForRecord(2), "spoolview||1|lp1\nspoolsend|lp1|1|" + document + "\n");

  // The printer file's data type leads to the same action.
  char* type = DtDtsFileToDataType(printerFile("lp1").c_str());
  ASSERT_NE(type, nullptr);
  char* action = DtDtsDataTypeToAttributeValue(type, "COPY_TO_ACTION", nullptr);
  ASSERT_NE(action, nullptr);
  EXPECT_STREQ(action, "lp1_Print");
  // Both strings were allocated by the desktop library and are released with its matching
  // functions.
  DtDtsFreeAttributeValue(action);
  DtDtsFreeDataType(type);
}

TEST_F(ActionFiles, TheFrontPanelControlNamesThePrinterFile) {
  // CreateDirectories does not make this folder, so the test adds it before the control file is
  // written.
  mkdir((home + "/.dt/types/fp_dynamic").c_str(), 0755);
  WriteDynamicFile("lp1");
  const std::string text = readFile(home + "/.dt/types/fp_dynamic/lp11.fp");
  // Searching backwards from position 0 can match only at the start, so this checks that the text
  // begins with the control.
  EXPECT_EQ(text.rfind("CONTROL lp1_Print\n{\n", 0), 0u);
  EXPECT_NE(text.find("FILE_NAME               " + home + "/.dt/.Printers/lp1_Print\n}\n"), std::string::npos);
}

// The batch that a list of printers starts, run to its end.
TEST_F(ActionFiles, ABatchWritesEachNewPrinterAndReloadsTheDatabaseOnce) {
  // This printer's action is loaded before the batch starts, so that the batch meets a name it has
  // to pass over.
  writeFile(actionFile("known"), "ACTION known_Print\n{\n        ARG_COUNT 0\n        EXEC_STRING spoolview known\n}\n");
  DtDbLoad();
  ASSERT_TRUE(DtActionExists("known_Print"));
  const struct {
    const char* name;
    bool getsFiles;
  } printers[] = {{"q1", true}, {"bad name", false}, {"known", false}, {"q2", true}, {"a/b", false}};
  std::vector<const char*> names;
  for (const auto& row : printers) names.push_back(row.name);

  XtAppContext app = XtCreateApplicationContext();
  ASSERT_NE(GUI_AddActionFilesWorkProc(app, names.data(), static_cast<int>(names.size())), 0u);
  EXPECT_FALSE(exists(actionFile("q1")));  // nothing before the work procedure runs
  // Work procedures run when the event loop is otherwise idle. The 5 ms timer makes
  // XtAppProcessEvent return even with nothing left to do, and 50 rounds bound the wait. q2 is the
  // last printer to get files, and its action appears only after the reload.
  for (int i = 0; i < 50 && !DtActionExists("q2_Print"); ++i) {
    XtAppAddTimeOut(app, 5, [](XtPointer, XtIntervalId*) {}, nullptr);
    XtAppProcessEvent(app, XtIMAll);
  }
  for (const auto& row : printers) {
    // The test wrote this action file itself, so its existence says nothing about the batch.
    if (std::string(row.name) == "known") continue;
    EXPECT_EQ(exists(actionFile(row.name)), row.getsFiles) << row.name;
    EXPECT_EQ(exists(printerFile(row.name)), row.getsFiles) << row.name;
  }
  EXPECT_FALSE(exists(printerFile("known")));  // its action existed already
  EXPECT_TRUE(DtActionExists("q1_Print"));     // the database was reloaded
  EXPECT_TRUE(DtActionExists("q2_Print"));
  // A list holding nothing but a null name leaves no work, so no work procedure is added and the
  // id is 0.
  const char* none[] = {nullptr};
  EXPECT_EQ(GUI_AddActionFilesWorkProc(app, none, 1), 0u);
  XtDestroyApplicationContext(app);
}

}  // namespace
