// Shared helpers of the widget tests: one Xt application on the test's Xvfb,
// a fresh shell per test, event pumping, pictures made from XPM text, and
// reading back the pixels that a widget drew.
#pragma once

// GoogleTest first: Xlib's None and Bool macros would break its headers.
#include <gtest/gtest.h>

#include <X11/Intrinsic.h>
#include <X11/StringDefs.h>
#include <X11/xpm.h>
#include <Xm/Xm.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "fixtures.h"

namespace widget_test {

// The process-wide application: opened on first use (after the X display
// fixture has set DISPLAY), never closed.
struct Application {
  XtAppContext context = nullptr;
  Display* display = nullptr;
  std::vector<std::string> warnings;

  static Application& get() {
    static Application app = open();
    return app;
  }

 private:
  static Application open() {
    Application app;
    XtToolkitInitialize();
    app.context = XtCreateApplicationContext();
    int argc = 0;
    app.display = XtOpenDisplay(app.context, nullptr, "widgettest", "WidgetTest", nullptr, 0,
                                &argc, nullptr);
    XtAppSetWarningHandler(app.context, [](String message) {
      get().warnings.emplace_back(message ? message : "");
    });
    return app;
  }
};

inline XtAppContext context() { return Application::get().context; }
inline Display* display() { return Application::get().display; }

// Handles every pending event, waiting until the server has nothing more to
// say for a short while (exposures come after map requests).
inline void pump(int quietMilliseconds = 30) {
  Display* d = display();
  auto quietSince = std::chrono::steady_clock::now();
  for (;;) {
    XSync(d, False);
    bool handled = false;
    while (XtAppPending(context()) & XtIMXEvent) {
      XtAppProcessEvent(context(), XtIMXEvent);
      handled = true;
    }
    while (XtAppPending(context()) & XtIMTimer) {
      XtAppProcessEvent(context(), XtIMTimer);
      handled = true;
    }
    auto now = std::chrono::steady_clock::now();
    if (handled) quietSince = now;
    if (now - quietSince > std::chrono::milliseconds(quietMilliseconds)) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// Runs the event loop for at least milliseconds (for time-outs).
inline void pumpFor(int milliseconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (std::chrono::steady_clock::now() < end) pump(5);
}

// One resource of a widget, read through the toolkit.
template <typename T>
T resourceOf(Widget w, const char* name) {
  T value{};
  XtVaGetValues(w, name, &value, nullptr);
  return value;
}

inline Dimension widthOf(Widget w) { return resourceOf<Dimension>(w, XmNwidth); }
inline Dimension heightOf(Widget w) { return resourceOf<Dimension>(w, XmNheight); }
inline Position xOf(Widget w) { return resourceOf<Position>(w, XmNx); }
inline Position yOf(Widget w) { return resourceOf<Position>(w, XmNy); }

// A test with its own top-level shell, destroyed afterwards.
class WidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application::get().warnings.clear();
    ASSERT_NE(display(), nullptr) << "no X display";
    shell = XtVaAppCreateShell("widgettest", "WidgetTest", applicationShellWidgetClass, display(),
                               XmNx, 0, XmNy, 0, XmNbackground, pixel("#d0d0d0"),
                               XmNallowShellResize, True, nullptr);
  }
  void TearDown() override {
    XtDestroyWidget(shell);
    pump(5);
  }

  // The warnings the toolkit reported since the test began.
  static const std::vector<std::string>& warnings() { return Application::get().warnings; }

  static Pixel pixel(const char* colour) {
    XColor exact, screen;
    Colormap map = DefaultColormap(display(), DefaultScreen(display()));
    XAllocNamedColor(display(), map, colour, &screen, &exact);
    return screen.pixel;
  }

  // Realizes the shell and waits until everything is drawn.
  void show() {
    XtRealizeWidget(shell);
    pump(60);
  }

  Widget shell = nullptr;
};

// A picture and its mask made from XPM lines; freed by the test's end.
struct Picture {
  Pixmap pixmap = None;
  Pixmap mask = None;
  unsigned int width = 0, height = 0;
};

// A solid rectangle of one colour, as XPM text ("c" colour per pixel).
inline std::vector<std::string> solidXpm(int width, int height, const char* colour) {
  std::vector<std::string> lines = {std::to_string(width) + " " + std::to_string(height) + " 1 1",
                                    std::string("x c ") + colour};
  for (int y = 0; y < height; ++y) lines.emplace_back(width, 'x');
  return lines;
}

inline Picture pictureFromXpm(const std::vector<std::string>& lines) {
  std::vector<char*> data;
  for (const auto& line : lines) data.push_back(const_cast<char*>(line.c_str()));
  Picture picture;
  XpmAttributes attributes{};
  attributes.valuemask = XpmSize;
  Display* d = display();
  XpmCreatePixmapFromData(d, DefaultRootWindow(d), data.data(), &picture.pixmap, &picture.mask,
                          &attributes);
  picture.width = attributes.width;
  picture.height = attributes.height;
  return picture;
}

// The pixels of a realized widget's window.
class Pixels {
 public:
  explicit Pixels(Widget w) {
    XSync(display(), False);
    width_ = widthOf(w);
    height_ = heightOf(w);
    image_ = XGetImage(display(), XtWindow(w), 0, 0, width_, height_, AllPlanes, ZPixmap);
  }
  ~Pixels() {
    if (image_) XDestroyImage(image_);
  }
  Pixels(const Pixels&) = delete;
  Pixels& operator=(const Pixels&) = delete;

