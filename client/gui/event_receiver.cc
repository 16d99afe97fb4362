// Receiving print-event notices from the session bus and showing them in
// the message areas of the open windows.
#include "gui_event_receiver.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "gui_registry.h"
#include "ttbus.h"

namespace {

// Reads a string argument; false (and the diagnostic) when it is missing.
bool readTextArgument(Tt_message message, int n, char** text) {
  *text = tt_message_arg_val(message, n);
  if (tt_pointer_error(*text) == TT_OK && *text) return true;
  std::fputs("Can't return object identifier\n", stderr);
  return false;
}

void handleMessage(Tt_message message) {
  char* op = tt_message_op(message);
  const Tt_status opStatus = tt_pointer_error(op);
  if (opStatus > TT_WRN_LAST) {
    std::fprintf(stderr, "tt_message_op(): %s\n", tt_status_message(opStatus));
    return;
  }
  if (!op || std::strcmp(op, kEventNotificationOp) != 0) return;  // not ours: left alone

  int event = 0;
  tt_message_arg_ival(message, 0, &event);  // the event's text comes ready-made
  char* object = nullptr;
  char* text = nullptr;
  if (readTextArgument(message, 1, &object) && readTextArgument(message, 2, &text))
    NotifyScreens(EventNotificationLine(std::time(nullptr), text));
}

}  // namespace

char* EventNotificationLine(time_t when, const char* text) {
  char stamp[128] = "";
  struct tm local {};
  if (localtime_r(&when, &local)) std::strftime(stamp, sizeof stamp, "%X", &local);
  const size_t length = std::strlen(stamp) + 1 + std::strlen(text ? text : "");
  char* line = static_cast<char*>(std::malloc(length + 1));
  if (line) std::snprintf(line, length + 1, "%s %s", stamp, text ? text : "");
  return line;
}

void NotifyScreens(char* text) {
  if (!text) return;
  NotifyActivePopups(text);
  std::free(text);
}

void receive_tt_message(XtPointer, int*, XtInputId*) {
  Tt_message message = tt_message_receive();
  if (!message || tt_pointer_error(message) != TT_OK) return;
  const int mark = tt_mark();
  handleMessage(message);
  // Our handle of the notice is ours to free on every path; nothing is
  // answered, so other programs' notices are not disturbed.
  tt_message_destroy(message);
  tt_release(mark);
}
