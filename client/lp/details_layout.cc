// The widget tree of the "Print Job Details" dialog: the category column,
// the page stack and its pages, the buttons, and the pictures that follow
// the sides and orientation choices.
#include "details.h"
#include "event_notif.h"

#include <Xm/DialogS.h>
#include <Xm/Form.h>
#include <Xm/Frame.h>
#include <Xm/Label.h>
#include <Xm/PanedW.h>
#include <Xm/Protocols.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>
#include <Xm/Scale.h>
#include <Xm/Separator.h>
#include <Xm/Text.h>
#include <Xm/TextF.h>
#include <Xm/ToggleB.h>

#include "dtwidget.h"
#include "gui_look.h"
#include "gui_toolbar.h"
#include "gui_widgets.h"
#include "lp_widgets.h"
#include "settings_pages.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Builds the dialog's widget tree once and keeps the widgets in this global record, which
// callbacks share through their client data. details_open_cb calls
// dtb_details_dtl_dialog_initialize, which makes the shell, the categories, the pages and the
// buttons, fills in the settings and then connects the remaining change marks. After that,
// details_choose_category swaps the managed page, and the toggle callbacks adjust pictures and
// sensitivity before passing the change to dtltouched. details_forget destroys the tree and clears
// the record, so the next opening builds it anew.
DtbDetailsDtlDialogInfo dtb_details_dtl_dialog;

