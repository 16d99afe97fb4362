// Handling one notice of the session: console line for every
// TVL_Event_Notification, nothing for anything else.
#include <cstdio>
#include <cstring>

#include "spoolnote.h"
#include "ttbus.h"

namespace {

constexpr const char kEventOperation[] = "TVL_Event_Notification";

bool isError(const void* pointer) { return tt_pointer_error(pointer) > TT_WRN_LAST; }

// The notice is destroyed on every path that had it in hand, so that no
// stray or malformed notice stays in memory.
int destroyNotice(Tt_message message, int result) {
  Tt_status status = tt_message_destroy(message);
  if (status != TT_OK) std::fprintf(stderr, "tt_message_destroy(): %s\n", tt_status_message(status));
  return result;
}

int handleNotice(Tt_message message) {
  char* operation = tt_message_op(message);
  if (Tt_status status = tt_pointer_error(operation); status > TT_WRN_LAST) {
    std::fprintf(stderr, "tt_message_op(): %s\n", tt_status_message(status));
    return 0;
  }
  if (operation == nullptr || std::strcmp(operation, kEventOperation) != 0) return destroyNotice(message, 0);

  int identifier = 0;
  if (Tt_status status = tt_message_arg_ival(message, 0, &identifier); status != TT_OK) {
    std::fprintf(stderr, "tt_message_arg_ival(): %s\n", tt_status_message(status));
    return destroyNotice(message, -1);
  }
  char* object = tt_message_arg_val(message, 1);
  if (isError(object)) {
    std::fputs("Can't return object identifier\n", stderr);
    return destroyNotice(message, -1);
  }
  char* text = tt_message_arg_val(message, 2);
  if (!isError(text))
    Convert_Print_Event(text);
  else
    Convert_Print_Oid(object, identifier);
  return destroyNotice(message, 0);
}

}  // namespace

bool sessionEnded = false;

bool Session_Ended() { return sessionEnded; }

int Process_Message() {
  Tt_message message = tt_message_receive();
  // TT_ERR_NOMP: the connection to the session is gone for good.
  if (isError(message) && tt_pointer_error(message) == TT_ERR_NOMP) sessionEnded = true;
  if (message == nullptr || isError(message)) return -1;
  int mark = tt_mark();
  int result = handleNotice(message);
  tt_release(mark);
  return result;
}