  unsigned long at(int x, int y) const { return XGetPixel(image_, x, y); }

  // The smallest rectangle holding every pixel of the colour; width 0 when none.
  XRectangle boundsOf(unsigned long pixel) const {
    int left = width_, top = height_, right = -1, bottom = -1;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x)
        if (at(x, y) == pixel) {
          left = std::min(left, x);
          right = std::max(right, x);
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    if (right < 0) return {0, 0, 0, 0};
    return {static_cast<short>(left), static_cast<short>(top),
            static_cast<unsigned short>(right - left + 1), static_cast<unsigned short>(bottom - top + 1)};
  }

  int count(unsigned long pixel) const {
    int n = 0;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) n += at(x, y) == pixel;
    return n;
  }

 private:
  XImage* image_ = nullptr;
  int width_ = 0, height_ = 0;
};

// Sends a synthetic button press (and release) at (x, y) of w, as the server
// would deliver it, and lets the widget handle it.
inline void click(Widget w, int x, int y, unsigned int button = Button1, unsigned int state = 0,
                  Time time = CurrentTime) {
  Display* d = display();
  XEvent event{};
  event.xbutton.type = ButtonPress;
  event.xbutton.display = d;
  event.xbutton.window = XtWindow(w);
  event.xbutton.root = DefaultRootWindow(d);
  event.xbutton.subwindow = None;
  event.xbutton.time = time;
  event.xbutton.x = x;
  event.xbutton.y = y;
  event.xbutton.same_screen = True;
  event.xbutton.button = button;
  event.xbutton.state = state;
  XSendEvent(d, XtWindow(w), True, ButtonPressMask, &event);
  event.xbutton.type = ButtonRelease;
  event.xbutton.state = state | (Button1Mask << (button - 1));
  XSendEvent(d, XtWindow(w), True, ButtonReleaseMask, &event);
  pump(10);
}

// A screenshot of the whole test screen, kept with the run's screenshots.
inline std::string XDisplayShot(const std::string& name) {
  XSync(display(), False);
  std::string path = tavelin::test::XDisplay::screenshot(name);
  EXPECT_FALSE(path.empty()) << "screenshot " << name;
  return path;
}

}  // namespace widget_test
