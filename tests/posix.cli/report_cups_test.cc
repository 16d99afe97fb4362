// Reports on real answers of a scheduler: the column and line styles,
// headings on and off, continuation lines, quoting and widths, the "nothing
// found" report and the print command's report of its job and documents.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "cli_test_support.h"

namespace {

using clitest::describe;
using clitest::runCommand;

// Runs the real commands against a sandboxed scheduler and compares what they print, whole or line
// by line. The fixture makes the jobs, the class and the stopped printer once per suite, and the
// tests share them through static ids. The list tests expect the fixture's two jobs and no others,
// so they stand before the tests that print or hold further jobs. One parameterized suite covers
// exact printer reports; the plain tests cover jobs, documents, changes and the presets.
static ::testing::Environment* const sandbox =
    ::testing::AddGlobalTestEnvironment(new tavelin::test::CupsSandbox({"alpha"}));

class Reports : public ::testing::Test {
 protected:
  // Two held jobs of root on p1 (one name with a blank), a class c3 of
  // three printers, and p2 stopped so that printed jobs stay.
  static void SetUpTestSuite() {
    quoted_ = clitest::makeHeldJob("alpha", "p1", "my report");
    plain_ = clitest::makeHeldJob("alpha", "p1", "plain");
    // lpadmin -c adds one printer to the class at a time, creating the class with the first; the
    // expected reports list the members in this order.
    for (const char* member : {"p1", "p2", "pps"})
      tavelin::test::runProgram({"/usr/sbin/lpadmin", "-p", member, "-c", "c3"});
    tavelin::test::runProgram({"/usr/sbin/cupsdisable", "p2"});
  }

  // The server:id text serves both as an operand for the commands and as the prefix expected in
  // their reports.
  static std::string job(int id) { return "alpha:" + std::to_string(id); }

