// Formatting a manual page before it is printed ("-a"): the file's bytes
// through tbl and then nroff with the manual-page macros, as two programs
// joined by a pipe, into a temporary file of a name no one can predict.
// No shell runs, and the file's name is never part of a command: the
// file is opened here and becomes tbl's standard input.
#include "spoolsend.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The formatted copies of this attempt, removed once it is over.
std::vector<std::string> formattedCopies;

std::string temporaryDirectory() {
  const char* dir = std::getenv("TMPDIR");
  return dir && dir[0] == '/' ? dir : "/tmp";
}

// Starts program with the descriptors as its standard input and output;
// every other descriptor of ours (the X connection among them) is closed.
pid_t startFilter(const char* const argv[], int input, int output) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  if (dup2(input, 0) < 0 || dup2(output, 1) < 0) _exit(127);
  close_range(3, ~0U, 0);
  execvp(argv[0], const_cast<char* const*>(argv));
  _exit(127);
}

}  // namespace

int LpFormatManualPage(const char* file, char** formatted) {
  *formatted = nullptr;
  std::string name = temporaryDirectory() + "/spoolsendXXXXXX";
  // mkstemp creates the file with O_EXCL: an existing file or link is never used.
  const int output = mkstemp(name.data());
  if (output < 0) return -1;
  const int input = open(file, O_RDONLY | O_NOCTTY | O_CLOEXEC);
  int pipeEnds[2] = {-1, -1};
  if (input < 0 || pipe2(pipeEnds, O_CLOEXEC) != 0) {
    if (input >= 0) close(input);
    close(output);
    unlink(name.c_str());
    return -1;
  }
  static const char* const tbl[] = {"tbl", nullptr};
  static const char* const nroff[] = {"nroff", "-man", nullptr};
  const pid_t first = startFilter(tbl, input, pipeEnds[1]);
  const pid_t second = startFilter(nroff, pipeEnds[0], output);
  close(input);
  close(pipeEnds[0]);
  close(pipeEnds[1]);
  close(output);
  // Whatever the pipeline wrote is the document; its status is not examined.
  for (pid_t pid : {first, second})
    if (pid > 0) waitpid(pid, nullptr, 0);
  if (first < 0 || second < 0) {
    unlink(name.c_str());
    return -1;
  }
  formattedCopies.push_back(name);
  *formatted = strdup(name.c_str());
  return 0;
}

void LpForgetFormattedCopies() {
  for (const std::string& copy : formattedCopies) unlink(copy.c_str());
  formattedCopies.clear();
}
