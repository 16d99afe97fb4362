// The Escape test of the list loads: an Escape press and release waiting in
// the event queue stop a long load.
#include "gui_desktop.h"

#include <X11/keysym.h>

#include <chrono>
#include <thread>

namespace {

// How long to wait for the release after the press was taken.
constexpr auto kReleaseWait = std::chrono::milliseconds(500);

bool nextEventIsEscape(XtAppContext app, int type) {
  if (!(XtAppPending(app) & XtIMXEvent)) return false;
  XEvent event{};
  if (!XtAppPeekEvent(app, &event)) return false;
  return event.type == type && XLookupKeysym(&event.xkey, 0) == XK_Escape;
}

bool waitForXEvent(XtAppContext app) {
  const auto end = std::chrono::steady_clock::now() + kReleaseWait;
  while (!(XtAppPending(app) & XtIMXEvent)) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

}  // namespace

int GUI_EscKeyPressed(XtAppContext app) {
  if (!app || !nextEventIsEscape(app, KeyPress)) return 0;
  XEvent event{};
  XtAppNextEvent(app, &event);  // the press is consumed
  // The release may not have reached the queue yet.
  if (!waitForXEvent(app) || !nextEventIsEscape(app, KeyRelease)) return 0;
  XtAppNextEvent(app, &event);
  return 1;
}
