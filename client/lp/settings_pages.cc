/*
 * Builds groups of Motif widgets and keeps the pictures beside them in step with their toggles.
 * The builders return the new widgets, or store them through pointers the caller supplies, and
 * keep no state of their own. No callbacks are registered here, so a dialog connects the toggles
 * itself and then calls the picture functions as choices change. Creation order matters: the sides
 * picture is found by a toggle's position among its siblings. Preset choices are set without
 * notification, so building a page runs no value-changed callbacks.
 */
#include "settings_pages.h"

#include <Xm/Form.h>
#include <Xm/Frame.h>
#include <Xm/RowColumn.h>
#include <Xm/Scale.h>
#include <Xm/Separator.h>
#include <Xm/ToggleB.h>

#include <string>

#include "gui_look.h"

// XmNchildren yields the widget's own array, which must not be freed and can change as children
// come and go. The copy lets a caller walk the list safely; a widget without children gives an
// empty vector.
std::vector<Widget> LpChildren(Widget w) {
  WidgetList children = nullptr;
  Cardinal count = 0;
  XtVaGetValues(w, XmNchildren, &children, XmNnumChildren, &count, nullptr);
  return children ? std::vector<Widget>(children, children + count) : std::vector<Widget>();
}

// The label is named after the frame, so "x" gets "x_label".
Widget LpTitledFrame(Widget parent, const char* name, int set, int number, const char* english, Widget* title) {
  Widget frame = XtVaCreateManagedWidget(name, xmFrameWidgetClass, parent, XmNshadowType, XmSHADOW_ETCHED_IN, nullptr);
  Widget text = LpLabel(frame, (std::string(name) + "_label").c_str(), set, number, english);
  AddSelfAsFrameLabel(frame, &text);
  XtManageChild(text);
  if (title) *title = text;
  return frame;
}

void LpShowPicture(Widget label, const char* file) {
  dtb_set_label_from_image_file(label, file);
  // Zero width and height clear the whole window, and True asks for the expose event that redraws
  // it. An unrealized label has no window to clear.
  if (XtIsRealized(label)) XClearArea(XtDisplay(label), XtWindow(label), 0, 0, 0, 0, True);
}

// Position i in the radio box selects pictures[i], so this table must match the order in which
// LpSidesRadioBox creates its toggles: the third, twoSided_toggle, gives i = 2 and duplex.m.pm. A
// radio box also reports the toggle being switched off; the state test ignores that one, so it
// cannot overwrite the new choice's picture.
void LpShowSidesPicture(Widget picture, Widget radiobox, Widget toggled) {
  static const char* const pictures[] = {"empty.m.pm", "simplex.m.pm", "duplex.m.pm", "tumble.m.pm"};
  const std::vector<Widget> toggles = LpChildren(radiobox);
  for (size_t i = 0; i < toggles.size() && i < 4; ++i)
    if (toggles[i] == toggled && XmToggleButtonGetState(toggled)) LpShowPicture(picture, pictures[i]);
}

const char* LpOrientationPicture(bool portrait, bool rotated) {
  return portrait ? (rotated ? "portflip.m.pm" : "1up.m.pm") : (rotated ? "landflip.m.pm" : "landscape.m.pm");
}

Widget LpSidesRadioBox(Widget parent, const LpChoiceTexts& t) {
  Widget box = XmCreateRadioBox(parent, const_cast<char*>("sides_radiobox"), nullptr, 0);
  Widget unspecified = LpToggle(box, "unspecified_toggle", t.set, t.unspecified, "Unspecified");
  LpToggle(box, "oneSided_toggle", t.set, t.oneSided, "1-Sided");
  LpToggle(box, "twoSided_toggle", t.set, t.twoSided, "2-Sided (Head-to-Head)");
  LpToggle(box, "tumble_toggle", t.set, t.tumble, "2-Sided (Head-to-Toe)");
  // The last False suppresses the value-changed callback.
  XmToggleButtonSetState(unspecified, True, False);
  XtManageChild(box);
  return box;
}

LpOrientationWidgets LpBuildOrientationGroup(Widget group, const LpChoiceTexts& t) {
  LpOrientationWidgets w{};
  // The same picture LpOrientationPicture gives for portrait without rotation, matching the toggle
  // set below.
  w.picture = LpPicture(group, "orientation_pic", "1up.m.pm");
  w.radiobox = XmCreateRadioBox(group, const_cast<char*>("orientation_radiobox"), nullptr, 0);
  XtVaSetValues(w.radiobox, XmNspacing, 10, nullptr);
  w.portrait = LpToggle(w.radiobox, "portrait_toggle", t.set, t.portrait, "Portrait");
  w.landscape = LpToggle(w.radiobox, "landscape_toggle", t.set, t.landscape, "Landscape");
  XmToggleButtonSetState(w.portrait, True, False);
  XtManageChild(w.radiobox);
  w.portraitRotateBox = XtVaCreateManagedWidget("port_rotate_checkbox", xmRowColumnWidgetClass, group, nullptr);
  w.landscapeRotateBox = XtVaCreateManagedWidget("land_rotate_checkbox", xmRowColumnWidgetClass, group, nullptr);
  // Both Rotated toggles have the same widget name; only their parent boxes tell them apart.
  w.portraitRotated = LpToggle(w.portraitRotateBox, "rotate_toggle", t.set, t.rotated, "Rotated");
  w.landscapeRotated = LpToggle(w.landscapeRotateBox, "rotate_toggle", t.set, t.rotated, "Rotated");
  return w;
}

