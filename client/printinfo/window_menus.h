// Menu pieces that spoolview's windows build alike: cascades, items and
// option toggles labelled from one set of spoolview's catalogue, the Help
// menu's topics, on-item help and the message area's Clear Messages.
#pragma once

#include "gui_motif.h"  // before the other X headers

#include <cstddef>

#include "dtb.h"

// A catalogue text: its number in the window's set and the built-in text.
struct MenuText {
  int number;
  const char* builtIn;
};

// One item of a menu: a push button, unless `name` is NULL (a separator).
struct MenuItemSpec {
  const char* name;
  MenuText label;
  bool opensMenu = false;  // a cascade button: its menu is set afterwards (XmNsubMenuId)
};

// The cascade button `name` of the menu bar that opens `menu`.
Widget makeMenuCascade(Widget menubar, const char* name, int set, MenuText label, Widget menu);

// One managed push button (or separator) of `menu`.
Widget makeMenuItem(Widget menu, int set, const MenuItemSpec& spec);

// The items of a menu table, in order, into `items`.
template <size_t N>
void makeMenuItems(Widget menu, int set, const MenuItemSpec (&specs)[N], Widget* items) {
  for (size_t i = 0; i < N; ++i) items[i] = makeMenuItem(menu, set, specs[i]);
}

// A toggle of the Options menu, set or not.
Widget makeMenuToggle(Widget menu, const char* name, int set, MenuText label, Boolean on);

// Binds the Help menu's items (built from the windows' common Help table)
// to their help topics and to on-item help.
void bindHelpMenuItems(Widget* helpItems);

// On-item help of `w` (nothing when `w` is NULL).
void addHelp(Widget w, DtbObjectHelpData* help);

// Callback of Clear Messages: empties the message area given as client data.
void clearMessageArea(Widget item, XtPointer area, XtPointer callData);
