// Start-up of the print-event observer: the session bus connection as an
// Xt input source, observing TVL_Event_Notification in the session.
#include "event_observer.h"

#include "gui_event_receiver.h"
#include "ttbus.h"

namespace {

// ToolTalk can return an error coded as a pointer value, so a null test alone is not enough before
// reading or freeing its strings.
bool usable(const void* pointer) { return pointer && tt_pointer_error(pointer) == TT_OK; }

}  // namespace

void startEventObserver(XtAppContext app) {
  char* session = tt_default_session();
  if (usable(session) && !*session) {
    tt_free(session);
    session = nullptr;
  }
  // Comes before tt_open, so that the process is opened in this session.
  if (usable(session)) tt_default_session_set(session);

  char* procId = tt_open();
  const int fd = tt_fd();
  if (tt_pointer_error(procId) != TT_OK) {
    tt_close();
  } else {
    XtAppAddInput(app, fd, reinterpret_cast<XtPointer>(XtInputReadMask), receive_tt_message, nullptr);
    Tt_pattern pattern = tt_pattern_create();
    tt_pattern_category_set(pattern, TT_OBSERVE);
    tt_pattern_scope_add(pattern, TT_SESSION);
    tt_pattern_op_add(pattern, kEventNotificationOp);
    tt_pattern_register(pattern);
    // Without a usable session so far, the default one is asked for again now that the connection
    // is open.
    if (!usable(session)) session = tt_default_session();
    if (usable(session)) tt_session_join(session);
  }
  if (usable(session)) tt_free(session);
  if (usable(procId)) tt_free(procId);
}
