// spoolview's start and end: no display, the tool-state file written at
// Exit and read at the next start, damaged files, and the desktop session
// saved and restored as a session manager asks for it.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "fixtures.h"
#include "spoolview_process.h"

using namespace tavelin::test;

static ::testing::Environment* const xDisplay = ::testing::AddGlobalTestEnvironment(new XDisplay);

namespace {

std::string toolStatePath(const std::string& home) { return home + "/.dt/.Printers/tvlManager"; }

// The Domain menu's Exit, with the keyboard: F10 enters the menu bar, Down
// posts the menu at its first item.
void chooseExit(SpoolviewProcess& view) { view.keys({"F10", "Down", "Return"}); }
// Options > Save on Close (the third item) toggled.
void toggleSaveOnClose(SpoolviewProcess& view) {
  view.keys({"F10", "Right", "Right", "Right", "Right", "Down", "Down", "Down", "Return"});
}

// The value after a key in a tool-state text, or "<absent>".
std::string valueOf(const std::string& text, const std::string& key) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    if (end > at) lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  for (size_t i = 0; i + 1 < lines.size(); i += 2)
    if (lines[i] == key) return lines[i + 1];
  return "<absent>";
}

}  // namespace

TEST(SpoolviewStartup, WithoutDisplaySaysSoAndEndsWithStatusOne) {
  const std::string home = freshHome("nodisplay");
  SpoolviewProcess view({}, home, {}, {"DISPLAY"});
  EXPECT_EQ(view.waitForExit(), 1);
  EXPECT_EQ(view.errors(), "Could not open display.");
}

TEST(SpoolviewStartup, ExitWithSaveOnCloseWritesTheToolStateAndTheNextStartReadsIt) {
  const std::string home = freshHome("saveonclose");
  {
    SpoolviewProcess view({}, home, {{"TAVELIN_SERVERS", ""}});
    ASSERT_NE(view.waitForWindow(), 0u) << view.errors();
    toggleSaveOnClose(view);  // created set, restored off: now on
    chooseExit(view);
    ASSERT_EQ(view.waitForExit(), 0) << view.errors();
    EXPECT_EQ(view.errors(), "");
  }
  const std::string saved = readText(toolStatePath(home));
  EXPECT_EQ(valueOf(saved, "SaveOnExit"), "1") << saved;
  EXPECT_EQ(valueOf(saved, "DomainTab"), " 1");
  EXPECT_EQ(valueOf(saved, "DomainJobTabFilterMethod"), "66");
  EXPECT_EQ(valueOf(saved, "DomainPrinterTabFilterStatus"), "<absent>");  // no printer filter
  EXPECT_EQ(valueOf(saved, "JobDefaultTab"), " 1");

  // The next start restores the option: Exit writes again without a toggle.
  {
    std::string edited = saved;
    const size_t at = edited.find("DomainTab\n 1\n");
    ASSERT_NE(at, std::string::npos);
    edited.replace(at, 13, "DomainTab\n 2\n");
    writeText(toolStatePath(home), edited);
    SpoolviewProcess view({}, home, {{"TAVELIN_SERVERS", ""}});
    ASSERT_NE(view.waitForWindow(), 0u) << view.errors();
    view.screenshot("spoolview-jobs-tab-restored");
    chooseExit(view);
    ASSERT_EQ(view.waitForExit(), 0) << view.errors();
  }
  EXPECT_EQ(valueOf(readText(toolStatePath(home)), "DomainTab"), " 2");
}

