// The action database and runner with real files and processes: a
// printer's action file as the GUI library writes it, the suite's own Print
// and spoolview actions, commands that really start; data types of files.
#include "fixtures.h"

#include "desktop.h"
#include "dt_private.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

// Runs actions against real files and processes inside a temporary home. SetUp builds the folders,
// points HOME, TAVELIN_ACTION_PATH and PATH at them and loads the database; a test that writes
// action files afterwards has to call DtDbLoad again before they count. Started commands append a
// line to the record file, and the tests poll for it because the command runs in a process of its
// own. A file that cannot be opened reads as empty text, which lets the polling begin before the
// record exists.
std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The stream is a temporary that closes at the end of its statement, so the text is on disk before
// the mode changes. The chmod sets the exact mode whatever the umask is.
void writeFile(const std::string& path, const std::string& text, mode_t mode = 0644) {
  std::ofstream(path) << text;
  chmod(path.c_str(), mode);
}

// Waits for a file that a started command writes.
std::string waitForFile(const std::string& path) {
  // 200 rounds of 25 ms give a command about five seconds.
  for (int i = 0; i < 200; ++i) {
    std::string text = readFile(path);
    // The final newline marks a finished record; text without it may still be growing.
    if (!text.empty() && text.back() == '\n') return text;
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  // After the time is up, whatever is there is returned, so the caller's comparison shows the
  // partial text.
  return readFile(path);
}

// A home with ~/.dt/types and ~/.dt/.Printers, a folder of stand-in
// spoolsend and spoolview commands that record how they were called.
class ActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X letters, so this has to be a writable array.
    char pattern[] = "/tmp/tvl-dt-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
    home = root + "/home";
    bin = root + "/bin";
    record = root + "/record";
    // mkdir makes one level at a time, so parents stand before their children in this list.
    for (const std::string& dir : {home, home + "/.dt", home + "/.dt/types",
                                   home + "/.dt/.Printers", bin})
      mkdir(dir.c_str(), 0755);
    // Each script appends its own name, PDPRINTER and its arguments, for example
    // "spoolsend|lp1|a.ps". "$*" joins the arguments with blanks, so the record does not show
    // where one argument ends and the next begins.
    for (const char* program : {"spoolsend", "spoolview"})
      writeFile(bin + "/" + program,
                std::string("#!/bin/sh\nprintf '%s|%s|%s\\n' \"") + program +
                    "\" \"$PDPRINTER\" \"$*\" >> " + record + "\n",
                0755);
    setenv("HOME", home.c_str(), 1);
    // The user's folder stands before the system one; the test of user actions relies on this
    // order.
    setenv("TAVELIN_ACTION_PATH", (home + "/.dt/types:" + SYSTEM_TYPES_DIR).c_str(), 1);
    oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (bin + ":" + oldPath).c_str(), 1);
    // A value inherited from the caller's environment would turn up in the middle field of the
    // records.
    unsetenv("PDPRINTER");
    DtDbLoad();
  }
  void TearDown() override {
    setenv("PATH", oldPath.c_str(), 1);
    std::string command = "rm -rf " + root;
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  // The printer's action file, as the GUI library writes it.
  void writePrinterActions(const std::string& p) {
    std::ostringstream text;
    text << "################################################################\n\n"
         << "#    This is the action file for Printer \"" << p << "\"\n\n"
         << "ACTION " << p << "_Print\n{\n"
         << "        ARG_TYPE                *\n"
         << "        LABEL                   " << p << "\n"
         << "        ICON                    lprint\n"
         << "        TYPE                    COMMAND\n"
         << "        WINDOW_TYPE             NO_STDIO\n"
         << "        EXEC_STRING             env PDPRINTER=" << p << " \\\n"
         << "                                /usr/dt/bin/dtaction Print %(File)Args% \n"
         << "}\n\n"
         << "ACTION " << p << "_Print\n{\n"
         << "        ARG_COUNT               0\n"
         << "        TYPE                    COMMAND\n"
         << "        WINDOW_TYPE             NO_STDIO\n"
         << "        EXEC_STRING             /usr/dt/bin/dtaction spoolview " << p << "\n"
         << "}\n";
    // Neither file has an effect on the loaded database until the next DtDbLoad.
    writeFile(home + "/.dt/types/" + p + ".dt", text.str());
    // The file name equals the action name, which is what ties a printer file to its action in the
    // data type tests.
    writeFile(home + "/.dt/.Printers/" + p + "_Print",
              "echo \"Common Desktop Environment DT action.\"", 0755);
  }
  // Returns 0 when the action is refused. The arguments point into the strings of files, which is
  // taken by value and so lives until the call has returned.
  DtActionInvocationID invoke(const char* action, std::vector<std::string> files) {
    std::vector<DtActionArg> args(files.size());
    for (size_t i = 0; i < files.size(); ++i) {
      args[i].argClass = DtACTION_FILE;
      args[i].u.file.name = files[i].data();
    }
    return DtActionInvoke(nullptr, action, args.empty() ? nullptr : args.data(),
                          static_cast<int>(args.size()), nullptr, nullptr, nullptr, True,
                          nullptr, nullptr);
  }
  std::string root, home, bin, record, oldPath;
};

