// A spoolnote daemon under test: started from this process, seen through
// its detachment (this process makes itself the reaper of orphans), and
// always ended and reaped with its test.
#pragma once

#include <sys/types.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tavelin::test {

class NoticeSender;

// Sends one TVL_Event_Notification whose argument 2 is the given text.
using SendText = std::function<bool(const std::string& text)>;
// SendText through `sender`, which must outlive it.
SendText sendVia(NoticeSender& sender);

struct SpoolnoteOptions {
  std::map<std::string, std::string> setEnv;
  std::vector<std::string> unsetEnv;
};

// What the daemon wrote between two markers.
struct DaemonOutput {
  std::string console;
  std::string errors;
};

class SpoolnoteDaemon {
 public:
  explicit SpoolnoteDaemon(SpoolnoteOptions options = {});
  ~SpoolnoteDaemon();
  SpoolnoteDaemon(const SpoolnoteDaemon&) = delete;
  SpoolnoteDaemon& operator=(const SpoolnoteDaemon&) = delete;

  // Runs spoolnote (TAVELIN_CONSOLE set to a file of its own), waits for the
  // command to return and finds the daemon it left; false with *error when
  // the command did not return or left no daemon.
  bool start(std::string* error);
  int commandStatus() const { return commandStatus_; }
  pid_t daemonPid() const { return daemonPid_; }

  // The daemon's status (exit status, or 128 + signal) once it has ended
  // within `milliseconds`; nullopt while it still runs.
  std::optional<int> waitForExit(int milliseconds);

  // Sends probes until the daemon writes one (it observes from then on),
  // then passes a marker so that the probes are behind.
  bool waitUntilListening(const SendText& send);
  // Sends a marker and waits for its line; returns what the daemon wrote
  // since the last marker, the marker line left out.
  std::optional<DaemonOutput> outputUntilMarker(const SendText& send);
  // Waits until the console holds `text`.
  bool waitForConsole(const std::string& text, int milliseconds);

  std::string console() const;
  std::string errors() const;
  const std::string& folder() const { return folder_; }

 private:
  SpoolnoteOptions options_;
  std::string folder_;
  pid_t commandPid_ = -1;
  int commandStatus_ = -1;
  pid_t daemonPid_ = -1;
  bool reaped_ = false;
  std::size_t consoleSeen_ = 0;
  std::size_t errorsSeen_ = 0;
  int markers_ = 0;
};

// The parts of /proc/PID/stat that the tests look at.
struct ProcessStat {
  char state = '?';
  pid_t parent = -1;
  pid_t group = -1;
  pid_t session = -1;
  int terminal = -1;
};
std::optional<ProcessStat> readProcessStat(pid_t pid);

}  // namespace tavelin::test
