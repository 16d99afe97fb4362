// The tool bar's bubble help: a one-line text in an override shell under the
// pointer, shown when the pointer has rested on a button for half a second
// and removed when it leaves, the button is pressed or the pointer enters
// the bar itself.
#include "toolbar_private.h"

#include <X11/Shell.h>
#include <Xm/Frame.h>
#include <Xm/Label.h>

#include <map>
#include <memory>

namespace {

// Entering a button sets the label's text, records a pending help and starts a time-out; when it
// fires, showHelp checks that the pointer is still on that button and pops up the shell. Each bar
// has one shell and so at most one pending help, and each crossing clears the old one through
// removeHelp first. The pending state lives in two places that must change together: the
// time-out's id in the label's XmNuserData and the record in pendingHelps, keyed by the label.
constexpr unsigned long kRestMilliseconds = 500;
constexpr int kBelowPointer = 15;
constexpr int kAbovePointer = 5;

// A help waiting for its time-out.
struct PendingHelp {
  Window window;  // the button's
  Widget label;
  Widget form;
};

// The path must match the widget names given in createBubbleHelp.
Widget helpLabel(Widget form) { return XtNameToWidget(form, "helpShell.helpFrame.bubbleHelp"); }

// The record of each bar's pending help, kept while its time-out waits.
std::map<Widget, std::unique_ptr<PendingHelp>>& pendingHelps() {
  static std::map<Widget, std::unique_ptr<PendingHelp>> helps;
  return helps;
}

void removeHelp(Widget form) {
  Widget label = helpLabel(form);
  // No label means that no help was ever set up for this form.
  if (!label) return;
  XtPointer pending = nullptr;
  XtVaGetValues(label, XmNuserData, &pending, nullptr);
  if (pending) {
    // The id is valid only while the time-out waits, which is why showHelp clears it as soon as it
    // runs.
    XtRemoveTimeOut(static_cast<XtIntervalId>(reinterpret_cast<unsigned long>(pending)));
    XtVaSetValues(label, XmNuserData, nullptr, nullptr);
  }
  pendingHelps().erase(label);
  // Label, frame, shell: two parents up. Popping down a shell that isn't up does nothing.
  XtPopdown(XtParent(XtParent(label)));
}

void showHelp(XtPointer data, XtIntervalId*) {
  Widget label = static_cast<Widget>(data);
  auto found = pendingHelps().find(label);
  if (found == pendingHelps().end()) return;
  const std::unique_ptr<PendingHelp> pending = std::move(found->second);
  pendingHelps().erase(found);
  XtVaSetValues(label, XmNuserData, nullptr, nullptr);
  Widget form = pending->form;
  Window root = 0, child = 0;
  int rootX = 0, rootY = 0, x = 0, y = 0;
  unsigned int mask = 0;
  if (!XQueryPointer(XtDisplay(form), XtWindow(form), &root, &child, &rootX, &rootY, &x, &y, &mask)) return;
  // The buttons are direct children of the form, so child is the window of the button under the
  // pointer, if any.
  if (child != pending->window) return;
  Widget shell = XtParent(XtParent(label));
  // Realizing first gives the shell its size, which the placement below needs.
  XtRealizeWidget(shell);
  Dimension width = 0, height = 0;
  XtVaGetValues(shell, XmNwidth, &width, XmNheight, &height, nullptr);
  const int screenWidth = WidthOfScreen(XtScreen(form)), screenHeight = HeightOfScreen(XtScreen(form));
  int helpX = rootX;
  // Keeps the right edge on the screen: width 120 at x 950 on a 1000 wide screen moves to 880.
  if (helpX > screenWidth - width) helpX = screenWidth - width;
  int helpY = rootY + kBelowPointer;
  // Too low to fit, the help goes above the pointer: height 20 at y 790 on an 800 high screen
  // would end at 825, so it starts at 765.
  if (helpY + height > screenHeight) helpY = rootY - height - kAbovePointer;
  XtVaSetValues(shell, XmNx, static_cast<Position>(helpX), XmNy, static_cast<Position>(helpY), nullptr);
  XtPopup(shell, XtGrabNone);
}

void crossing(Widget button, XtPointer form, XEvent* event, Boolean*) {
  Widget bar = static_cast<Widget>(form);
  // Runs for both entering and leaving, so a new help never meets an old time-out.
  removeHelp(bar);
  if (event->type != EnterNotify) return;
  Widget label = helpLabel(bar);
  XmString text = XmStringCreateLocalized(const_cast<char*>(toolbar::helpTextOf(button)));
  XtVaSetValues(label, XmNlabelString, text, nullptr);
  // The label keeps its own copy of the string.
  XmStringFree(text);
  pendingHelps()[label] = std::make_unique<PendingHelp>(PendingHelp{XtWindow(button), label, bar});
  const XtIntervalId id = XtAppAddTimeOut(XtWidgetToApplicationContext(bar), kRestMilliseconds, showHelp, label);
  XtVaSetValues(label, XmNuserData, reinterpret_cast<XtPointer>(id), nullptr);
}

// A bar that goes away takes its pending help with it.
void barDestroyed(Widget form, XtPointer, XtPointer) { removeHelp(form); }

void formEntered(Widget form, XtPointer, XEvent*, Boolean*) { removeHelp(form); }

}  // namespace

void toolbar::createBubbleHelp(Widget form) {
  if (XtNameToWidget(form, "helpShell")) return;
  // Allowing resize lets the shell follow the length of each new text.
  Widget shell = XtVaCreatePopupShell("helpShell", overrideShellWidgetClass, form, XmNallowShellResize, True,
                                      XmNborderWidth, 0, nullptr);
  Widget frame = XtVaCreateManagedWidget("helpFrame", xmFrameWidgetClass, shell, XmNshadowType,
                                         XmSHADOW_ETCHED_OUT, nullptr);
  XtVaCreateManagedWidget("bubbleHelp", xmLabelWidgetClass, frame, XmNuserData, nullptr, nullptr);
  XtAddEventHandler(form, EnterWindowMask, False, formEntered, nullptr);
  // Without this, a waiting time-out could call showHelp with a destroyed label.
  XtAddCallback(form, XmNdestroyCallback, barDestroyed, nullptr);
}

void toolbar::addBubbleHelp(Widget form, Widget button) {
  XtAddEventHandler(button, EnterWindowMask | LeaveWindowMask, False, crossing, form);
}

void toolbar::removeBubbleHelpCallback(Widget, XtPointer form, XtPointer) { removeHelp(static_cast<Widget>(form)); }