TEST_F(ActionsTest, NewPrinterActionsAreKnownAfterReload) {
  EXPECT_FALSE(DtActionExists("lp1_Print"));
  EXPECT_TRUE(DtActionExists("ReloadActions"));
  EXPECT_TRUE(DtActionExists("Print"));
  EXPECT_TRUE(DtActionExists("spoolview"));
  writePrinterActions("lp1");
  // The files exist by now, but the answer still comes from the database as last loaded.
  EXPECT_FALSE(DtActionExists("lp1_Print"));
  DtDbLoad();
  EXPECT_TRUE(DtActionExists("lp1_Print"));
}

TEST_F(ActionsTest, PrinterActionPrintsFilesOnThatPrinter) {
  writePrinterActions("lp1");
  DtDbLoad();
  EXPECT_NE(invoke("lp1_Print", {"/tmp/report one.ps", "notes;ls"}), 0u);
  // The call passes through two actions: lp1_Print sets PDPRINTER and runs dtaction Print, which
  // starts spoolsend. The semicolon arrives as plain text, so no shell has read the words.
  EXPECT_EQ(waitForFile(record), "spoolsend|lp1|/tmp/report one.ps notes;ls\n");
}

TEST_F(ActionsTest, PrinterActionWithoutFilesOpensThePrinterWindow) {
  writePrinterActions("lp1");
  DtDbLoad();
  EXPECT_NE(invoke("lp1_Print", {}), 0u);
  // The block for no arguments sets no PDPRINTER, hence the empty middle field.
  EXPECT_EQ(waitForFile(record), "spoolview||lp1\n");
}

TEST_F(ActionsTest, SystemActionsTakeTheEnvironmentOfTheCall) {
  setenv("PDPRINTER", "lp7", 1);
  EXPECT_NE(invoke("Print", {}), 0u);
  // The variable is gone before the record is read; lp7 in it shows that the command got the
  // environment as it was at the call.
  unsetenv("PDPRINTER");
  EXPECT_EQ(waitForFile(record), "spoolsend|lp7|\n");
  // Commands append to the record, and the old line would satisfy the next wait at once.
  unlink(record.c_str());
  EXPECT_NE(invoke("spoolview", {"lp2"}), 0u);
  EXPECT_EQ(waitForFile(record), "spoolview||lp2\n");
}

TEST_F(ActionsTest, ActionsThatCannotRunAreRefused) {
  writeFile(home + "/.dt/types/broken.dt",
            "ACTION NoProgram\n{\n EXEC_STRING tvl-no-such-program x\n}\n"
            "ACTION Loop\n{\n EXEC_STRING dtaction Loop\n}\n"
            "ACTION NotExecutable\n{\n EXEC_STRING " + root + "/record\n}\n");
  // NotExecutable names this file: it exists, but with mode 0644 it cannot be run.
  writeFile(record, "");
  DtDbLoad();
  struct { const char* action; } rows[] = {{"NoSuchAction"}, {"NoProgram"}, {"Loop"},
                                           {"NotExecutable"}};
  for (auto row : rows) {
    SCOPED_TRACE(row.action);
    EXPECT_EQ(invoke(row.action, {}), 0u);
  }
  // Print does run when no host is named, as the system action test shows; naming another host
  // makes the result 0.
  EXPECT_EQ(DtActionInvoke(nullptr, "Print", nullptr, 0, nullptr, "far-away-host", nullptr, False,
                           nullptr, nullptr),
            0u);
}

