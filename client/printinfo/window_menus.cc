// Menu pieces that spoolview's windows build alike.
#include "window_menus.h"

#include <Xm/CascadeB.h>
#include <Xm/PushB.h>
#include <Xm/Separator.h>
#include <Xm/Text.h>
#include <Xm/ToggleB.h>

#include "spoolview.h"

namespace {

// Help topics of the Help menu's items (volume, location), by position.
struct HelpTopic {
  // Index into the array given to bindHelpMenuItems. The largest one used is 8, so that array
  // needs at least nine widgets.
  int item;
  const char* volume;
  const char* location;
};
constexpr HelpTopic kHelpTopics[] = {
    {0, "spoolview", "spvw1"},  {2, "spoolview", "infotoc"}, {3, "spoolview", "tasktoc"},
    {4, "spoolview", "reftoc"}, {5, "spoolview", "contoc"},  {8, "Help4Help", "_hometopic"},
};
// This item has no topic in the table because it starts the on-item help instead. Items 1 and 7
// get no callback here.
constexpr int kOnItemHelpItem = 6;

void showHelpTopic(Widget, XtPointer topic, XtPointer) {
  // The client data points into the constant table, which lives as long as the program, so it is
  // still valid whenever the item is chosen.
  const HelpTopic* t = static_cast<const HelpTopic*>(topic);
  dtb_show_help_volume_info(nullptr, t->volume, t->location);
}

void onItemHelp(Widget, XtPointer, XtPointer) { dtb_do_onitem_help(); }

}  // namespace

Widget makeMenuCascade(Widget menubar, const char* name, int set, MenuText label, Widget menu) {
  XmString text = catXmString(set, label.number, label.builtIn);
  Widget cascade = XtVaCreateManagedWidget(name, xmCascadeButtonWidgetClass, menubar, XmNlabelString, text,
                                           XmNsubMenuId, menu, nullptr);
  // The widget keeps its own copy of the label, so the compound string is freed right after
  // creation, here and in the functions below.
  XmStringFree(text);
  return cascade;
}

Widget makeMenuItem(Widget menu, int set, const MenuItemSpec& spec) {
  // An entry without a name stands for a separator; its label and opensMenu are then ignored.
  if (!spec.name) return XtVaCreateManagedWidget("separator", xmSeparatorWidgetClass, menu, nullptr);
  XmString text = catXmString(set, spec.label.number, spec.label.builtIn);
  // An item that opens a menu is created as a cascade button with no submenu attached yet; the
  // caller has to set that.
  Widget item = XtVaCreateManagedWidget(spec.name, spec.opensMenu ? xmCascadeButtonWidgetClass : xmPushButtonWidgetClass,
                                        menu, XmNlabelString, text, nullptr);
  XmStringFree(text);
  return item;
}

Widget makeMenuToggle(Widget menu, const char* name, int set, MenuText label, Boolean on) {
  XmString text = catXmString(set, label.number, label.builtIn);
  Widget toggle =
      XtVaCreateManagedWidget(name, xmToggleButtonWidgetClass, menu, XmNlabelString, text, XmNset, on, nullptr);
  XmStringFree(text);
  return toggle;
}

void bindHelpMenuItems(Widget* helpItems) {
  // The loop variable must stay a reference: its address becomes the client data, and a copy would
  // be gone before the first callback.
  for (const HelpTopic& topic : kHelpTopics)
    XtAddCallback(helpItems[topic.item], XmNactivateCallback, showHelpTopic, const_cast<HelpTopic*>(&topic));
  XtAddCallback(helpItems[kOnItemHelpItem], XmNactivateCallback, onItemHelp, nullptr);
}

void addHelp(Widget w, DtbObjectHelpData* help) {
  // Only the pointer is registered, so the help data must outlive the widget. A null widget is
  // skipped, which lets callers pass optional ones.
  if (w) XtAddCallback(w, XmNhelpCallback, dtb_help_dispatch, help);
}

// Has a callback's signature so that it can be attached directly to a button or menu item, with
// the text widget to empty as client data.
void clearMessageArea(Widget, XtPointer area, XtPointer) { XmTextSetString(static_cast<Widget>(area), nullptr); }
