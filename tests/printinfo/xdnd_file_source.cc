// A small desktop file manager for the tests: one window that, when button
// 1 is pressed on it and the pointer dragged away, offers its files over
// XDND (version 5, text/uri-list) to the window under the pointer, as file
// managers of today's desktops do.
//
//   xdnd_file_source X Y FILE...
//
// The window is placed at X, Y of the screen.  It prints "ready" once it is
// mapped, then one of "finished accepted", "finished refused" (the target
// took the drop but reported failure), "not accepted" (released over no
// window that accepted) and exits 0; 2 on a time-out or a bad start.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr long kVersion = 5;
constexpr int kTimeoutSeconds = 30;

Display* d = nullptr;
Window self = None;

Atom atom(const char* name) { return XInternAtom(d, name, False); }

// "file://" URIs of the files, reserved bytes percent-encoded.
std::string uriList(const std::vector<std::string>& files) {
  std::string list;
  for (const std::string& file : files) {
    list += "file://";
    for (unsigned char c : file) {
      const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                         c == '/' || c == '.' || c == '-' || c == '_' || c == '~';
      if (plain) {
        list += static_cast<char>(c);
      } else {
        char escaped[4];
        std::snprintf(escaped, sizeof escaped, "%%%02X", c);
        list += escaped;
      }
    }
    list += "\r\n";
  }
  return list;
}

// The XDND version of a window that takes drops, 0 for others.
long awareVersion(Window w) {
  if (w == None) return 0;
  Atom type;
  int format;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  long version = 0;
  if (XGetWindowProperty(d, w, atom("XdndAware"), 0, 1, False, XA_ATOM, &type, &format, &count, &after, &data) ==
          Success &&
      data && count == 1 && format == 32)
    version = static_cast<long>(*reinterpret_cast<Atom*>(data));
  if (data) XFree(data);
  return version;
}

// The top-level window under the root position (none runs a window
// manager here, so the children of the root are the programs' shells).
Window windowAt(int x, int y) {
  Window root = DefaultRootWindow(d), child = None;
  int wx, wy;
  XTranslateCoordinates(d, root, root, x, y, &wx, &wy, &child);
  return child;
}

void send(Window target, const char* type, long l1, long l2, long l3, long l4) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = target;
  e.xclient.message_type = atom(type);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(self);
  e.xclient.data.l[1] = l1;
  e.xclient.data.l[2] = l2;
  e.xclient.data.l[3] = l3;
  e.xclient.data.l[4] = l4;
  XSendEvent(d, target, False, NoEventMask, &e);
  XFlush(d);
}

void answerSelection(const XSelectionRequestEvent& r, const std::string& list) {
  XEvent reply{};
  reply.xselection.type = SelectionNotify;
  reply.xselection.requestor = r.requestor;
  reply.xselection.selection = r.selection;
  reply.xselection.target = r.target;
  reply.xselection.time = r.time;
  reply.xselection.property = None;
  if (r.target == atom("text/uri-list")) {
    const Atom property = r.property != None ? r.property : r.target;
    XChangeProperty(d, r.requestor, property, r.target, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(list.data()), static_cast<int>(list.size()));
    reply.xselection.property = property;
  }
  XSendEvent(d, r.requestor, False, NoEventMask, &reply);
  XFlush(d);
}

struct Drag {
  bool active = false;
  Window target = None;
  bool awaitingStatus = false;
  bool accepted = false;
  bool dropped = false;
  int x = 0, y = 0;  // the last position, sent once the status came
  bool positionPending = false;
  bool released = false;
  Time releaseTime = CurrentTime;
};

void sendPosition(Drag& drag, Time time) {
  send(drag.target, "XdndPosition", 0, (static_cast<long>(drag.x) << 16) | (drag.y & 0xFFFF),
       static_cast<long>(time), static_cast<long>(atom("XdndActionCopy")));
  drag.awaitingStatus = true;
  drag.positionPending = false;
}