namespace {

constexpr int SET = 4;  // the details dialog's catalogue set

// These bind the widget helpers to set 4, so the builders below pass a message number with its
// English text and cannot pick the wrong set.
constexpr auto label = LpCatalogue<SET>::label;
constexpr auto toggle = LpCatalogue<SET>::toggle;
constexpr auto pushButton = LpCatalogue<SET>::pushButton;

// One table serves the sides, orientation and number-up builders. The numbers go by position, so
// their order must match the fields of LpChoiceTexts.
constexpr LpChoiceTexts choiceTexts{SET, 135, 102, 103, 104, 114, 115, 116, 22, 119, 120, 121};

// A page: a form in the page stack, unmanaged until its category is chosen.
Widget page(Widget layers, const char* name) {
  // Attached on all four sides, so whichever page is managed fills the stack.
  return XtVaCreateWidget(name, xmFormWidgetClass, layers, XmNtopAttachment, XmATTACH_FORM, XmNleftAttachment,
                          XmATTACH_FORM, XmNrightAttachment, XmATTACH_FORM, XmNbottomAttachment, XmATTACH_FORM,
                          XmNmarginWidth, 10, XmNmarginHeight, 10, nullptr);
}

// Label-and-field rows of a page: two columns, labels right-aligned.
Widget fieldGrid(Widget pageForm, int rows) {
  // With horizontal orientation and column packing, Motif reads XmNnumColumns as the number of
  // rows. The Output page asks for 4 and adds four labels and four combo boxes, so its 8 children
  // fall two to a row. The count must follow when a field is added. XmNisAligned is False so that
  // the labels keep their own alignment.
  return XtVaCreateManagedWidget("fields", xmRowColumnWidgetClass, pageForm, XmNorientation, XmHORIZONTAL,
                                 XmNpacking, XmPACK_COLUMN, XmNnumColumns, rows, XmNisAligned, False, XmNspacing,
                                 8, XmNtopAttachment, XmATTACH_FORM, XmNleftAttachment, XmATTACH_FORM, nullptr);
}

Widget comboBox(Widget parent, const char* name, int fixedNumber, const char* fixedEnglish) {
  return LpComboBox(parent, name, SET, fixedNumber, fixedEnglish);
}

Widget labelledCombo(Widget grid, const char* name, int labelNumber, const char* labelEnglish, int fixedNumber,
                     const char* fixedEnglish) {
  // The label is created before the box, since the grid places children in order of creation. Its
  // name is derived from the box's, as in "outputBin_combobox_label".
  label(grid, (std::string(name) + "_label").c_str(), labelNumber, labelEnglish);
  return comboBox(grid, name, fixedNumber, fixedEnglish);
}

// ---- pictures and rotation --------------------------------------------------

void sidesChanged(Widget w, XtPointer clientData, XtPointer callData) {
  auto* r = static_cast<DtbDetailsDtlDialogInfo*>(clientData);
  LpShowSidesPicture(r->sidesChoice_label, r->sides_radiobox, w);
  // The client data is handed on unchanged because dtltouched expects the same record.
  dtltouched(w, clientData, callData);
}

Widget firstChild(Widget box) {
  const std::vector<Widget> children = LpChildren(box);
  // An empty box gives null, which orientationChosen checks before it uses the toggle.
  return children.empty() ? nullptr : children[0];
}

// Choosing one orientation takes the other's rotation away.
void orientationChosen(DtbDetailsDtlDialogInfo* r, bool portrait) {
  Widget mine = firstChild(portrait ? r->port_rotate_checkbox : r->land_rotate_checkbox);
  Widget other = firstChild(portrait ? r->land_rotate_checkbox : r->port_rotate_checkbox);
  // The toggle's parent is its rotation box; while that box is unmanaged, its toggle is left
  // alone.
  if (other && XtIsManaged(XtParent(other))) {
    XmToggleButtonSetState(other, False, True);
    // The user cannot then rotate the orientation that is not chosen.
    XtSetSensitive(other, False);
  }
  // The rotation becomes available again but is not set; that is left to the user.
  if (mine && XtIsManaged(XtParent(mine))) XtSetSensitive(mine, True);
}

void showOrientationPicture(DtbDetailsDtlDialogInfo* r, bool portrait, bool rotated) {
  LpShowPicture(r->orientation_pic, LpOrientationPicture(portrait, rotated));
}

void portraitToggled(Widget w, XtPointer clientData, XtPointer callData) {
  auto* r = static_cast<DtbDetailsDtlDialogInfo*>(clientData);
  // In a radio box the callback runs for the choice being left as well as for the one being made.
  // Going from portrait to landscape calls this with set False, which must not bring the portrait
  // picture back.
  if (static_cast<XmToggleButtonCallbackStruct*>(callData)->set) {
    showOrientationPicture(r, true, false);
    orientationChosen(r, true);
  }
  dtltouched(w, clientData, callData);
}

void landscapeToggled(Widget w, XtPointer clientData, XtPointer callData) {
  auto* r = static_cast<DtbDetailsDtlDialogInfo*>(clientData);
  // As in portraitToggled, the choice being left does nothing here beyond the change mark.
  if (static_cast<XmToggleButtonCallbackStruct*>(callData)->set) {
    showOrientationPicture(r, false, false);
    orientationChosen(r, false);
  }
  dtltouched(w, clientData, callData);
}

// A "Rotated" toggle shows its picture either way and chooses its orientation.
void rotatedToggled(Widget w, XtPointer clientData, XtPointer callData) {
  auto* r = static_cast<DtbDetailsDtlDialogInfo*>(clientData);
  // Both "Rotated" toggles share this callback, and the parent box tells which orientation is
  // meant.
  const bool portrait = XtParent(w) == r->port_rotate_checkbox;
  const bool set = static_cast<XmToggleButtonCallbackStruct*>(callData)->set;
  showOrientationPicture(r, portrait, set);
  WidgetList choices = nullptr;
  XtVaGetValues(r->orientation_radiobox, XmNchildren, &choices, nullptr);
  // Relies on the order of the radio box's children: 0 is portrait, 1 is landscape.
  Widget orientation = choices[portrait ? 0 : 1];
  if (set && !XmToggleButtonGetState(orientation)) {
    // Both states are set without notification. Otherwise portraitToggled or landscapeToggled
    // would run and replace the rotated picture with the unrotated one. As the radio box is
    // bypassed as well, the old choice has to be cleared by hand.
    XmToggleButtonSetState(choices[portrait ? 1 : 0], False, False);
    XmToggleButtonSetState(orientation, True, False);
  }
  dtltouched(w, clientData, callData);
}

// The scales take input only while the frame's toggle is set.
void imageShiftToggled(Widget w, XtPointer clientData, XtPointer callData) {
  auto* r = static_cast<DtbDetailsDtlDialogInfo*>(clientData);
  // Making the group insensitive covers both scales at once, and their values stay as they were.
  XtSetSensitive(r->imageShift_group, XmToggleButtonGetState(w));
  dtltouched(w, clientData, callData);
}

void categorySelected(Widget w, XtPointer clientData, XtPointer) {
  XtPointer number = nullptr;
  XtVaGetValues(w, XmNuserData, &number, nullptr);
  // The category number was stored in the pointer itself by buildCategories, so it is converted
  // back and not dereferenced.
  details_choose_category(static_cast<DtbDetailsDtlDialogInfo*>(clientData),
                          static_cast<int>(reinterpret_cast<intptr_t>(number)));
}

void helpPressed(Widget, XtPointer, XtPointer) { dtb_show_help_volume_info(nullptr, "spoolsend", "spoolsend1st"); }

void okPressed(Widget w, XtPointer clientData, XtPointer callData) { dtlok(w, clientData, callData); }

// ---- the pages ----------------------------------------------------------------

// The Printer page: labels right-aligned against a common edge, fields
// beside them, the devices area a row of its own.
void buildPrinterPage(DtbDetailsDtlDialogInfo* r) {
  Widget pageForm = r->printers_controlpane = page(r->settings_layers, "printers_controlpane");
  // Positions on this form are thus percentages of its width.
  XtVaSetValues(pageForm, XmNfractionBase, 100, nullptr);
  Widget above = nullptr;
  // Lays out one row: the field starts at 32% and the label ends at 30%, leaving a gap of 2%. The
  // first field is attached to the top of the form and each later one 8 below the field before it,
  // so the calls must come in order from top to bottom.
  const auto row = [&](Widget field, const char* labelName, int number, const char* english) {
    XtVaSetValues(field, XmNleftAttachment, XmATTACH_POSITION, XmNleftPosition, 32, XmNtopAttachment,
                  above ? XmATTACH_WIDGET : XmATTACH_FORM, XmNtopWidget, above, XmNtopOffset, above ? 8 : 0,
                  nullptr);
    Widget text = label(pageForm, labelName, number, english);
    // The label's top follows the field's top, 4 lower, so it stays level with the first line of a
    // tall field.
    XtVaSetValues(text, XmNleftAttachment, XmATTACH_FORM, XmNrightAttachment, XmATTACH_POSITION, XmNrightPosition,
                  30, XmNtopAttachment, XmATTACH_OPPOSITE_WIDGET, XmNtopWidget, field, XmNtopOffset, 4, nullptr);
    // Remembered for the next call, which hangs its row below this field.
    above = field;
  };
  r->printerName_textfield = XtVaCreateManagedWidget("printerName_textfield", xmTextFieldWidgetClass, pageForm,
                                                     XmNmaxLength, 80, XmNcolumns, 30, nullptr);
  row(r->printerName_textfield, "printerName_label", 136, "Printer ");
  // A description of any length shows whole: wrapped, scrolled beyond two lines.
  Widget descriptionFrame = XtVaCreateManagedWidget("description_textpane_frame", xmFrameWidgetClass, pageForm,
                                                    XmNshadowType, XmSHADOW_ETCHED_IN, XmNrightAttachment,
                                                    XmATTACH_FORM, nullptr);
  // Word wrap takes effect in a multi-line text without horizontal scrolling, so these settings
  // belong together.
  Arg args[] = {{const_cast<char*>(XmNeditMode), XmMULTI_LINE_EDIT}, {const_cast<char*>(XmNrows), 2},
                {const_cast<char*>(XmNcolumns), 30},                 {const_cast<char*>(XmNwordWrap), True},
                {const_cast<char*>(XmNscrollHorizontal), False}};
  r->description_textpane =
      XmCreateScrolledText(descriptionFrame, const_cast<char*>("description_textpane"), args, XtNumber(args));
  XtManageChild(r->description_textpane);
  // The frame is placed, not the text: the text sits in its own scrolled window inside the frame,
  // and only a direct child of the form can carry the form's attachments.
  row(descriptionFrame, "description_label", 32, "Description");
  row(details_build_devices(r, pageForm), "physicalDevice_label", 124, "Physical\nDevices");
  // The row helper leaves the right side free; this lets the devices frame widen with the page.
  XtVaSetValues(r->physicalDevice_controlpane_frame, XmNrightAttachment, XmATTACH_FORM, nullptr);
  r->requestedDevice_combobox = comboBox(pageForm, "requestedDevice_combobox", 35, "[Let System Select]");
  row(r->requestedDevice_combobox, "requestedDevice_combobox_label", 125, "Requested\nDevice");
}

// The comment beside its label, wrapping its lines, as wide as the page.
void buildIdentificationPage(DtbDetailsDtlDialogInfo* r) {
  Widget pageForm = r->description_controlpane = page(r->settings_layers, "description_controlpane");
  Widget text = label(pageForm, "jobComment_label", 129, "Comment");
  XtVaSetValues(text, XmNtopAttachment, XmATTACH_FORM, XmNtopOffset, 4, XmNleftAttachment, XmATTACH_FORM, nullptr);
  Arg args[] = {{const_cast<char*>(XmNeditMode), XmMULTI_LINE_EDIT},
                {const_cast<char*>(XmNrows), 6},
                {const_cast<char*>(XmNcolumns), 34},
                {const_cast<char*>(XmNwordWrap), True},
                {const_cast<char*>(XmNscrollHorizontal), False}};
  r->jobComment_textpane = XmCreateScrolledText(pageForm, const_cast<char*>("jobComment_textpane"), args, XtNumber(args));
  // XmCreateScrolledText returns the text, whose parent is the scrolled window. That window is the
  // form's child, so the attachments go there.
  XtVaSetValues(XtParent(r->jobComment_textpane), XmNtopAttachment, XmATTACH_FORM, XmNleftAttachment,
                XmATTACH_WIDGET, XmNleftWidget, text, XmNleftOffset, 8, XmNrightAttachment, XmATTACH_FORM, nullptr);
  XtManageChild(r->jobComment_textpane);
}

// Two combo boxes with their labels make the two rows asked for.
void buildPackagingPage(DtbDetailsDtlDialogInfo* r) {
  r->results_controlpane = page(r->settings_layers, "results_controlpane");
  Widget grid = fieldGrid(r->results_controlpane, 2);
  r->documentSheets_combobox = labelledCombo(grid, "documentSheets_combobox", 23, "Document Sheets", 37, " ");
  r->outputBin_combobox = labelledCombo(grid, "outputBin_combobox", 128, "Output Bin", 35, "[Let System Select]");
}

void buildControlsPage(DtbDetailsDtlDialogInfo* r) {
  r->controls_controlpane = page(r->settings_layers, "controls_controlpane");
  // No packing is set, so this row column keeps Motif's tight packing and puts label, spin box and
  // "(hours)" side by side at their own widths.
  Widget grid = XtVaCreateManagedWidget("fields", xmRowColumnWidgetClass, r->controls_controlpane, XmNorientation,
                                        XmHORIZONTAL, XmNtopAttachment, XmATTACH_FORM, XmNleftAttachment,
                                        XmATTACH_FORM, nullptr);
  label(grid, "retentionPeriod_label", 26, "Retention Period");
  // The spin box is numeric, from 0 to 100 in steps of 1, and starts at 0.
  Arg args[] = {{const_cast<char*>(XmNspinBoxChildType), DtNUMERIC}, {const_cast<char*>(XmNminimumValue), 0},
                {const_cast<char*>(XmNmaximumValue), 100},          {const_cast<char*>(XmNincrementValue), 1},
                {const_cast<char*>(XmNposition), 0},                {const_cast<char*>(XmNcolumns), 4}};
  r->retentionPeriod_spinbox = DtCreateSpinBox(grid, const_cast<char*>("retentionPeriod_spinbox"), args,
                                               XtNumber(args));
  XtManageChild(r->retentionPeriod_spinbox);
  // Handles text typed into the field, in addition to the arrows; the spin box itself is the
  // client data.
  dtw_SpinBoxAddTextCallbacks(r->retentionPeriod_spinbox, GUI_SpinBoxActivate, r->retentionPeriod_spinbox);
  label(grid, "hours_label", 27, "(hours)");
  // Needs the finished row above it, because the print-after group is placed below that widget.
  details_build_print_after(r, grid);
  r->event_button = pushButton(r->controls_controlpane, "event_button", 92, "Event Notification...");
  XtVaSetValues(r->event_button, XmNleftAttachment, XmATTACH_FORM, XmNbottomAttachment, XmATTACH_FORM, nullptr);
  // This callback belongs to the event notification dialog and so receives that dialog's record,
  // not this one.
  XtAddCallback(r->event_button, XmNactivateCallback, details_event_button_CB1, &dtb_event_notif_event_notif_dialog);
}

// The sides frame must be built before the image shift frame, which is attached below it.
void buildImagePage(DtbDetailsDtlDialogInfo* r) {
  r->image_controlpane = page(r->settings_layers, "image_controlpane");
  r->sides_group_frame = LpTitledFrame(r->image_controlpane, "sides_group_frame", SET, 101, "Sides Imaged",
                                       &r->sides_group_label);
  XtVaSetValues(r->sides_group_frame, XmNtopAttachment, XmATTACH_FORM, XmNleftAttachment, XmATTACH_FORM,
                XmNrightAttachment, XmATTACH_FORM, nullptr);
  Widget group = XtVaCreateManagedWidget("sides_group", xmRowColumnWidgetClass, r->sides_group_frame,
                                         XmNorientation, XmHORIZONTAL, XmNmarginWidth, 10, XmNmarginHeight, 10,
                                         XmNspacing, 20, nullptr);
  r->sides_radiobox = LpSidesRadioBox(group, choiceTexts);
  // Starts with the empty picture; sidesChanged replaces it when a side choice changes.
  r->sidesChoice_label = LpPicture(group, "sidesChoice_label", "empty.m.pm");

  r->imageShift_group_frame = XtVaCreateManagedWidget(
      "imageShift_group_frame", xmFrameWidgetClass, r->image_controlpane, XmNshadowType, XmSHADOW_ETCHED_IN,
      XmNtopAttachment, XmATTACH_WIDGET, XmNtopWidget, r->sides_group_frame, XmNtopOffset, 10, XmNleftAttachment,
      XmATTACH_FORM, XmNrightAttachment, XmATTACH_FORM, nullptr);
  r->imageShift_toggle = label(r->imageShift_group_frame, "imageShift_label", 127, "Image Shift [mm]");
  // The call receives the address of the record's field, so the title must be read from the record
  // afterwards, as the lines below do, and not from an earlier copy.
  AddSelfAsFrameToggle(r->imageShift_group_frame, &r->imageShift_toggle);
  XtManageChild(r->imageShift_toggle);
  r->imageShift_group = XtVaCreateManagedWidget("imageShift_group", xmRowColumnWidgetClass,
                                                r->imageShift_group_frame, XmNorientation, XmHORIZONTAL, XmNpacking,
                                                XmPACK_COLUMN, XmNnumColumns, 2, XmNmarginWidth, 10,
                                                XmNmarginHeight, 10, XmNisAligned, False, nullptr);
  // Each entry ties a scale to the record field that receives it, so the loop can build both axes
  // alike.
  const struct {
    const char* label;
    int number;
    const char* english;
    const char* scale;
    Widget* field;
  } scales[] = {{"xshift_label", 63, "X:", "xshift_scale", &r->xshift_scale},
                {"yshift_label", 64, "Y:", "yshift_scale", &r->yshift_scale}};
  for (const auto& s : scales) {
    label(r->imageShift_group, s.label, s.number, s.english);
    *s.field = LpShiftScale(r->imageShift_group, s.scale);
    // A moved scale counts as a change even though it has no other effect in the dialog.
    XtAddCallback(*s.field, XmNvalueChangedCallback, dtltouched, r);
  }
  // Matches a frame toggle that is not set; imageShiftToggled changes this later.
  XtSetSensitive(r->imageShift_group, False);
  XtAddCallback(r->imageShift_toggle, XmNvalueChangedCallback, imageShiftToggled, r);
}

void buildLayoutPage(DtbDetailsDtlDialogInfo* r) {
  r->layout_controlpane = page(r->settings_layers, "layout_controlpane");
  // LpTitledFrame stores the title widget here, but this page has no further use for it, so one
  // variable serves both frames.
  Widget title = nullptr;
  Widget orientationFrame =
      LpTitledFrame(r->layout_controlpane, "orientation_group_frame", SET, 117, "Orientation", &title);
  XtVaSetValues(orientationFrame, XmNtopAttachment, XmATTACH_FORM, XmNleftAttachment, XmATTACH_FORM,
                XmNbottomAttachment, XmATTACH_FORM, nullptr);
  r->orientation_group = XtVaCreateManagedWidget("orientation_group", xmRowColumnWidgetClass, orientationFrame,
                                                 XmNmarginWidth, 20, XmNmarginHeight, 20, nullptr);
  const LpOrientationWidgets orientation = LpBuildOrientationGroup(r->orientation_group, choiceTexts);
  // Kept in the record because the toggle callbacks look up the picture and the boxes there.
  r->orientation_pic = orientation.picture;
  r->orientation_radiobox = orientation.radiobox;
  r->port_rotate_checkbox = orientation.portraitRotateBox;
  r->land_rotate_checkbox = orientation.landscapeRotateBox;
  // Each orientation has its own callback, while the two rotation toggles share one that tells
  // them apart by parent.
  XtAddCallback(orientation.portrait, XmNvalueChangedCallback, portraitToggled, r);
  XtAddCallback(orientation.landscape, XmNvalueChangedCallback, landscapeToggled, r);
  for (Widget rotated : {orientation.portraitRotated, orientation.landscapeRotated})
    XtAddCallback(rotated, XmNvalueChangedCallback, rotatedToggled, r);

  // Attached to the right of the orientation frame, which therefore has to exist already.
  Widget numberFrame = LpTitledFrame(r->layout_controlpane, "numberUp_group_frame", SET, 118, "Layout", &title);
  XtVaSetValues(numberFrame, XmNtopAttachment, XmATTACH_FORM, XmNleftAttachment, XmATTACH_WIDGET, XmNleftWidget,
                orientationFrame, XmNleftOffset, 10, XmNrightAttachment, XmATTACH_FORM, XmNbottomAttachment,
                XmATTACH_FORM, nullptr);
  r->numberUp_radiobox = LpNumberUpRadioBox(numberFrame, choiceTexts);
  // Just the toggles have a value-changed callback of this kind, so other children of the box are
  // passed over.
  for (Widget choice : LpChildren(r->numberUp_radiobox))
    if (XmIsToggleButton(choice)) XtAddCallback(choice, XmNvalueChangedCallback, dtltouched, r);
}

// Four labelled boxes match the four rows given to fieldGrid. The fixed text is the entry that
// stands for no particular choice, such as "[Auto Detect]".
void buildOutputPage(DtbDetailsDtlDialogInfo* r) {
  r->output_controlpane = page(r->settings_layers, "output_controlpane");
  Widget grid = fieldGrid(r->output_controlpane, 4);
  r->inputTray_combobox = labelledCombo(grid, "inputTray_combobox", 42, "Input Tray", 35, "[Let System Select]");
  r->finishing_combobox = labelledCombo(grid, "finishing_combobox", 43, "Finishing", 22, "None");
  r->media_combobox = labelledCombo(grid, "media_combobox", 66, "Media", 35, "[Let System Select]");
  r->docFormat_combobox = labelledCombo(grid, "docFormat_combobox", 41, "Document Format", 91, "[Auto Detect]");
}

void buildFilesPage(DtbDetailsDtlDialogInfo* r) {
  // The form has to be in the record first, since setup_doc_controlpane takes it from there.
  r->files_controlpane = page(r->settings_layers, "files_controlpane");
  setup_doc_controlpane(r);
}

// Creates the buttons in the order shown in the column. The category number decides both the slot
// in category_button and the page, so "printer_button" with number 7 goes to slot 6 and opens
// pagesOf entry 6. A number changed here must be changed in pagesOf too.
void buildCategories(DtbDetailsDtlDialogInfo* r) {
  const struct {
    const char* name;
    int number;
    const char* english;
    int category;
  } buttons[] = {{"descr_button", 130, "Identification", 1}, {"results_button", 133, "Packaging", 2},
                 {"controls_button", 108, "Controls", 3},    {"image_button", 109, "Image", 4},
                 {"layout_button", 118, "Layout", 5},        {"output_button", 110, "Output", 6},
                 {"printer_button", 122, "Printer", 7},      {"files_button", 123, "Files", 8}};
  for (const auto& b : buttons) {
    Widget button = pushButton(r->settings_group, b.name, b.number, b.english);
    // The number is stored as the pointer value, so nothing has to be allocated or freed;
    // categorySelected reads it back.
    XtVaSetValues(button, XmNmarginWidth, 3, XmNmarginHeight, 3, XmNuserData,
                  reinterpret_cast<XtPointer>(static_cast<intptr_t>(b.category)), nullptr);
    XtAddCallback(button, XmNactivateCallback, categorySelected, r);
    r->category_button[b.category - 1] = button;
  }
  // Offered at a popup with two or more files.
  XtUnmanageChild(r->category_button[7]);
}

void buildButtons(DtbDetailsDtlDialogInfo* r) {
  r->dtl_dialog_button_panel = XtVaCreateManagedWidget("dtl_dialog_button_panel", xmFormWidgetClass,
                                                       r->dtl_dialog_panedwin, XmNfractionBase, 7, nullptr);
  r->dtl_ok_button = pushButton(r->dtl_dialog_button_panel, "dtl_ok_button", 85, "Ok");
  r->dtl_cancel_button = pushButton(r->dtl_dialog_button_panel, "dtl_cancel_button", 7, "Cancel");
  r->dtl_help_button = pushButton(r->dtl_dialog_button_panel, "dtl_help_button", 8, "Help");
  // The list gives the buttons' order from left to right.
  LpPlaceButtons({r->dtl_ok_button, r->dtl_cancel_button, r->dtl_help_button}, 1);
  XtAddCallback(r->dtl_ok_button, XmNactivateCallback, okPressed, r);
  XtAddCallback(r->dtl_cancel_button, XmNactivateCallback, dtlcancel, r);
  XtAddCallback(r->dtl_help_button, XmNactivateCallback, helpPressed, r);
}

// Called after details_fill, so putting the initial values into these widgets does not run
// dtltouched through them. The layout toggles, the image shift toggle and its scales are not
// listed because their page builders have already connected them.
void connectChangeMarks(DtbDetailsDtlDialogInfo* r) {
  for (Widget combo : {r->requestedDevice_combobox, r->documentSheets_combobox, r->outputBin_combobox,
                       r->inputTray_combobox, r->finishing_combobox, r->media_combobox, r->docFormat_combobox})
    XtAddCallback(combo, XmNselectionCallback, dtltouched, r);
  XtAddCallback(r->jobComment_textpane, XmNvalueChangedCallback, dtltouched, r);
  XtAddCallback(r->retentionPeriod_spinbox, XmNvalueChangedCallback, dtltouched, r);
  WidgetList sides = nullptr;
  Cardinal count = 0;
  XtVaGetValues(r->sides_radiobox, XmNchildren, &sides, XmNnumChildren, &count, nullptr);
  // The sides go through sidesChanged, which updates the picture and then marks the change itself;
  // adding dtltouched here as well would mark it twice.
  for (Cardinal i = 0; i < count; ++i) XtAddCallback(sides[i], XmNvalueChangedCallback, sidesChanged, r);
}

}  // namespace

