// The widget tree of a "File Settings" dialog: the Image, Layout and Output
// pages with a change marker beside each setting, the category column and
// the buttons, every field started from the details dialog as it is made.
#include "file_settings.h"

#include "details.h"

#include <Xm/DialogS.h>
#include <Xm/Form.h>
#include <Xm/Frame.h>
#include <Xm/Label.h>
#include <Xm/MwmUtil.h>
#include <Xm/PanedW.h>
#include <Xm/Protocols.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>
#include <Xm/Scale.h>
#include <Xm/Separator.h>
#include <Xm/ToggleB.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "dtwidget.h"
#include "gui_look.h"
#include "gui_settings.h"
#include "gui_values.h"
#include "gui_widgets.h"
#include "lp_widgets.h"
#include "printvalue.h"
#include "settings_pages.h"

// Builds the dialog of one record from the outside in: shell, form and paned window, then the
// category column, the Image, Layout and Output pages, and the buttons. Each page makes its
// widgets, takes over state from the details dialog if that one has been built, and puts an
// unmanaged marker beside each setting. A change callback ends in doctouched with the marker of
// its setting, so the marker has to be made before the callback is connected. Handlers that are
// not handed the record find it by climbing to the shell, whose first child carries it in
// XmNuserData.
DtbDocsetDocsetDialogInfo dtb_docset_docset_dialog;
DtbMessageData dtb_docset_doccancel_message;

