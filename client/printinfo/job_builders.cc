// Builders of the job window's and File Settings dialog's settings: rows of
// label, field and change marker, combo boxes, spin boxes, frames, and the
// image, layout and output pages that both windows show.
#include "job_private.h"

#include <Xm/Form.h>
#include <Xm/Frame.h>
#include <Xm/Label.h>
#include <Xm/RowColumn.h>
#include <Xm/Scale.h>
#include <Xm/Separator.h>
#include <Xm/ToggleB.h>

#include <string>
#include <vector>

#include "dtb.h"
#include "dtwidget.h"
#include "gui_look.h"
#include "gui_values.h"
#include "gui_widgets.h"
#include "spoolview.h"

namespace jobui {

namespace {
// Creates the Motif widgets for the settings, from single labels up to complete pages. The small
// builders look up a catalogue text, create the widget and free the string again, as Motif widgets
// keep their own copy. The page builders combine them and store the handles in one DocumentPages
// record, through which the windows later reach the widgets. Most widgets come back managed, but
// pages and markers start unmanaged so that callers decide when they appear.
constexpr int kJobSet = 8;
constexpr Dimension kComboWidth = 200;
// row creates its label under this name and alignLabels searches for it, so both must use the same
// constant.
const char* const kRowLabelName = "row_label";
}  // namespace

// The result is the catalogue's own text or the built-in literal, so callers must not free it.
// xmText below returns a new XmString, which its caller must free.
const char* text(int number, const char* builtIn) { return catText(kJobSet, number, builtIn); }
XmString xmText(int number, const char* builtIn) { return catXmString(kJobSet, number, builtIn); }

Widget shellOf(Widget widget) { return GetShellWidget(widget); }

Widget label(Widget parent, const char* name, int number, const char* builtIn) {
  XmString s = xmText(number, builtIn);
  Widget w = XtVaCreateManagedWidget(name, xmLabelWidgetClass, parent, XmNlabelString, s, nullptr);
  XmStringFree(s);
  return w;
}

// Deliberately not the managed variant of the create call: a new marker starts hidden and so
// counts as unset.
Widget marker(Widget parent, const char* name) {
  // A short bar beside the setting: visible while the setting is to be sent.
  return XtVaCreateWidget(name, xmSeparatorWidgetClass, parent, XmNorientation, XmVERTICAL, XmNseparatorType,
                          XmSHADOW_ETCHED_OUT, XmNwidth, 6, XmNheight, 22, XmNshadowThickness, 3, nullptr);
}

// Returns the row, to which the caller adds the field and then the marker; they appear in that
// order. labelOut may be null when the label's handle is not needed.
Widget row(Widget page, const char* name, int number, const char* builtIn, Widget* labelOut) {
  // Without XmNisAligned False the RowColumn would impose its own entry alignment on the label and
  // override the right alignment set below.
  Widget r = XtVaCreateManagedWidget(name, xmRowColumnWidgetClass, page, XmNorientation, XmHORIZONTAL,
                                     XmNpacking, XmPACK_TIGHT, XmNentryVerticalAlignment, XmALIGNMENT_CENTER,
                                     XmNisAligned, False, XmNspacing, 8, XmNmarginHeight, 2, nullptr);
  XmString s = xmText(number, builtIn);
  // XmNrecomputeSize False stops the label from resizing itself to its text, so the width that
  // alignLabels sets later is kept.
  Widget l = XtVaCreateManagedWidget(kRowLabelName, xmLabelWidgetClass, r, XmNlabelString, s, XmNalignment,
                                     XmALIGNMENT_END, XmNrecomputeSize, False, nullptr);
  XmStringFree(s);
  if (labelOut) *labelOut = l;
  return r;
}

// Gives the row labels of a page one common width so that the fields start in a line. Call it
// after the last row is added, as later rows are not covered. With preferred widths of 60, 110 and
// 85, each label becomes 110 wide; a page without rows is left as it is.
void alignLabels(Widget page) {
  WidgetList rows = nullptr;
  Cardinal count = 0;
  // Xt returns a pointer to the page's own child array. It must not be freed, and adding children
  // could make it invalid.
  XtVaGetValues(page, XmNchildren, &rows, XmNnumChildren, &count, nullptr);
  Dimension widest = 0;
  std::vector<Widget> labels;
  for (Cardinal i = 0; i < count; ++i) {
    // Children such as frames are skipped, and so is a RowColumn that has no label of the expected
    // name.
    if (!XmIsRowColumn(rows[i])) continue;
    Widget l = XtNameToWidget(rows[i], kRowLabelName);
    if (!l) continue;
    XtWidgetGeometry preferred{};
    // A null request asks for the label's preferred size without changing anything. Widths are set
    // in a second loop because the widest is known only after the last label has been measured.
    XtQueryGeometry(l, nullptr, &preferred);
    if (preferred.width > widest) widest = preferred.width;
    labels.push_back(l);
  }
  for (Widget l : labels) XtVaSetValues(l, XmNwidth, widest, nullptr);
}

// Creates a drop-down list that holds one fixed entry. The list is empty at that point, so the
// entry becomes the first item and position 1 selects it; the box thus has a selection before
// other values are added.
Widget comboBox(Widget parent, const char* name, int fixedNumber, const char* fixedText) {
  Arg args[] = {{XmNcomboBoxType, DtDROP_DOWN_LIST}, {XmNwidth, kComboWidth}};
  Widget combo = DtCreateComboBox(parent, name, args, XtNumber(args));
  XmString fixed = xmText(fixedNumber, fixedText);
  DtComboBoxAddItem(combo, fixed, 0, False);
  XmStringFree(fixed);
  DtComboBoxSelectPos(combo, 1);
  // Registered at creation, so value data attached to the box later is released with it, whichever
  // window destroys it.
  XtAddCallback(combo, XmNdestroyCallback, comboBoxDestroyObjectData, nullptr);
  XtManageChild(combo);
  return combo;
}

// Whatever is stored in XmNuserData of these boxes must be a WidgetValueData that
// GUI_FreeObjectData can release. GuiStatus is dereferenced when there is data, so it must still
// be valid while such boxes are being destroyed.
void comboBoxDestroyObjectData(Widget widget, XtPointer, XtPointer) {
  WidgetValueData* data = nullptr;
  XtVaGetValues(widget, XmNuserData, &data, nullptr);
  if (data) GUI_FreeObjectData(*GuiStatus, data);
  // Clearing the pointer means a second call on the same widget finds nothing to free.
  XtVaSetValues(widget, XmNuserData, nullptr, nullptr);
}

// Builds a numeric spin box for minimum to maximum, both passed on unchecked, so the caller must
// supply a sensible range and a position inside it.
Widget spinBox(Widget parent, const char* name, int minimum, int maximum, int position) {
  Arg args[6];
  Cardinal n = 0;
  // The counter is advanced in a separate statement because XtSetArg is a macro that may evaluate
  // its first argument twice.
  XtSetArg(args[n], XmNspinBoxChildType, DtNUMERIC); ++n;
  XtSetArg(args[n], XmNminimumValue, minimum); ++n;
  XtSetArg(args[n], XmNmaximumValue, maximum); ++n;
  XtSetArg(args[n], XmNposition, position); ++n;
  // The field is wider than the digits need: a maximum of 9999 gives 5 columns, one of 100 gives
  // 4.
  XtSetArg(args[n], XmNcolumns, maximum >= 1000 ? 5 : 4); ++n;
  Widget spin = DtCreateSpinBox(parent, name, args, n);
  // The spin box is also passed as client data, so the callback can reach it whichever widget
  // reports the event.
  dtw_SpinBoxAddTextCallbacks(spin, GUI_SpinBoxActivate, spin);
  XtManageChild(spin);
  return spin;
}

// The title label is written through the pointer without a test, so title must not be null, unlike
// labelOut in row.
Widget frame(Widget parent, const char* name, int number, const char* builtIn, Widget* title) {
  Widget f = XtVaCreateManagedWidget(name, xmFrameWidgetClass, parent, XmNshadowType, XmSHADOW_ETCHED_IN, nullptr);
  XmString s = xmText(number, builtIn);
  *title = XtVaCreateManagedWidget("frame_title", xmLabelWidgetClass, f, XmNchildType, XmFRAME_TITLE_CHILD,
                                   XmNlabelString, s, nullptr);
  XmStringFree(s);
  return f;
}

// Each page is attached to all four sides of its container, so two managed pages would cover each
// other; callers should manage one at a time. The attachments take effect only if layers is a
// Form.
Widget page(Widget layers, const char* name) {
  return XtVaCreateWidget(name, xmRowColumnWidgetClass, layers, XmNorientation, XmVERTICAL, XmNpacking,
                          XmPACK_TIGHT, XmNspacing, 6, XmNmarginWidth, 10, XmNmarginHeight, 10,
                          XmNtopAttachment, XmATTACH_FORM, XmNleftAttachment, XmATTACH_FORM, XmNrightAttachment,
                          XmATTACH_FORM, XmNbottomAttachment, XmATTACH_FORM, nullptr);
}

// The initial state is set as a resource at creation, so no value-changed callback runs for it.
Widget toggle(Widget parent, const char* name, int number, const char* builtIn, bool set) {
  XmString s = xmText(number, builtIn);
  Widget t = XtVaCreateManagedWidget(name, xmToggleButtonWidgetClass, parent, XmNlabelString, s, XmNset,
                                     set ? XmSET : XmUNSET, nullptr);
  XmStringFree(s);
  return t;
}

// The image is loaded after creation because the loader needs the widget it is meant for.
Widget picture(Widget parent, const char* name, const char* image) {
  Widget w = XtVaCreateManagedWidget(name, xmLabelWidgetClass, parent, XmNlabelType, XmPIXMAP, nullptr);
  dtb_set_label_from_image_file(w, image);
  return w;
}

// Builds the three parts of a settings pane from left to right. The order is fixed, since the
// separator attaches to the group and the layers to the separator, and each neighbour must exist
// first. A prefix of "doc_" gives names such as "doc_settings_group".
void categoryColumns(Widget pane, const char* prefix, Widget* group, Widget* separator, Widget* layers) {
  const std::string p(prefix);
  *group = XtVaCreateManagedWidget((p + "settings_group").c_str(), xmRowColumnWidgetClass, pane, XmNorientation,
                                   XmVERTICAL, XmNpacking, XmPACK_COLUMN, XmNmarginWidth, 8, XmNmarginHeight, 8,
                                   XmNspacing, 4, XmNtopAttachment, XmATTACH_FORM, XmNleftAttachment, XmATTACH_FORM,
                                   nullptr);
  *separator = XtVaCreateManagedWidget((p + "settings_separator").c_str(), xmSeparatorWidgetClass, pane,
                                       XmNorientation, XmVERTICAL, XmNtopAttachment, XmATTACH_FORM,
                                       XmNbottomAttachment, XmATTACH_FORM, XmNleftAttachment, XmATTACH_WIDGET,
                                       XmNleftWidget, *group, nullptr);
  // The pages' container only grows, so that changing pages never shrinks the window.
  *layers = XtVaCreateManagedWidget((p + "settings_layers").c_str(), xmFormWidgetClass, pane, XmNresizePolicy,
                                    XmRESIZE_GROW, XmNtopAttachment, XmATTACH_FORM, XmNbottomAttachment,
                                    XmATTACH_FORM, XmNleftAttachment, XmATTACH_WIDGET, XmNleftWidget, *separator,
                                    XmNrightAttachment, XmATTACH_FORM, nullptr);
}

// The index follows the order of sides_items, so 0 is Unspecified with the empty picture and 3 is
// Head-to-Toe. A value outside 0 to 3, such as -1 or 4, also gives the empty picture.
const char* sidesPicture(int item) {
  static const char* const pictures[] = {"empty.m.pm", "simplex.m.pm", "duplex.m.pm", "tumble.m.pm"};
  return item >= 0 && item < 4 ? pictures[item] : pictures[0];
}

namespace {

// The callers use c_str() of this temporary within the same expression. That is long enough,
// because Xt stores widget names in its own table.
std::string named(const char* prefix, const char* name) { return std::string(prefix) + name; }

Widget radioBox(Widget parent, const std::string& name, bool vertical) {
  Widget box = XmCreateRadioBox(parent, const_cast<char*>(name.c_str()), nullptr, 0);
  // XmCreateRadioBox makes a box that accepts toggle buttons only; XmNisHomogeneous False lifts
  // that restriction.
  XtVaSetValues(box, XmNorientation, vertical ? XmVERTICAL : XmHORIZONTAL, XmNisHomogeneous, False, nullptr);
  XtManageChild(box);
  return box;
}

void buildImagePage(Widget layers, const char* p, DocumentPages* d) {
  d->image = page(layers, named(p, "image_controlpane").c_str());
  // frame needs a place to store its title label; here the handle is not used again.
  Widget title = nullptr;
  // Sides Imaged: the radio box, its picture, the marker.
  Widget sidesFrame = frame(d->image, named(p, "sides_group_frame").c_str(), 192, "Sides Imaged", &title);
  Widget sidesRow = XtVaCreateManagedWidget("sides_group", xmRowColumnWidgetClass, sidesFrame, XmNorientation,
                                            XmHORIZONTAL, XmNspacing, 12, XmNmarginWidth, 10,
                                            XmNentryVerticalAlignment, XmALIGNMENT_CENTER, nullptr);
  // The toggles are stored in the order that sidesPicture expects, so changing it means changing
  // the picture table as well. Unspecified starts set, which agrees with the empty picture below.
  d->sides_radiobox = radioBox(sidesRow, named(p, "sides_radiobox"), true);
  d->sides_items[0] = toggle(d->sides_radiobox, "Unspecified_item", 233, "Unspecified", true);
  d->sides_items[1] = toggle(d->sides_radiobox, "dtb1_Sided_item", 193, "1-Sided");
  d->sides_items[2] = toggle(d->sides_radiobox, "dtb2_Sided_Head_to_Head_item", 194, "2-Sided (Head-to-Head)");
  d->sides_items[3] = toggle(d->sides_radiobox, "dtb2_Sided_Head_to_Toe_item", 195, "2-Sided (Head-to-Toe)");
  d->sidesChoice_label = picture(sidesRow, named(p, "sidesChoice_label").c_str(), "empty.m.pm");
  d->sidesChanged_line = marker(sidesRow, named(p, "sidesChanged_line").c_str());

  // Image Shift: the frame toggle, two scales, the marker.
  d->imageShift_group_frame = frame(d->image, named(p, "imageShift_group_frame").c_str(), 208, "Image Shift [mm]",
                                    &d->shift_label);
  // The call receives the address of shift_label and can store another widget there, so the next
  // line must read the field again.
  AddSelfAsFrameToggle(d->imageShift_group_frame, &d->shift_label);
  XtManageChild(d->shift_label);
  Widget shiftRow = XtVaCreateManagedWidget("shift_row", xmRowColumnWidgetClass, d->imageShift_group_frame,
                                            XmNorientation, XmHORIZONTAL, XmNentryVerticalAlignment,
                                            XmALIGNMENT_CENTER, nullptr);
  // The group and both scales start insensitive. Xt requires a widget and its ancestors to be
  // sensitive, so enabling the group alone would leave the scales greyed out.
  d->imageShift_group = XtVaCreateManagedWidget(named(p, "imageShift_group").c_str(), xmRowColumnWidgetClass,
                                                shiftRow, XmNorientation, XmVERTICAL, XmNmarginWidth, 10,
                                                XmNmarginHeight, 10, XmNsensitive, False, nullptr);
  auto scaleRow = [&](const char* labelName, int number, const char* builtIn, const char* scaleName) {
    Widget r = XtVaCreateManagedWidget("scale_row", xmRowColumnWidgetClass, d->imageShift_group, XmNorientation,
                                       XmHORIZONTAL, XmNentryVerticalAlignment, XmALIGNMENT_END, nullptr);
    label(r, labelName, number, builtIn);
    // The scale holds hundredths: with two decimal points the range of -1000 to 1000 is shown as
    // -10.00 to 10.00, and a value of 250 as 2.50. Code that reads or sets it has to convert
    // accordingly.
    return XtVaCreateManagedWidget(named(p, scaleName).c_str(), xmScaleWidgetClass, r, XmNorientation,
                                   XmHORIZONTAL, XmNdecimalPoints, 2, XmNminimum, -1000, XmNmaximum, 1000,
                                   XmNvalue, 0, XmNshowValue, True, XmNscaleWidth, 220, XmNsensitive, False, nullptr);
  };
  d->xshift_scale = scaleRow("xshift_label", 125, "X:", "xshift_scale");
  d->yshift_scale = scaleRow("yshift_label", 126, "Y:", "yshift_scale");
  // The marker sits in the row beside the group, not inside it, so the group's insensitive state
  // does not affect it.
  d->shiftChanged_line = marker(shiftRow, named(p, "shiftChanged_line").c_str());
}

void buildLayoutPage(Widget layers, const char* p, DocumentPages* d) {
  d->layout = page(layers, named(p, "layout_controlpane").c_str());
  Widget title = nullptr;
  Widget orientationFrame = frame(d->layout, named(p, "orientation_group_frame").c_str(), 212, "Orientation", &title);
  Widget orientationRow = XtVaCreateManagedWidget("orientation_row", xmRowColumnWidgetClass, orientationFrame,
                                                  XmNorientation, XmHORIZONTAL, XmNentryVerticalAlignment,
                                                  XmALIGNMENT_CENTER, nullptr);
  // The group's children in the order the orientation setting reads them:
  // picture, radio box, the two Rotated containers.
  d->orientation_group = XtVaCreateManagedWidget(named(p, "orientation_group").c_str(), xmRowColumnWidgetClass,
                                                 orientationRow, XmNorientation, XmHORIZONTAL, XmNmarginWidth, 20,
                                                 XmNmarginHeight, 20, XmNspacing, 10, XmNentryVerticalAlignment,
                                                 XmALIGNMENT_CENTER, nullptr);
  d->orientation_pic = picture(d->orientation_group, named(p, "orientation_pic").c_str(), "1up.m.pm");
  d->orientation_radiobox = radioBox(d->orientation_group, named(p, "orientation_radiobox"), true);
  XtVaSetValues(d->orientation_radiobox, XmNspacing, 10, nullptr);
  // Portrait starts set, so the radio box has a choice from the beginning.
  d->Portrait_item = toggle(d->orientation_radiobox, "Portrait_item", 209, "Portrait", true);
  d->Landscape_item = toggle(d->orientation_radiobox, "Landscape_item", 210, "Landscape");
  // Each Rotated toggle gets a container outside the radio box, so setting it does not unset
  // Portrait or Landscape. Both containers are managed here, and nothing in this builder chooses
  // between them.
  auto rotated = [&](const char* boxName, Widget* item) {
    Widget box = XtVaCreateManagedWidget(named(p, boxName).c_str(), xmRowColumnWidgetClass, d->orientation_group,
                                         XmNorientation, XmVERTICAL, nullptr);
    *item = toggle(box, "Rotated_item", 211, "Rotated");
    return box;
  };
  d->port_rotate_checkbox = rotated("port_rotate_checkbox", &d->port_Rotated_item);
  d->land_rotate_checkbox = rotated("land_rotate_checkbox", &d->land_Rotated_item);
  d->orientationChanged_line = marker(orientationRow, named(p, "orientationChanged_line").c_str());

  Widget numberUpFrame = frame(d->layout, named(p, "numberUp_group_frame").c_str(), 206, "Layout", &title);
  Widget numberUpRow = XtVaCreateManagedWidget("numberUp_row", xmRowColumnWidgetClass, numberUpFrame,
                                               XmNorientation, XmHORIZONTAL, XmNentryVerticalAlignment,
                                               XmALIGNMENT_CENTER, nullptr);
  d->numberUp_radiobox = radioBox(numberUpRow, named(p, "numberUp_radiobox"), false);
  XtVaSetValues(d->numberUp_radiobox, XmNentryVerticalAlignment, XmALIGNMENT_CENTER, XmNspacing, 4, nullptr);
  d->numberUp_items[0] = toggle(d->numberUp_radiobox, "None_item", 74, "None");
  const struct {
    const char* pictureName;
    const char* image;
    const char* name;
    int number;
    const char* builtIn;
  } choices[] = {{"dtb1up_m_graphic_item", "1up.m.pm", "dtb1_up_item", 213, "1 up"},
                 {"dtb2up_m_graphic_item", "2up.m.pm", "dtb2_up_item", 214, "2 up"},
                 {"dtb4up_m_graphic_item", "4up.m.pm", "dtb4_up_item", 215, "4 up"}};
  // Each pass adds a picture and then its text toggle, and only the text toggle is recorded. Index
  // 0 of numberUp_items is None, so pass 0 fills index 1 with "1 up", the preselected one, and
  // pass 2 fills index 3 with "4 up".
  for (int i = 0; i < 3; ++i) {
    Widget pic = XtVaCreateManagedWidget(choices[i].pictureName, xmToggleButtonWidgetClass, d->numberUp_radiobox,
                                         XmNlabelType, XmPIXMAP, XmNindicatorOn, XmINDICATOR_NONE,
                                         XmNtraversalOn, False, nullptr);
    Pixmap pixmap = XmUNSPECIFIED_PIXMAP;
    // If the image cannot be converted, the pixmaps are not set and building goes on without that
    // picture.
    if (dtb_cvt_image_file_to_pixmap(pic, choices[i].image, &pixmap) == 0) dtb_set_label_pixmaps(pic, pixmap, pixmap);
    GUI_makeFlat(pic);
    d->numberUp_items[i + 1] = toggle(d->numberUp_radiobox, choices[i].name, choices[i].number, choices[i].builtIn,
                                      i == 0);
  }
  d->numberUpChanged_line = marker(numberUpRow, named(p, "numberUpChanged_line").c_str());
}

// Adds one row per setting, each with a label, a field and a marker; r is reused for the current
// row. The combo boxes hold just their fixed entry when this returns.
void buildOutputPage(Widget layers, const char* p, bool fileCopies, DocumentPages* d) {
  d->output = page(layers, named(p, "output_controlpane").c_str());
  Widget r = row(d->output, "inputTray_row", 28, "Input Tray");
  d->inputTray_combobox = comboBox(r, named(p, "inputTray_combobox").c_str(), 104, "[Let System Select]");
  d->inputTrayChanged_line = marker(r, named(p, "inputTrayChanged_line").c_str());
  r = row(d->output, "finishing_row", 30, "Finishing");
  d->finishing_combobox = comboBox(r, named(p, "finishing_combobox").c_str(), 74, "None");
  d->finishingChanged_line = marker(r, named(p, "finishingChanged_line").c_str());
  r = row(d->output, "media_row", 136, "Media");
  d->media_combobox = comboBox(r, named(p, "media_combobox").c_str(), 104, "[Let System Select]");
  d->mediaChanged_line = marker(r, named(p, "mediaChanged_line").c_str());
  r = row(d->output, "docFormat_row", 49, "Document Format");
  d->docFormat_combobox = comboBox(r, named(p, "docFormat_combobox").c_str(), 175, "[Auto Detect]");
  d->docFormatChanged_line = marker(r, named(p, "docFormatChanged_line").c_str());
  // The flag selects label, limit and widget names of the copies row: up to 9999 for a file, up to
  // 100 for a job. Both variants fill the same two fields, so later code need not distinguish
  // them.
  if (fileCopies) {
    r = row(d->output, "copies_row", 117, "File Copies");
    d->copies_spinbox = spinBox(r, "doc_copies_spinbox", 1, 9999, 1);
    d->copiesChanged_line = marker(r, "doc_copiesChanged_line");
  } else {
    r = row(d->output, "copies_row", 202, "Copies");
    d->copies_spinbox = spinBox(r, "jobCopies_spinbox", 1, 100, 1);
    d->copiesChanged_line = marker(r, "jobCopiesChanged_line");
  }
  // Comes last because the copies row must be measured too.
  alignLabels(d->output);
}

}  // namespace

// Creates the three pages under one container and leaves them unmanaged, so the caller has to show
// one. The record must not be null. The prefix keeps widget names of the two windows apart: "doc_"
// gives "doc_image_controlpane", an empty one "image_controlpane".
void buildDocumentPages(Widget layers, const char* prefix, bool fileCopies, DocumentPages* pages) {
  buildImagePage(layers, prefix, pages);
  buildLayoutPage(layers, prefix, pages);
  buildOutputPage(layers, prefix, fileCopies, pages);
}

}  // namespace jobui
