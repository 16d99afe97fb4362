// The pieces that the job details dialog and the File Settings dialog build
// alike: the page stack beside its category column, the Image and Layout
// pages' choices, their pictures, and the button pane.  Each dialog names
// its own catalogue set and numbers; where it lays them out stays its own.
#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "lp_widgets.h"

// Label, toggle and push button of one catalogue set, for a dialog's
// builders to call by short names.
template <int Set>
struct LpCatalogue {
  static Widget label(Widget parent, const char* name, int number, const char* english) {
    return LpLabel(parent, name, Set, number, english);
  }
  static Widget toggle(Widget parent, const char* name, int number, const char* english) {
    return LpToggle(parent, name, Set, number, english);
  }
  static Widget pushButton(Widget parent, const char* name, int number, const char* english) {
    return LpPushButton(parent, name, Set, number, english);
  }
};

// The catalogue numbers of the Image and Layout pages' choices.
struct LpChoiceTexts {
  int set;
  int unspecified, oneSided, twoSided, tumble;  // sides imaged
  int portrait, landscape, rotated;             // orientation
  int none, up1, up2, up4;                      // number up
};

std::vector<Widget> LpChildren(Widget w);

// An etched frame with a catalogue label as its title; *title, when
// given, receives the label.
Widget LpTitledFrame(Widget parent, const char* name, int set, int number, const char* english,
                     Widget* title = nullptr);

// Shows a picture in a label at once (its expose may otherwise come only
// after the toggle's own redraw has covered the change).
void LpShowPicture(Widget label, const char* file);
// The picture of the sides choice `toggled` (a child of `radiobox`) while it is set.
void LpShowSidesPicture(Widget picture, Widget radiobox, Widget toggled);
const char* LpOrientationPicture(bool portrait, bool rotated);

// The managed "sides_radiobox": Unspecified (set), 1-Sided, 2-Sided twice.
Widget LpSidesRadioBox(Widget parent, const LpChoiceTexts& texts);

// The children of an "orientation_group", in the order the orientation
// setting reads them: picture, radio box (Portrait set), the two boxes
// each holding a Rotated toggle.
struct LpOrientationWidgets {
  Widget picture, radiobox, portrait, landscape;
  Widget portraitRotateBox, landscapeRotateBox;
  Widget portraitRotated, landscapeRotated;
};
LpOrientationWidgets LpBuildOrientationGroup(Widget group, const LpChoiceTexts& texts);

// The managed "numberUp_radiobox": None, then picture and toggle for 1,
// 2 and 4 up, 1 up set.
Widget LpNumberUpRadioBox(Widget parent, const LpChoiceTexts& texts);

// An image shift scale: -10.00 to 10.00 mm, its value shown.
Widget LpShiftScale(Widget parent, const char* name);

// The frame beside the dialog's form edges holding the category column,
// a separator and the page stack; `fillCategories` adds the column's
// buttons once the column is there.
struct LpSettingsPane {
  Widget* frame;
  Widget* controlpane;
  Widget* group;
  Widget* separator;
  Widget* layers;
};
void LpBuildSettingsPane(Widget form, const LpSettingsPane& pane, const std::function<void()>& fillCategories);

// Buttons side by side in a form of fraction base 7, one position wide,
// one apart, from `firstPosition`.
void LpPlaceButtons(std::initializer_list<Widget> buttons, int firstPosition);
// The button pane keeps the height of its buttons and the sashes take no focus.
void LpFixButtonPane(Widget panedwin, Widget panel, Widget button);