namespace {

constexpr int SET = 8;  // the File Settings dialog's catalogue set

StatusList status() { return *GuiStatus; }

// The set number is bound in here, so the calls below give just a message number and its English
// text.
constexpr auto label = LpCatalogue<SET>::label;
constexpr auto pushButton = LpCatalogue<SET>::pushButton;

constexpr LpChoiceTexts choiceTexts{SET, 63, 42, 43, 44, 49, 50, 51, 4, 53, 54, 55};

// A short bar beside a setting, shown while the setting is to be kept.
Widget marker(Widget parent, const char* name) {
  // Created but not managed: a row column gives no room to an unmanaged child, so the bar is
  // neither seen nor counted in the row's size until doctouched manages it.
  return XtVaCreateWidget(name, xmSeparatorWidgetClass, parent, XmNorientation, XmVERTICAL, XmNseparatorType,
                          XmSHADOW_ETCHED_OUT, XmNshadowThickness, 3, XmNwidth, 6, XmNheight, 24, nullptr);
}

Widget page(Widget layers, const char* name) {
  // Left unmanaged, since the initializer manages the three pages together once they are filled.
  // The four attachments make each page cover the same area, one on top of the other.
  return XtVaCreateWidget(name, xmRowColumnWidgetClass, layers, XmNorientation, XmVERTICAL, XmNspacing, 10,
                          XmNmarginWidth, 10, XmNmarginHeight, 10, XmNtopAttachment, XmATTACH_FORM,
                          XmNleftAttachment, XmATTACH_FORM, XmNrightAttachment, XmATTACH_FORM, XmNbottomAttachment,
                          XmATTACH_FORM, nullptr);
}

// A row of a setting and its marker, centred on each other.
Widget settingRow(Widget parent, const char* name) {
  // XmNisAligned is False because a row column otherwise imposes its own alignment on the labels
  // in it, and the right-aligned labels of the Output page would lose theirs.
  return XtVaCreateManagedWidget(name, xmRowColumnWidgetClass, parent, XmNorientation, XmHORIZONTAL, XmNpacking,
                                 XmPACK_TIGHT, XmNentryVerticalAlignment, XmALIGNMENT_CENTER, XmNisAligned, False,
                                 XmNmarginWidth, 0, XmNmarginHeight, 0, XmNspacing, 8, nullptr);
}

Widget titledFrame(Widget parent, const char* name, int number, const char* english) {
  return LpTitledFrame(parent, name, SET, number, english);
}

std::vector<Widget> childrenOf(Widget w) { return LpChildren(w); }

// ---- started from the details dialog -------------------------------------------------

DtbDetailsDtlDialogInfo* details() {
  // Null until the details dialog has been built. The page builders test for this and then leave
  // their new widgets with the values they were made with.
  return dtb_details_dtl_dialog.initialized ? &dtb_details_dtl_dialog : nullptr;
}

// Child by child, the sensitivity (and for toggles the state) of the
// details dialog's box of the same make, with what each child records of
// the printer (the syntax a number-up choice reads back in); the box's
// supported-values mark shared.
void copyBox(Widget from, Widget to) {
  // A null source leaves the target as it was made, so callers may pass a field the details dialog
  // has not filled.
  if (!from) return;
  const std::vector<Widget> source = childrenOf(from), target = childrenOf(to);
  // Children are paired by position, so both boxes must be built in the same order. The loop ends
  // with the shorter list: with 4 source and 3 target children, the first 3 pairs are copied and
  // the fourth is left out.
  for (size_t i = 0; i < source.size() && i < target.size(); ++i) {
    // XtIsSensitive also looks at the ancestors, so a choice counts as insensitive here when its
    // whole box or page in the details dialog is greyed.
    XtSetSensitive(target[i], XtIsSensitive(source[i]));
    GUI_CopyWidgetSetup(source[i], target[i]);
    // The False in the state call keeps the value-changed callbacks quiet, so that taking over a
    // starting state does not count as a change by the user.
    if (XmIsToggleButton(source[i]) && XmIsToggleButton(target[i]))
      XmToggleButtonSetState(target[i], XmToggleButtonGetState(source[i]), False);
  }
  GUI_CopyWidgetSetup(from, to);
}

void copyPicture(Widget from, Widget to) {
  if (!from) return;
  // Only the pixmap identifiers are handed over. Both labels then show the same server pixmaps,
  // which must therefore stay alive as long as either label uses them.
  Pixmap shown = XmUNSPECIFIED_PIXMAP, insensitive = XmUNSPECIFIED_PIXMAP;
  XtVaGetValues(from, XmNlabelPixmap, &shown, XmNlabelInsensitivePixmap, &insensitive, nullptr);
  XtVaSetValues(to, XmNlabelType, XmPIXMAP, XmNlabelPixmap, shown, XmNlabelInsensitivePixmap, insensitive, nullptr);
  XtSetSensitive(to, XtIsSensitive(from));
}

void copyScale(Widget from, Widget to) {
  if (!from) return;
  int minimum = 0, maximum = 0, value = 0;
  XtVaGetValues(from, XmNminimum, &minimum, XmNmaximum, &maximum, XmNvalue, &value, nullptr);
  // Range and value go in one call, so that the value is checked against the new range. Set alone
  // on a scale still at 0 to 10, a value of 25 would be out of range.
  XtVaSetValues(to, XmNminimum, minimum, XmNmaximum, maximum, XmNvalue, value, nullptr);
  XtSetSensitive(to, XtIsSensitive(from));
}

void copyOrientation(DtbDocsetDocsetDialogInfo* r, DtbDetailsDtlDialogInfo* d) {
  if (!d) return;
  // The single widgets are matched first, then the orientation value is read from the details
  // group and set on this one. The value setter works on the group's children, so the order in
  // which buildLayoutPage creates them matters to it.
  copyPicture(d->orientation_pic, r->orientation_pic);
  copyBox(d->orientation_radiobox, r->orientation_radiobox);
  copyBox(d->port_rotate_checkbox, r->port_rotate_checkbox);
  copyBox(d->land_rotate_checkbox, r->land_rotate_checkbox);
  AttrValue* shown = nullptr;
  if (GUI_OrientationWidgetGetValue(status(), d->orientation_group, &shown) == GUI_SUCCESS && shown)
    GUI_OrientationWidgetSetValue(status(), r->orientation_group, shown);
  // The value read from the details group belongs to this function and is given back here, after
  // the setter has used it.
  CC_AVDel(status(), shown);
}

// A combo box of the printer's values; the details dialog's choice is
// taken over while that dialog offers it.
void fillCombo(Widget combo, AttributeIdentifier supported, ValueSyntax convertTo, Widget detailsCombo) {
  // Without an answer from the printer the list keeps just the fixed entry that LpComboBox put in,
  // and that entry is selected below.
  if (printerData && printerData->printerQuery) {
    GUI_DPAToComboBox(status(), combo, printerData->printerQuery, printerData->printer, supported, CLASS_PRINTER, 1);
    XtPointer data = nullptr;
    XtVaGetValues(combo, XmNuserData, &data, nullptr);
    // A convertTo of 0 means no conversion. Of the four combo boxes, finishing is the one that
    // asks for it, so that its values are held in the finishing syntax.
    if (convertTo && data) GUI_ConvertDatatypes(status(), static_cast<WidgetValueData*>(data), convertTo);
  }
  // Positions count from 1, so this picks the fixed entry, for example "[Let System Select]". It
  // is the fallback that stands if the details dialog has no usable choice.
  DtComboBoxSelectPos(combo, 1);
  // A greyed combo box in the details dialog is not a choice the user could make, so its item is
  // not taken over.
  if (detailsCombo && XtIsSensitive(detailsCombo)) {
    XmString item = nullptr;
    XtVaGetValues(detailsCombo, XmNselectedItem, &item, nullptr);
    if (item) DtComboBoxSelectItem(combo, item);
    XmStringFree(item);
  }
  // Set again after the list has been filled, so that the combo boxes keep one common width
  // whatever the length of their items.
  XtVaSetValues(combo, XmNwidth, 200, nullptr);
}

// ---- pictures and the rotation rule ----------------------------------------------------

DtbDocsetDocsetDialogInfo* recordOf(Widget w) {
  while (w && !XtIsShell(w)) w = XtParent(w);
  // The climb ends at the nearest shell, and a widget with no shell above it gives null. The
  // handlers below return at once in that case.
  if (!w) return nullptr;
  const std::vector<Widget> children = childrenOf(w);
  XtPointer record = nullptr;
  // The shell's first child must be the form made in the initializer, as that is the widget whose
  // XmNuserData holds the record. A child added to the shell before it would break every handler
  // that comes through here.
  if (!children.empty()) XtVaGetValues(children[0], XmNuserData, &record, nullptr);
  return static_cast<DtbDocsetDocsetDialogInfo*>(record);
}

void sidesToggled(Widget w, XtPointer, XtPointer callData) {
  DtbDocsetDocsetDialogInfo* r = recordOf(w);
  if (!r) return;
  // The toggle that changed is passed along with its box, and doctouched then runs for the toggle
  // going off as well as for the one going on.
  LpShowSidesPicture(r->sidesChoice_label, r->sides_radiobox, w);
  doctouched(w, r->sidesChanged_line, callData);
}

Widget rotateToggle(Widget box) {
  const std::vector<Widget> children = childrenOf(box);
  // Each Rotated box is expected to hold its toggle as first child; an empty box gives null, which
  // the caller tests before using it.
  return children.empty() ? nullptr : children[0];
}

// The client data is a flag in pointer form: non-null for the Portrait toggle, null for Landscape.
void orientationToggled(Widget w, XtPointer portraitFlag, XtPointer callData) {
  DtbDocsetDocsetDialogInfo* r = recordOf(w);
  if (!r) return;
  const bool portrait = portraitFlag != nullptr;
  // A click in a radio box calls this twice, once for the toggle going off and once for the one
  // going on. Only the second call may act on the new orientation: clicking Landscape gives
  // portrait = false with set true, so mine is the landscape Rotated box and other the portrait
  // one.
  if (static_cast<XmToggleButtonCallbackStruct*>(callData)->set) {
    LpShowPicture(r->orientation_pic, LpOrientationPicture(portrait, false));
    // Choosing one orientation takes the other's rotation away.
    Widget mine = portrait ? r->port_rotate_checkbox : r->land_rotate_checkbox;
    Widget other = portrait ? r->land_rotate_checkbox : r->port_rotate_checkbox;
    if (XtIsManaged(other) && rotateToggle(other)) {
      XmToggleButtonSetState(rotateToggle(other), False, True);
      XtSetSensitive(rotateToggle(other), False);
    }
    // The toggle is made available but not switched on. A Rotated box that is not managed is
    // passed over, here as above.
    if (XtIsManaged(mine) && rotateToggle(mine)) XtSetSensitive(rotateToggle(mine), True);
  }
  doctouched(w, r->orientationChanged_line, callData);
}

// Unlike the details dialog's, a Rotated toggle leaves its orientation alone.
void rotatedToggled(Widget w, XtPointer, XtPointer callData) {
  DtbDocsetDocsetDialogInfo* r = recordOf(w);
  if (!r) return;
  // One handler serves both Rotated toggles, and the box that holds the toggle tells which
  // orientation it belongs to. Moving a toggle into another parent would make this test answer
  // wrongly.
  const bool portrait = XtParent(w) == r->port_rotate_checkbox;
  const bool set = static_cast<XmToggleButtonCallbackStruct*>(callData)->set;
  LpShowPicture(r->orientation_pic, LpOrientationPicture(portrait, set));
  doctouched(w, r->orientationChanged_line, callData);
}

void imageShiftToggled(Widget w, XtPointer, XtPointer callData) {
  DtbDocsetDocsetDialogInfo* r = recordOf(w);
  if (!r) return;
  // The two scales sit in this group, so greying it greys both at once. Their values are kept and
  // come back when the shift is switched on again.
  XtSetSensitive(r->imageShift_group, XmToggleButtonGetState(w));
  doctouched(w, r->shiftChanged_line, callData);
}

// ---- the pages ----------------------------------------------------------------------------

void buildImagePage(DtbDocsetDocsetDialogInfo* r, DtbDetailsDtlDialogInfo* d) {
  r->image_controlpane = page(r->settings_layers, "image_controlpane");
  Widget sidesFrame = titledFrame(r->image_controlpane, "sides_group_frame", 41, "Sides Imaged");
  Widget sidesRow = settingRow(sidesFrame, "sides_group");
  XtVaSetValues(sidesRow, XmNmarginWidth, 10, XmNmarginHeight, 10, XmNspacing, 20, nullptr);
  // The radio box must exist before copyBox can pair its children, and the marker comes last so
  // that it stands at the right end of the row.
  r->sides_radiobox = LpSidesRadioBox(sidesRow, choiceTexts);
  if (d) copyBox(d->sides_radiobox, r->sides_radiobox);
  r->sidesChoice_label = LpPicture(sidesRow, "sidesChoice_label", "empty.m.pm");
  if (d) copyPicture(d->sidesChoice_label, r->sidesChoice_label);
  r->sidesChanged_line = marker(sidesRow, "sidesChanged_line");

  Widget shiftFrame = XtVaCreateManagedWidget("imageShift_group_frame", xmFrameWidgetClass, r->image_controlpane,
                                              XmNshadowType, XmSHADOW_ETCHED_IN, nullptr);
  r->imageShift_toggle = label(shiftFrame, "imageShift_label", 48, "Image Shift [mm]");
  // The field is passed by address: after this call r->imageShift_toggle is used as the frame's
  // toggle, no longer as the plain label made above. Do not keep the earlier pointer in a local
  // variable.
  AddSelfAsFrameToggle(shiftFrame, &r->imageShift_toggle);
  XtManageChild(r->imageShift_toggle);
  Widget shiftRow = settingRow(shiftFrame, "imageShift_row");
  r->imageShift_group = XtVaCreateManagedWidget("imageShift_group", xmRowColumnWidgetClass, shiftRow,
                                                XmNmarginWidth, 10, XmNmarginHeight, 10, nullptr);
  // Each entry holds the address of the record field to fill and the matching details scale, or
  // null when there is no details dialog, which copyScale accepts.
  const struct {
    const char* label;
    int number;
    const char* english;
    const char* scale;
    Widget* field;
    Widget detailsScale;
  } scales[] = {{"xshift_label", 34, "X:", "xshift_scale", &r->xshift_scale, d ? d->xshift_scale : nullptr},
                {"yshift_label", 35, "Y:", "yshift_scale", &r->yshift_scale, d ? d->yshift_scale : nullptr}};
  for (const auto& s : scales) {
    // The scale's value stands above it: the label goes to the scale's foot.
    Widget scaleRow = XtVaCreateManagedWidget("scale_row", xmRowColumnWidgetClass, r->imageShift_group,
                                              XmNorientation, XmHORIZONTAL, XmNmarginWidth, 0, XmNmarginHeight, 0,
                                              nullptr);
    Widget title = label(scaleRow, s.label, s.number, s.english);
    *s.field = LpShiftScale(scaleRow, s.scale);
    // The scale shows its value above the trough: its label stands level with the trough.
    XtWidgetGeometry labelSize{}, scaleSize{};
    // The preferred sizes are asked for, since the dialog has not been laid out yet and the
    // current heights say nothing.
    XtQueryGeometry(title, nullptr, &labelSize);
    XtQueryGeometry(*s.field, nullptr, &scaleSize);
    // The difference is put above the label's text. With a scale 45 high and a label 20 high the
    // top margin becomes 25. The test is needed because Dimension is unsigned, and a negative
    // difference would turn into a huge margin.
    if (scaleSize.height > labelSize.height)
      XtVaSetValues(title, XmNmarginTop, static_cast<Dimension>(scaleSize.height - labelSize.height), nullptr);
    copyScale(s.detailsScale, *s.field);
  }
  r->shiftChanged_line = marker(shiftRow, "shiftChanged_line");
  if (d) {
    // Set without notification. The toggle's own handler is connected later, in connectChanges, so
    // the group's sensitivity has to be set by hand below.
    XmToggleButtonSetState(r->imageShift_toggle, XmToggleButtonGetState(d->imageShift_toggle), False);
    XtSetSensitive(r->imageShift_toggle, XtIsSensitive(d->imageShift_toggle));
  }
  // The same rule as in imageShiftToggled, applied once to the starting state, with or without a
  // details dialog.
  XtSetSensitive(r->imageShift_group, XmToggleButtonGetState(r->imageShift_toggle));
}

void buildLayoutPage(DtbDocsetDocsetDialogInfo* r, DtbDetailsDtlDialogInfo* d) {
  r->layout_controlpane = page(r->settings_layers, "layout_controlpane");
  // Turns the vertical column from page() into a row, so that the Orientation and Layout frames
  // stand side by side with their tops level.
  XtVaSetValues(r->layout_controlpane, XmNorientation, XmHORIZONTAL, XmNentryVerticalAlignment, XmALIGNMENT_BEGINNING,
                nullptr);
  Widget orientationFrame = titledFrame(r->layout_controlpane, "orientation_group_frame", 52, "Orientation");
  Widget orientationRow = settingRow(orientationFrame, "orientation_row");
  // The group's children in the order the orientation setting reads them:
  // picture, radio box, the two Rotated boxes.
  r->orientation_group = XtVaCreateManagedWidget("orientation_group", xmRowColumnWidgetClass, orientationRow,
                                                 XmNmarginWidth, 20, XmNmarginHeight, 20, nullptr);
  const LpOrientationWidgets orientation = LpBuildOrientationGroup(r->orientation_group, choiceTexts);
  // The handlers read these fields through the record, so they are stored before the callbacks are
  // added.
  r->orientation_pic = orientation.picture;
  r->orientation_radiobox = orientation.radiobox;
  r->port_rotate_checkbox = orientation.portraitRotateBox;
  r->land_rotate_checkbox = orientation.landscapeRotateBox;
  for (Widget rotated : {orientation.portraitRotated, orientation.landscapeRotated})
    XtAddCallback(rotated, XmNvalueChangedCallback, rotatedToggled, nullptr);
  // Made ahead of copyOrientation, because the orientation handlers are already connected when
  // that runs and they pass this marker on.
  r->orientationChanged_line = marker(orientationRow, "orientationChanged_line");
  // Connected here and not in connectChanges, because the record has no fields for the single
  // orientation toggles.
  XtAddCallback(orientation.portrait, XmNvalueChangedCallback, orientationToggled, reinterpret_cast<XtPointer>(1));
  XtAddCallback(orientation.landscape, XmNvalueChangedCallback, orientationToggled, nullptr);
  copyOrientation(r, d);

  Widget numberFrame = titledFrame(r->layout_controlpane, "numberUp_group_frame", 46, "Layout");
  Widget numberRow = settingRow(numberFrame, "numberUp_row");
  r->numberUp_radiobox = LpNumberUpRadioBox(numberRow, choiceTexts);
  // Besides the toggle states, this brings over what each choice records of the printer, which is
  // needed to read the chosen layout back.
  if (d) copyBox(d->numberUp_radiobox, r->numberUp_radiobox);
  r->numberupChanged_line = marker(numberRow, "numberupChanged_line");
}

// One row of the Output page: its label, the field made by `make`, the marker.
struct OutputRow {
  const char* rowName;
  const char* labelName;
  int number;
  const char* english;
};

Widget comboBox(Widget parent, const char* name, int fixedNumber, const char* fixedEnglish) {
  return LpComboBox(parent, name, SET, fixedNumber, fixedEnglish);
}

void buildOutputPage(DtbDocsetDocsetDialogInfo* r, DtbDetailsDtlDialogInfo* d) {
  r->output_controlpane = page(r->settings_layers, "output_controlpane");
  // The addresses in the table let one loop create the four rows and store each combo box and
  // marker in its own field. The rows appear in table order, with copies added below them.
  const struct {
    OutputRow row;
    const char* combo;
    int fixedNumber;
    const char* fixedEnglish;
    Widget* field;
    const char* markerName;
    Widget* marker;
  } combos[] = {
      {{"inputTray_row", "inputTray_label", 5, "Input Tray"}, "inputTray_combobox", 6, "[Let System Select]",
       &r->inputTray_combobox, "inputtrayChanged_line", &r->inputtrayChanged_line},
      {{"finishing_row", "finishing_label", 7, "Finishing"}, "finishing_combobox", 4, "None", &r->finishing_combobox,
       "finishingChanged_line", &r->finishingChanged_line},
      {{"media_row", "media_label", 38, "Media"}, "media_combobox", 6, "[Let System Select]", &r->media_combobox,
       "mediaChanged_line", &r->mediaChanged_line},
      {{"docFormat_row", "docFormat_label", 3, "Document Format"}, "docFormat_combobox", 39, "[Auto Detect]",
       &r->docFormat_combobox, "docFormatChanged_line", &r->docFormatChanged_line},
  };
  std::vector<Widget> labels;
  for (const auto& c : combos) {
    Widget row = settingRow(r->output_controlpane, c.row.rowName);
    labels.push_back(label(row, c.row.labelName, c.row.number, c.row.english));
    *c.field = comboBox(row, c.combo, c.fixedNumber, c.fixedEnglish);
    *c.marker = marker(row, c.markerName);
  }
  Widget row = settingRow(r->output_controlpane, "copies_row");
  labels.push_back(label(row, "copies_label", 28, "File Copies"));
  // Starting limits of 1 to 9999, which stand when there is no printer query to set the spin box
  // up from.
  Arg spinArgs[] = {{const_cast<char*>(XmNspinBoxChildType), DtNUMERIC}, {const_cast<char*>(XmNminimumValue), 1},
                    {const_cast<char*>(XmNmaximumValue), 9999},         {const_cast<char*>(XmNincrementValue), 1},
                    {const_cast<char*>(XmNposition), 1},                {const_cast<char*>(XmNcolumns), 5}};
  r->copies_spinbox = DtCreateSpinBox(row, const_cast<char*>("copies_spinbox"), spinArgs, XtNumber(spinArgs));
  XtManageChild(r->copies_spinbox);
  dtw_SpinBoxAddTextCallbacks(r->copies_spinbox, GUI_SpinBoxActivate, r->copies_spinbox);
  r->copiesChanged_line = marker(row, "copiesChanged_line");
  // One column of right-aligned labels.
  Dimension widest = 0;
  // The first pass finds the widest preferred width, the second gives it to each label. Widths of
  // 60, 110 and 85 all become 110, and the fields beside them then start in one column.
  for (Widget l : labels) {
    XtWidgetGeometry preferred{};
    XtQueryGeometry(l, nullptr, &preferred);
    widest = std::max(widest, preferred.width);
  }
  // XmNrecomputeSize is switched off so that a label does not shrink back to the width of its own
  // text.
  for (Widget l : labels) XtVaSetValues(l, XmNrecomputeSize, False, XmNwidth, widest, nullptr);

  fillCombo(r->inputTray_combobox, 667, 0, d ? d->inputTray_combobox : nullptr);
  fillCombo(r->media_combobox, 661, 0, d ? d->media_combobox : nullptr);
  fillCombo(r->finishing_combobox, 663, SYNTAX_FINISHING, d ? d->finishing_combobox : nullptr);
  // The details combo box is left out on purpose of this call, as the file itself is asked first
  // for its format.
  fillCombo(r->docFormat_combobox, 682, 0, nullptr);
  // The details dialog's format is used only when none could be set from the file, and then only
  // if that dialog's combo box is sensitive.
  if (!SetDocFormatFromFile(r->docFormat_combobox, docsetPath(r)) && d) {
    XmString item = nullptr;
    XtVaGetValues(d->docFormat_combobox, XmNselectedItem, &item, nullptr);
    if (item && XtIsSensitive(d->docFormat_combobox)) DtComboBoxSelectItem(r->docFormat_combobox, item);
    XmStringFree(item);
  }
  if (printerData && printerData->printerQuery)
    GUI_DPAToSpinBoxSetup(status(), r->copies_spinbox, printerData->printerQuery, printerData->printer, 681,
                          CLASS_PRINTER);
  // Copies of a file start at 1 and do not follow the details dialog. The position is set after
  // the setup from the printer, which could otherwise decide the starting value.
  dtw_SpinBoxSetPosition(r->copies_spinbox, 1);
}

void buildCategories(DtbDocsetDocsetDialogInfo* r) {
  const struct {
    const char* name;
    int number;
    const char* english;
    Widget* button;
  } buttons[] = {{"image_button", 45, "Image", &r->image_button},
                 {"layout_button", 46, "Layout", &r->layout_button},
                 {"output_button", 47, "Output", &r->output_button}};
  // Image gets 1, Layout 2 and Output 3, from the order of the table. Counting starts at 1 because
  // 0 would be a null XmNuserData, and reordering the table renumbers the pages.
  intptr_t category = 1;
  for (const auto& b : buttons) {
    *b.button = pushButton(r->settings_group, b.name, b.number, b.english);
    XtVaSetValues(*b.button, XmNmarginWidth, 3, XmNmarginHeight, 3, XmNuserData,
                  reinterpret_cast<XtPointer>(category++), nullptr);
    // The record is handed over as client data, so this handler does not need to search for it
    // through the shell.
    XtAddCallback(*b.button, XmNactivateCallback, doc_category_selected_cb, r);
  }
}

void buildButtons(DtbDocsetDocsetDialogInfo* r) {
  r->doc_dialog_button_panel = XtVaCreateManagedWidget("doc_dialog_button_panel", xmFormWidgetClass,
                                                       r->docset_dialog_panedwin, XmNfractionBase, 7, nullptr);
  r->djob_icon = LpPicture(r->doc_dialog_button_panel, "djob_icon", "doc.m.pm");
  XtVaSetValues(r->djob_icon, XmNleftAttachment, XmATTACH_FORM, XmNleftOffset, 10, XmNtopAttachment, XmATTACH_FORM,
                XmNtopOffset, 4, XmNbottomAttachment, XmATTACH_FORM, XmNbottomOffset, 4, nullptr);
  r->doc_ok_button = pushButton(r->doc_dialog_button_panel, "doc_ok_button", 10, "Ok");
  r->doc_cancel_button = pushButton(r->doc_dialog_button_panel, "doc_cancel_button", 11, "Cancel");
  LpPlaceButtons({r->doc_ok_button, r->doc_cancel_button}, 2);
  // There is nothing to keep yet. The button becomes sensitive with the first change that reaches
  // doctouched.
  XtSetSensitive(r->doc_ok_button, False);
  // The first nullptr is the value, the second ends the argument list. A null change flag means
  // that nothing has been changed.
  XtVaSetValues(r->doc_cancel_button, XmNuserData, nullptr, nullptr);
  XtAddCallback(r->doc_ok_button, XmNactivateCallback, docset_do_ok_op, r);
  XtAddCallback(r->doc_cancel_button, XmNactivateCallback, doccancel, r);
}

// Every setting's change shows its marker and lets "Ok" keep it.
void connectChanges(DtbDocsetDocsetDialogInfo* r) {
  // These callbacks are added after the pages have been filled, so the starting values set on
  // these widgets cannot pass for changes by the user.
  for (Widget w : childrenOf(r->sides_radiobox)) XtAddCallback(w, XmNvalueChangedCallback, sidesToggled, nullptr);
  for (Widget scale : {r->xshift_scale, r->yshift_scale}) {
    XtAddCallback(scale, XmNvalueChangedCallback, doctouched, r->shiftChanged_line);
    // The drag callback comes while the slider is moving and the value-changed callback when it is
    // let go, so the marker appears as soon as a drag begins.
    XtAddCallback(scale, XmNdragCallback, doctouched, r->shiftChanged_line);
  }
  XtAddCallback(r->imageShift_toggle, XmNvalueChangedCallback, imageShiftToggled, nullptr);
  // The box may hold children that are not toggles, and those have no value-changed callback to
  // add to.
  for (Widget w : childrenOf(r->numberUp_radiobox))
    if (XmIsToggleButton(w)) XtAddCallback(w, XmNvalueChangedCallback, doctouched, r->numberupChanged_line);
  const struct {
    Widget combo, marker;
  } combos[] = {{r->inputTray_combobox, r->inputtrayChanged_line},
                {r->finishing_combobox, r->finishingChanged_line},
                {r->media_combobox, r->mediaChanged_line},
                {r->docFormat_combobox, r->docFormatChanged_line}};
  for (const auto& c : combos) XtAddCallback(c.combo, XmNselectionCallback, doctouched, c.marker);
  XtAddCallback(r->copies_spinbox, XmNvalueChangedCallback, doctouched, r->copiesChanged_line);
}

}  // namespace

