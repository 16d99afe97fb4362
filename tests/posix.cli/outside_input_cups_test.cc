// Outside input that is not what it claims to be: special files as
// documents, attribute files and server lists, and names too long for CUPS.
// Each gets a clear message at once, and nothing reaches the server.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "cli_test_support.h"
#include "fault_proxy.h"

namespace {

using clitest::describe;
using clitest::runCommand;
using tavelin::test::ProgramOptions;

// Gives the commands input that could hang them, flood them or be misread, and checks for a
// prompt, specific message. SpecialFiles supplies the odd files for a test and removes them at its
// end, and quick() limits how long a command may run. Where a server object could be touched, the
// test looks at it again afterwards: jobCount() before and after printing, or the name of a held
// job that must still read "unchanged". The test of repeated settings instead expects success and
// measures the traffic through a proxy.
static ::testing::Environment* const sandbox =
    ::testing::AddGlobalTestEnvironment(new tavelin::test::CupsSandbox({"alpha"}));

namespace fs = std::filesystem;

// Special files of this test program: a FIFO nobody writes to, a folder and
// a file with a NUL byte.
struct SpecialFiles {
  // Declared before fifo and nul because members are initialised in order of declaration and both
  // paths are built from this one. The process id keeps test programs running at the same time
  // apart.
  fs::path folder = fs::path(::testing::TempDir()) / ("outside-input." + std::to_string(getpid()));
  std::string fifo = (folder / "fifo").string();
  std::string nul = (folder / "nul").string();
  SpecialFiles() {
    fs::create_directories(folder);
    // Opening a FIFO for reading normally blocks until a writer appears, and none does here, so a
    // command that opened it without looking first would hang.
    mkfifo(fifo.c_str(), 0600);
    // The explicit length carries the string past the embedded NUL; without it the constructor
    // would stop there and the file would hold just job-name=before.
    std::ofstream(nul) << std::string("job-name=before\0after\n", 23);
  }
  ~SpecialFiles() { fs::remove_all(folder); }
};

// The jobs the server holds of every state.
int jobCount() {
  ipp_t* request = ippNewRequest(IPP_OP_GET_JOBS);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
               tavelin::test::printerUri("alpha", "p1").c_str());
  // Get-Jobs leaves out finished jobs unless told otherwise, so without "all" a job that was made
  // and ended quickly would escape the count.
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "job-id");
  ipp_t* answer = tavelin::test::sendIpp("alpha", request);
  int count = 0;
  // The answer is one flat list of attributes with a job-id for each job, so counting that name
  // counts the jobs. Separators between the groups have no name, which is why the name is tested
  // for null before it is made into a string.
  for (ipp_attribute_t* a = answer ? ippFirstAttribute(answer) : nullptr; a; a = ippNextAttribute(answer))
    if (ippGetName(a) && std::string(ippGetName(a)) == "job-id") ++count;
  ippDelete(answer);
  return count;
}

// /dev/zero has no end and the FIFO has no writer, so the time limit turns a hang into a failed
// test.
ProgramOptions quick() {
  ProgramOptions options;
  options.timeoutSeconds = 15;
  return options;
}

TEST(OutsideInput, ADocumentThatIsNoRegularFileIsRefused) {
  SpecialFiles files;
  const int before = jobCount();
  // Three ways of not being a regular file: a device without end, a FIFO that blocks, and a
  // folder.
  for (const std::string& document : {std::string("/dev/zero"), files.fifo, files.folder.string()}) {
    SCOPED_TRACE(document);
    const auto result = runCommand("spoolcmd", {"-p", "alpha:p1", document}, quick());
    EXPECT_EQ(result.exitStatus, 1) << describe(result);
    EXPECT_NE(result.err.find("Cannot print " + document + ": it is not a regular file."), std::string::npos)
        << describe(result);
  }
  EXPECT_EQ(jobCount(), before);
}

