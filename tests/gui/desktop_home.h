// A scratch home folder for the tests of the desktop files, with stand-in
// spoolsend and spoolview commands that record how they were called: one
// line per run, "program|PDPRINTER|argument count|argument|argument...".
#pragma once

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace desktop_test {

// Calls and their evidence meet in one file: SetUp makes a unique folder, writes the two scripts
// and puts them first in PATH, the code under test starts them as separate processes, and each
// appends its line to the record that waitForRecord polls. That polling relies on readFile giving
// an empty string while the file does not exist yet. HOME and PATH belong to the whole process, so
// TearDown restores them before it removes the folder.
inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void writeFile(const std::string& path, const std::string& text, mode_t mode = 0644) {
  std::ofstream(path, std::ios::binary) << text;
  // Sets the mode explicitly, since the umask limits the one a new file gets; the scripts need
  // 0755 to run.
  chmod(path.c_str(), mode);
}

inline bool exists(const std::string& path) {
  struct stat info {};
  // lstat does not follow links, so a dangling link exists too.
  return lstat(path.c_str(), &info) == 0;
}

inline mode_t modeOf(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

class DesktopHome : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tvl-gui-home-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
    home = root + "/home";
    bin = root + "/bin";
    record = root + "/record";
    mkdir(home.c_str(), 0755);
    mkdir(bin.c_str(), 0755);
    for (const char* program : {"spoolsend", "spoolview"})
      writeFile(bin + "/" + program,
                std::string("#!/bin/sh\n{ printf '%s|%s|%s' ") + program +
                    " \"$PDPRINTER\" \"$#\"; for a in \"$@\"; do printf '|%s' \"$a\"; done; echo; } >> " +
                    record + "\n",
                0755);
    formerHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    formerPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("HOME", home.c_str(), 1);
    // The former PATH stays behind the scratch folder, so other programs are still found.
    setenv("PATH", (bin + ":" + formerPath).c_str(), 1);
    setenv("TAVELIN_ACTION_PATH", (home + "/.dt/types:" + SYSTEM_TYPES_DIR).c_str(), 1);
    unsetenv("PDPRINTER");
    unsetenv("LPDEST");
  }
  void TearDown() override {
    setenv("HOME", formerHome.c_str(), 1);
    setenv("PATH", formerPath.c_str(), 1);
    unsetenv("TAVELIN_ACTION_PATH");
    const std::string command = "rm -rf '" + root + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }

  // The recorded runs, once `lines` of them have come in (the commands run
  // in processes of their own).
  std::string waitForRecord(int lines) {
    std::string text;
    // Gives up after 400 waits of 10 ms, about 4 seconds, and returns what has come in, so the
    // caller's comparison shows it.
    for (int i = 0; i < 400; ++i) {
      text = readFile(record);
      int count = 0;
      for (char c : text) count += c == '\n';
      if (count >= lines) return text;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return text;
  }

  std::string root, home, bin, record;

 private:
  std::string formerHome, formerPath;
};

}  // namespace desktop_test
