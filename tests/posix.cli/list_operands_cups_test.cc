// What pdls and pdq list for the objects a user names: a printer's jobs, a
// server's jobs, one job, and a job's documents with what the server keeps
// of them, checked against the scheduler's own answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "cli_test_support.h"

namespace {

using clitest::describe;
using clitest::runCommand;

static ::testing::Environment* const sandbox =
    ::testing::AddGlobalTestEnvironment(new tavelin::test::CupsSandbox({"alpha"}));

// One line of a report in the line style: "INSTANCE: NAME = VALUE".
struct ReportLine {
  std::string instance, name, value;
};

std::vector<ReportLine> reportLines(const std::string& out) {
  std::vector<ReportLine> parsed;
  for (const std::string& line : clitest::lines(out)) {
    const size_t colon = line.find(": ");
    const size_t equals = line.find(" = ");
    if (colon == std::string::npos || equals == std::string::npos || equals < colon) continue;
    auto trim = [](std::string text) {
      text.erase(text.find_last_not_of(' ') + 1);
      text.erase(0, text.find_first_not_of(' '));
      return text;
    };
    parsed.push_back({trim(line.substr(0, colon)), trim(line.substr(colon + 2, equals - colon - 2)),
                      trim(line.substr(equals + 3))});
  }
  return parsed;
}

// The values of one attribute, one per object, in report order.
std::vector<std::string> valuesOf(const std::vector<ReportLine>& lines, const std::string& name) {
  std::vector<std::string> values;
  for (const ReportLine& line : lines)
    if (line.name == name) values.push_back(line.value);
  return values;
}

class ListOperands : public ::testing::Test {
 protected:
  // p2 is stopped so that jobs stay; two held jobs of the user on p2, one
  // on p1, and a job of two documents on p2 printed by spoolcmd.
  static void SetUpTestSuite() {
    tavelin::test::runProgram({"/usr/sbin/cupsdisable", "p2"});
    onP2_ = {clitest::makeHeldJob("alpha", "p2", "first on p2"), clitest::makeHeldJob("alpha", "p2", "second on p2")};
    onP1_ = clitest::makeHeldJob("alpha", "p1", "on p1");
    const clitest::ScratchFolder folder("spoolcmd-list");
    const auto before = clitest::activeJobs("alpha", "p2");
    runCommand("spoolcmd", {"-p", "alpha:p2", "-f", "text", folder.file("letter.txt", "a letter\n"),
                            folder.file("notes.txt", "some notes\n")});
    const auto after = clitest::activeJobs("alpha", "p2");
    if (after.size() == before.size() + 1) twoDocuments_ = after.back();
    onP2_.push_back(twoDocuments_);
  }

  static std::string job(int id) { return "alpha:" + std::to_string(id); }