TEST(SpoolviewStartup, SaveOnCloseOffRewritesAStoredOnOnlyAndLeavesOtherFilesAlone) {
  struct Case {
    const char* name;
    std::string before;
    std::string after;  // the file after Exit with the option turned off
  };
  const std::vector<Case> cases = {
      // A stored "1": the same pairs go back with SaveOnExit "0".
      {"storedon", "DomainTab\n 2\nSaveOnExit\n1\nCustom\nkept\n", "DomainTab\n 2\nSaveOnExit\n0\nCustom\nkept\n"},
      // No stored SaveOnExit: the file is not touched.
      {"nostored", "DomainTab\n 2\nCustom\nkept\n", "DomainTab\n 2\nCustom\nkept\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string home = freshHome(c.name);
    writeText(toolStatePath(home), c.before);
    SpoolviewProcess view({}, home, {{"TAVELIN_SERVERS", ""}});
    ASSERT_NE(view.waitForWindow(), 0u) << view.errors();
    if (c.before.find("SaveOnExit\n1") != std::string::npos) toggleSaveOnClose(view);  // restored on: now off
    chooseExit(view);
    ASSERT_EQ(view.waitForExit(), 0) << view.errors();
    EXPECT_EQ(readText(toolStatePath(home)), c.after);
  }
}

TEST(SpoolviewStartup, DamagedToolStateFilesStartWithDefaults) {
  const std::vector<std::pair<const char*, std::string>> files = {
      {"binary", std::string("\0\x01\xff\n\n\xfe\0garbage", 14) + std::string(5000, '\xaa')},
      {"oddlines", "DomainTab\n"},
      {"badnumbers", "DomainTab\n 99\nDomainPrinterTabView\n-7\nDomainJobTabSort\nxyz\nDomainToolBar\n"},
      {"emptylines", "\n\n\n\n\n\n"},
  };
  for (const auto& [name, text] : files) {
    SCOPED_TRACE(name);
    const std::string home = freshHome(name);
    writeText(toolStatePath(home), text);
    SpoolviewProcess view({}, home, {{"TAVELIN_SERVERS", ""}});
    ASSERT_NE(view.waitForWindow(), 0u) << view.errors();
    toggleSaveOnClose(view);
    chooseExit(view);
    ASSERT_EQ(view.waitForExit(), 0) << view.errors();
    const std::string saved = readText(toolStatePath(home));
    EXPECT_EQ(valueOf(saved, "DomainTab"), " 1") << saved;
    EXPECT_EQ(valueOf(saved, "DomainPrinterTabView"), " 1");
    EXPECT_EQ(valueOf(saved, "DomainJobTabSort"), " 3");
  }
}

// The window manager's WM_SAVE_YOURSELF, as a session manager's proxy sends
// it; the program answers by naming its session file in WM_COMMAND.
TEST(SpoolviewStartup, SessionSaveAndRestore) {
  const std::string home = freshHome("session");
  writeText(toolStatePath(home), "DomainTab\n 2\nSaveOnExit\n0\n");
  std::string sessionFile;
  {
    SpoolviewProcess view({}, home, {{"TAVELIN_SERVERS", ""}});
    const unsigned long window = view.waitForWindow();
    ASSERT_NE(window, 0u) << view.errors();
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_SAVE_YOURSELF", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    std::vector<std::string> command;
    for (int i = 0; i < 100 && command.empty(); ++i) {
      usleep(50000);
      char** argv = nullptr;
      int argc = 0;
      if (XGetCommand(display, window, &argv, &argc)) {
        for (int a = 0; a < argc; ++a) command.emplace_back(argv[a]);
        XFreeStringList(argv);
      }
      if (command.size() < 3 || command[command.size() - 2] != "-session") command.clear();
    }
    XCloseDisplay(display);
    ASSERT_GE(command.size(), 3u);
    sessionFile = command.back();
    chooseExit(view);
    ASSERT_EQ(view.waitForExit(), 0) << view.errors();
  }
  const std::string sessionPath = home + "/.dt/sessions/" + sessionFile;
  const std::string saved = readText(sessionPath);
  EXPECT_EQ(valueOf(saved, "DomainTab"), " 2") << saved;

  // Restarted with the session file: its values, not the tool-state file's.
  writeText(sessionPath, "DomainTab\n 2\nSaveOnExit\n1\n");
  writeText(toolStatePath(home), "DomainTab\n 1\n");
  {
    SpoolviewProcess view({"-session", sessionFile}, home, {{"TAVELIN_SERVERS", ""}});
    ASSERT_NE(view.waitForWindow(), 0u) << view.errors();
    chooseExit(view);  // Save on Close came on from the session file
    ASSERT_EQ(view.waitForExit(), 0) << view.errors();
  }
  EXPECT_EQ(valueOf(readText(toolStatePath(home)), "DomainTab"), " 2");

  // A damaged session file: defaults, never a crash.
  writeText(sessionPath, std::string("\xff\xfe\n\0\n", 5));
  SpoolviewProcess view({"-session", sessionFile}, home, {{"TAVELIN_SERVERS", ""}});
  ASSERT_NE(view.waitForWindow(), 0u) << view.errors();
  chooseExit(view);
  EXPECT_EQ(view.waitForExit(), 0) << view.errors();
}
