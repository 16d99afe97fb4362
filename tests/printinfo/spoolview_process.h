// spoolview under test: a real process on the test's X display, driven by
// real key and pointer input through xdotool, and always ended and reaped
// with its test.
#pragma once

#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

namespace tavelin::test {

// Runs a command (argv[0] looked up along PATH) and returns its standard
// output; empty when it failed.
std::string commandOutput(std::vector<std::string> argv);

class SpoolviewProcess {
 public:
  // Starts build/bin/spoolview with the arguments.  The environment gets
  // the built catalogues and pictures, HOME = home, and setEnv; unsetEnv is
  // removed from it.
  SpoolviewProcess(std::vector<std::string> args, const std::string& home,
                   std::map<std::string, std::string> setEnv = {}, std::vector<std::string> unsetEnv = {});
  ~SpoolviewProcess();
  SpoolviewProcess(const SpoolviewProcess&) = delete;
  SpoolviewProcess& operator=(const SpoolviewProcess&) = delete;

  // The main window's X id once it is mapped, waiting up to the seconds;
  // 0 when it did not appear.
  unsigned long waitForWindow(int seconds = 20, const std::string& title = "Tavelin Printer Information");
  // Key strokes into the window (xdotool key names, e.g. "F10", "Down").
  void keys(const std::vector<std::string>& names);
  // Clicks at a position inside the window.
  void clickAt(int x, int y, int button = 1);
  // Waits for the end: the exit status (128 + signal), or -1 on time-out
  // (the process is then killed).
  int waitForExit(int seconds = 20);
  bool running();
  // What the process wrote on standard error so far.
  std::string errors() const;
  // A screenshot of the screen under the name; its path.
  std::string screenshot(const std::string& name) const;

 private:
  pid_t pid_ = -1;
  int status_ = -1;
  std::string errorsFile_;
  unsigned long window_ = 0;
};

// Reads a whole file ("" when missing); writes one.
std::string readText(const std::string& path);
void writeText(const std::string& path, const std::string& text);
// A new empty home folder for one test, under the test's scratch folder.
std::string freshHome(const std::string& name);

}  // namespace tavelin::test
