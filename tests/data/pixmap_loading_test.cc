// The pictures load the way the windows load them: by the names the windows
// use (with or without ".pm"), along XMICONSEARCHPATH, through Motif's own
// XPM reader, each with the mask made from its transparent colour.
#include "fixtures.h"

#include <gtest/gtest.h>

#include <X11/Intrinsic.h>
#include <Xm/Xm.h>
#include <Xm/XmP.h>

#include <cstdlib>
#include <string>

static ::testing::Environment* const display =
    ::testing::AddGlobalTestEnvironment(new tavelin::test::XDisplay);

namespace {

const std::string kDir = TAVELIN_PIXMAP_DIR;

// Names as the windows and the library pass them to the image loader.
const char* const kNames[] = {
    "server.t.pm", "server.m.pm", "superv.t.pm", "superv.m.pm", "queue.t.pm", "queue.m.pm",
    "lprint.t.pm", "lprint.m.pm", "lprint.m", "device.t.pm", "device.m.pm", "job.t.pm",
    "job.m.pm", "job.m", "doc.t.pm", "doc.m.pm", "doc.m", "submit.t", "folder-clsd.s.pm",
    "folder-open.s.pm", "idle.s.pm", "stop.t.pm", "held.t.pm", "caut.t.pm", "busy.t.pm",
    "dflt.t.pm", "1up.m", "2up.m", "4up.m", "landscape.m", "portflip.m", "landflip.m",
    "empty.m", "simplex.m.pm", "duplex.m.pm", "tumble.m.pm", "spoolvw.l", "lprint.l",
    "job-s.l", "tv", "open.s.pm", "open-s.s.pm", "open-i.s.pm", "help.s.pm", "help-s.s.pm",
    "help-i.s.pm", "refresh.s.pm", "details-s.s.pm", "icons-s.s.pm", "tree-i.s.pm",
};

Screen* TestScreen() {
  static Screen* screen = [] {
    // The search path must be in place before Motif reads its first image.
    const std::string path = kDir + "/%B:" + kDir + "/%B.pm";
    setenv("XMICONSEARCHPATH", path.c_str(), 1);
    static int argc = 1;
    static char name[] = "pixmaptest";
    static char* argv[] = {name, nullptr};
    XtAppContext app;
    Widget top = XtOpenApplication(&app, "Pixmaptest", nullptr, 0, &argc, argv, nullptr,
                                   applicationShellWidgetClass, nullptr, 0);
    return top ? XtScreen(top) : nullptr;
  }();
  return screen;
}

TEST(PixmapLoading, EveryNameLoadsWithAMask) {
  Screen* screen = TestScreen();
  ASSERT_NE(screen, nullptr);
  for (const char* name : kNames) {
    SCOPED_TRACE(name);
    Pixmap pixmap = XmGetPixmapByDepth(screen, const_cast<char*>(name),
                                       BlackPixelOfScreen(screen), WhitePixelOfScreen(screen),
                                       DefaultDepthOfScreen(screen));
    ASSERT_NE(pixmap, XmUNSPECIFIED_PIXMAP) << "not found or not readable";
    Pixmap mask = XmeGetMask(screen, const_cast<char*>(name));
    EXPECT_NE(mask, XmUNSPECIFIED_PIXMAP) << "no mask: the picture would show its box";
    if (mask != XmUNSPECIFIED_PIXMAP) XmDestroyPixmap(screen, mask);
    XmDestroyPixmap(screen, pixmap);
  }
}

}  // namespace
