// spoolsend run as the desktop's print action runs it: options, the print
// action's variables, silent submission of files and standard input,
// removal of the printed files, manual pages, usage and exit statuses.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "spoolsend_test_support.h"

namespace {

using lptest::describe;
using lptest::ProgramOptions;
using lptest::ProgramResult;

class CommandLine : public lptest::SpoolsendTest {
 protected:
  // Runs spoolsend silently; the one job it made on p2 (0 when none).
  int printSilently(const std::vector<std::string>& args, ProgramOptions given, ProgramResult* result) {
    const auto before = lptest::activeJobs("p2");
    *result = run(args, given);
    return lptest::newJob(before, "p2");
  }
  std::vector<std::string> documentsOf(int job) { return clitest::spooledDocuments("alpha", job); }
  std::string jobName(int job) { return clitest::jobAttributes("alpha", job, {"job-name"})["job-name"]; }
};

TEST_F(CommandLine, HelpPrintsTheUsageAndEndsWithStatus2) {
  const auto before = lptest::activeJobs("p2");
  const ProgramResult result = run({"-h", "-d", "p2", file("a.txt", "A\n")});
  EXPECT_EQ(result.exitStatus, 2) << describe(result);
  EXPECT_EQ(result.err,
            "Usage: spoolsend [-d <printer>] [-n <copies>] [-u <job_name>]\n"
            "               [-a] [-e] [-h] [-s]\n"
            "               [[print_file1] [print_file2] ...]\n"
            "  where:\n"
            "  -d <printer>   Printer to submit the job to\n"
            "  -n <copies>    Specifies the number of job copies to print.\n"
            "  -u <job_name>  Specifies the name of the job to print.\n"
            "  -a             Formats the file with man before printing.\n"
            "  -e             Removes the file after printing.\n"
            "  -h             Displays this help message.\n"
            "  -s             Prints silently (no dialog box).\n"
            "  print_file     Specifies the file name to print.\n");
  EXPECT_EQ(lptest::newJob(before, "p2"), 0);
}

TEST_F(CommandLine, WithoutADisplayItEndsWithStatus1) {
  ProgramOptions given = options();
  given.setEnv["DISPLAY"] = ":1987";
  const ProgramResult result = run({"-s", "-d", "p2", file("a.txt", "A\n")}, given);
  EXPECT_EQ(result.exitStatus, 1) << describe(result);
  EXPECT_EQ(result.err, "Could not open display.");
}

TEST_F(CommandLine, SilentlyThreeFilesBecomeOneJobOfThreeDocumentsInTheirOrder) {
  const std::string a = file("a.txt", "first document\n");
  const std::string b = file("b.txt", std::string(5000, 'b'));
  const std::string c = file("c.txt", std::string(10001, 'c'));
  ProgramResult result;
  const int job = printSilently({"-s", "-d", "p2", a, b, c}, options(), &result);
  ASSERT_GT(job, 0) << describe(result);
  EXPECT_EQ(result.exitStatus, 0) << describe(result);
  EXPECT_EQ(result.err, "") << describe(result);
  EXPECT_EQ(documentsOf(job),
            (std::vector<std::string>{"first document\n", std::string(5000, 'b'), std::string(10001, 'c')}));
  EXPECT_EQ(jobName(job), "a.txt");
}

TEST_F(CommandLine, StandardInputOfExactly512BytesIsTheWholeDocument) {
  std::string input;
  for (int i = 0; i < 512; ++i) input += static_cast<char>('a' + i % 26);
  ProgramOptions given = options();
  given.input = input;
  ProgramResult result;
  const int job = printSilently({"-s", "-d", "p2", "-"}, given, &result);
  ASSERT_GT(job, 0) << describe(result);
  EXPECT_EQ(result.exitStatus, 0) << describe(result);
  EXPECT_EQ(documentsOf(job), std::vector<std::string>{input});
  EXPECT_EQ(jobName(job), "(stdin)");
}

// The printer and the job name from the print action's variables, each
// only when the command line does not name it.
struct EnvironmentCase {
  const char* name;
  std::vector<std::string> args;  // before the file
  std::map<std::string, std::string> env;
  bool submitted;       // silently, on p2
  const char* jobName;  // when submitted; nullptr: the file's name
};

TEST_F(CommandLine, ThePrintActionsVariablesApplyWhenTheCommandLineIsSilent) {
  const EnvironmentCase cases[] = {
      {"pdprinter", {"-s"}, {{"PDPRINTER", "p2"}, {"LPDEST", "p1"}}, true, nullptr},
      {"lpdest", {"-s"}, {{"LPDEST", "p2"}}, true, nullptr},
      {"option_before_pdprinter", {"-s", "-d", "p2"}, {{"PDPRINTER", "nosuch"}}, true, nullptr},
      {"dtprintsilent", {"-d", "p2"}, {{"DTPRINTSILENT", "True"}}, true, nullptr},
      {"user_file_name", {"-s", "-d", "p2"}, {{"DTPRINTUSERFILENAME", "Quarterly report"}}, true,
       "Quarterly report"},
      {"option_before_user_file_name", {"-s", "-d", "p2", "-u", "Mine"}, {{"DTPRINTUSERFILENAME", "Theirs"}}, true,
       "Mine"},
      {"session_is_ignored", {"-session", "whatever", "-s", "-d", "p2"}, {}, true, nullptr},
  };
  for (const EnvironmentCase& c : cases) {
    ProgramOptions given = options();
    for (const auto& [key, value] : c.env) given.setEnv[key] = value;
    std::vector<std::string> args = c.args;
    args.push_back(file("letter.txt", "dear\n"));
    ProgramResult result;
    const int job = printSilently(args, given, &result);
    ASSERT_EQ(job > 0, c.submitted) << c.name << "\n" << describe(result);
    EXPECT_EQ(result.exitStatus, 0) << c.name << "\n" << describe(result);
    EXPECT_EQ(jobName(job), c.jobName ? c.jobName : "letter.txt") << c.name;
  }
}

// The copies preset belongs to the window: a silent job has one copy,
// whatever "-n" says.
TEST_F(CommandLine, ASilentJobHasOneCopyWhateverTheCopiesOption) {
  ProgramResult result;
  const int job = printSilently({"-s", "-n", "3", "-d", "p2", file("a.txt", "A\n")}, options(), &result);
  ASSERT_GT(job, 0) << describe(result);
  EXPECT_EQ(clitest::jobAttributes("alpha", job, {"copies"})["copies"], "1");
}

// "-e" and DTPRINTFILEREMOVE remove the printed files, never standard input's
// "-" (not even a file of that name in the current folder).
TEST_F(CommandLine, RemovalTakesOnlyThePrintedFiles) {
  const std::string a = file("a.txt", "A\n");
  const std::string b = file("b.txt", "B\n");
  const std::string dash = file("-", "not printed\n");
  const std::string other = file("other.txt", "not printed\n");
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::map<std::string, std::string> env;
  } cases[] = {
      {"option", {"-s", "-e", "-d", "p2"}, {}},
      {"variable", {"-s", "-d", "p2"}, {{"DTPRINTFILEREMOVE", "True"}}},
  };
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(folder());
  for (const auto& c : cases) {
    file("a.txt", "A\n");
    file("b.txt", "B\n");
    ProgramOptions given = options();
    given.input = "from standard input\n";
    for (const auto& [key, value] : c.env) given.setEnv[key] = value;
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"a.txt", "-", b});
    ProgramResult result;
    const int job = printSilently(args, given, &result);
    ASSERT_GT(job, 0) << c.name << "\n" << describe(result);
    EXPECT_EQ(documentsOf(job), (std::vector<std::string>{"A\n", "from standard input\n", "B\n"})) << c.name;
    EXPECT_FALSE(exists(a)) << c.name;
    EXPECT_FALSE(exists(b)) << c.name;
    EXPECT_TRUE(exists(dash)) << c.name;
    EXPECT_TRUE(exists(other)) << c.name;
  }
  std::filesystem::current_path(before);

  // Without the option and the variable nothing is removed.
  ProgramResult result;
  ASSERT_GT(printSilently({"-s", "-d", "p2", file("kept.txt", "K\n")}, options(), &result), 0) << describe(result);
  EXPECT_TRUE(exists(folder() + "/kept.txt"));
}