// Forgets the widgets without destroying them. With initialized back at False, the next call of
// the initializer builds a new tree.
void dtbDocsetDocsetDialogInfo_clear(DtbDocsetDocsetDialogInfo* record) { *record = DtbDocsetDocsetDialogInfo{}; }

void dtb_docset_doccancel_message_initialize(DtbMessageData* record) {
  // The strings below are allocated when the record is filled, so a second run would lose the
  // first ones. The flag is set last, after the record has been reset and filled.
  if (record->initialized) return;
  *record = DtbMessageData{};
  record->type = DTB_MESSAGE_QUESTION;
  record->title = LpXmText(SET, 56, "Cancel Confirmation");
  record->message = LpXmText(SET, 57, "Do you really wish to cancel \nand discard all your changes?");
  record->action1_label = LpXmText(SET, 58, "Yes");
  record->action2_label = LpXmText(SET, 59, "No");
  record->cancel_button = False;
  record->help_button = True;
  record->help_text = LpText(SET, 62, "Answering Yes will delete all changes made in this document.");
  record->help_volume = "spoolsend";
  record->help_locationID = "pdhimagefile";
  // The first action is "Yes", so the default answer is to discard the changes.
  record->default_button = DTB_ACTION1_BUTTON;
  record->initialized = True;
}

