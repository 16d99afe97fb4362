// The spoolnote daemon under test: start, find, watch and end it.
#include "spoolnote_daemon.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "fixtures.h"
#include "notice_sender.h"

namespace tavelin::test {
namespace {

using Clock = std::chrono::steady_clock;

// A file that cannot be opened reads as an empty string, the same as an empty file. The polling of
// the console depends on this, since the file may not exist yet, and readProcessStat turns the
// empty text of a vanished process into nullopt.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// mkdtemp writes the chosen name over the six X's in place, so it needs a writable buffer with its
// own terminating null. The result is empty on failure, which start() checks for.
std::string makeFolder() {
  std::string pattern = std::filesystem::temp_directory_path() / "spoolnote-test.XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  return mkdtemp(buffer.data()) != nullptr ? std::string(buffer.data()) : std::string();
}

// An exit with status 3 gives 3; an end by SIGKILL (9) gives 128 + 9 = 137.
int statusOf(int waitStatus) {
  return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
}

// Waits up to `milliseconds` for `pid` to end; its status, or nullopt.
std::optional<int> reapWithin(pid_t pid, int milliseconds) {
  auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    int waitStatus = 0;
    pid_t done = waitpid(pid, &waitStatus, WNOHANG);
    if (done == pid) return statusOf(waitStatus);
    // waitpid gives 0 while the process runs and -1 when it is no child of this process or was
    // already reaped. Both the error and the timeout come back as nullopt. The deadline is checked
    // after the look, so even a wait of 0 ms looks once.
    if (done < 0 || Clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// Runs in the forked child and never returns to the test code. The end is _exit, not exit, so that
// the exit handlers and unflushed stdio buffers copied from the test process are not run a second
// time.
[[noreturn]] void execSpoolnote(const SpoolnoteOptions& options, const std::string& folder) {
  // Start as from a shell: this test process ignores SIGPIPE, and an ignored
  // signal would stay ignored across exec.
  for (int signal_number = 1; signal_number < NSIG; ++signal_number) signal(signal_number, SIG_DFL);
  // The signal mask also survives exec, so it is cleared along with the handlers.
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  // Removal comes first, so a name listed in both unsetEnv and setEnv ends up set.
  for (const auto& name : options.unsetEnv) unsetenv(name.c_str());
  for (const auto& [name, value] : options.setEnv) setenv(name.c_str(), value.c_str(), 1);
  int in = open("/dev/null", O_RDONLY);
  int out = open((folder + "/stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  int err = open((folder + "/stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  dup2(in, 0);
  dup2(out, 1);
  dup2(err, 2);
  // Keeps descriptors 3 to 1023 inherited from the test process from staying open in the daemon.
  // The files opened above live on as 0, 1 and 2.
  for (int fd = 3; fd < 1024; ++fd) close(fd);
  std::string program = binDir() + "/spoolnote";
  // execl returns only on failure. The message then lands in the folder's stderr file, which
  // start() quotes through errors().
  execl(program.c_str(), "spoolnote", static_cast<char*>(nullptr));
  dprintf(2, "cannot run %s: %s\n", program.c_str(), std::strerror(errno));
  _exit(127);
}

// The spoolnote process whose parent is now this process (its reaper).
pid_t findAdoptedSpoolnote(pid_t except) {
  DIR* proc = opendir("/proc");
  if (proc == nullptr) return -1;
  pid_t found = -1;
  while (dirent* entry = readdir(proc)) {
    pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
    // Names in /proc that are not numbers become 0 through atoi and are skipped here.
    if (pid <= 0 || pid == except) continue;
    auto stat = readProcessStat(pid);
    if (!stat || stat->parent != getpid()) continue;
    std::string comm = readFile("/proc/" + std::to_string(pid) + "/comm");
    // The kernel ends comm with a line break, so it belongs to the comparison. With several
    // matches the last one read wins.
    if (comm == "spoolnote\n") found = pid;
  }
  closedir(proc);
  return found;
}

}  // namespace

SendText sendVia(NoticeSender& sender) {
  return [&sender](const std::string& text) {
    return sender.send("TVL_Event_Notification", {0, std::string("-"), text});
  };
}

std::optional<ProcessStat> readProcessStat(pid_t pid) {
  std::string text = readFile("/proc/" + std::to_string(pid) + "/stat");
  // The command name stands in parentheses and may itself hold blanks or a ')', so the fields are
  // counted from the last one. "42 (a) b) S 1 42 42 0" gives state S, parent 1, group 42, session
  // 42, terminal 0.
  auto close = text.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream fields(text.substr(close + 1));
  ProcessStat stat;
  if (!(fields >> stat.state >> stat.parent >> stat.group >> stat.session >> stat.terminal)) return std::nullopt;
  return stat;
}

SpoolnoteDaemon::SpoolnoteDaemon(SpoolnoteOptions options) : options_(std::move(options)) {}

SpoolnoteDaemon::~SpoolnoteDaemon() {
  // Once reaped, the pid may belong to another process, so it must not be signalled again.
  if (daemonPid_ > 0 && !reaped_) {
    kill(daemonPid_, SIGKILL);
    reapWithin(daemonPid_, 10000);
  }
  // The status is still -1 when start() gave up waiting for the command.
  if (commandPid_ > 0 && commandStatus_ < 0) {
    kill(commandPid_, SIGKILL);
    reapWithin(commandPid_, 10000);
  }
  std::error_code ignored;
  if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

bool SpoolnoteDaemon::start(std::string* error) {
  // Orphans of this process come to it, the detached daemon among them.
  if (prctl(PR_SET_CHILD_SUBREAPER, 1) != 0) {
    *error = std::string("cannot become a reaper: ") + std::strerror(errno);
    return false;
  }
  folder_ = makeFolder();
  if (folder_.empty()) {
    *error = "cannot make a temporary folder";
    return false;
  }
  // A TAVELIN_CONSOLE already given in the options is kept, and console() then reads that path.
  options_.setEnv.try_emplace("TAVELIN_CONSOLE", folder_ + "/console");
  commandPid_ = fork();
  if (commandPid_ < 0) {
    *error = "fork failed";
    return false;
  }
  if (commandPid_ == 0) execSpoolnote(options_, folder_);
  // The daemon becomes a child of this process only when its own parent has ended, so the search
  // must follow this wait.
  auto status = reapWithin(commandPid_, 10000);
  if (!status) {
    *error = "spoolnote did not return within 10 s";
    return false;
  }
  commandStatus_ = *status;
  daemonPid_ = findAdoptedSpoolnote(commandPid_);
  if (daemonPid_ < 0) {
    *error = "spoolnote left no daemon (status " + std::to_string(commandStatus_) + "): " + errors();
    return false;
  }
  return true;
}

std::optional<int> SpoolnoteDaemon::waitForExit(int milliseconds) {
  auto status = reapWithin(daemonPid_, milliseconds);
  if (status) reaped_ = true;
  return status;
}

std::string SpoolnoteDaemon::console() const { return readFile(options_.setEnv.at("TAVELIN_CONSOLE")); }

std::string SpoolnoteDaemon::errors() const { return readFile(folder_ + "/stderr"); }

// Searches the whole console from its beginning, so text written before the call counts as well.
// That is why markers are numbered: an old one cannot satisfy a new wait.
bool SpoolnoteDaemon::waitForConsole(const std::string& text, int milliseconds) {
  auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
  while (console().find(text) == std::string::npos) {
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

bool SpoolnoteDaemon::waitUntilListening(const SendText& send) {
  // Notices sent before the daemon registered are lost; probes are sent
  // until one gets through.
  auto deadline = Clock::now() + std::chrono::seconds(10);
  bool heard = false;
  while (!heard && Clock::now() < deadline) {
    // Each round waits just 50 ms, so several probes may be on their way when the first is seen.
    // The marker sent at the end moves consoleSeen_ past those written before it.
    if (!send("probe")) return false;
    heard = waitForConsole("probe\n", 50);
  }
  return heard && outputUntilMarker(send).has_value();
}

std::optional<DaemonOutput> SpoolnoteDaemon::outputUntilMarker(const SendText& send) {
  std::string marker = "--- marker " + std::to_string(++markers_) + " ---\n";
  if (!send(marker.substr(0, marker.size() - 1)) || !waitForConsole(marker, 10000)) return std::nullopt;
  std::string text = console();
  std::size_t at = text.find(marker, consoleSeen_);
  if (at == std::string::npos) return std::nullopt;
  // The daemon writes its errors before the line of the next notice.
  std::string allErrors = errors();
  // With "probe\nprobe\n--- marker 1 ---\n" and consoleSeen_ 0, the marker is found at 12. The
  // output is the first 12 characters, and consoleSeen_ becomes 12 + 17 = 29.
  DaemonOutput output{text.substr(consoleSeen_, at - consoleSeen_), allErrors.substr(errorsSeen_)};
  consoleSeen_ = at + marker.size();
  errorsSeen_ = allErrors.size();
  return output;
}

}  // namespace tavelin::test