// "-a": the job holds the formatted page; no shell ever sees the file's
// name, and no formatted copy is left behind.
TEST_F(CommandLine, AManualPageIsFormattedBeforeItIsPrinted) {
  const std::string page =
      ".TH WIDGET 1\n.SH NAME\nwidget \\- makes widgets\n.SH DESCRIPTION\n"
      ".TS\nl l.\nalpha\tbeta\n.TE\n";
  // A shell given this name would run "touch pwned" ($IFS is a blank).
  const std::string name = file("w;touch${IFS}pwned;.1", page);
  const std::string temporary = folder() + "/tmp";
  std::filesystem::create_directories(temporary);
  ProgramOptions given = options();
  given.setEnv["TMPDIR"] = temporary;
  ProgramResult result;
  const int job = printSilently({"-s", "-a", "-d", "p2", name}, given, &result);
  ASSERT_GT(job, 0) << describe(result);
  const std::vector<std::string> documents = documentsOf(job);
  ASSERT_EQ(documents.size(), 1u);
  EXPECT_NE(documents[0].find("widget - makes widgets"), std::string::npos) << documents[0];
  EXPECT_NE(documents[0].find("alpha"), std::string::npos) << documents[0];
  EXPECT_EQ(documents[0].find(".TH"), std::string::npos) << documents[0];
  EXPECT_EQ(documents[0].find(".TS"), std::string::npos) << documents[0];
  EXPECT_FALSE(exists("pwned"));
  EXPECT_FALSE(exists(folder() + "/pwned"));
  EXPECT_TRUE(std::filesystem::is_empty(temporary));
  EXPECT_EQ(jobName(job), "w;touch${IFS}pwned;.1");
}

}  // namespace