  // Static because googletest builds a new fixture object for each test, while the jobs are made
  // once in SetUpTestSuite.
  static int quoted_;
  static int plain_;
};
int Reports::quoted_ = 0;
int Reports::plain_ = 0;

struct ReportCase {
  const char* name;
  const char* command;
  std::vector<std::string> args;
  std::string expected;  // the whole of standard output
};

// Must stay above reportCases, which copies it: within one source file, globals that need run-time
// initialization are set up in the order of their definitions.
const std::string classMembers = "printer-name printer-associated-printers";

// Blanks count, even at the end of a line. A further value in the line style starts under the
// first: for alpha:c3 that is 8 for the instance, 2 for ": ", 27 for the longest name and 3 for "
// = ", so 40 blanks, or 30 without headings.
const ReportCase reportCases[] = {
    {"value_list_continues_under_its_column", "pdls", {"-c", "printer", "-r", classMembers, "alpha:c3"},
     "printer-name  printer-associated-printers  \n"
     "------------  ---------------------------  \n"
     "c3            p1/device                    \n"
     "              p2/device                    \n"
     "              pps/device                   \n"
     "\n"},
    {"columns_without_headings", "pdls", {"-g", "-c", "printer", "-r", classMembers, "alpha:c3"},
     // An explicit list's columns start as wide as the names listed.
     "c3            p1/device                    \n"
     "              p2/device                    \n"
     "              pps/device                   \n"
     "\n"},
    {"lines_without_headings", "pdls", {"-g", "-s", "lines", "-c", "printer", "-r", classMembers, "alpha:c3"},
     "printer-name                = c3\n"
     "printer-associated-printers = p1/device\n"
     "                              p2/device\n"
     "                              pps/device\n"
     "\n"},
    {"lines_with_headings", "pdls", {"-s", "lines", "-c", "printer", "-r", classMembers, "alpha:c3"},
     "alpha:c3: printer-name                = c3\n"
     "alpha:c3: printer-associated-printers = p1/device\n"
     "                                        p2/device\n"
     "                                        pps/device\n"
     "\n"},
    {"printers_by_brief_table", "pdls", {"-c", "printer", "alpha:pps"},
     "printer-name  printer-state  printer-locations  enabled  \n"
     "------------  -------------  -----------------  -------  \n"
     "pps           idle           \"Room 3\"           true     \n"
     "\n"},
};

// googletest sets up each suite separately, so the inherited SetUpTestSuite runs for this one too
// and makes another pair of held jobs. The cases read printers only, so the extra jobs don't show
// in them.
class ReportTable : public Reports, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(ReportTable, PrintsExactly) {
  const auto& param = GetParam();
  const auto result = runCommand(param.command, param.args);
  EXPECT_EQ(result.exitStatus, 0) << describe(result);
  EXPECT_EQ(result.out, param.expected) << describe(result);
  EXPECT_EQ(result.err, "");
}

// The name becomes part of the test's name, so each case needs a unique one made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Styles, ReportTable, ::testing::ValuesIn(reportCases),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// Shown with its quotes, "my report" takes 11 places. The 8 letters of the heading job-name are
// therefore followed by 3 blanks of padding and the 2 that separate columns.
TEST_F(Reports, ListOfTwoJobsInColumns) {
  const auto result = runCommand("pdls", {"-r", "job-name current-job-state"});
  ASSERT_EQ(result.exitStatus, 0) << describe(result);
  // The name with a blank is quoted, and its column is two wider than it.
  EXPECT_EQ(result.out,
            "job-name     current-job-state  \n"
            "--------     -----------------  \n"
            "\"my report\"  held               \n"
            "plain        held               \n"
            "\n");
}

TEST_F(Reports, ListOfJobsByTheBriefTableHasTheRegistryNamesAsHeadings) {
  const auto result = runCommand("pdls", {});
  ASSERT_EQ(result.exitStatus, 0) << describe(result);
  // Headings, underline, two jobs and the empty line that ends the table make five. A different
  // count must stop the test, because the lines are indexed below.
  const auto lines = clitest::lines(result.out);
  ASSERT_EQ(lines.size(), 5u) << result.out;
  // Reading word by word drops the padding, so the headings are compared whatever the widths of
  // their columns.
  std::istringstream headings(lines[0]);
  std::vector<std::string> names{std::istream_iterator<std::string>(headings), {}};
  EXPECT_EQ(names, (std::vector<std::string>{"job-identifier", "job-name", "current-job-state", "submission-time",
                                             "printer-name-requested", "total-job-octets"}));
  // The underline has as many "-" as each heading is long, under it.
  for (size_t at = 0; at < lines[0].size(); ++at) EXPECT_EQ(lines[1][at] == '-', lines[0][at] != ' ') << at;
  // Each job is named as server:id, then comes its name.
  const size_t nameColumn = lines[0].find("job-name");
  // The 13 characters are the 11 of the quoted name and the 2 blanks between columns; the unquoted
  // "plain" fills the same space with 8 blanks.
  EXPECT_EQ(lines[2].substr(0, nameColumn + 13), job(quoted_) + std::string(nameColumn - job(quoted_).size(), ' ') +
                                                     "\"my report\"  ");
  EXPECT_EQ(lines[3].substr(0, nameColumn + 13), job(plain_) + std::string(nameColumn - job(plain_).size(), ' ') +
                                                     "plain        ");
  EXPECT_EQ(lines[4], "");
}

// Names are padded to the longest one asked for: job-name gets 9 blanks to reach the 17 characters
// of current-job-state. An empty line ends each block, the last one included.
TEST_F(Reports, QueryInLinesGivesABlockPerJob) {
  const auto result = runCommand("pdq", {"-s", "lines", "-r", "job-name current-job-state", job(quoted_), job(plain_)});
  ASSERT_EQ(result.exitStatus, 0) << describe(result);
  const std::string first = job(quoted_);
  const std::string second = job(plain_);
  EXPECT_EQ(result.out, first + ": job-name          = \"my report\"\n" +
                            first + ": current-job-state = held\n"
                            "\n" +
                            second + ": job-name          = plain\n" +
                            second + ": current-job-state = held\n"
                            "\n");
}

TEST_F(Reports, AllAttributesComeInLinesNamedByTheRegistry) {
  const auto result = runCommand("pdq", {"-r", "all", job(quoted_)});
  ASSERT_EQ(result.exitStatus, 0) << describe(result);
  bool nameLine = false;
  for (const std::string& line : clitest::lines(result.out)) {
    if (line.empty()) continue;
    // Exactly one of the two must hold: a line has " = ", or it starts with a blank because it
    // continues the value above. A line with both or neither fails.
    EXPECT_EQ(line.find(" = ") == std::string::npos, line.rfind(' ', 0) == 0) << line;  // or a further value
    // The last 11 characters are the name with its quotes. The size test comes first because
    // size() - 11 would wrap around on a shorter line.
    nameLine = nameLine || (line.rfind(job(quoted_) + ": job-name ", 0) == 0 &&
                            line.size() > 13 && line.substr(line.size() - 11) == "\"my report\"");
  }
  EXPECT_TRUE(nameLine) << result.out;
}

TEST_F(Reports, AJobWithItsDocumentsShowsWhatEachObjectHas) {
  const auto result = runCommand("pdq", {"-s", "lines", "-x", "include-documents=1", job(plain_)});
  ASSERT_EQ(result.exitStatus, 0) << describe(result);
  const auto lines = clitest::lines(result.out);
  ASSERT_FALSE(lines.empty()) << result.out;
  // The job's block names it as server:id (padded to its documents' width).
  EXPECT_EQ(lines[0].rfind(job(plain_), 0), 0u) << result.out;
  // Looked for anywhere in the line, apart from the id checked above, so that the padding between
  // the two doesn't matter.
  EXPECT_NE(lines[0].find(": job-identifier           = " + job(plain_)), std::string::npos) << result.out;
  // The document's own block follows, without lines for the job's attributes.
  bool documentBlock = false;
  for (const std::string& line : lines) {
    // The point after the job's id keeps the job's own lines out, leaving those of its first
    // document.
    if (line.rfind(job(plain_) + ".1", 0) != 0) continue;
    documentBlock = true;
    EXPECT_EQ(line.find("job-name"), std::string::npos) << line;
  }
  // Without this the loop above would pass on a report that has no document lines at all.
  EXPECT_TRUE(documentBlock) << result.out;
}

// An empty result counts as success. Only the presence of a message is checked, not its wording.
TEST_F(Reports, AListThatMatchesNothingSaysSoOnStandardErrorOnly) {
  const auto result = runCommand("pdls", {"-f", "job-name==nothing-of-that-name"});
  EXPECT_EQ(result.exitStatus, 0) << describe(result);
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err, "");
}

