// spoolsend driven by a script, for the window tests: the program's own
// start-up runs with the arguments after the script's name, then the
// script's steps run from the event loop (so that they also run inside
// the program's modal dialogs) and act with real pointer and key input
// through xdotool on widgets found by name.  What the steps see is written
// on standard output, one line each.
//
// Steps, one a line:
//   window                     wait until the main window is on the screen
//   click NAME                 click the middle of the widget "*NAME"
//   clickat NAME X Y           click at X, Y from the widget's origin (tabs drawn on a form)
//   dialog                     wait for a message dialog: "dialog TITLE | TEXT"
//   press BUTTON               click OK, action2 or Cancel of the last dialog
//   gone                       wait until no message dialog is left
//   type NAME TEXT...          select all of a text field, then type the text
//   value NAME                 "value NAME: TEXT" of a text field
//   position NAME              "position NAME: N" of a spin box
//   arrow NAME up|down         click the upper or lower arrow of a spin box
//   key KEYS...                press keys (xdotool names) where the focus is
//   sensitive NAME             "sensitive NAME: 0|1"
//   managed NAME               "managed NAME: 0|1"
//   place NAME X Y             move the shell of "*NAME" to X, Y (what a window manager would let the user do)
//   shot NAME                  a screenshot of the whole screen
//   chmod MODE PATH            change a file's mode (octal)
//   remove PATH                remove a file
//   run PROGRAM ARGS...        run a program and wait for it ("+" is a blank)
//   idle                       wait until the last xdotool run has ended
//   item NAME N                click the Nth item (from 1) of the list "*NAME"
//   icons NAME                 "icons NAME: A | B" the labels of a work area's icons, in order
//   icon NAME TEXT [double]    click (twice) the icon of "*NAME" whose label ends in TEXT
#include <gtest/gtest.h>  // for the fixtures' header only

#include "gui_motif.h"  // before the other X headers

#include <X11/IntrinsicP.h>
#include <X11/CompositeP.h>
#include <X11/ShellP.h>
#include <Xm/List.h>
#include <Xm/MessageB.h>
#include <Xm/TextF.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dtwidget.h"
#include "fixtures.h"
#include "gui_strings.h"
#include "WorkArea.h"
#include "spoolsend.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int STEP_SECONDS = 20;

XtAppContext app;
Widget toplevel;
std::vector<std::vector<std::string>> steps;
size_t current = 0;
Clock::time_point stepStarted;
Widget lastDialog = nullptr;
std::vector<pid_t> tools;

void say(const std::string& line) {
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

void xdotool(std::vector<std::string> args) {
  args.insert(args.begin(), "xdotool");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdotool", nullptr, nullptr, argv.data(), environ) == 0) tools.push_back(pid);
}

void reapTools() {
  for (auto it = tools.begin(); it != tools.end();) {
    int status = 0;
    if (waitpid(*it, &status, WNOHANG) != 0)
      it = tools.erase(it);
    else
      ++it;
  }
}

// Clicks at a point of the screen.  xdotool's "mousemove --sync" waits for
// the pointer to move, so a second click at the same point goes without it.
void clickAt(Position x, Position y) {
  Display* display = XtDisplay(toplevel);
  Window root = 0, child = 0;
  int rootX = -1, rootY = -1, windowX = 0, windowY = 0;
  unsigned int mask = 0;
  XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &windowX, &windowY, &mask);
  if (rootX == x && rootY == y)
    xdotool({"click", "1"});
  else
    xdotool({"mousemove", "--sync", std::to_string(x), std::to_string(y), "click", "1"});
}

void clickWidget(Widget w) {
  Position x = 0, y = 0;
  Dimension width = 0, height = 0;
  XtVaGetValues(w, XmNwidth, &width, XmNheight, &height, nullptr);
  XtTranslateCoords(w, static_cast<Position>(width / 2), static_cast<Position>(height / 2), &x, &y);
  clickAt(x, y);
}

Widget named(const std::string& name) { return XtNameToWidget(toplevel, ("*" + name).c_str()); }

