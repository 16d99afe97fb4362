// The frame and buttons that spoolview's filter and resubmit dialogs share.
#include "dialog_frame.h"

#include <string>

#include "spoolview.h"

namespace {

// Climbs the parents from w and stops at the first shell. A shell passed in is returned as it is;
// a null widget, or a chain that ends without a shell, gives null.
Widget shellOf(Widget w) {
  while (w && !XtIsShell(w)) w = XtParent(w);
  return w;
}

// The button spans left to left + 24, so the starts 6, 38 and 70 used below give 6 to 30, 38 to 62
// and 70 to 94: equal widths with gaps of 8.
Widget button(Widget panel, const char* name, int set, int number, const char* builtIn, int left) {
  XmString label = catXmString(set, number, builtIn);
  Widget b = dtb_create_panel_button(panel, name, label, left, left + 24, 8);
  XmStringFree(label);
  return b;
}

}  // namespace

DtbDialogFrame makeDialogFrame(Widget parent, const char* name, const char* title) {
  // Both strings must live until the call below returns, since the frame's description takes only
  // their character pointers.
  const std::string paned = std::string(name) + "_panedwin";
  const std::string form = std::string(name) + "_form";
  return dtb_create_dialog_frame(shellOf(parent),
                                 {name, title, paned.c_str(), form.c_str(), "button_panel", XmDO_NOTHING, -1});
}

DialogButtons makeDialogButtons(const DtbDialogFrame& frame, int set, DialogButtonTexts texts,
                                DtbObjectHelpData* panelHelp, DtbObjectHelpData* buttonHelp) {
  XtAddCallback(frame.buttonPanel, XmNhelpCallback, dtb_help_dispatch, panelHelp);
  DialogButtons buttons{};
  buttons.ok = button(frame.buttonPanel, "ok_button", set, texts.ok, "OK", 6);
  buttons.cancel = button(frame.buttonPanel, "cancel_button", set, texts.cancel, "Cancel", 38);
  buttons.help = button(frame.buttonPanel, "help_button", set, texts.help, "Help", 70);
  XtAddCallback(buttons.help, XmNactivateCallback, dtb_help_dispatch, buttonHelp);
  XtVaSetValues(frame.shellform, XmNdefaultButton, buttons.ok, XmNcancelButton, buttons.cancel, nullptr);
  return buttons;
}