// The order is that of the category numbers, not that in which the pages are built: the Printer
// page is built seventh and also sits at index 6, but the Identification page must stay at index 0
// for category 1.
std::array<Widget, 8> pagesOf(DtbDetailsDtlDialogInfo* r) {
  return {r->description_controlpane, r->results_controlpane, r->controls_controlpane,
          r->image_controlpane,       r->layout_controlpane,  r->output_controlpane,
          r->printers_controlpane,    r->files_controlpane};
}

// Sets every field to null or False and destroys no widget. With initialized False again, the next
// opening builds a new dialog.
void dtbDetailsDtlDialogInfo_clear(DtbDetailsDtlDialogInfo* record) { *record = DtbDetailsDtlDialogInfo{}; }

// The order of the steps matters: the settings pane supplies the page stack, the pages need that
// stack, filling needs the finished fields, and the change marks come after filling. A second call
// for a built dialog returns 0 at once.
int dtb_details_dtl_dialog_initialize(DtbDetailsDtlDialogInfo* r, Widget parent) {
  if (r->initialized) return 0;
  r->initialized = True;
  XmString title = LpXmText(SET, 132, "Print Job Details:");
  // XmDO_NOTHING keeps Motif from closing the shell by itself when the window manager asks for it.
  r->dtl_dialog = XtVaCreatePopupShell("dtb_details_dtl_dialog", xmDialogShellWidgetClass, parent, XmNdeleteResponse,
                                       XmDO_NOTHING, XmNmwmFunctions, 25, XmNallowShellResize, True, nullptr);
  XmStringFree(title);
  Atom deleteWindow = XmInternAtom(XtDisplay(r->dtl_dialog), const_cast<char*>("WM_DELETE_WINDOW"), False);
  // Closing the window from its frame takes the same path as Cancel, so the settings are treated
  // alike in both cases.
  XmAddWMProtocolCallback(r->dtl_dialog, deleteWindow, dtlcancel, r);

  // With XmNautoUnmanage left on, Motif could take the form down when a button is pressed. Turned
  // off, the OK handler can keep the dialog open, as when the user declines the print-after
  // warning.
  r->dtl_dialog_shellform = XtVaCreateWidget("dtb_details_dtl_dialog_shellform", xmFormWidgetClass, r->dtl_dialog,
                                             XmNautoUnmanage, False, nullptr);
  r->dtl_dialog_panedwin = XtVaCreateManagedWidget(
      "dtl_dialog_panedwin", xmPanedWindowWidgetClass, r->dtl_dialog_shellform, XmNtopAttachment, XmATTACH_FORM,
      XmNleftAttachment, XmATTACH_FORM, XmNrightAttachment, XmATTACH_FORM, XmNbottomAttachment, XmATTACH_FORM,
      nullptr);
  // The null XmNuserData is the change mark's starting state: nothing has been changed.
  r->dtl_dialog_form = XtVaCreateManagedWidget("dtl_dialog_form", xmFormWidgetClass, r->dtl_dialog_panedwin,
                                               XmNuserData, nullptr, XmNmarginWidth, 10, XmNmarginHeight, 10,
                                               nullptr);
  // The pane builder stores its widgets through these pointers. buildCategories runs from inside
  // it and reads settings_group from the record, so that field must be filled before the callback
  // is called.
  LpBuildSettingsPane(r->dtl_dialog_form,
                      {&r->settings_controlpane_frame, &r->settings_controlpane, &r->settings_group,
                       &r->settings_separator, &r->settings_layers},
                      [r] { buildCategories(r); });
  buildIdentificationPage(r);
  buildPackagingPage(r);
  buildControlsPage(r);
  buildImagePage(r);
  buildLayoutPage(r);
  buildOutputPage(r);
  buildPrinterPage(r);
  buildFilesPage(r);
  buildButtons(r);
  // All pages are managed while the tree is laid out, so that the page
  // stack (which only grows) takes the size of the largest.
  XtManageChildren(pagesOf(r).data(), 7);

  // Comes after buildButtons, since both the panel and the OK button must exist.
  LpFixButtonPane(r->dtl_dialog_panedwin, r->dtl_dialog_button_panel, r->dtl_ok_button);

  // All the choice widgets exist by now, so their entries and values can be put in.
  details_fill(r);
  connectChangeMarks(r);
  // Attached to the shell, so the show handler runs at each popup and not just after building.
  XtAddCallback(r->dtl_dialog, XmNpopupCallback, details_show_cb, r);
  XtAddCallback(r->dtl_dialog, XmNdestroyCallback, details_destroy_cb, r);
  return 0;
}

