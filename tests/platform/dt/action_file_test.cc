// Reading action files, choosing an action's block by its arguments and
// building the command words.
#include <gtest/gtest.h>

#include "dt_private.h"

#include <sstream>

namespace {

// Parses action text held in memory, then checks the blocks that come out, the block picked for an
// argument count and the word list built from an EXEC_STRING. The helper here wraps the text in a
// stream and names it test.dt, which is how reported problems begin; the optional list collects
// them. Blocks keep the order of the file, and dt_ChooseBlock answers with a pointer into the
// parsed vector, so that vector has to outlive the answer. No command is started.
std::vector<ActionBlock> read(const std::string& text, std::vector<std::string>* problems = nullptr) {
  std::istringstream in(text);
  return dt_ReadActionFile(in, "test.dt", problems);
}

// The file a printer's action file holds, as the GUI library writes it.
const char* const printerActions =
    "################################################################\n\n"
    "#    This is the action file for Printer \"lp1\"\n\n"
    "#    This file was create by the \"SpoolAdmin\" program.\n\n"
    "#    Date of creation: Fri Dec 18 20:00:00 2026\n\n"
    "################################################################\n\n"
    "ACTION lp1_Print\n{\n"
    "        ARG_TYPE                *\n"
    "        LABEL                   lp1\n"
    "        ICON                    lprint\n"
    "        TYPE                    COMMAND\n"
    "        WINDOW_TYPE             NO_STDIO\n"
    "        EXEC_STRING             env PDPRINTER=lp1 \\\n"
    "                                /usr/dt/bin/dtaction Print %(File)Args% \n"
    "}\n\n"
    "ACTION lp1_Print\n{\n"
    "        ARG_COUNT               0\n"
    "        TYPE                    COMMAND\n"
    "        WINDOW_TYPE             NO_STDIO\n"
    "        EXEC_STRING             /usr/dt/bin/dtaction spoolview lp1\n"
    "}\n";

TEST(ActionFile, ReadsThePrinterActionFile) {
  std::vector<std::string> problems;
  auto blocks = read(printerActions, &problems);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(problems.empty()) << problems.front();
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0].name, "lp1_Print");
  EXPECT_EQ(blocks[0].keys["ARG_TYPE"], "*");
  // The backslash, the line break and the indentation after it shrink to one blank, and the blank
  // at the end of the value is dropped.
  EXPECT_EQ(blocks[0].keys["EXEC_STRING"],
            "env PDPRINTER=lp1 /usr/dt/bin/dtaction Print %(File)Args%");
  EXPECT_EQ(blocks[1].keys["ARG_COUNT"], "0");
  EXPECT_EQ(blocks[1].keys["EXEC_STRING"], "/usr/dt/bin/dtaction spoolview lp1");
}

TEST(ActionFile, SkipsOtherRecordsAndReportsBrokenOnes) {
  std::vector<std::string> problems;
  auto blocks = read(
      "set DtDbVersion=1.0\n"
      "DATA_CRITERIA PS1\n{\n  DATA_ATTRIBUTES_NAME PS\n  MODE f\n}\n"
      "stray\n"
      "ACTION a\n{\n  EXEC_STRING one\n}\n"
      "ACTION b\nnot a brace\n"
      "ACTION c\n{\n  EXEC_STRING two\n",
      &problems);
  // Only a is complete. Block b has no brace, and c is dropped whole although its EXEC_STRING was
  // already read.
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks[0].name, "a");
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_EQ(problems[0], "test.dt:7: expected ACTION <name>, found \"stray\"");
  EXPECT_NE(problems[1].find("test.dt:13:"), std::string::npos);
  EXPECT_NE(problems[2].find("the action c has no closing"), std::string::npos);
}

TEST(ActionFile, ChoosesTheBlockByArgumentCount) {
  auto blocks = read(printerActions);
  // With no arguments the second block wins through ARG_COUNT 0, although it comes later in the
  // file. One or three arguments rule it out and leave the first block, whose ARG_TYPE is *.
  struct { int args; int expectedBlock; } rows[] = {{0, 1}, {1, 0}, {3, 0}};
  for (auto row : rows) {
    SCOPED_TRACE(row.args);
    const ActionBlock* chosen = dt_ChooseBlock(blocks, row.args);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen, &blocks[static_cast<size_t>(row.expectedBlock)]);
  }
  // A lone block with ARG_COUNT 0 is no fallback: one argument gives null.
  auto onlyNone = read("ACTION x\n{\n ARG_COUNT 0\n EXEC_STRING x\n}\n");
  EXPECT_EQ(dt_ChooseBlock(onlyNone, 1), nullptr);
  // Only a count is passed, not the types of the arguments. A block asking for POSTSCRIPT is
  // therefore refused for one argument, yet still fits a call with none.
  auto typed = read("ACTION x\n{\n ARG_TYPE POSTSCRIPT\n EXEC_STRING x\n}\n");
  EXPECT_EQ(dt_ChooseBlock(typed, 1), nullptr);
  EXPECT_NE(dt_ChooseBlock(typed, 0), nullptr);
}

TEST(ActionFile, BuildsCommandWordsWithoutAShell) {
  using Words = std::vector<std::string>;
  struct Row {
    const char* name;
    const char* exec;
    Words args;
    Words expected;
  } rows[] = {
      {"all_args_each_a_word", "spoolsend %(File)Args%", {"a b.ps", "c;rm -rf ~"},
       {"spoolsend", "a b.ps", "c;rm -rf ~"}},
      {"plain_args", "lp %Args%", {"x"}, {"lp", "x"}},
      {"no_args_drop_the_word", "spoolsend %(File)Args%", {}, {"spoolsend"}},
      {"first_arg", "spoolview %(File)Arg_1%", {"lp1", "extra"}, {"spoolview", "lp1"}},
      {"missing_arg", "spoolview %(File)Arg_2%", {"lp1"}, {"spoolview"}},
      {"arg_inside_a_word", "prog --file=%Arg_1%", {"$(x) y"}, {"prog", "--file=$(x) y"}},
      {"quotes_group", "prog \"two words\" 'and more' x", {}, {"prog", "two words", "and more", "x"}},
      {"env_words_stay", "env PDPRINTER=lp1 dtaction Print %(File)Args%", {"f"},
       {"env", "PDPRINTER=lp1", "dtaction", "Print", "f"}},
      {"percent_left_alone", "printf 100%", {}, {"printf", "100%"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Whole lists are compared, so a leftover empty word would fail. With lp1 as the only
    // argument, %(File)Arg_2% has no value and its word vanishes, leaving just spoolview. Blanks,
    // semicolons and $() inside an argument neither split a word nor get expanded.
    EXPECT_EQ(dt_BuildCommand(row.exec, row.args), row.expected);
  }
}

}  // namespace
