// The tool bar of the list windows: picture buttons for the operations of
// the Selected menu and for the three views, their sensitivity from the
// selection, the window's menu items and the user's privileges, and a
// bubble help under the pointer when it rests on a button.
#pragma once

#include "gui_motif.h"  // before the other X headers

#include "gui_objects.h"

// The buttons in bar order; each button's XmNuserData.
enum ToolbarButton {
  TOOLBAR_OPEN = 0,
  TOOLBAR_PRINT = 1,
  TOOLBAR_PAUSE = 2,
  TOOLBAR_RESUME = 3,
  TOOLBAR_PROMOTE = 4,
  TOOLBAR_DISABLE = 5,
  TOOLBAR_ENABLE = 6,
  TOOLBAR_DISCONNECT = 7,
  TOOLBAR_CONNECT = 8,
  TOOLBAR_CLEAN = 9,
  TOOLBAR_DELETE = 10,
  TOOLBAR_ICONS = 11,
  TOOLBAR_TREE = 12,
  TOOLBAR_DETAILS = 13,
  TOOLBAR_REFRESH = 14,
  TOOLBAR_HELP = 15,
};

// Fills the form with the buttons (without withDeviceButtons no "Dcn", "Con"
// and "Cln"; without a tree toggle no "Tre"), each calling its callback with
// clientData (none when NULL); the view buttons set their View menu toggle.
void create_Toolbar(Widget form, XtCallbackProc open, XtCallbackProc print, XtCallbackProc enable,
                    XtCallbackProc disable, XtCallbackProc pause, XtCallbackProc resume, XtCallbackProc connect,
                    XtCallbackProc disconnect, XtCallbackProc clean, XtCallbackProc deleteCallback,
                    XtCallbackProc promote, XtCallbackProc refresh, XtCallbackProc help, XtPointer clientData,
                    Widget iconsToggle, Widget treeToggle, Widget detailsToggle, Boolean withDeviceButtons);
// Shows the active view: its button pressed with its "-s" picture.
void refreshToolBarViews(Widget form, Boolean iconsOn, Boolean treeOn, Boolean detailsOn);
// Makes each button sensitive or not from the number of selected items of
// the menu, the window's menu items (NULL: none; an unmanaged item counts as
// none) and the privilege bits (1 view, 2 operator, 4 administrator, 8 owner).
void refreshToolBarActions(Widget form, Widget selectedMenu, Widget openItem, Widget printItem, Widget pauseItem,
                           Widget resumeItem, Widget disableItem, Widget enableItem, Widget cleanItem,
                           Widget deleteItem, Widget connectItem, Widget disconnectItem, Widget iconsItem,
                           Widget treeItem, Widget detailsItem, Boolean promoteFlag, Boolean printFlag,
                           PrivilegeBits privilegeBits);
// The pressed look (armed) or the normal look of a button, in the colours of
// the reference widget.
void armButton(Widget button, Widget reference, Boolean armed);
// Load an image file and show it as the label, arm or insensitive pixmap.
void addPixmapToWidget(Widget widget, const char* file);
void addArmPixmapToWidget(Widget widget, const char* file);
void addInsensitivePixmapToWidget(Widget widget, const char* file);