// Leaves exactly one page managed and one button armed. Category 4, for example, manages pages[3],
// the Image page, and arms category_button[3].
void details_choose_category(DtbDetailsDtlDialogInfo* r, int category) {
  // Numbers outside 1 to 8 would index past the arrays, so they leave the current page as it is.
  if (category < 1 || category > 8) return;
  XtPointer armed = nullptr;
  XtVaGetValues(r->settings_group, XmNuserData, &armed, nullptr);
  // The button armed last is found in the group's XmNuserData, which is null before the first
  // choice.
  if (armed) armButton(static_cast<Widget>(armed), r->settings_group, False);
  const std::array<Widget, 8> pages = pagesOf(r);
  // All pages are taken down, whichever was open, so the callers need not know the current one.
  // This also ends the state from building, when several are managed at once.
  for (Widget p : pages) XtUnmanageChild(p);
  XtManageChild(pages[category - 1]);
  Widget button = r->category_button[category - 1];
  armButton(button, r->settings_group, True);
  // Without this the next call could not disarm the button, and two would look pressed.
  XtVaSetValues(r->settings_group, XmNuserData, button, nullptr);
}

void details_open_cb(Widget, XtPointer clientData, XtPointer) {
  auto* main = static_cast<DtbLptoolMainwindowInfo*>(clientData);
  DtbDetailsDtlDialogInfo* r = &dtb_details_dtl_dialog;
  // The Files page shows the files: each must be there to be shown.
  if (AllFilesGood() != 0) return;
  SetJobName(main);
  // The main window is the parent for the first building; later calls return at once with the
  // existing dialog.
  if (dtb_details_dtl_dialog_initialize(r, main->mainwindow) != 0) return;
  XtManageChild(r->dtl_dialog_shellform);
  // No grab is made, so the main window stays usable while the dialog is open.
  XtPopup(r->dtl_dialog, XtGrabNone);
}

// Does nothing to the widgets when no dialog has been built, so it can be called at any printer
// change.
void details_forget() {
  DtbDetailsDtlDialogInfo* r = &dtb_details_dtl_dialog;
  // Destroying the shell takes all pages and buttons with it and runs their destroy callbacks,
  // which free the selection and the devices query. Called during event dispatch, Xt finishes the
  // destruction later, after the record has been cleared, so those callbacks cannot count on
  // finding their widgets in it.
  if (r->initialized && r->dtl_dialog) XtDestroyWidget(r->dtl_dialog);
  // The old widget pointers must not survive, because initialize would otherwise return early and
  // the next opening would use destroyed widgets.
  dtbDetailsDtlDialogInfo_clear(r);
}