TEST_F(ActionsTest, UserActionsComeBeforeSystemOnes) {
  writeFile(home + "/.dt/types/mine.dt",
            "ACTION Print\n{\n EXEC_STRING spoolview mine %Args%\n}\n");
  DtDbLoad();
  EXPECT_NE(invoke("Print", {"f"}), 0u);
  // The word "mine" occurs only in the user's block, so it proves which of the two Print actions
  // ran.
  EXPECT_EQ(waitForFile(record), "spoolview||mine f\n");
}

TEST_F(ActionsTest, DataTypesOfFiles) {
  writePrinterActions("lp1");
  DtDbLoad();
  struct Row {
    const char* name;
    std::string content;
    const char* type;
  } rows[] = {
      {"doc.ps", "garbage", "POSTSCRIPT"},
      {"page", "%!PS-Adobe-3.0\n", "POSTSCRIPT"},
      {"ctrl-d", "\004%!PS\n", "POSTSCRIPT"},
      {"job", "\033E\033&l1O", "PCL"},
      {"pjl", "\033%-12345X@PJL\n", "PCL"},
      {"letter.txt", "Dear printer,\nplease print.\n", "TEXTFILE"},
      {"utf8", "Grüße aus Zürich\n", "TEXTFILE"},
      {"empty", "", "TEXTFILE"},
      {"image", std::string("\x89PNG\r\n\x1a\n\0\0", 10), "DATA"},
  };
  // The name can decide alone: doc.ps is POSTSCRIPT despite its content. The other rows go by
  // content, where a control-D before "%!" does not hide PostScript, UTF-8 letters still count as
  // text and an empty file is TEXTFILE. The image is built with an explicit length of 10 because
  // its zero bytes would end a C string early.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string path = root + "/" + row.name;
    writeFile(path, row.content);
    char* type = DtDtsFileToDataType(path.c_str());
    ASSERT_NE(type, nullptr);
    EXPECT_STREQ(type, row.type);
    // Ordinary types name no action to copy to, unlike the printer files in the next test.
    char* action = DtDtsDataTypeToAttributeValue(type, "COPY_TO_ACTION", nullptr);
    EXPECT_EQ(action, nullptr);
    DtDtsFreeAttributeValue(action);
    DtDtsFreeDataType(type);
  }
  // A missing path and a directory both give null instead of a fallback type.
  EXPECT_EQ(DtDtsFileToDataType((root + "/missing").c_str()), nullptr);
  EXPECT_EQ(DtDtsFileToDataType(root.c_str()), nullptr);
}

TEST_F(ActionsTest, PrinterFileLeadsToThePrinterAction) {
  writePrinterActions("lp1");
  writeFile(home + "/.dt/.Printers/lp9_Print", "echo", 0755);  // no action file
  DtDbLoad();
  char* type = DtDtsFileToDataType((home + "/.dt/.Printers/lp1_Print").c_str());
  ASSERT_NE(type, nullptr);
  // The type is the file's own name; its content, a line of plain text, plays no part.
  EXPECT_STREQ(type, "lp1_Print");
  char* action = DtDtsDataTypeToAttributeValue(type, "COPY_TO_ACTION", nullptr);
  ASSERT_NE(action, nullptr);
  EXPECT_STREQ(action, "lp1_Print");
  // Null even though the action block has an ICON entry.
  EXPECT_EQ(DtDtsDataTypeToAttributeValue(type, "ICON", nullptr), nullptr);
  DtDtsFreeAttributeValue(action);
  DtDtsFreeDataType(type);

  type = DtDtsFileToDataType((home + "/.dt/.Printers/lp9_Print").c_str());
  ASSERT_NE(type, nullptr);
  // lp9_Print gets a type from its place in .Printers, but with no such action loaded there is
  // nothing to copy to.
  EXPECT_EQ(DtDtsDataTypeToAttributeValue(type, "COPY_TO_ACTION", nullptr), nullptr);
  DtDtsFreeDataType(type);

  // The same name elsewhere is no printer file.
  writeFile(root + "/lp1_Print", "echo", 0755);
  type = DtDtsFileToDataType((root + "/lp1_Print").c_str());
  ASSERT_NE(type, nullptr);
  EXPECT_STREQ(type, "TEXTFILE");
  DtDtsFreeDataType(type);
}

}  // namespace
