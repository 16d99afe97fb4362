// Shared by the desktop layers' tests: one Xt application on the test's
// Xvfb, event pumping, and real pointer and key input through xdotool.
#pragma once

// gtest first: X headers define None and Bool.
#include <gtest/gtest.h>

#include "fixtures.h"

#include <X11/Intrinsic.h>
#include <X11/Shell.h>
#include <Xm/Form.h>
#include <Xm/Xm.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace tavelin::test {

// The Xvfb of the test program that includes this header.
inline ::testing::Environment* const xDisplayEnvironment =
    ::testing::AddGlobalTestEnvironment(new XDisplay);

struct XTestApp {
  XtAppContext app = nullptr;
  Widget toplevel = nullptr;
  Display* display = nullptr;
};

// The test program's application: a realized 400x300 toplevel (class
// "Tvltest"), created at the first call.
inline XTestApp& xTestApp() {
  static XTestApp testApp;
  if (!testApp.toplevel) {
    static int argc = 1;
    static char name[] = "tvltest";
    static char* argv[] = {name, nullptr};
    static String fallbacks[] = {const_cast<char*>("*fontList: fixed"), nullptr};
    testApp.toplevel = XtOpenApplication(&testApp.app, "Tvltest", nullptr, 0, &argc, argv,
                                         fallbacks, sessionShellWidgetClass, nullptr, 0);
    XtVaSetValues(testApp.toplevel, XmNwidth, 400, XmNheight, 300, XmNx, 0, XmNy, 0, NULL);
    testApp.display = XtDisplay(testApp.toplevel);
  }
  return testApp;
}

// Dispatches events for about ms milliseconds.
inline void pumpFor(int ms) {
  XTestApp& a = xTestApp();
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    XSync(a.display, False);
    while (XtAppPending(a.app)) XtAppProcessEvent(a.app, XtIMAll);
    usleep(5000);
  }
}

// Dispatches events until done() holds or timeoutMs passed; done()'s result.
inline bool pumpUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
  XTestApp& a = xTestApp();
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    XSync(a.display, False);
    while (XtAppPending(a.app)) XtAppProcessEvent(a.app, XtIMAll);
    usleep(5000);
  }
  return true;
}

inline bool isViewable(Widget w) {
  if (!w || !XtIsRealized(w)) return false;
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(XtDisplay(w), XtWindow(w), &attributes)) return false;
  return attributes.map_state == IsViewable;
}

// Runs xdotool with args without waiting; reap() collects every started one.
class XdoTool {
 public:
  void start(std::vector<std::string> args) {
    args.insert(args.begin(), "xdotool");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdotool", nullptr, nullptr, argv.data(), environ) == 0)
      pids_.push_back(pid);
    else
      ADD_FAILURE() << "cannot start xdotool";
  }
  // Moves the pointer to the middle of w and clicks button there.
  void click(Widget w, int button = 1) {
    Position x = 0, y = 0;
    Dimension width = 0, height = 0;
    XtVaGetValues(w, XmNwidth, &width, XmNheight, &height, NULL);
    XtTranslateCoords(w, static_cast<Position>(width / 2), static_cast<Position>(height / 2), &x,
                      &y);
    start({"mousemove", "--sync", std::to_string(x), std::to_string(y), "click",
           std::to_string(button)});
  }
  void key(const std::string& keys) { start({"key", keys}); }
  void reap() {
    for (pid_t pid : pids_) {
      int status = 0;
      waitpid(pid, &status, 0);
    }
    pids_.clear();
  }
  ~XdoTool() { reap(); }

 private:
  std::vector<pid_t> pids_;
};

// Sends the window manager's close request (WM_DELETE_WINDOW) to a shell.
inline void sendWindowManagerClose(Widget shell) {
  Display* d = XtDisplay(shell);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = XtWindow(shell);
  event.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(d, XtWindow(shell), False, NoEventMask, &event);
  XFlush(d);
}

// Runs step once from the event loop after ms (also inside a modal loop).
inline void afterMs(int ms, std::function<void()> step) {
  auto owned = std::make_unique<std::function<void()>>(std::move(step));
  XtAppAddTimeOut(
      xTestApp().app, static_cast<unsigned long>(ms),
      [](XtPointer data, XtIntervalId*) {
        std::unique_ptr<std::function<void()>> f(static_cast<std::function<void()>*>(data));
        (*f)();
      },
      owned.release());
}

// The text of a compound string ("" for none).
inline std::string xmStringText(XmString s) {
  if (!s) return {};
  char* text = static_cast<char*>(
      XmStringUnparse(s, nullptr, XmCHARSET_TEXT, XmCHARSET_TEXT, nullptr, 0, XmOUTPUT_ALL));
  std::string result = text ? text : "";
  XtFree(text);
  return result;
}

// A fresh form "pane" in the toplevel for each test, and xdotool input.
class XFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = XtVaCreateManagedWidget("pane", xmFormWidgetClass, xTestApp().toplevel, NULL);
  }
  void TearDown() override {
    XtDestroyWidget(form);
    pumpFor(50);
  }
  // Realizes the toplevel and waits until the form is on the screen.
  void show() {
    XtRealizeWidget(xTestApp().toplevel);
    ASSERT_TRUE(pumpUntil([this] { return isViewable(form); }));
    pumpFor(100);
  }
  Widget form = nullptr;
  XdoTool xdo;
};

}  // namespace tavelin::test