TEST(OutsideInput, AnAttributeFileIsReadOnlyWhenItIsARegularFileWithoutNulBytes) {
  SpecialFiles files;
  const int job = clitest::makeHeldJob("alpha", "p1", "unchanged");
  ASSERT_GT(job, 0);
  struct Case {
    std::string file;
    std::string says;
  };
  const Case cases[] = {
      {"/dev/zero", "the attribute file /dev/zero is not a regular file."},
      {files.fifo, "the attribute file " + files.fifo + " is not a regular file."},
      {files.nul, "the attribute file " + files.nul + " holds a NUL byte on line 1."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const auto result = runCommand("pdmod", {"-X", c.file, "alpha:" + std::to_string(job)}, quick());
    EXPECT_NE(result.exitStatus, 0) << describe(result);
    EXPECT_LT(result.exitStatus, 128) << describe(result);  // not killed
    EXPECT_NE(result.err.find(c.says), std::string::npos) << describe(result);
  }
  // Had the part of the file before the NUL been applied, the job would now be called "before".
  EXPECT_EQ(clitest::jobAttributes("alpha", job, {"job-name"})["job-name"], "unchanged");
}

TEST(OutsideInput, AServerListThatIsNoRegularFileIsPassedOver) {
  SpecialFiles files;
  const fs::path config = files.folder / "config";
  fs::create_directories(config / "tavelin");
  for (const std::string& special : {std::string("/dev/zero"), files.fifo}) {
    SCOPED_TRACE(special);
    // create_symlink fails if the name exists, so the link from the previous round has to go
    // first. Removing it leaves its target alone, and in the first round there is simply nothing
    // to remove.
    fs::remove(config / "tavelin" / "servers");
    fs::create_symlink(special, config / "tavelin" / "servers");
    ProgramOptions options = quick();
    // The list in the configuration folder is what is being tested, so the variable that would
    // name the servers directly has to be out of the way.
    options.unsetEnv.push_back("TAVELIN_SERVERS");
    options.setEnv["XDG_CONFIG_HOME"] = config.string();
    const auto result = runCommand("pdls", {"-c", "printer"}, options);
    EXPECT_LT(result.exitStatus, 128) << describe(result);
    EXPECT_NE(result.err.find((config / "tavelin" / "servers").string() + " is not read: it is not a regular file."),
              std::string::npos)
        << describe(result);
  }
}

TEST(OutsideInput, DocumentZeroNamesNoDocument) {
  const int job = clitest::makeHeldJob("alpha", "p1", "unchanged");
  ASSERT_GT(job, 0);
  const std::string operand = "alpha:" + std::to_string(job) + ".0";
  for (const std::string command : {"pdmod", "pdq"}) {
    SCOPED_TRACE(command);
    std::vector<std::string> args{operand};
    // pdmod needs a setting to apply, and it is put before the operand. Were document 0 taken to
    // mean the whole job, the name would become "changed" and the last check would show it.
    if (command == "pdmod") args.insert(args.begin(), {"-x", "job-name=changed"});
    const auto result = runCommand(command, args, quick());
    EXPECT_EQ(result.exitStatus, 1) << describe(result);
    EXPECT_NE(result.err.find("has no document 0: the documents of a job are numbered from 1."), std::string::npos)
        << describe(result);
  }
  EXPECT_EQ(clitest::jobAttributes("alpha", job, {"job-name"})["job-name"], "unchanged");
}

TEST(OutsideInput, ASettingRepeatedThousandsOfTimesIsSentOnce) {
  const int job = clitest::makeHeldJob("alpha", "p1", "copies");
  ASSERT_GT(job, 0);
  // The command is sent through this proxy instead of straight to the server, so that the amount
  // it transmits can be measured.
  tavelin::test::FaultProxy proxy(tavelin::test::CupsSandbox::current()->port("alpha"));
  std::vector<std::string> args;
  // The values run through 1 to 7, so neighbouring settings differ and the result tells the last
  // one from the one before it, which is 5.
  for (int i = 1; i <= 9000; ++i) args.insert(args.end(), {"-x", "job-copies=" + std::to_string(i % 7 + 1)});
  args.push_back("alpha:" + std::to_string(job));
  ProgramOptions options = quick();
  options.setEnv["TAVELIN_SERVERS"] = "alpha=127.0.0.1:" + std::to_string(proxy.port());
  const auto result = runCommand("pdmod", args, options);
  EXPECT_EQ(result.exitStatus, 0) << describe(result);
  // 9000 % 7 + 1 = 6: the last value given.
  EXPECT_EQ(clitest::jobAttributes("alpha", job, {"copies"})["copies"], "6");
  // The value bytes of 9000 separate integers would already come to 36000 at four bytes each, well
  // over this limit.
  EXPECT_LT(proxy.forwarded(tavelin::test::FaultProxy::TO_SERVER), 20000) << "the request repeats the setting";
}

TEST(OutsideInput, AFilterBeyondTheNestingLimitSaysSo) {
  std::string filter = "job-name==a";
  // Gives 601 comparisons joined by 600 operators. There are no parentheses, yet such a chain is
  // expected to count as nesting and so to pass the limit of 500.
  for (int i = 0; i < 600; ++i) filter += " && job-name==a";
  const auto result = runCommand("pdls", {"-f", filter}, quick());
  EXPECT_NE(result.exitStatus, 0) << describe(result);
  EXPECT_NE(result.err.find("the filter is nested too deeply (at most 500 levels)."), std::string::npos)
      << describe(result);
}

TEST(OutsideInput, APrinterNameTooLongForCupsIsSaidToBeTooLong) {
  // The length returns in the expected message as "1000 characters", so the two have to be changed
  // together.
  const std::string name(1000, 'p');
  const std::vector<std::vector<std::string>> commands = {
      {"pdls", "-c", "printer", "alpha:" + name},
      {"pdls", "-c", "job", "alpha:" + name},
      {"spoolcmd", "-p", "alpha:" + name, "/etc/hostname"},
      {"pddisable", "alpha:" + name},
  };
  for (const auto& command : commands) {
    SCOPED_TRACE(command[0] + " " + command[1]);
    // The first element of a row is the program, and the rest become its arguments.
    const auto result = runCommand(command[0], {command.begin() + 1, command.end()}, quick());
    EXPECT_EQ(result.exitStatus, 1) << describe(result);
    EXPECT_NE(result.err.find("The printer name is too long (1000 characters)"), std::string::npos)
        << describe(result);
    // The cause must be named alone, without a complaint about missing attributes that would point
    // the user elsewhere.
    EXPECT_EQ(result.err.find("Missing required attributes"), std::string::npos) << describe(result);
  }
}

}  // namespace
