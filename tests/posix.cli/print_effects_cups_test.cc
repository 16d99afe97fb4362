// What the print command's settings do to the job on the scheduler: the
// document format letter, the job's name without a title, standard input
// among files in every report.
#include <gtest/gtest.h>

#include <map>

#include "cli_test_support.h"

namespace {

using clitest::describe;
using clitest::runCommand;

static ::testing::Environment* const sandbox =
    ::testing::AddGlobalTestEnvironment(new tavelin::test::CupsSandbox({"alpha"}));

class PrintEffects : public ::testing::Test {
 protected:
  // p2 is stopped, so that printed jobs stay with their documents.
  static void SetUpTestSuite() { tavelin::test::runProgram({"/usr/sbin/cupsdisable", "p2"}); }

  std::string file(const std::string& name, const std::string& content) { return folder_.file(name, content); }

  // Runs spoolcmd on p2; the id of the one job it made (0 when none).
  int print(const std::vector<std::string>& args, const std::string& input, tavelin::test::ProgramResult* result) {
    const auto before = clitest::activeJobs("alpha", "p2");
    std::vector<std::string> all{"-p", "alpha:p2"};
    all.insert(all.end(), args.begin(), args.end());
    tavelin::test::ProgramOptions options;
    options.input = input;
    *result = runCommand("spoolcmd", all, options);
    const auto after = clitest::activeJobs("alpha", "p2");
    return after.size() == before.size() + 1 ? after.back() : 0;
  }

