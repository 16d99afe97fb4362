// Shared by the widget tests of the converters and setting groups: real
// pointer and key input through xdotool, and the texts that widgets show.
#pragma once

#include <gtest/gtest.h>

#include "gui_motif.h"

#include <sys/wait.h>
#include <spawn.h>

#include <string>
#include <vector>

#include "gui_strings.h"
#include "widget_fixture.h"
// After the print service headers: Xt has a type named like one of theirs.
#include "dtwidget.h"

namespace widget_input {

// Runs xdotool with the arguments and waits for it; then handles the events
// it caused, or with handle false leaves them queued.
inline void xdotool(const std::vector<std::string>& args, bool handle = true) {
  std::vector<std::string> all = {"xdotool"};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawnp(&pid, "xdotool", nullptr, nullptr, argv.data(), environ), 0);
  int result = 0;
  waitpid(pid, &result, 0);
  if (handle)
    widget_test::pump(40);
  else
    XSync(widget_test::display(), False);
}

// Clicks the middle of a widget with the real pointer.
inline void click(Widget w) {
  Position x = 0, y = 0;
  XtTranslateCoords(w, static_cast<Position>(widget_test::widthOf(w) / 2),
                    static_cast<Position>(widget_test::heightOf(w) / 2), &x, &y);
  xdotool({"mousemove", "--sync", std::to_string(x), std::to_string(y), "click", "1"});
  widget_test::pump(20);
}

inline std::string text(XmString string) {
  char* bytes = GUI_XmStringToCString(string);
  std::string result = bytes ? bytes : "";
  XtFree(bytes);
  return result;
}

// The label string of a label, button or GuiIcon.
inline std::string labelOf(Widget w) {
  XmString string = nullptr;
  XtVaGetValues(w, XmNlabelString, &string, NULL);
  std::string result = text(string);
  XmStringFree(string);
  return result;
}

inline std::vector<std::string> comboItems(Widget combo) {
  XmString* items = nullptr;
  int count = 0;
  XtVaGetValues(dtw_ComboBoxList(combo), XmNitems, &items, XmNitemCount, &count, NULL);
  std::vector<std::string> texts;
  for (int i = 0; i < count; ++i) texts.push_back(text(items[i]));
  return texts;
}

}  // namespace widget_input
