// The printer window's "Default Settings" tab: a column of five category
// buttons beside a stack of their pages, each page a set of labelled
// settings widgets with their change markers, and the pictures that follow
// the sides and orientation choices.
#include "gui_motif.h"  // before the other X headers

#include <Xm/Form.h>
#include <Xm/Frame.h>
#include <Xm/Label.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>
#include <Xm/Scale.h>
#include <Xm/Separator.h>
#include <Xm/ToggleB.h>

#include <algorithm>
#include <vector>

#include "dtwidget.h"
#include "gui_look.h"
#include "gui_toolbar.h"
#include "gui_widgets.h"
#include "printer.h"
#include "printer_private.h"
#include "spoolview.h"

namespace {

constexpr int kOffset = 8;
constexpr int kComboWidth = 200;

struct CategorySpec {
  const char* button;
  const char* page;
  int number;
  const char* builtIn;
};
// The row order is shared: index i also picks the entry in helpPages, builders, category_buttons
// and category_pages, and the button carries i + 1. Image, at index 2, therefore has number 3, and
// moving a row means moving its help entry and builder too.
constexpr CategorySpec kCategories[CATEGORY_COUNT] = {
    {"Packaging_button", "results_controlpane", 218, "Packaging"},
    {"Controls_button", "controls_controlpane", 215, "Controls"},
    {"Image_button", "image_controlpane", 216, "Image"},
    {"Layout_button", "layout_controlpane", 212, "Layout"},
    {"Output_button", "output_controlpane", 217, "Output"},
};

// Kept at namespace scope because the help callbacks are given the address of these records and
// use it long after the page is built.
DtbObjectHelpData helpSettings{nullptr, "spoolview", "iasettings"};
DtbObjectHelpData helpPages[CATEGORY_COUNT] = {
    {nullptr, "spoolview", "CGFDAFDE"}, {nullptr, "spoolview", "CGFBBBDE"}, {nullptr, "spoolview", "CGFBGFCE"},
    {nullptr, "spoolview", "CGFCIHJC"}, {nullptr, "spoolview", "CGFDDFGD"},
};

// The labels of one page, made one width once the page is built.
using LabelColumn = std::vector<Widget>;

// Takes each label's preferred width, not its present one, and gives the widest to all: 70, 110
// and 95 become 110. As the settings are attached to the labels' right edges, this lines them up
// too, so it must run after the last row is added.
void alignColumn(const LabelColumn& labels) {
  Dimension width = 0;
  for (Widget label : labels) {
    XtWidgetGeometry geometry{};
    XtQueryGeometry(label, nullptr, &geometry);
    width = std::max(width, geometry.width);
  }
  for (Widget label : labels) XtVaSetValues(label, XmNwidth, width, nullptr);
}

// The widget above is the previous row's setting, or null for the first row, which hangs on the
// form. Text is set against the right end, and recomputeSize is off so the label keeps the common
// width alignColumn gives it. The label also joins column for that.
Widget rowLabel(Widget page, Widget above, const char* name, int number, const char* builtIn, LabelColumn& column) {
  Arg args[] = {
      {XmNtopAttachment, above ? XmATTACH_WIDGET : XmATTACH_FORM},
      {XmNtopWidget, reinterpret_cast<XtArgVal>(above)},
      {XmNtopOffset, above ? 10 : kOffset + 4},
      {XmNleftAttachment, XmATTACH_FORM},
      {XmNleftOffset, kOffset},
      {XmNalignment, XmALIGNMENT_END},
      {XmNrecomputeSize, False},
  };
  Widget label = printer_makeLabel(page, name, number, builtIn, args, XtNumber(args));
  column.push_back(label);
  return label;
}

// The setting beside its label, and its change marker after it.
void placeBeside(Widget label, Widget setting, Widget* marker) {
  // The setting starts 4 pixels higher than its label, so a taller setting sits level with the
  // text. With the label 14 below the row above, a row ending at 100 puts the next label at 114
  // and its setting at 110. The marker is created unmanaged, spans the setting's height and stays
  // hidden until printer_show brings it up.
  XtVaSetValues(setting, XmNtopAttachment, XmATTACH_OPPOSITE_WIDGET, XmNtopWidget, label, XmNtopOffset, -4,
                XmNleftAttachment, XmATTACH_WIDGET, XmNleftWidget, label, XmNleftOffset, kOffset, nullptr);
  XtVaSetValues(label, XmNtopOffset, 14, nullptr);
  *marker = XtVaCreateWidget("Changed_line", xmSeparatorWidgetClass, XtParent(setting), XmNorientation, XmVERTICAL,
                             XmNwidth, 4, XmNseparatorType, XmSINGLE_LINE, XmNtopAttachment,
                             XmATTACH_OPPOSITE_WIDGET, XmNtopWidget, setting, XmNbottomAttachment,
                             XmATTACH_OPPOSITE_WIDGET, XmNbottomWidget, setting, XmNleftAttachment, XmATTACH_WIDGET,
                             XmNleftWidget, setting, XmNleftOffset, 4, nullptr);
}

void freeComboData(Widget combo, XtPointer, XtPointer) {
  WidgetValueData* data = nullptr;
  XtVaGetValues(combo, XmNuserData, &data, nullptr);
  if (data) GUI_FreeObjectData(*GuiStatus, data);
  XtVaSetValues(combo, XmNuserData, nullptr, nullptr);
}

Widget comboRow(Widget page, Widget above, const char* name, int number, const char* builtIn, int fixedNumber,
                const char* fixedText, LabelColumn& column, Widget* label, Widget* marker) {
  *label = rowLabel(page, above, name, number, builtIn, column);
  Arg args[] = {{XmNcomboBoxType, DtDROP_DOWN_LIST}, {XmNwidth, kComboWidth}, {XmNvisibleItemCount, 8}};
  Widget combo = DtCreateComboBox(page, name, args, XtNumber(args));
  XmString fixed = printerText(fixedNumber, fixedText);
  // Added to an empty box, this becomes item 1. fillChoices puts the printer's choices after it,
  // and selectJobValue counts on it when it adds 1 to a match.
  DtComboBoxAddItem(combo, fixed, 0, False);
  XmStringFree(fixed);
  XtManageChild(combo);
  XtAddCallback(combo, XmNdestroyCallback, freeComboData, nullptr);
  placeBeside(*label, combo, marker);
  return combo;
}

Widget spinRow(Widget page, Widget above, const char* name, int number, const char* builtIn, int minimum,
               int maximum, LabelColumn& column, Widget* label, Widget* marker) {
  *label = rowLabel(page, above, name, number, builtIn, column);
  Arg args[] = {{XmNminimumValue, minimum}, {XmNmaximumValue, maximum}, {XmNincrementValue, 1},
                {XmNposition, minimum}, {XmNcolumns, 4}};
  Widget spin = DtCreateSpinBox(page, name, args, XtNumber(args));
  XtManageChild(spin);
  dtw_SpinBoxAddTextCallbacks(spin, GUI_SpinBoxActivate, spin);
  placeBeside(*label, spin, marker);
  return spin;
}

// Pages are left unmanaged and attached on all four sides of the same parent, so they lie over one
// another and the tab shows the one that printer_category_selected_cb picks.
Widget makePage(Widget layers, const char* name) {
  return XtVaCreateWidget(name, xmFormWidgetClass, layers, XmNtopAttachment, XmATTACH_FORM, XmNbottomAttachment,
                          XmATTACH_FORM, XmNleftAttachment, XmATTACH_FORM, XmNrightAttachment, XmATTACH_FORM,
                          nullptr);
}

// The helper gets the address of the title, so *title is read again only after it returns. With
// toggle set it must leave a toggle button there, because buildImage adds a value-changed callback
// to it and fillShift sets its state.
Widget frameWithTitle(Widget parent, const char* name, int number, const char* builtIn, Widget* title, bool toggle) {
  Widget frame = XtVaCreateManagedWidget(name, xmFrameWidgetClass, parent, nullptr);
  *title = printer_makeTitle(frame, number, builtIn);
  if (toggle) AddSelfAsFrameToggle(frame, title);
  else AddSelfAsFrameLabel(frame, title);
  XtManageChild(*title);
  return frame;
}

Widget textToggle(Widget parent, const char* name, int number, const char* builtIn) {
  XmString text = printerText(number, builtIn);
  Widget toggle = XtVaCreateManagedWidget(name, xmToggleButtonWidgetClass, parent, XmNlabelString, text, nullptr);
  XmStringFree(text);
  return toggle;
}

Widget picture(Widget parent, const char* name, const char* image) {
  Widget label = XtVaCreateManagedWidget(name, xmLabelWidgetClass, parent, nullptr);
  dtb_set_label_from_image_file(label, image);
  return label;
}

// ---- the pictures that follow the choices --------------------------------------------

constexpr const char* kSidesPictures[] = {"empty.m.pm", "simplex.m.pm", "duplex.m.pm", "tumble.m.pm"};

// A radio box reports both the toggle going off and the one coming on; the first is ignored here.
// The chosen toggle's place among the children then picks the picture, so duplex, child 2, gets
// duplex.m.pm. The bound of 4 keeps the index within the table.
void sidesChanged(Widget toggle, XtPointer data, XtPointer) {
  auto* r = static_cast<DtbPrinterPrintermainInfo*>(data);
  if (!XmToggleButtonGetState(toggle)) return;
  WidgetList children = nullptr;
  Cardinal count = 0;
  XtVaGetValues(r->sides, XmNchildren, &children, XmNnumChildren, &count, nullptr);
  for (Cardinal i = 0; i < count && i < 4; ++i)
    if (children[i] == toggle) dtb_set_label_from_image_file(r->sides_picture, kSidesPictures[i]);
}

// Runs for either main toggle, and acts on the one turned on. Choosing portrait clears and greys
// the landscape Rotated toggle and makes the portrait one available; choosing landscape does the
// reverse.
void orientationChanged(Widget toggle, XtPointer data, XtPointer) {
  auto* r = static_cast<DtbPrinterPrintermainInfo*>(data);
  if (!XmToggleButtonGetState(toggle)) return;
  const bool portrait = toggle == r->portrait;
  Widget off = portrait ? r->landscape_rotated : r->portrait_rotated;
  Widget on = portrait ? r->portrait_rotated : r->landscape_rotated;
  // Each Rotated toggle sits in its own box, and whether that box is managed tells if the choice
  // is offered; toggles in a hidden box are left as they are.
  if (XtIsManaged(XtParent(off))) {
    XtSetSensitive(off, False);
    XmToggleButtonSetState(off, False, True);
  }
  if (XtIsManaged(XtParent(on))) XtSetSensitive(on, True);
  printer_show(r->orientation_Changed_line, true);
}

void shiftToggled(Widget toggle, XtPointer data, XtPointer) {
  auto* r = static_cast<DtbPrinterPrintermainInfo*>(data);
  // Setting the group is enough for both scales, since Xt treats a child as insensitive while its
  // parent is.
  XtSetSensitive(r->shift_group, XmToggleButtonGetState(toggle));
}

// ---- the pages --------------------------------------------------------------------------

void buildPackaging(DtbPrinterPrintermainInfo* r, Widget page) {
  LabelColumn column;
  // Each row is given the setting of the row before as its upper neighbour, so the rows have to be
  // created from top to bottom. comboRow also fills in the label and marker members through the
  // pointers.
  r->job_sheets = comboRow(page, nullptr, "job_sheets", 113, "Job Sheets", 102, " ", column, &r->job_sheets_label,
                           &r->job_sheets_Changed_line);
  r->document_sheets = comboRow(page, r->job_sheets, "document_sheets", 114, "Document Sheets", 102, " ", column,
                                &r->document_sheets_label, &r->document_sheets_Changed_line);
  r->output_bin = comboRow(page, r->document_sheets, "output_bin", 203, "Output Bin", 140, "[Let System Select]",
                           column, &r->output_bin_label, &r->output_bin_Changed_line);
  alignColumn(column);
}

void buildControls(DtbPrinterPrintermainInfo* r, Widget page) {
  LabelColumn column;
  r->retention = spinRow(page, nullptr, "retention", 157, "Retention Period", 0, 100, column, &r->retention_label,
                         &r->retention_Changed_line);
  // The change marker takes up pixels 4 to 8 after the spin box, so an offset of 12 leaves 4 free
  // before the unit. This label is kept out of column, or its width would count towards the common
  // one.
  Arg args[] = {{XmNtopAttachment, XmATTACH_OPPOSITE_WIDGET},
                {XmNtopWidget, reinterpret_cast<XtArgVal>(r->retention_label)},
                {XmNleftAttachment, XmATTACH_WIDGET},
                {XmNleftWidget, reinterpret_cast<XtArgVal>(r->retention)},
                {XmNleftOffset, 12}};
  r->retention_hours = printer_makeLabel(page, "hours", 158, "(hours)", args, XtNumber(args));
  r->requested_device = comboRow(page, r->retention, "requested_device", 213, "Requested Device", 140,
                                 "[Let System Select]", column, &r->requested_device_label,
                                 &r->requested_device_Changed_line);
  alignColumn(column);
}

void buildImage(DtbPrinterPrintermainInfo* r, Widget page) {
  r->sides_frame = frameWithTitle(page, "sides_frame", 197, "Sides Imaged", &r->sides_frame_label, false);
  XtVaSetValues(r->sides_frame, XmNtopAttachment, XmATTACH_FORM, XmNtopOffset, kOffset, XmNleftAttachment,
                XmATTACH_FORM, XmNleftOffset, kOffset, XmNrightAttachment, XmATTACH_FORM, XmNrightOffset, kOffset,
                nullptr);
  Widget sidesForm = XtVaCreateManagedWidget("form", xmFormWidgetClass, r->sides_frame, nullptr);
  r->sides = XmCreateRadioBox(sidesForm, const_cast<char*>("sides"), nullptr, 0);
  XtVaSetValues(r->sides, XmNtopAttachment, XmATTACH_FORM, XmNleftAttachment, XmATTACH_FORM, XmNbottomAttachment,
                XmATTACH_FORM, nullptr);
  // Listed in the order of kSidesPictures: sidesChanged goes by position, not by name, and
  // Unspecified comes first with the empty picture.
  const struct {
    const char* name;
    int number;
    const char* builtIn;
  } sides[] = {{"Unspecified", 224, "Unspecified"},
               {"simplex", 198, "1-Sided"},
               {"duplex", 199, "2-Sided (Head-to-Head)"},
               {"tumble", 200, "2-Sided (Head-to-Toe)"}};
  for (const auto& s : sides) XtAddCallback(textToggle(r->sides, s.name, s.number, s.builtIn), XmNvalueChangedCallback,
                                            sidesChanged, r);
  XtManageChild(r->sides);
  r->sides_picture = picture(sidesForm, "sides_picture", "empty.m.pm");
  XtVaSetValues(r->sides_picture, XmNleftAttachment, XmATTACH_WIDGET, XmNleftWidget, r->sides, XmNleftOffset, 24,
                XmNtopAttachment, XmATTACH_FORM, XmNbottomAttachment, XmATTACH_FORM, nullptr);
  r->sides_Changed_line = XtVaCreateWidget("sides_Changed_line", xmSeparatorWidgetClass, sidesForm, nullptr);

  // This title is a toggle button: it switches the whole group below through shiftToggled, and
  // fillShift turns it on when a shift from the initial-value document was put into a scale.
  r->shift_frame = frameWithTitle(page, "shift_frame", 204, "Image Shift [mm]", &r->shift_toggle, true);
  XtVaSetValues(r->shift_frame, XmNtopAttachment, XmATTACH_WIDGET, XmNtopWidget, r->sides_frame, XmNtopOffset,
                kOffset, XmNleftAttachment, XmATTACH_FORM, XmNleftOffset, kOffset, XmNrightAttachment, XmATTACH_FORM,
                XmNrightOffset, kOffset, nullptr);
  XtAddCallback(r->shift_toggle, XmNvalueChangedCallback, shiftToggled, r);
  r->shift_group = XtVaCreateManagedWidget("shift_group", xmFormWidgetClass, r->shift_frame, XmNmarginWidth, 6,
                                           nullptr);
  LabelColumn column;
  r->x_shift_label = rowLabel(r->shift_group, nullptr, "x_label", 150, "X:", column);
  r->y_shift_label = rowLabel(r->shift_group, r->x_shift_label, "y_label", 151, "Y:", column);
  // Both scales run from -1000 to 1000 with two decimal places, so they read -10.00 to 10.00 until
  // fillShift applies the printer's range. Each is attached by its bottom to its label's bottom
  // and so grows upwards from there.
  for (Widget* scale : {&r->x_shift, &r->y_shift}) {
    Widget label = scale == &r->x_shift ? r->x_shift_label : r->y_shift_label;
    *scale = XtVaCreateManagedWidget(scale == &r->x_shift ? "x_shift" : "y_shift", xmScaleWidgetClass, r->shift_group,
                                     XmNorientation, XmHORIZONTAL, XmNminimum, -1000, XmNmaximum, 1000,
                                     XmNdecimalPoints, 2, XmNshowValue, True, XmNvalue, 0, XmNbottomAttachment,
                                     XmATTACH_OPPOSITE_WIDGET, XmNbottomWidget, label, XmNleftAttachment,
                                     XmATTACH_WIDGET, XmNleftWidget, label, XmNleftOffset, kOffset,
                                     XmNrightAttachment, XmATTACH_FORM, XmNrightOffset, kOffset, nullptr);
  }
  // Overrides the offset from rowLabel. The scales reach up past their labels and show their value
  // above the slider, so the extra height keeps the top one inside the group and the lower one off
  // the upper.
  XtVaSetValues(r->x_shift_label, XmNtopOffset, 28, nullptr);
  XtVaSetValues(r->y_shift_label, XmNtopOffset, 28, XmNbottomAttachment, XmATTACH_FORM, XmNbottomOffset, 6, nullptr);
  alignColumn(column);
  XtSetSensitive(r->shift_group, False);
}

void buildLayout(DtbPrinterPrintermainInfo* r, Widget page) {
  r->orientation_frame = frameWithTitle(page, "orientation_frame", 208, "Orientation", &r->orientation_frame_label,
                                        false);
  XtVaSetValues(r->orientation_frame, XmNtopAttachment, XmATTACH_FORM, XmNtopOffset, kOffset, XmNleftAttachment,
                XmATTACH_FORM, XmNleftOffset, kOffset, XmNbottomAttachment, XmATTACH_FORM, XmNbottomOffset, kOffset,
                nullptr);
  // The group as the orientation helpers read it: the picture, the radio
  // box, then the two boxes of the rotated choices.
  r->orientation = XtVaCreateManagedWidget("orientation", xmRowColumnWidgetClass, r->orientation_frame,
                                           XmNorientation, XmVERTICAL, XmNentryAlignment, XmALIGNMENT_CENTER,
                                           nullptr);
  r->orientation_picture = picture(r->orientation, "orientation_picture", "1up.m.pm");
  r->orientation_radio = XmCreateRadioBox(r->orientation, const_cast<char*>("orientation_radio"), nullptr, 0);
  r->portrait = textToggle(r->orientation_radio, "Portrait", 205, "Portrait");
  r->landscape = textToggle(r->orientation_radio, "Landscape", 206, "Landscape");
  XtManageChild(r->orientation_radio);
  // Each Rotated toggle gets a box of its own, so one can be hidden without the other.
  // orientationChanged and printer_disableFeatures reach the box as the toggle's parent, so no
  // widget may be put between them.
  for (Widget* rotated : {&r->portrait_rotated, &r->landscape_rotated}) {
    Widget box = XtVaCreateManagedWidget("rotated_box", xmRowColumnWidgetClass, r->orientation, nullptr);
    *rotated = textToggle(box, "Rotated", 207, "Rotated");
  }
  // The Rotated toggles get no callback here, as orientationChanged takes any toggle but portrait
  // for landscape.
  XtAddCallback(r->portrait, XmNvalueChangedCallback, orientationChanged, r);
  XtAddCallback(r->landscape, XmNvalueChangedCallback, orientationChanged, r);
  // The marker belongs to the page, not the group, so the children the helpers count on stay as
  // they are.
  r->orientation_Changed_line =
      XtVaCreateWidget("orientation_Changed_line", xmSeparatorWidgetClass, page, XmNorientation, XmVERTICAL,
                       XmNtopAttachment, XmATTACH_OPPOSITE_WIDGET, XmNtopWidget, r->orientation_frame,
                       XmNleftAttachment, XmATTACH_WIDGET, XmNleftWidget, r->orientation_frame, nullptr);

  r->layout_frame = frameWithTitle(page, "layout_frame", 212, "Layout", &r->layout_frame_label, false);
  XtVaSetValues(r->layout_frame, XmNtopAttachment, XmATTACH_FORM, XmNtopOffset, kOffset, XmNleftAttachment,
                XmATTACH_WIDGET, XmNleftWidget, r->orientation_frame, XmNleftOffset, 12, XmNrightAttachment,
                XmATTACH_FORM, XmNrightOffset, kOffset, XmNbottomAttachment, XmATTACH_FORM, XmNbottomOffset, kOffset,
                nullptr);
  // A radio box accepts nothing but toggle buttons by default; isHomogeneous is turned off so the
  // picture labels can be its children as well.
  Arg args[] = {{XmNisHomogeneous, False}, {XmNorientation, XmVERTICAL}, {XmNpacking, XmPACK_COLUMN},
                {XmNnumColumns, 4}};
  r->number_up = XmCreateRadioBox(r->layout_frame, const_cast<char*>("number_up"), args, XtNumber(args));
  textToggle(r->number_up, "None", 121, "None");
  const struct {
    const char* image;
    int number;
    const char* builtIn;
  } pages[] = {{"1up.m.pm", 209, "1 up"}, {"2up.m.pm", 210, "2 up"}, {"4up.m.pm", 211, "4 up"}};
  // Each picture goes in just before its toggle, which puts the toggles at child positions 0, 2, 4
  // and 6, with the pictures between them.
  for (const auto& p : pages) {
    Widget flat = picture(r->number_up, "picture", p.image);
    XtVaSetValues(flat, XmNmarginWidth, 0, nullptr);
    textToggle(r->number_up, "pages", p.number, p.builtIn);
  }
  XtManageChild(r->number_up);
  r->number_up_Changed_line = XtVaCreateWidget("number_up_Changed_line", xmSeparatorWidgetClass, page, nullptr);
}

void buildOutput(DtbPrinterPrintermainInfo* r, Widget page) {
  LabelColumn column;
  // The fixed first items are what selectDocumentValue falls back to for these four boxes when
  // there is no initial-value document.
  r->input_tray = comboRow(page, nullptr, "input_tray", 122, "Input Tray", 140, "[Let System Select]", column,
                           &r->input_tray_label, &r->input_tray_Changed_line);
  r->finishing = comboRow(page, r->input_tray, "finishing", 49, "Finishing", 121, "None", column, &r->finishing_label,
                          &r->finishing_Changed_line);
  r->media = comboRow(page, r->finishing, "media", 139, "Media", 140, "[Let System Select]", column, &r->media_label,
                      &r->media_Changed_line);
  r->document_format = comboRow(page, r->media, "document_format", 60, "Document Format", 190, "[Auto Detect]",
                                column, &r->document_format_label, &r->document_format_Changed_line);
  r->copies = spinRow(page, r->document_format, "copies", 120, "Copies", 1, 100, column, &r->copies_label,
                      &r->copies_Changed_line);
  alignColumn(column);
}

}  // namespace

