// The widgets that spoolsend's windows and dialogs make alike: labelled
// controls from the catalogue, pictures, combo boxes whose first item
// stands for no value, and the icon of one file to print.
#pragma once

#include "spoolsend.h"

// A managed label (right-aligned), toggle or push button with the text of
// spoolsend.cat's set and number.
Widget LpLabel(Widget parent, const char* name, int set, int number, const char* english);
Widget LpToggle(Widget parent, const char* name, int set, int number, const char* english);
Widget LpPushButton(Widget parent, const char* name, int set, int number, const char* english);
// A managed label showing an image file.
Widget LpPicture(Widget parent, const char* name, const char* file);
// A managed drop-down combo box 200 pixels wide with one fixed first item;
// it owns the values behind its items and frees them when destroyed.
Widget LpComboBox(Widget parent, const char* name, int set, int fixedNumber, const char* fixedEnglish);
// A managed GuiIcon "icon" of a file in a work area: the name as its label
// beside the picture, on the area's colours, shown inverted while
// selected, one to a row; userData becomes its XmNuserData.
Widget LpFileIcon(Widget area, const char* name, const char* picture, XtPointer userData);