std::string labelOf(Widget w) {
  XmString string = nullptr;
  XtVaGetValues(w, XmNlabelString, &string, nullptr);
  char* text = string ? GUI_XmStringToCString(string) : nullptr;
  std::string result = text ? text : "";
  XtFree(text);
  XmStringFree(string);
  return result;
}

// The icons under a work area's root, in their order.
std::vector<Widget> iconsOf(Widget area) {
  Widget root = nullptr;
  if (area) XtVaGetValues(area, XmNroot, &root, nullptr);
  WidgetList subnodes = nullptr;
  int count = 0;
  if (root) XtVaGetValues(root, XmNsubNodes, &subnodes, XmNnumberSubNodes, &count, nullptr);
  std::vector<Widget> icons;
  for (int i = 0; i < count; ++i)
    if (!subnodes[i]->core.being_destroyed) icons.push_back(subnodes[i]);
  return icons;
}

bool viewable(Widget w) {
  if (!w || !XtIsRealized(w)) return false;
  XWindowAttributes attributes{};
  // Gadgets (the file selection box's buttons) show in their parent's window.
  return XGetWindowAttributes(XtDisplayOfObject(w), XtWindowOfObject(w), &attributes) &&
         attributes.map_state == IsViewable && (XtIsWidget(w) || XtIsManaged(w));
}

std::vector<Widget> reported;

// Dialogs hang off the widget they were opened over: walk the whole tree.
void collectDialogs(Widget w, std::vector<Widget>* live) {
  // Gadgets have no popups (nor the fields that hold them).
  if (!w || !XtIsWidget(w) || w->core.being_destroyed) return;
  for (Cardinal i = 0; i < w->core.num_popups; ++i) {
    Widget shell = w->core.popup_list[i];
    if (shell->core.being_destroyed) continue;
    Widget box = XtNameToWidget(shell, "message");
    if (box && XtIsManaged(box) && viewable(shell)) live->push_back(box);
    collectDialogs(shell, live);
  }
  if (XtIsComposite(w)) {
    auto* composite = reinterpret_cast<CompositeWidget>(w);
    for (Cardinal i = 0; i < composite->composite.num_children; ++i)
      collectDialogs(composite->composite.children[i], live);
  }
}

// The oldest message box on the screen that no step has reported yet (any
// one on the screen when all have been).  A destroyed dialog leaves the
// reported list: its memory may come back as a new dialog.
Widget messageDialog(bool unreported) {
  std::vector<Widget> live;
  collectDialogs(toplevel, &live);
  std::erase_if(reported, [&](Widget w) { return std::find(live.begin(), live.end(), w) == live.end(); });
  for (Widget box : live)
    if (!unreported || std::find(reported.begin(), reported.end(), box) == reported.end()) return box;
  return nullptr;
}

std::string flat(XmString string) {
  char* text = GUI_XmStringToCString(string);
  std::string result = text ? text : "";
  XtFree(text);
  while (!result.empty() && result.back() == '\n') result.pop_back();
  for (char& c : result)
    if (c == '\n') c = '/';
  return result;
}

