// Running spoolview under test.
#include "spoolview_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "fixtures.h"

// Starts child processes with posix_spawn and follows spoolview from start to end. The constructor
// builds the environment and arguments and keeps the process id; running() reaps the process and
// stores its status, and waitForExit and the destructor build on that. waitForWindow stores the
// window id that keys and clickAt aim at, so it has to succeed before them. Input and window
// search go through commandOutput, which runs xdotool and waits for it to finish.
extern char** environ;

namespace tavelin::test {

namespace {

// Later steps win: setEnv replaces inherited values, and unsetEnv is applied last, so a name given
// in both ends up absent.
std::vector<std::string> environmentWith(const std::map<std::string, std::string>& setEnv,
                                         const std::vector<std::string>& unsetEnv) {
  std::map<std::string, std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    // Split at the first equals sign, so A=b=c gives the key A and the value b=c; an entry without
    // one is dropped.
    const size_t eq = entry.find('=');
    if (eq != std::string::npos) env[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  for (const auto& [key, value] : setEnv) env[key] = value;
  for (const auto& key : unsetEnv) env.erase(key);
  std::vector<std::string> result;
  for (const auto& [key, value] : env) result.push_back(key + "=" + value);
  return result;
}

// The result points into the words' own storage, so they must outlive it and stay unchanged until
// the spawn. The closing null marks the end of the list for the new program.
std::vector<char*> pointers(std::vector<std::string>& words) {
  std::vector<char*> result;
  for (auto& w : words) result.push_back(w.data());
  result.push_back(nullptr);
  return result;
}

}  // namespace

std::string commandOutput(std::vector<std::string> argv) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return "";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  std::vector<char*> args = pointers(argv);
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's copy of the write end must go before the reading starts, or read would never
  // report the end of the output.
  close(pipeFds[1]);
  std::string out;
  if (spawned == 0) {
    char buffer[4096];
    ssize_t got;
    while ((got = read(pipeFds[0], buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<size_t>(got));
    int status = 0;
    // Reaped only after the output is read to its end: a child that fills the pipe would block,
    // and waiting for it first would hang.
    waitpid(pid, &status, 0);
  }
  close(pipeFds[0]);
  return out;
}

SpoolviewProcess::SpoolviewProcess(std::vector<std::string> args, const std::string& home,
                                   std::map<std::string, std::string> setEnv, std::vector<std::string> unsetEnv) {
  const std::string build = TAVELIN_BUILD_DIR;
  // emplace keeps an existing key, so a value the caller passed, such as its own LANG, wins over
  // these defaults, which in turn replace the inherited ones.
  setEnv.emplace("HOME", home);
  setEnv.emplace("NLSPATH", build + "/share/tavelin/nls/default/%N");
  setEnv.emplace("TAVELIN_PIXMAP_PATH", std::string(TAVELIN_SOURCE_DATADIR) + "/pixmaps");
  setEnv.emplace("TAVELIN_HELP_PATH", std::string(TAVELIN_SOURCE_DATADIR) + "/help");
  setEnv.emplace("LANG", "C");
  std::vector<std::string> env = environmentWith(setEnv, unsetEnv);
  std::vector<std::string> argv = {binDir() + "/spoolview"};
  argv.insert(argv.end(), args.begin(), args.end());

  errorsFile_ = home + "/spoolview.stderr";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Truncated at each start, so a second process with the same home begins with an empty error
  // file. The home folder must already exist.
  posix_spawn_file_actions_addopen(&actions, 2, errorsFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  std::vector<char*> a = pointers(argv);
  std::vector<char*> e = pointers(env);
  // With -1 running() is false at once, so the waits return without delay and the destructor sends
  // no signal.
  if (posix_spawn(&pid_, a[0], &actions, nullptr, a.data(), e.data()) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
}

SpoolviewProcess::~SpoolviewProcess() {
  if (running()) {
    kill(pid_, SIGKILL);
    waitForExit(5);
  }
}

bool SpoolviewProcess::running() {
  // Once a status is stored the process has been reaped and its id may belong to another, so it is
  // not waited for or signalled again.
  if (pid_ <= 0 || status_ != -1) return false;
  int status = 0;
  const pid_t done = waitpid(pid_, &status, WNOHANG);
  if (done == pid_) {
    // An exit with 1 gives 1; an end by SIGKILL, signal 9, gives 128 + 9 = 137.
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return false;
  }
  return true;
}

int SpoolviewProcess::waitForExit(int seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (running()) {
    if (std::chrono::steady_clock::now() > end) {
      kill(pid_, SIGKILL);
      int status = 0;
      waitpid(pid_, &status, 0);
      // -2 marks a kill on time-out: it differs from -1, so running() takes the process as ended,
      // and later calls still return -1.
      status_ = -2;
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return status_ == -2 ? -1 : status_;
}

unsigned long SpoolviewProcess::waitForWindow(int seconds, const std::string& title) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < end && running()) {
    // xdotool takes the name as a regular expression; the anchors keep out windows that merely
    // contain the title.
    const std::string found = commandOutput({"xdotool", "search", "--onlyvisible", "--name", "^" + title + "$"});
    if (!found.empty()) {
      // strtoul stops at the first line break, so the first of several matches is taken; a zero
      // means another try.
      window_ = std::strtoul(found.c_str(), nullptr, 10);
      if (window_) return window_;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return 0;
}

void SpoolviewProcess::keys(const std::vector<std::string>& names) {
  // Real key input (XTEST) into the focused window, not sent events; the
  // focus is set once, as moving it would close a posted menu.
  commandOutput({"xdotool", "windowfocus", std::to_string(window_)});
  for (const auto& name : names) {
    commandOutput({"xdotool", "key", name});
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
  }
}

void SpoolviewProcess::clickAt(int x, int y, int button) {
  commandOutput({"xdotool", "mousemove", "--window", std::to_string(window_), std::to_string(x), std::to_string(y),
                 "click", std::to_string(button)});
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
}

std::string SpoolviewProcess::errors() const { return readText(errorsFile_); }

std::string SpoolviewProcess::screenshot(const std::string& name) const { return XDisplay::screenshot(name); }

std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  // A missing file leaves the stream empty, which gives the empty string.
  s << in.rdbuf();
  return s.str();
}

void writeText(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  // The temporary stream is closed at the end of the statement, so a process started next finds
  // the whole text.
  std::ofstream(path, std::ios::binary) << text;
}

std::string freshHome(const std::string& name) {
  const char* scratch = std::getenv("TEST_TMPDIR");
  const std::string home = std::string(scratch ? scratch : "/tmp") + "/home-" + name;
  // Removes what an earlier run left; tests sharing a name would delete each other's home.
  std::filesystem::remove_all(home);
  std::filesystem::create_directories(home);
  return home;
}

}  // namespace tavelin::test
