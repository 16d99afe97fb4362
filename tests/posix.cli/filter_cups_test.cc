// What a user writes with -f reaches the scheduler's answers: pdls lists
// exactly the jobs a filter selects, by default only the user's own, and
// every job after -F.
#include <set>

#include "cli_test_support.h"

namespace {

using clitest::describe;
using clitest::runCommand;
using clitest::makeHeldJob;
using clitest::sendIpp;

const auto* const sandbox = ::testing::AddGlobalTestEnvironment(new tavelin::test::CupsSandbox({"alpha"}));

// One IPP operation on a job or a printer of the sandbox, as root.
void sendOperation(ipp_op_t operation, const char* uriName, const std::string& path) {
  ipp_t* request = ippNewRequest(operation);
  const std::string uri =
      "ipp://127.0.0.1:" + std::to_string(tavelin::test::CupsSandbox::current()->port("alpha")) + path;
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, uriName, nullptr, uri.c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, "root");
  ippDelete(sendIpp("alpha", request));
}

bool lists(const std::string& report, const std::string& jobName) {
  // A row of the column report starts with the job's name.
  return report.find("\n" + jobName + " ") != std::string::npos || report.rfind(jobName + " ", 0) == 0;
}

// Jobs of two users in two states, made once for all the tests.
class PdlsFilter : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_GT(makeHeldJob("alpha", "p1", "alice-held", "alice"), 0);
    ASSERT_GT(makeHeldJob("alpha", "p1", "bob-held", "bob"), 0);
    // Released on a stopped printer, a job stays pending.
    sendOperation(IPP_OP_PAUSE_PRINTER, "printer-uri", "/printers/p2");
    const int pending = makeHeldJob("alpha", "p2", "alice-pending", "alice");
    ASSERT_GT(pending, 0);
    sendOperation(IPP_OP_RELEASE_JOB, "job-uri", "/jobs/" + std::to_string(pending));
  }
  static tavelin::test::ProgramResult pdls(const std::vector<std::string>& args, const std::string& user = "") {
    std::vector<std::string> all{"-r", "job-name job-owner"};
    all.insert(all.end(), args.begin(), args.end());
    tavelin::test::ProgramOptions options;
    options.user = user;
    return runCommand("pdls", all, options);
  }
};

struct FilterRun {
  const char* filter;
  std::vector<std::string> listed;
  std::vector<std::string> notListed;
};

const FilterRun filterRuns[] = {
    {"job-owner==alice && current-job-state==held", {"alice-held"}, {"bob-held", "alice-pending"}},
    {"job-owner==bob || job-name=='alice-held'", {"alice-held", "bob-held"}, {"alice-pending"}},
    {"!(job-owner==alice)", {"bob-held"}, {"alice-held", "alice-pending"}},
    {"job-name=*alice && !(current-job-state==held)", {"alice-pending"}, {"alice-held", "bob-held"}},
};

TEST_F(PdlsFilter, ListsExactlyTheJobsTheFilterSelects) {
  for (const FilterRun& run : filterRuns) {
    SCOPED_TRACE(run.filter);
    const auto result = pdls({"-f", run.filter});
    EXPECT_EQ(result.exitStatus, 0) << describe(result);
    for (const std::string& name : run.listed) EXPECT_TRUE(lists(result.out, name)) << name << "\n" << describe(result);
    for (const std::string& name : run.notListed) EXPECT_FALSE(lists(result.out, name)) << name << "\n" << describe(result);
  }
}

TEST_F(PdlsFilter, ByDefaultAUserSeesOnlyTheirOwnJobs) {
  const auto own = pdls({}, "bob");
  EXPECT_EQ(own.exitStatus, 0) << describe(own);
  EXPECT_TRUE(lists(own.out, "bob-held")) << describe(own);
  EXPECT_FALSE(lists(own.out, "alice-held")) << describe(own);
  EXPECT_FALSE(lists(own.out, "alice-pending")) << describe(own);
}

TEST_F(PdlsFilter, WithoutFilteringEveryJobIsListed) {
  // The scheduler hides other users' job names from bob; root sees them.
  const auto rootsOwn = pdls({});
  EXPECT_FALSE(lists(rootsOwn.out, "bob-held")) << describe(rootsOwn);
  const auto every = pdls({"-F"});
  EXPECT_EQ(every.exitStatus, 0) << describe(every);
  for (const char* name : {"alice-held", "bob-held", "alice-pending"})
    EXPECT_TRUE(lists(every.out, name)) << name << "\n" << describe(every);
  // -F wins over a filter given with it.
  const auto both = pdls({"-F", "-f", "job-owner==bob"});
  EXPECT_TRUE(lists(both.out, "alice-held")) << describe(both);
}

TEST_F(PdlsFilter, AStateFilterOverAPrintersJobs) {
  const auto result = pdls({"-f", "current-job-state==held", "alpha:p1"});
  EXPECT_EQ(result.exitStatus, 0) << describe(result);
  EXPECT_EQ(result.err, "") << describe(result);
  for (const char* name : {"alice-held", "bob-held"}) EXPECT_TRUE(lists(result.out, name)) << name << "\n" << describe(result);
  EXPECT_FALSE(lists(result.out, "alice-pending")) << describe(result);
}

TEST_F(PdlsFilter, ABadFilterListsNothingAndSaysWhy) {
  const auto result = pdls({"-f", "job-owner=alice"});
  EXPECT_EQ(result.exitStatus, 0x7d - 0x72) << describe(result);
  EXPECT_EQ(result.out, "") << describe(result);
  EXPECT_NE(result.err.find("operator"), std::string::npos) << describe(result);
}

// Numbers compare as numbers, whatever attribute carries them: ten held
// jobs on pps, so that their identifiers reach two digits, of 1 to 10 KiB.
class NumericFilter : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (int kib = 1; kib <= 10; ++kib) {
      const int id = makeHeldJob("alpha", "pps", "sized", "root", std::string(static_cast<size_t>(kib) * 1024, 'x'));
      ASSERT_GT(id, 0);
      jobs_.push_back({id, kib * 1024L});
    }
  }
  struct Job {
    int id;
    long octets;
  };
  static std::vector<Job> jobs_;
};
std::vector<NumericFilter::Job> NumericFilter::jobs_;

struct NumericCase {
  const char* filter;
  bool (*selects)(int id, long octets);
};

TEST_F(NumericFilter, NumbersCompareAsNumbers) {
  const NumericCase cases[] = {
      {"job-identifier>=9", [](int id, long) { return id >= 9; }},
      {"job-identifier<=9", [](int id, long) { return id <= 9; }},
      {"job-identifier==10", [](int id, long) { return id == 10; }},
      {"total-job-octets>=9216", [](int, long octets) { return octets >= 9216; }},
      {"total-job-octets<=2048", [](int, long octets) { return octets <= 2048; }},
      {"number-of-documents>=1", [](int, long) { return true; }},
  };
  for (const NumericCase& c : cases) {
    SCOPED_TRACE(c.filter);
    const auto result = runCommand("pdls", {"-g", "-r", "job-identifier", "-f", c.filter, "alpha:pps"});
    EXPECT_EQ(result.exitStatus, 0) << describe(result);
    std::set<int> listed, expected;
    // Each job is named alpha:ID.
    for (const std::string& line : clitest::lines(result.out))
      if (!line.empty()) listed.insert(std::stoi(line.substr(line.find(':') + 1)));
    for (const Job& job : jobs_)
      if (c.selects(job.id, job.octets)) expected.insert(job.id);
    EXPECT_EQ(listed, expected) << describe(result);
  }
}

}  // namespace