  static std::vector<int> onP2_;
  static int onP1_;
  static int twoDocuments_;
};
std::vector<int> ListOperands::onP2_;
int ListOperands::onP1_ = 0;
int ListOperands::twoDocuments_ = 0;

// A list or query of jobs: the job identifiers it reports must be exactly
// the jobs the scheduler holds for that operand.
struct JobListCase {
  const char* name;
  const char* command;
  std::vector<std::string> options;
  std::string operand;
  bool p1, p2;  // which printers' jobs the answer holds
};

TEST_F(ListOperands, APrinterOperandListsThatPrintersJobs) {
  ASSERT_GT(twoDocuments_, 0);
  const JobListCase cases[] = {
      {"pdls_printer", "pdls", {}, "alpha:p2", false, true},
      {"pdq_printer", "pdq", {}, "alpha:p2", false, true},
      {"pdls_printer_unfiltered", "pdls", {"-F"}, "alpha:p2", false, true},
      {"pdls_printer_class_given", "pdls", {"-c", "job"}, "alpha:p1", true, false},
      {"pdls_server", "pdls", {}, "alpha", true, true},
  };
  for (const JobListCase& c : cases) {
    std::vector<std::string> args = c.options;
    for (const char* option : {"-s", "lines", "-r", "job-identifier printer-name-requested"}) args.push_back(option);
    args.push_back(c.operand);
    const auto result = runCommand(c.command, args);
    EXPECT_EQ(result.exitStatus, 0) << c.name << "\n" << describe(result);
    EXPECT_EQ(result.err, "") << c.name;
    std::set<std::string> listed, expected;
    const auto lines = reportLines(result.out);
    for (const std::string& id : valuesOf(lines, "job-identifier")) listed.insert(id);
    std::vector<int> held;
    if (c.p1) held = clitest::activeJobs("alpha", "p1");
    if (c.p2)
      for (int id : clitest::activeJobs("alpha", "p2")) held.push_back(id);
    for (int id : held) expected.insert(job(id));
    EXPECT_EQ(listed, expected) << c.name << "\n" << describe(result);
    for (const std::string& printer : valuesOf(lines, "printer-name-requested"))
      EXPECT_TRUE((c.p1 && printer == "p1") || (c.p2 && printer == "p2")) << c.name << ": " << printer;
  }
}

// A job query of a job, or of one of its documents, reports that job.
TEST_F(ListOperands, AJobOrDocumentOperandOfAJobQueryGivesThatJob) {
  ASSERT_GT(twoDocuments_, 0);
  const std::pair<std::string, int> cases[] = {
      {job(onP1_), onP1_}, {job(twoDocuments_) + ".2", twoDocuments_}};
  for (const auto& [operand, id] : cases) {
    for (const char* command : {"pdq", "pdls -c job"}) {
      std::vector<std::string> args{"-s", "lines", "-r", "job-identifier"};
      const bool withClass = std::string(command) != "pdq";
      if (withClass) args.insert(args.begin(), {"-c", "job"});
      args.push_back(operand);
      const auto result = runCommand(withClass ? "pdls" : "pdq", args);
      EXPECT_EQ(result.exitStatus, 0) << command << " " << operand << "\n" << describe(result);
      EXPECT_EQ(valuesOf(reportLines(result.out), "job-identifier"), std::vector<std::string>{job(id)})
          << command << " " << operand << "\n" << result.out;
    }
  }
}

// A job's documents: number, name and format, as the server keeps them.
struct DocumentListCase {
  const char* name;
  std::vector<std::string> args;
  std::vector<std::string> instances, names, formats;
};

TEST_F(ListOperands, DocumentsAreListedWithWhatTheServerKeeps) {
  ASSERT_GT(twoDocuments_, 0);
  const std::string j = job(twoDocuments_);
  const DocumentListCase cases[] = {
      {"all_documents_of_a_job", {"-c", "document", j}, {j + ".1", j + ".2"}, {"letter.txt", "notes.txt"},
       {"text", "text"}},
      {"one_document", {j + ".2"}, {j + ".2"}, {"notes.txt"}, {"text"}},
      {"one_document_class_given", {"-c", "document", j + ".1"}, {j + ".1"}, {"letter.txt"}, {"text"}},
  };
  const auto kept = clitest::jobAttributes("alpha", twoDocuments_, {"document-name-supplied", "number-of-documents"});
  ASSERT_EQ(kept.at("number-of-documents"), "2");
  for (const DocumentListCase& c : cases) {
    std::vector<std::string> args{"-s", "lines"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto result = runCommand("pdls", args);
    EXPECT_EQ(result.exitStatus, 0) << c.name << "\n" << describe(result);
    EXPECT_EQ(result.err, "") << c.name;
    const auto lines = reportLines(result.out);
    std::vector<std::string> instances;
    for (const ReportLine& line : lines)
      if (line.name == "document-name") instances.push_back(line.instance);
    EXPECT_EQ(instances, c.instances) << c.name << "\n" << result.out;
    EXPECT_EQ(valuesOf(lines, "document-name"), c.names) << c.name;
    EXPECT_EQ(valuesOf(lines, "document-format"), c.formats) << c.name;
    std::vector<std::string> numbers;
    for (const std::string& instance : c.instances) numbers.push_back(instance.substr(instance.rfind('.') + 1));
    EXPECT_EQ(valuesOf(lines, "document-sequence-number"), numbers) << c.name;
  }
}

TEST_F(ListOperands, ADocumentTheJobDoesNotHaveIsNamed) {
  const std::string missing = job(twoDocuments_) + ".3";
  const auto result = runCommand("pdls", {missing});
  EXPECT_EQ(result.exitStatus, 1) << describe(result);
  EXPECT_NE(result.err.find("has no document 3"), std::string::npos) << describe(result);
}

}  // namespace
