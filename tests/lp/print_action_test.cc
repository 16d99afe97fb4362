// The desktop's "Print" action of a file runs spoolsend for it: silently
// when the desktop asks for it, removing the file when it asks for that,
// and never taking a file for one of spoolsend's options.
#include <gtest/gtest.h>

#include "gui_motif.h"  // before the other X headers

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "desktop.h"
#include "spoolsend_test_support.h"

namespace {

class PrintAction : public lptest::SpoolsendTest {
 protected:
  void SetUp() override {
    lptest::SpoolsendTest::SetUp();
    // The desktop's session: spoolsend on the PATH, the suite's actions, and
    // the variables the desktop's print dialog sets.
    for (const auto& [name, value] : options().setEnv) setenv(name.c_str(), value.c_str(), 1);
    const std::string path = tavelin::test::binDir() + ":" + std::getenv("PATH");
    setenv("PATH", path.c_str(), 1);
    setenv("PDPRINTER", "p2", 1);
    setenv("DTPRINTSILENT", "True", 1);
    DtDbLoad();
    saved_ = std::filesystem::current_path();
    std::filesystem::current_path(folder());
  }
  void TearDown() override {
    std::filesystem::current_path(saved_);
    for (const char* name : {"PDPRINTER", "DTPRINTSILENT", "DTPRINTFILEREMOVE"}) unsetenv(name);
    lptest::SpoolsendTest::TearDown();
  }

  // Runs "Print" for the files and waits for the job it makes on p2.
  int print(std::vector<std::string> files) {
    const auto before = lptest::activeJobs("p2");
    std::vector<DtActionArg> args(files.size());
    for (size_t i = 0; i < files.size(); ++i) {
      args[i].argClass = DtACTION_FILE;
      args[i].u.file.name = files[i].data();
    }
    if (DtActionInvoke(nullptr, "Print", args.data(), static_cast<int>(args.size()), nullptr, nullptr, nullptr, 0,
                       nullptr, nullptr) == 0)
      return 0;
    for (int tries = 0; tries < 200; ++tries) {
      if (const int job = lptest::newJob(before, "p2"); job != 0) return job < 0 ? job : complete(job);
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return 0;
  }

  // The job shows up at its creation, before its documents are in: wait
  // until CUPS no longer marks it as incoming.
  static int complete(int job) {
    for (int tries = 0; tries < 200; ++tries) {
      const std::string reasons = clitest::jobAttributes("alpha", job, {"job-state-reasons"})["job-state-reasons"];
      if (reasons.find("job-incoming") == std::string::npos) return job;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return job;
  }

  // Waits until the file is gone (the action runs on its own).
  bool disappears(const std::string& path) {
    for (int tries = 0; tries < 100 && exists(path); ++tries)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return !exists(path);
  }

 private:
  std::filesystem::path saved_;
};

TEST_F(PrintAction, AFileIsPrintedSilentlyOnThePrinterOfTheDesktop) {
  const int job = print({file("letter.txt", "Dear reader\n")});
  ASSERT_GT(job, 0);
  EXPECT_EQ(clitest::spooledDocuments("alpha", job), std::vector<std::string>{"Dear reader\n"});
  EXPECT_EQ(clitest::jobAttributes("alpha", job, {"job-name"})["job-name"], "letter.txt");
  EXPECT_TRUE(exists(folder() + "/letter.txt"));
}

TEST_F(PrintAction, TheDesktopsRemovalRemovesThePrintedFile) {
  setenv("DTPRINTFILEREMOVE", "True", 1);
  const std::string printed = file("printed.txt", "gone afterwards\n");
  const int job = print({printed});
  ASSERT_GT(job, 0);
  EXPECT_EQ(clitest::spooledDocuments("alpha", job), std::vector<std::string>{"gone afterwards\n"});
  EXPECT_TRUE(disappears(printed));
}

// Files named like options are printed as files: "-e" does not switch on
// removal, "-d" names no printer.
TEST_F(PrintAction, FilesNamedLikeOptionsArePrintedAsFiles) {
  file("-e", "named -e\n");
  file("-d", "named -d\n");
  const std::string other = file("other.txt", "other\n");
  const int job = print({"-e", "-d", "other.txt"});
  ASSERT_GT(job, 0);
  EXPECT_EQ(clitest::spooledDocuments("alpha", job),
            (std::vector<std::string>{"named -e\n", "named -d\n", "other\n"}));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_TRUE(exists(folder() + "/-e"));
  EXPECT_TRUE(exists(folder() + "/-d"));
  EXPECT_TRUE(exists(other));
}

}  // namespace
