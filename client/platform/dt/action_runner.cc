// Starting an action's command: detached (double fork, no zombies), without
// a shell, with the environment of the moment and its own "env" settings.
#include "busy.h"
#include "desktop.h"
#include "dt_private.h"
#include "dtb.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

// Runs a named action and reports how that went. DtActionInvoke collects the file arguments,
// checks the host, has dt_ResolveAction find the command, and hands it to startDetached, which
// forks twice and learns through a pipe whether the exec worked. It waits for the exec but not for
// the command to finish, so success means started. Failures go to reportFailure, and the callback,
// if given, hears of both outcomes.
extern char** environ;

namespace {

// Raised before use, so the first identifier is 1 and 0 is left to mean failure.
DtActionInvocationID lastInvocation = 0;

// No host at all means this one. On a machine called "alpha.site", both "alpha.site" and "alpha"
// match.
bool isLocalHost(const char* host) {
  if (!host || !*host) return true;
  const std::string wanted = host;
  if (wanted == "localhost") return true;
  // The zeroed array and the size less one keep the name terminated even when it is cut short.
  char name[256] = {};
  if (gethostname(name, sizeof name - 1) != 0) return false;
  std::string local = name;
  if (wanted == local) return true;
  return wanted == local.substr(0, local.find('.'));
}

// The environment of the command: this process's, with the settings
// replacing entries of the same name.
std::vector<std::string> commandEnvironment(const ResolvedCommand& command) {
  std::vector<std::string> env;
  for (char** e = environ; e && *e; ++e) {
    const std::string entry = *e;
    // An entry without "=" is compared as a whole, since substr then takes the full string.
    const std::string name = entry.substr(0, entry.find('='));
    bool replaced = false;
    for (const auto& [n, v] : command.environment) replaced = replaced || n == name;
    if (!replaced) env.push_back(entry);
  }
  for (const auto& [name, value] : command.environment) env.push_back(name + "=" + value);
  return env;
}

// Closes every descriptor from first on except keep (which is above first).
void closeDescriptorsFrom(int first, int keep) {
  // close_range includes both ends. With first 3 and keep 5 it closes 3 and 4, and the next call
  // closes from 6 up.
  if (keep > first) close_range(static_cast<unsigned>(first), static_cast<unsigned>(keep - 1), 0);
  close_range(static_cast<unsigned>(keep + 1), ~0U, 0);
}

// Starts argv detached; false with the reason when it did not start.
bool startDetached(const ResolvedCommand& command, std::string* error) {
  std::vector<std::string> envStrings = commandEnvironment(command);
  // These hold pointers into args and envStrings, which must stay unchanged until execve. They are
  // built before the fork, so the child has only system calls to make.
  std::vector<char*> argv, envp;
  std::vector<std::string> args = command.argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto& e : envStrings) envp.push_back(e.data());
  envp.push_back(nullptr);

  // The grandchild reports a failed exec through this pipe; a successful
  // exec closes it.
  int status[2];
  if (pipe2(status, O_CLOEXEC) != 0) {
    *error = std::string("cannot start a process: ") + std::strerror(errno);
    return false;
  }
  const pid_t child = fork();
  if (child < 0) {
    *error = std::string("cannot start a process: ") + std::strerror(errno);
    close(status[0]);
    close(status[1]);
    return false;
  }
  if (child == 0) {
    // The first child leaves at once and is collected by waitpid below. The grandchild is no
    // longer the caller's child, so nobody here has to wait for the command.
    if (fork() != 0) _exit(0);
    // A session of its own detaches the command from the caller's terminal.
    setsid();
    close(status[0]);
    const int devnull = open("/dev/null", O_RDONLY);
    // If descriptor 0 was closed, open may return 0 itself; it must then stay open as standard
    // input.
    if (devnull >= 0) { dup2(devnull, 0); if (devnull > 0) close(devnull); }
    // Keeps the command from inheriting the program's open files and connections. The pipe's write
    // end is spared, because a failed exec is reported through it.
    closeDescriptorsFrom(3, status[1]);
    execve(argv[0], argv.data(), envp.data());
    // Saved at once, since the write may change errno.
    const int failure = errno;
    ssize_t ignored = write(status[1], &failure, sizeof failure);
    (void)ignored;
    // _exit and not exit, so that the exit handlers and unwritten output copied from the parent
    // are not run or written a second time.
    _exit(127);
  }
  // The parent has to give up its own write end, or the read below would never see the end of the
  // pipe.
  close(status[1]);
  int childStatus = 0;
  while (waitpid(child, &childStatus, 0) < 0 && errno == EINTR) {}
  int failure = 0;
  ssize_t n;
  // Blocks until the exec is decided: 0 bytes mean that it closed the pipe by succeeding, and a
  // whole int is the errno of its failure.
  while ((n = read(status[0], &failure, sizeof failure)) < 0 && errno == EINTR) {}
  close(status[0]);
  if (n == static_cast<ssize_t>(sizeof failure)) {
    *error = "cannot run " + command.argv[0] + ": " + std::strerror(failure);
    return false;
  }
  return true;
}