void printer_buildSettingsPage(DtbPrinterPrintermainInfo* r, Widget page) {
  // The frame's user data is where the settings record is kept, so the frame has to exist before
  // printer_printerRefresh can load anything.
  r->settings_form = XtVaCreateManagedWidget(
      "settings_controlpane", xmFrameWidgetClass, page, XmNtopAttachment, XmATTACH_FORM, XmNtopOffset, 4,
      XmNbottomAttachment, XmATTACH_FORM, XmNbottomOffset, 4, XmNleftAttachment, XmATTACH_FORM, XmNleftOffset, 4,
      XmNrightAttachment, XmATTACH_FORM, XmNrightOffset, 4, XmNshadowType, XmSHADOW_ETCHED_IN, nullptr);
  Widget inner = XtVaCreateManagedWidget("settings_inner", xmFormWidgetClass, r->settings_form, nullptr);
  XtAddCallback(r->settings_form, XmNhelpCallback, dtb_help_dispatch, &helpSettings);
  printer_watchSettingsPointer(r);

  // The group's user data remembers the button pressed last; null means no category has been
  // chosen yet.
  r->settings_group = XtVaCreateManagedWidget(
      "settings_group", xmRowColumnWidgetClass, inner, XmNorientation, XmVERTICAL, XmNpacking, XmPACK_COLUMN,
      XmNspacing, 6, XmNtopAttachment, XmATTACH_FORM, XmNtopOffset, kOffset, XmNleftAttachment, XmATTACH_FORM,
      XmNleftOffset, kOffset, XmNuserData, nullptr, nullptr);
  r->settings_separator = XtVaCreateManagedWidget(
      "settings_separator", xmSeparatorWidgetClass, inner, XmNorientation, XmVERTICAL, XmNtopAttachment,
      XmATTACH_FORM, XmNbottomAttachment, XmATTACH_FORM, XmNleftAttachment, XmATTACH_WIDGET, XmNleftWidget,
      r->settings_group, XmNleftOffset, kOffset, nullptr);
  r->settings_layers = XtVaCreateManagedWidget(
      "settings_layers", xmFormWidgetClass, inner, XmNtopAttachment, XmATTACH_FORM, XmNbottomAttachment,
      XmATTACH_FORM, XmNleftAttachment, XmATTACH_WIDGET, XmNleftWidget, r->settings_separator, XmNrightAttachment,
      XmATTACH_FORM, nullptr);

  using Builder = void (*)(DtbPrinterPrintermainInfo*, Widget);
  const Builder builders[CATEGORY_COUNT] = {buildPackaging, buildControls, buildImage, buildLayout, buildOutput};
  for (int i = 0; i < CATEGORY_COUNT; ++i) {
    XmString text = printerText(kCategories[i].number, kCategories[i].builtIn);
    // The button's user data is its category number, counted from 1, so 0 from a button without
    // the data matches no page.
    r->category_buttons[i] = XtVaCreateManagedWidget(kCategories[i].button, xmPushButtonWidgetClass,
                                                     r->settings_group, XmNlabelString, text, XmNuserData,
                                                     reinterpret_cast<XtPointer>(static_cast<long>(i + 1)), nullptr);
    XmStringFree(text);
    XtAddCallback(r->category_buttons[i], XmNactivateCallback, printer_category_selected_cb, r);
    r->category_pages[i] = makePage(r->settings_layers, kCategories[i].page);
    // The builder needs its page to exist, as it creates the widgets inside. No page is shown at
    // the end of the loop: a first call of printer_category_selected_cb has to choose one.
    builders[i](r, r->category_pages[i]);
    XtAddCallback(r->category_pages[i], XmNhelpCallback, dtb_help_dispatch, &helpPages[i]);
  }
}