// One step; false while it waits for something.
bool runStep(const std::vector<std::string>& step) {
  const std::string& verb = step[0];
  if (verb == "window") return viewable(toplevel);
  if (verb == "click") {
    Widget w = named(step.at(1));
    if (!w || !viewable(w)) return false;
    clickWidget(w);
    return true;
  }
  if (verb == "clickat") {
    Widget w = named(step.at(1));
    if (!w || !viewable(w)) return false;
    Position x = 0, y = 0;
    XtTranslateCoords(w, static_cast<Position>(std::stoi(step.at(2))), static_cast<Position>(std::stoi(step.at(3))),
                      &x, &y);
    xdotool({"mousemove", "--sync", std::to_string(x), std::to_string(y), "click", "1"});
    return true;
  }
  if (verb == "dialog") {
    Widget box = messageDialog(true);
    if (!box) return false;
    lastDialog = box;
    reported.push_back(box);
    XmString message = nullptr;
    XtVaGetValues(box, XmNmessageString, &message, nullptr);
    char* title = nullptr;
    XtVaGetValues(XtParent(box), XmNtitle, &title, nullptr);
    say("dialog " + std::string(title ? title : "") + " | " + flat(message));
    XmStringFree(message);
    return true;
  }
  if (verb == "press") {
    if (!lastDialog || !viewable(lastDialog)) return false;
    const std::string& button = step.at(1);
    Widget w = button == "OK"       ? XmMessageBoxGetChild(lastDialog, XmDIALOG_OK_BUTTON)
               : button == "Cancel" ? XmMessageBoxGetChild(lastDialog, XmDIALOG_CANCEL_BUTTON)
                                    : XtNameToWidget(lastDialog, button.c_str());
    if (!w) {
      say("no button " + button);
      std::_Exit(96);
    }
    clickWidget(w);
    return true;
  }
  if (verb == "gone") return messageDialog(false) == nullptr && tools.empty();
  if (verb == "type") {
    Widget w = named(step.at(1));
    if (!w || !viewable(w)) return false;
    std::string text;
    for (size_t i = 2; i < step.size(); ++i) text += (i > 2 ? " " : "") + step[i];
    // Three clicks select the whole line, which the typing replaces.
    Position x = 0, y = 0;
    Dimension width = 0, height = 0;
    XtVaGetValues(w, XmNwidth, &width, XmNheight, &height, nullptr);
    XtTranslateCoords(w, static_cast<Position>(width / 2), static_cast<Position>(height / 2), &x, &y);
    xdotool({"mousemove", "--sync", std::to_string(x), std::to_string(y), "click", "--repeat", "3", "--delay", "80",
             "1", "type", "--delay", "20", text});
    return true;
  }
  if (verb == "idle") return tools.empty();
  if (verb == "item") {
    Widget list = named(step.at(1));
    const int position = std::stoi(step.at(2));
    Position x = 0, y = 0;
    Dimension width = 0, height = 0;
    if (!list || !viewable(list) || !XmListPosToBounds(list, position, &x, &y, &width, &height)) return false;
    Position rootX = 0, rootY = 0;
    XtTranslateCoords(list, static_cast<Position>(x + 10), static_cast<Position>(y + height / 2), &rootX, &rootY);
    // Apart from the item click before, so that the list sees no double click.
    static Clock::time_point lastItemClick;
    if (Clock::now() - lastItemClick < std::chrono::milliseconds(500)) return false;
    lastItemClick = Clock::now();
    xdotool({"mousemove", "--sync", std::to_string(rootX), std::to_string(rootY), "click", "1"});
    return true;
  }
  if (verb == "icons") {
    std::string line = "icons " + step.at(1) + ":";
    bool first = true;
    for (Widget icon : iconsOf(named(step[1]))) {
      line += (first ? " " : " | ") + labelOf(icon);
      first = false;
    }
    say(line);
    return true;
  }
  if (verb == "icon") {
    Widget found = nullptr;
    for (Widget icon : iconsOf(named(step.at(1))))
      if (labelOf(icon).ends_with(step.at(2)) && viewable(icon)) found = icon;
    if (!found) return false;
    Position x = 0, y = 0;
    Dimension width = 0, height = 0;
    XtVaGetValues(found, XmNwidth, &width, XmNheight, &height, nullptr);
    // Near its picture: a long label may run out of the area's view.
    XtTranslateCoords(found, static_cast<Position>(std::min<int>(width / 2, 12)), static_cast<Position>(height / 2), &x,
                      &y);
    const bool twice = step.size() > 3 && step[3] == "double";
    xdotool({"mousemove", "--sync", std::to_string(x), std::to_string(y), "click", "--repeat", twice ? "2" : "1",
             "--delay", "80", "1"});
    return true;
  }
  if (verb == "key") {
    std::vector<std::string> args{"key", "--delay", "40"};
    args.insert(args.end(), step.begin() + 1, step.end());
    xdotool(args);
    return true;
  }
  if (verb == "position") {
    Widget w = named(step.at(1));
    say("position " + step[1] + ": " + (w ? std::to_string(dtw_SpinBoxPosition(w)) : "none"));
    return true;
  }
  if (verb == "arrow") {
    Widget spin = named(step.at(1));
    Widget field = spin ? dtw_SpinBoxTextField(spin) : nullptr;
    if (!field || !viewable(spin)) return false;
    Position fieldX = 0, fieldY = 0, x = 0, y = 0;
    Dimension fieldWidth = 0, fieldHeight = 0;
    XtVaGetValues(field, XmNx, &fieldX, XmNy, &fieldY, XmNwidth, &fieldWidth, XmNheight, &fieldHeight, nullptr);
    const int quarter = step.at(2) == "up" ? 1 : 3;
    XtTranslateCoords(spin, static_cast<Position>(fieldX + fieldWidth + 8),
                      static_cast<Position>(fieldY + fieldHeight * quarter / 4), &x, &y);
    clickAt(x, y);
    return true;
  }
  if (verb == "value") {
    Widget w = named(step.at(1));
    char* text = w ? XmTextFieldGetString(w) : nullptr;
    say("value " + step[1] + ": " + (text ? text : ""));
    XtFree(text);
    return true;
  }
  if (verb == "sensitive") {
    Widget w = named(step.at(1));
    say("sensitive " + step[1] + ": " + (w && XtIsSensitive(w) ? "1" : "0"));
    return true;
  }
  if (verb == "managed") {
    Widget w = named(step.at(1));
    say("managed " + step[1] + ": " + (w && XtIsManaged(w) ? "1" : "0"));
    return true;
  }
  if (verb == "place") {
    Widget w = named(step.at(1));
    while (w && !XtIsShell(w)) w = XtParent(w);
    if (!w || !viewable(w)) return false;
    XtVaSetValues(w, XmNx, static_cast<Position>(std::stoi(step.at(2))), XmNy,
                  static_cast<Position>(std::stoi(step.at(3))), nullptr);
    return true;
  }
  if (verb == "shot") {
    XSync(XtDisplay(toplevel), False);
    tavelin::test::XDisplay::screenshot(step.at(1));
    return true;
  }
  if (verb == "run") {
    std::vector<std::string> args(step.begin() + 1, step.end());
    for (std::string& arg : args)
      for (char& c : arg)
        if (c == '+') c = ' ';
    tavelin::test::runProgram(args);
    return true;
  }
  if (verb == "remove") {
    unlink(step.at(1).c_str());
    return true;
  }
  if (verb == "chmod") {
    chmod(step.at(2).c_str(), static_cast<mode_t>(std::stoul(step.at(1), nullptr, 8)));
    return true;
  }
  say("unknown step " + verb);
  std::_Exit(95);
}