int dtb_docset_docset_dialog_initialize(DtbDocsetDocsetDialogInfo* r, Widget icon) {
  // A second call for the same record is harmless and returns 0 with the existing widgets
  // untouched.
  if (r->initialized) return 0;
  r->initialized = True;
  DtbDetailsDtlDialogInfo* d = details();
  // XmDO_NOTHING stops the shell from closing itself from the window menu. The protocol callback
  // below sends that request to doccancel, the same path as the Cancel button.
  r->docset_dialog = XtVaCreatePopupShell("dtb_docset_docset_dialog", xmDialogShellWidgetClass, icon, XmNtitle,
                                          LpText(SET, 27, "File Settings"), XmNdeleteResponse, XmDO_NOTHING,
                                          XmNmwmFunctions, MWM_FUNC_RESIZE | MWM_FUNC_MOVE | MWM_FUNC_CLOSE,
                                          XmNallowShellResize, True, nullptr);
  if (!r->docset_dialog) return -1;
  Atom deleteWindow = XmInternAtom(XtDisplay(r->docset_dialog), const_cast<char*>("WM_DELETE_WINDOW"), False);
  XmAddWMProtocolCallback(r->docset_dialog, deleteWindow, doccancel, r);
  // This has to be the shell's first child, because recordOf reads the record from it.
  // XmNautoUnmanage is False so that pressing a button does not take the dialog down by itself,
  // and the form stays unmanaged because managing the child of a dialog shell pops it up.
  r->docset_dialog_shellform = XtVaCreateWidget("dtb_docset_docset_dialog_shellform", xmFormWidgetClass,
                                                r->docset_dialog, XmNautoUnmanage, False, XmNuserData, r, nullptr);
  r->docset_dialog_panedwin = XtVaCreateManagedWidget(
      "docset_dialog_panedwin", xmPanedWindowWidgetClass, r->docset_dialog_shellform, XmNtopAttachment,
      XmATTACH_FORM, XmNleftAttachment, XmATTACH_FORM, XmNrightAttachment, XmATTACH_FORM, XmNbottomAttachment,
      XmATTACH_FORM, nullptr);
  r->docset_dialog_form = XtVaCreateManagedWidget("docset_dialog_form", xmFormWidgetClass, r->docset_dialog_panedwin,
                                                  XmNmarginWidth, 10, XmNmarginHeight, 10, nullptr);
  // Comes before the pages, which are created inside r->settings_layers. The category buttons go
  // into r->settings_group, so buildCategories is handed in to run as part of building the pane.
  LpBuildSettingsPane(r->docset_dialog_form,
                      {&r->settings_controlpane_frame, &r->settings_controlpane, &r->settings_group,
                       &r->settings_separator, &r->settings_layers},
                      [r] { buildCategories(r); });
  buildImagePage(r, d);
  buildLayoutPage(r, d);
  buildOutputPage(r, d);
  buildButtons(r);
  // All pages are managed while the tree is laid out, so that the page
  // stack (which only grows) takes the size of the largest.
  Widget pages[] = {r->image_controlpane, r->layout_controlpane, r->output_controlpane};
  XtManageChildren(pages, XtNumber(pages));

  LpFixButtonPane(r->docset_dialog_panedwin, r->doc_dialog_button_panel, r->doc_ok_button);

  // Has to follow the page builders, since it reads the widgets and markers they stored in the
  // record.
  connectChanges(r);
  XtAddCallback(r->docset_dialog, XmNpopupCallback, doc_show_CB, r);
  return 0;
}