void printer_category_selected_cb(Widget button, XtPointer data, XtPointer) {
  auto* r = static_cast<DtbPrinterPrintermainInfo*>(data);
  if (!r || !button) return;
  Widget previous = nullptr;
  XtVaGetValues(r->settings_group, XmNuserData, &previous, nullptr);
  // The old button is released before the new one is pressed in. If both are the same, it ends up
  // pressed because arming comes later, and its page stays shown.
  if (previous) armButton(previous, r->settings_group, False);
  XtPointer number = nullptr;
  XtVaGetValues(button, XmNuserData, &number, nullptr);
  const long category = reinterpret_cast<long>(number);
  // Goes through all pages, so the others are hidden as well: number 3 shows index 2 and hides the
  // rest, with no need to know which was up before.
  for (int i = 0; i < CATEGORY_COUNT; ++i) printer_show(r->category_pages[i], i + 1 == category);
  armButton(button, r->settings_group, True);
  XtVaSetValues(r->settings_group, XmNuserData, button, nullptr);
}

// Run this after the page is built: XtParent reads the Rotated toggles before the null test in the
// loop can skip anything. Other null entries are simply passed over. The Rotated toggles are
// reached through their boxes.
void printer_disableFeatures(DtbPrinterPrintermainInfo* r) {
  const Widget flat[] = {r->description_button, r->copies, r->job_sheets, r->document_sheets, r->sides,
                         r->shift_toggle, r->x_shift, r->y_shift, r->input_tray, r->finishing, r->media,
                         r->document_format, r->number_up, r->orientation_radio, XtParent(r->portrait_rotated),
                         XtParent(r->landscape_rotated), r->requested_device, r->retention};
  for (Widget w : flat)
    if (w) GUI_makeFlat(w);
}