TEST_F(Reports, PrintReportsItsJobAndThenItsThreeDocuments) {
  const auto folder = std::filesystem::temp_directory_path() / ("spoolcmd-report-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::vector<std::string> args{"-p", "alpha:p2", "-r", "brief", "-s", "lines"};
  for (const char* name : {"a", "b", "c"}) {
    const std::string path = (folder / name).string();
    std::ofstream(path) << name << "\n";
    args.push_back(path);
  }
  const auto result = runCommand("spoolcmd", args);
  // Removed before the first assertion, since a failing ASSERT leaves the test at once and would
  // leave the folder behind.
  std::filesystem::remove_all(folder);
  ASSERT_EQ(result.exitStatus, 0) << describe(result);

  // The new job is taken to be the last one listed. It is still active because the fixture stopped
  // p2.
  const int id = clitest::activeJobs("alpha", "p2").back();
  const std::string instance = job(id);
  const auto lines = clitest::lines(result.out);
  ASSERT_FALSE(lines.empty()) << result.out;
  // The job's block: its instance text stands in the name attribute's line.
  EXPECT_EQ(lines[0], instance + ": job-identifier         = " + instance);
  // Then one block per document, named by the job, a point and its number.
  std::vector<std::string> documentPrefixes;
  for (const std::string& line : lines) {
    // The search for the colon starts behind the instance, which has a colon of its own:
    // "alpha:7.1: document-name" gives "alpha:7.1".
    if (line.rfind(instance + ".", 0) == 0)
      documentPrefixes.push_back(line.substr(0, line.find(':', instance.size())));
  }
  // Only neighbouring repeats are dropped, so a document whose lines were split into two blocks
  // would show up twice and fail the comparison.
  documentPrefixes.erase(std::unique(documentPrefixes.begin(), documentPrefixes.end()), documentPrefixes.end());
  EXPECT_EQ(documentPrefixes, (std::vector<std::string>{instance + ".1", instance + ".2", instance + ".3"}))
      << result.out;
  // The job's state, and each document under the name of its file.
  std::vector<std::string> states, names;
  for (const std::string& line : lines) {
    if (line.rfind(instance + ": current-job-state", 0) == 0) states.push_back(line.substr(line.find("= ") + 2));
    if (line.find(": document-name") != std::string::npos) names.push_back(line.substr(line.find("= ") + 2));
  }
  // Comparing whole lists also proves that the state is printed once, and not again for each
  // document.
  EXPECT_EQ(states, std::vector<std::string>{"pending"}) << result.out;
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c"})) << result.out;
}

// A command other than list and query reports the object it acted on as
// it stands afterwards.
TEST_F(Reports, SetAndModifyReportTheObjectActedOn) {
  // A job of its own, because the other tests look for quoted_ and plain_ under their first names.
  const int held = clitest::makeHeldJob("alpha", "p1", "to rename");
  ASSERT_GT(held, 0);
  // The single quotes hold the blank inside one value of -x; the report shows it in double quotes.
  // The job's names are padded to 22, the length of printer-name-requested in the brief table. The
  // new location stays on p1, but no other test compares it.
  const struct {
    const char* command;
    std::vector<std::string> args;
    std::vector<std::string> expectedLines;
  } cases[] = {
      {"pdset",
       {"-c", "printer", "-r", "brief", "-s", "lines", "-x", "printer-locations='Room 7'", "alpha:p1"},
       {"p1: printer-name      = p1", "p1: printer-state     = idle", "p1: printer-locations = \"Room 7\""}},
      {"pdmod",
       {"-r", "brief", "-s", "lines", "-x", "job-name=renamed", job(held)},
       {job(held) + ": job-identifier         = " + job(held), job(held) + ": job-name               = renamed",
        job(held) + ": current-job-state      = held"}},
  };
  for (const auto& c : cases) {
    const auto result = runCommand(c.command, c.args);
    ASSERT_EQ(result.exitStatus, 0) << c.command << "\n" << describe(result);
    const auto lines = clitest::lines(result.out);
    // The expected lines may stand anywhere among others, so attributes that differ from run to
    // run, such as the submission time, need no mention.
    for (const std::string& expected : c.expectedLines)
      EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << c.command << "\n" << result.out;
  }
}

// Six classes, three presets and two styles make 36 runs. Standard error must stay empty, and a
// list that finds nothing writes there, so each class needs at least one object; the fixture's
// held jobs provide them for the job class.
TEST_F(Reports, EveryClassInEveryPresetAndStyle) {
  // The first column of the brief and verbose tables is the class's name.
  const struct {
    const char* objectClass;
    const char* operand;
    const char* nameAttribute;
  } classes[] = {{"job", "", "job-identifier"},
                 {"printer", "alpha", "printer-name"},
                 {"server", "alpha", "server-name"},
                 {"queue", "alpha", "queue-name"},
                 {"initial-value-job", "alpha:p1", "initial-value-job-name"},
                 {"initial-value-document", "alpha:p1", "initial-value-document-name"}};
  for (const auto& c : classes) {
    for (const char* preset : {"brief", "verbose", "all"}) {
      for (const char* style : {"columns", "lines"}) {
        std::vector<std::string> args{"-c", c.objectClass, "-r", preset, "-s", style};
        if (*c.operand) args.push_back(c.operand);
        const auto result = runCommand("pdls", args);
        const std::string row = std::string(c.objectClass) + " " + preset + " " + style;
        EXPECT_EQ(result.exitStatus, 0) << row << "\n" << describe(result);
        EXPECT_EQ(result.err, "") << row;
        EXPECT_FALSE(result.out.empty()) << row;
        // The preset all is left out because the name attribute is expected first only in the
        // brief and verbose tables; in the line style a line can begin with the instance instead.
        if (std::string(preset) != "all" && std::string(style) == "columns") {
          EXPECT_EQ(result.out.rfind(c.nameAttribute, 0), 0u) << row << "\n" << result.out;
        }
      }
    }
  }
}

}  // namespace
