// Helpers of spoolsend's tests: the program's run-time folders, a scratch
// folder of files to print, running the program or its scripted form, and
// reading back what the sandbox's schedulers hold.
#pragma once

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli_test_support.h"
#include "fixtures.h"

namespace lptest {

using tavelin::test::ProgramOptions;
using tavelin::test::ProgramResult;

// The sandbox's scheduler "alpha" and the X display of the test program
// that includes this header.
inline ::testing::Environment* const sandbox =
    ::testing::AddGlobalTestEnvironment(new tavelin::test::CupsSandbox({"alpha"}));
inline ::testing::Environment* const xDisplay = ::testing::AddGlobalTestEnvironment(new tavelin::test::XDisplay);

// The environment a user's session gives spoolsend, pointing at the build's
// catalogues and the source tree's pictures, help and desktop actions.
inline ProgramOptions sessionOptions(const std::string& home) {
  ProgramOptions options;
  options.setEnv = {{"NLSPATH", std::string(NLS_BUILD_DIR) + "/default/%N"},
                    {"TAVELIN_PIXMAP_PATH", std::string(SOURCE_DATA_DIR) + "/pixmaps"},
                    {"TAVELIN_HELP_PATH", std::string(SOURCE_DATA_DIR) + "/help"},
                    {"TAVELIN_ACTION_PATH", SYSTEM_TYPES_DIR},
                    {"HOME", home},
                    {"LANG", "C"}};
  options.unsetEnv = {"PDPRINTER", "LPDEST", "DTPRINTFILEREMOVE", "DTPRINTSILENT", "DTPRINTUSERFILENAME"};
  options.timeoutSeconds = 90;
  return options;
}

inline std::string describe(const ProgramResult& result) { return clitest::describe(result); }

// The lines of standard error that the toolkit or the program wrote as
// warnings (none is expected from a well-made window).
inline std::vector<std::string> warningLines(const std::string& err) {
  std::vector<std::string> found;
  for (const std::string& line : clitest::lines(err))
    if (line.find("Warning") != std::string::npos || line.find("warning") != std::string::npos)
      found.push_back(line);
  return found;
}

// A test with a scratch folder (also the home folder) for files to print.
// p2 is stopped, so that the jobs submitted to it keep their documents.
class SpoolsendTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { tavelin::test::runProgram({"/usr/sbin/cupsdisable", "p2"}); }

  void SetUp() override {
    const char* scratch = std::getenv("TEST_TMPDIR");
    folder_ = std::filesystem::path(scratch && *scratch ? scratch : "/tmp") /
              ("spoolsend-" + std::to_string(::getpid()) + "-" + std::to_string(++counter_));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string file(const std::string& name, const std::string& content) {
    const std::string path = (folder_ / name).string();
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  std::string folder() const { return folder_.string(); }
  bool exists(const std::string& path) const { return std::filesystem::exists(path); }

  ProgramOptions options() const {
    ProgramOptions made = sessionOptions(folder_.string());
    return made;
  }

  // Runs spoolsend itself.
  ProgramResult run(const std::vector<std::string>& args, const ProgramOptions& given) {
    std::vector<std::string> argv{tavelin::test::binDir() + "/spoolsend"};
    argv.insert(argv.end(), args.begin(), args.end());
    return tavelin::test::runProgram(argv, given);
  }
  ProgramResult run(const std::vector<std::string>& args) { return run(args, options()); }

  // Runs spoolsend with a script of window steps (spoolsend_script.cc).
  ProgramResult runScript(const std::vector<std::string>& script, const std::vector<std::string>& args,
                          const ProgramOptions& given) {
    const std::string path = (folder_ / "script").string();
    std::ofstream out(path);
    for (const std::string& line : script) out << line << "\n";
    out.close();
    std::vector<std::string> argv{SPOOLSEND_SCRIPT, path};
    argv.insert(argv.end(), args.begin(), args.end());
    return tavelin::test::runProgram(argv, given);
  }
  ProgramResult runScript(const std::vector<std::string>& script, const std::vector<std::string>& args) {
    return runScript(script, args, options());
  }

  // The lines of the script's output that start with prefix.
  static std::vector<std::string> seen(const ProgramResult& result, const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& line : clitest::lines(result.out))
      if (line.rfind(prefix, 0) == 0) found.push_back(line);
    return found;
  }

 private:
  std::filesystem::path folder_;
  static inline int counter_ = 0;
};

// The ids of a printer's jobs that have not completed, in id order.
inline std::vector<int> activeJobs(const std::string& printer) { return clitest::activeJobs("alpha", printer); }

// The new job that appeared since `before` (0 when there is none, -1 when
// several did).
inline int newJob(const std::vector<int>& before, const std::string& printer) {
  const std::vector<int> after = activeJobs(printer);
  if (after.size() == before.size()) return 0;
  return after.size() == before.size() + 1 ? after.back() : -1;
}

}  // namespace lptest