void reportFailure(Widget widget, const std::string& text) {
  std::fprintf(stderr, "%s\n", text.c_str());
  if (!widget) return;
  // One record serves all failures. Its title and button are made once and kept, while the message
  // text is created and freed per call.
  static DtbMessageData record{};
  if (!record.initialized) {
    record.initialized = True;
    record.type = DTB_MESSAGE_ERROR;
    record.title = XmStringCreateLocalized(const_cast<char*>("Action Failed"));
    record.action1_label = XmStringCreateLocalized(const_cast<char*>("OK"));
    record.default_button = DTB_ACTION1_BUTTON;
  }
  XmString message = XmStringCreateLocalized(const_cast<char*>(text.c_str()));
  dtb_show_message(widget, &record, message, nullptr);
  XmStringFree(message);
}

}  // namespace

// Returns 0 on failure and otherwise a new identifier. The unnamed parameters have no effect.
DtActionInvocationID DtActionInvoke(Widget widget, const char* action, DtActionArg* args,
                                    int arg_count, const char*, const char* exec_host,
                                    const char*, int use_indicator, DtActionCallbackProc callback,
                                    XtPointer client_data) {
  // A file whose name begins with "-" is handed on as "./-name": the
  // command must never take a file for one of its options.
  std::vector<std::string> arguments;
  // Arguments that are not files, or have no name, are left out, so the count used to choose the
  // action's block can be lower than arg_count.
  for (int i = 0; args && i < arg_count; ++i)
    if (args[i].argClass == DtACTION_FILE && args[i].u.file.name) {
      const std::string name = args[i].u.file.name;
      arguments.push_back(name.starts_with("-") ? "./" + name : name);
    }

  std::string error;
  ResolvedCommand command;
  bool started = false;
  if (!action || !*action) {
    error = "No desktop action was named.";
  } else if (!isLocalHost(exec_host)) {
    error = std::string("The desktop action ") + action + " cannot run on the host " + exec_host +
            ": actions run on this host only.";
  } else if (dt_ResolveAction(action, arguments, &command, &error)) {
    // A busy cursor that is already on belongs to someone else; it is left alone so that it is not
    // switched off early here.
    const bool showBusy = use_indicator && widget && !dt_HourGlassIsOn(widget);
    if (showBusy) _DtTurnOnHourGlass(widget);
    // An empty argv comes from "ReloadActions" and counts as started without a process.
    started = command.argv.empty() || startDetached(command, &error);
    if (showBusy) _DtTurnOffHourGlass(widget);
    if (!started) error = std::string("The desktop action ") + action + " failed: " + error;
  }
  const DtActionInvocationID id = started ? ++lastInvocation : 0;
  if (!started) reportFailure(widget, error);
  // Called before this function returns, so the caller learns the identifier here first. It gets
  // the original args, not the adjusted names.
  if (callback) callback(id, client_data, args, arg_count, started ? DtACTION_OK : DtACTION_FAILED);
  return id;
}