Widget LpNumberUpRadioBox(Widget parent, const LpChoiceTexts& t) {
  // Pictures and toggles in one radio box: not homogeneous.
  Arg args[] = {{const_cast<char*>(XmNisHomogeneous), False}, {const_cast<char*>(XmNmarginWidth), 10}};
  Widget box = XmCreateRadioBox(parent, const_cast<char*>("numberUp_radiobox"), args, XtNumber(args));
  LpToggle(box, "none_toggle", t.set, t.none, "None");
  const struct {
    const char* file;
    const char* name;
    int number;
    const char* english;
  } layouts[] = {{"1up.m.pm", "up1_toggle", t.up1, "1 up"},
                 {"2up.m.pm", "up2_toggle", t.up2, "2 up"},
                 {"4up.m.pm", "up4_toggle", t.up4, "4 up"}};
  // Pictures are children too, so positions here are not choice numbers: None is child 0, the
  // pictures are 1, 3 and 5, and the toggles 2, 4 and 6.
  for (const auto& layout : layouts) {
    LpPicture(box, "numberUp_picture", layout.file);
    Widget choice = LpToggle(box, layout.name, t.set, layout.number, layout.english);
    // Comparing addresses picks out the first entry, 1 up; this works only because the loop
    // variable is a reference into the array.
    if (&layout == layouts) XmToggleButtonSetState(choice, True, False);
  }
  XtManageChild(box);
  return box;
}

Widget LpShiftScale(Widget parent, const char* name) {
  // A scale holds integers, and two decimal places only shift the point on display: a value of 250
  // is shown as 2.50. Code reading XmNvalue gets the 250.
  return XtVaCreateManagedWidget(name, xmScaleWidgetClass, parent, XmNorientation, XmHORIZONTAL, XmNminimum, -1000,
                                 XmNmaximum, 1000, XmNdecimalPoints, 2, XmNshowValue, True, XmNvalue, 0,
                                 XmNscaleWidth, 200, nullptr);
}

// Every pointer in p must be valid, since each widget is stored as soon as it exists and then
// serves as parent or attachment for later ones.
void LpBuildSettingsPane(Widget form, const LpSettingsPane& p, const std::function<void()>& fillCategories) {
  *p.frame = XtVaCreateManagedWidget("settings_controlpane_frame", xmFrameWidgetClass, form, XmNshadowType,
                                     XmSHADOW_ETCHED_IN, XmNtopAttachment, XmATTACH_FORM, XmNleftAttachment,
                                     XmATTACH_FORM, XmNrightAttachment, XmATTACH_FORM, XmNbottomAttachment,
                                     XmATTACH_FORM, nullptr);
  *p.controlpane = XtVaCreateManagedWidget("settings_controlpane", xmFormWidgetClass, *p.frame, XmNmarginWidth, 6,
                                           XmNmarginHeight, 6, nullptr);
  *p.group = XtVaCreateManagedWidget("settings_group", xmRowColumnWidgetClass, *p.controlpane, XmNorientation,
                                     XmVERTICAL, XmNpacking, XmPACK_COLUMN, XmNtopAttachment, XmATTACH_FORM,
                                     XmNleftAttachment, XmATTACH_FORM, XmNuserData, nullptr, nullptr);
  // The callback can already use the frame, control pane and group, but the separator and layers
  // are not created until after it returns.
  fillCategories();
  *p.separator = XtVaCreateManagedWidget("settings_separator", xmSeparatorWidgetClass, *p.controlpane,
                                         XmNorientation, XmVERTICAL, XmNtopAttachment, XmATTACH_FORM,
                                         XmNbottomAttachment, XmATTACH_FORM, XmNleftAttachment, XmATTACH_WIDGET,
                                         XmNleftWidget, *p.group, XmNleftOffset, 6, nullptr);
  *p.layers = XtVaCreateManagedWidget("settings_layers", xmFormWidgetClass, *p.controlpane, XmNresizePolicy,
                                      XmRESIZE_GROW, XmNtopAttachment, XmATTACH_FORM, XmNbottomAttachment,
                                      XmATTACH_FORM, XmNleftAttachment, XmATTACH_WIDGET, XmNleftWidget,
                                      *p.separator, XmNleftOffset, 6, XmNrightAttachment, XmATTACH_FORM, nullptr);
}

// Each button spans one position and the next starts two further on: from 1, three buttons take
// 1-2, 3-4 and 5-6, which leaves equal margins in a base of 7.
void LpPlaceButtons(std::initializer_list<Widget> buttons, int firstPosition) {
  int position = firstPosition;
  for (Widget button : buttons) {
    XtVaSetValues(button, XmNleftAttachment, XmATTACH_POSITION, XmNleftPosition, position, XmNrightAttachment,
                  XmATTACH_POSITION, XmNrightPosition, position + 1, XmNtopAttachment, XmATTACH_FORM, XmNtopOffset,
                  8, XmNbottomAttachment, XmATTACH_FORM, XmNbottomOffset, 8, nullptr);
    position += 2;
  }
}

void LpFixButtonPane(Widget panedwin, Widget panel, Widget button) {
  Dimension height = 0;
  XtVaGetValues(button, XmNheight, &height, nullptr);
  // The 16 is the 8 pixel offset above and below each button in LpPlaceButtons; a button 30 high
  // gives a pane of 46. Equal minimum and maximum stop the pane from being resized.
  XtVaSetValues(panel, XmNpaneMinimum, height + 16, XmNpaneMaximum, height + 16, nullptr);
  // The paned window creates its sashes itself as children named "Sash", so they are found by
  // name.
  for (Widget pane : LpChildren(panedwin))
    if (std::string(XtName(pane)) == "Sash") XtVaSetValues(pane, XmNtraversalOn, False, nullptr);
}