  clitest::ScratchFolder folder_{"spoolcmd-print"};
};

// The format letter: the document arrives in the format named, from a file
// and from standard input.
struct FormatCase {
  const char* name;
  const char* format;
  bool fromStdin;
  const char* mime;
};

TEST_F(PrintEffects, TheFormatLetterSendsTheDocumentsFormat) {
  const FormatCase cases[] = {
      {"postscript_file", "postscript", false, "application/postscript"},
      {"pdf_stdin", "pdf", true, "application/pdf"},
      {"text_file", "text", false, "text/plain"},
  };
  for (const FormatCase& c : cases) {
    tavelin::test::ProgramResult result;
    std::vector<std::string> args{"-f", c.format};
    if (!c.fromStdin) args.push_back(file("doc", "content\n"));
    const int job = print(args, c.fromStdin ? "content\n" : "", &result);
    ASSERT_GT(job, 0) << c.name << "\n" << describe(result);
    EXPECT_EQ(result.exitStatus, 0) << c.name << "\n" << describe(result);
    EXPECT_EQ(clitest::jobAttributes("alpha", job, {"document-format-supplied"})["document-format-supplied"], c.mime)
        << c.name;
  }
}

TEST_F(PrintEffects, AFormatThePrinterDoesNotAcceptIsRefusedAndNoJobIsMade) {
  tavelin::test::ProgramResult result;
  const int job = print({"-f", "pcl", file("doc", "content\n")}, "", &result);
  EXPECT_EQ(job, 0);
  EXPECT_EQ(result.exitStatus, 1) << describe(result);
  EXPECT_NE(result.err.find("does not accept documents of type application/vnd.hp-PCL"), std::string::npos)
      << describe(result);
}

// Without a title the job is named after its first document.
struct JobNameCase {
  const char* name;
  std::vector<std::string> args;  // "FILE" stands for a file named letter.txt
  const char* jobName;
};

TEST_F(PrintEffects, WithoutATitleTheJobHasItsFirstDocumentsName) {
  const JobNameCase cases[] = {
      {"a_file", {"FILE"}, "letter.txt"},
      {"standard_input", {}, "(stdin)"},
      {"a_title", {"-t", "Quarterly", "FILE"}, "Quarterly"},
  };
  for (const JobNameCase& c : cases) {
    std::vector<std::string> args;
    for (const std::string& arg : c.args) args.push_back(arg == "FILE" ? file("letter.txt", "dear\n") : arg);
    tavelin::test::ProgramResult result;
    const int job = print(args, "from standard input\n", &result);
    ASSERT_GT(job, 0) << c.name << "\n" << describe(result);
    EXPECT_EQ(clitest::jobAttributes("alpha", job, {"job-name"})["job-name"], c.jobName) << c.name;
  }
}

// Standard input among files keeps its place: the print command's report,
// a later document list and the server's document names all agree.
TEST_F(PrintEffects, StandardInputKeepsItsPlaceInEveryReport) {
  tavelin::test::ProgramResult result;
  const int job = print({"-s", "lines", "-r", "brief", file("a.txt", "A\n"), "-", file("b.txt", "B\n")}, "middle\n",
                        &result);
  ASSERT_GT(job, 0) << describe(result);
  EXPECT_EQ(clitest::spooledDocuments("alpha", job), (std::vector<std::string>{"A\n", "middle\n", "B\n"}));
  const std::string j = "alpha:" + std::to_string(job);
  const std::vector<std::string> expected{j + ".1: document-name = a.txt", j + ".2: document-name = (stdin)",
                                          j + ".3: document-name = b.txt"};
  // The document-name lines, with the padding taken out.
  auto names = [](const std::string& out) {
    std::vector<std::string> found;
    for (std::string line : clitest::lines(out)) {
      if (line.find(": document-name ") == std::string::npos) continue;
      for (size_t blanks; (blanks = line.find("  ")) != std::string::npos;) line.erase(blanks, 1);
      found.push_back(line);
    }
    return found;
  };
  EXPECT_EQ(names(result.out), expected) << describe(result);
  const auto listed = runCommand("pdls", {"-s", "lines", "-c", "document", j});
  EXPECT_EQ(names(listed.out), expected) << describe(listed);
}

// Without -p the job goes to PDPRINTER, else LPDEST, else the server's
// default destination; with none of them nothing is printed and the message
// says why.  p1 and p2 are stopped so that the jobs stay to be counted.
struct DestinationCase {
  const char* name;
  std::map<std::string, std::string> environment;
  const char* defaultPrinter;  // set with lpadmin -d before the run ("" none)
  const char* printer;         // where the job lands ("" nowhere)
};

TEST_F(PrintEffects, WithoutAPrinterTheEnvironmentThenTheDefaultDecides) {
  for (const char* printer : {"p1", "p2"}) tavelin::test::runProgram({"/usr/sbin/cupsdisable", printer});
  // The cases without a default destination come first: CUPS cannot unset it.
  const DestinationCase cases[] = {
      {"nothing_names_a_printer", {}, "", ""},
      {"pdprinter_before_lpdest", {{"PDPRINTER", "alpha:p2"}, {"LPDEST", "alpha:p1"}}, "", "p2"},
      {"lpdest", {{"LPDEST", "p1"}}, "", "p1"},
      {"default_destination", {}, "p1", "p1"},
      {"pdprinter_before_default", {{"PDPRINTER", "p2"}}, "p1", "p2"},
  };
  const std::string document = file("memo.txt", "memo\n");
  for (const DestinationCase& c : cases) {
    if (*c.defaultPrinter) tavelin::test::runProgram({"/usr/sbin/lpadmin", "-d", c.defaultPrinter});
    tavelin::test::ProgramOptions options;
    options.setEnv = c.environment;
    for (const char* variable : {"PDPRINTER", "LPDEST"})
      if (!c.environment.count(variable)) options.unsetEnv.push_back(variable);
    const auto p1 = clitest::activeJobs("alpha", "p1").size(), p2 = clitest::activeJobs("alpha", "p2").size();
    const auto result = runCommand("spoolcmd", {document}, options);
    const std::string printer = c.printer;
    EXPECT_EQ(clitest::activeJobs("alpha", "p1").size(), p1 + (printer == "p1")) << c.name << "\n" << describe(result);
    EXPECT_EQ(clitest::activeJobs("alpha", "p2").size(), p2 + (printer == "p2")) << c.name << "\n" << describe(result);
    EXPECT_EQ(result.exitStatus, printer.empty() ? 1 : 0) << c.name << "\n" << describe(result);
    if (printer.empty()) {
      EXPECT_NE(result.err.find("PDPRINTER and LPDEST are not set, and no server of the name space has a default"),
                std::string::npos)
          << describe(result);
    }
  }
}

}  // namespace