void moveTo(Drag& drag, int x, int y, Time time) {
  drag.x = x;
  drag.y = y;
  Window under = windowAt(x, y);
  if (under == self || !awareVersion(under)) under = None;
  if (under != drag.target) {
    if (drag.target) send(drag.target, "XdndLeave", 0, 0, 0, 0);
    drag.target = under;
    drag.accepted = false;
    drag.awaitingStatus = false;
    if (under)
      send(under, "XdndEnter", kVersion << 24, static_cast<long>(atom("text/uri-list")),
           static_cast<long>(atom("text/plain")), None);
  }
  if (!drag.target) return;
  // One position at a time: the next waits for the target's status.
  if (drag.awaitingStatus) drag.positionPending = true;
  else sendPosition(drag, time);
}

// The button went up (and the last status is in): drop where the target
// accepted, else leave.  False when the drag is over.
bool release(Drag& drag) {
  if (!drag.target || !drag.accepted) {
    if (drag.target) send(drag.target, "XdndLeave", 0, 0, 0, 0);
    std::printf("not accepted\n");
    return false;
  }
  send(drag.target, "XdndDrop", 0, static_cast<long>(drag.releaseTime), 0, 0);
  drag.dropped = true;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: xdnd_file_source X Y FILE...\n");
    return 2;
  }
  d = XOpenDisplay(nullptr);
  if (!d) return 2;
  const std::vector<std::string> files(argv + 3, argv + argc);
  const std::string list = uriList(files);
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  attributes.background_pixel = 0x4a6e8a;
  self = XCreateWindow(d, DefaultRootWindow(d), std::atoi(argv[1]), std::atoi(argv[2]), 120, 60, 0, CopyFromParent,
                       InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
  XStoreName(d, self, "file manager");
  XSelectInput(d, self, ButtonPressMask | ButtonReleaseMask | PointerMotionMask | StructureNotifyMask);
  XMapRaised(d, self);

  Drag drag;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(kTimeoutSeconds);
  while (std::chrono::steady_clock::now() < end) {
    if (!XPending(d)) {
      pollfd p{ConnectionNumber(d), POLLIN, 0};
      poll(&p, 1, 100);
      continue;
    }
    XEvent e;
    XNextEvent(d, &e);
    switch (e.type) {
      case MapNotify:
        std::printf("ready\n");
        std::fflush(stdout);
        break;
      case ButtonPress:
        if (e.xbutton.button != Button1 || drag.active) break;
        drag.active = true;
        XSetSelectionOwner(d, atom("XdndSelection"), self, e.xbutton.time);
        XGrabPointer(d, self, False, ButtonReleaseMask | PointerMotionMask, GrabModeAsync, GrabModeAsync, None,
                     None, e.xbutton.time);
        break;
      case MotionNotify:
        if (drag.active && !drag.released) moveTo(drag, e.xmotion.x_root, e.xmotion.y_root, e.xmotion.time);
        break;
      case ButtonRelease:
        if (!drag.active || e.xbutton.button != Button1 || drag.released) break;
        XUngrabPointer(d, e.xbutton.time);
        drag.released = true;
        drag.releaseTime = e.xbutton.time;
        if (!drag.awaitingStatus && !release(drag)) return 0;
        break;
      case SelectionRequest:
        answerSelection(e.xselectionrequest, list);
        break;
      case ClientMessage:
        if (e.xclient.message_type == atom("XdndStatus") &&
            static_cast<Window>(e.xclient.data.l[0]) == drag.target) {
          drag.awaitingStatus = false;
          drag.accepted = (e.xclient.data.l[1] & 1) != 0;
          if (drag.released && !drag.dropped) {
            if (!release(drag)) return 0;
          } else if (drag.positionPending && !drag.dropped) {
            sendPosition(drag, CurrentTime);
          }
        } else if (e.xclient.message_type == atom("XdndFinished")) {
          std::printf("finished %s\n", (e.xclient.data.l[1] & 1) ? "accepted" : "refused");
          return 0;
        }
        break;
      default: break;
    }
  }
  std::printf("timed out\n");
  return 2;
}
