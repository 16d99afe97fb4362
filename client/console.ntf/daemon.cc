// Detaching spoolnote from its terminal and ending it on SIGTERM.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "spoolnote.h"
#include "ttbus.h"

int start_daemon() {
  pid_t child = fork();
  if (child < 0) return -1;
  if (child > 0) std::exit(0);
  setsid();
  // "/" always exists; the daemon only must not pin a mounted directory.
  [[maybe_unused]] int ignored = chdir("/");
  umask(0);
  return 0;
}

// Only async-signal-safe calls here: tt_close touches descriptors only, and
// _exit skips the stdio and exit handlers that the interrupted code may hold.
void sig_terminate(int signal_number) {
  if (signal_number != SIGTERM) return;
  tt_close();
  _exit(0);
}
