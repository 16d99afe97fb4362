// spoolnote: a daemon that observes the print service's event notices in
// the desktop session and writes each one as a line on the console.
#include <poll.h>
#include <signal.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "spoolnote.h"
#include "ttbus.h"

char* procId = nullptr;

namespace {

constexpr const char kEventOperation[] = "TVL_Event_Notification";

struct StartupStep {
  const char* failureText;
  bool closeOnFailure;  // the session connection is open by then
  std::function<bool()> run;
};

[[noreturn]] void failStartup(const StartupStep& step) {
  std::fputs(step.failureText, stderr);
  if (step.closeOnFailure) tt_close();
  std::exit(1);
}

bool succeeded(Tt_status status) { return status == TT_OK; }

}  // namespace

int main() {
  std::setlocale(LC_ALL, "");
  if (start_daemon() < 0) {
    std::fputs("Error starting daemon process.\n", stderr);
    return 1;
  }

  int sessionFd = -1;
  Tt_pattern pattern = nullptr;
  char* session = nullptr;
  const StartupStep steps[] = {
      {"tt_open failed, exitting.\n", false,
       [&] { procId = tt_open(); return succeeded(tt_pointer_error(procId)); }},
      {"tt_fd failed, exitting.\n", true, [&] { sessionFd = tt_fd(); return succeeded(tt_int_error(sessionFd)); }},
      {"Error making signal handler.\n", true, [] { return signal(SIGTERM, sig_terminate) != SIG_ERR; }},
      {"tt_ptr_error failed, exitting.\n", true,
       [&] { pattern = tt_pattern_create(); return succeeded(tt_pointer_error(pattern)); }},
      {"tt_pattern_category_set failed, exitting.\n", true,
       [&] { return succeeded(tt_pattern_category_set(pattern, TT_OBSERVE)); }},
      {"tt_pattern_scope_add failed, exitting.\n", true,
       [&] { return succeeded(tt_pattern_scope_add(pattern, TT_SESSION)); }},
      {"tt_pattern_op_add failed, exitting.\n", true,
       [&] { return succeeded(tt_pattern_op_add(pattern, kEventOperation)); }},
      {"tt_pattern_register failed, exitting.\n", true, [&] { return succeeded(tt_pattern_register(pattern)); }},
      {"tt_default_session failed, exitting.\n", true,
       [&] { session = tt_default_session(); return succeeded(tt_pointer_error(session)); }},
      {"tt_default_session_set failed, exitting.\n", true,
       [&] { return succeeded(tt_default_session_set(session)); }},
      {"tt_session_join failed, exitting.\n", true, [&] { return succeeded(tt_session_join(session)); }},
  };
  for (const StartupStep& step : steps)
    if (!step.run()) failStartup(step);
  tt_free(session);

  // One notice per wake-up; tt_fd stays readable while more are waiting.
  pollfd entry{sessionFd, POLLIN | POLLPRI | POLLRDNORM | POLLRDBAND, 0};
  for (;;) {
    poll(&entry, 1, -1);
    Process_Message();
    // A session bus that ended never delivers again: say so and end,
    // rather than wait (or spin on a hung-up descriptor) for ever.
    if (Session_Ended() || (entry.revents & (POLLHUP | POLLERR | POLLNVAL))) {
      std::fputs("The session bus connection ended, exitting.\n", stderr);
      tt_close();
      std::exit(1);
    }
  }
}