void tick(XtPointer, XtIntervalId*) {
  reapTools();
  if (current < steps.size()) {
    if (runStep(steps[current])) {
      ++current;
      stepStarted = Clock::now();
    } else if (Clock::now() - stepStarted > std::chrono::seconds(STEP_SECONDS)) {
      say("timeout " + steps[current][0] + (steps[current].size() > 1 ? " " + steps[current][1] : ""));
      std::_Exit(97);
    }
  }
  XtAppAddTimeOut(app, 60, tick, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: spoolsend_script SCRIPT [spoolsend arguments...]\n", stderr);
    return 2;
  }
  std::ifstream script(argv[1]);
  for (std::string line; std::getline(script, line);) {
    std::istringstream words(line);
    std::vector<std::string> step;
    for (std::string word; words >> word;) step.push_back(word);
    if (!step.empty() && step[0][0] != '#') steps.push_back(step);
  }
  // The program sees itself as spoolsend with the remaining arguments.
  std::vector<char*> programArgs{const_cast<char*>("spoolsend")};
  for (int i = 2; i < argc; ++i) programArgs.push_back(argv[i]);
  programArgs.push_back(nullptr);
  int programCount = argc - 1;

  stepStarted = Clock::now();
  app = SpoolsendStart(programCount, programArgs.data());
  toplevel = dtb_get_toplevel_widget();
  XtAppAddTimeOut(app, 60, tick, nullptr);
  XtAppMainLoop(app);
  return 0;
}
