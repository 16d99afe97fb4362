// The main window of spoolsend as one build: the files, job name, copies
// and printer fields over the Print, Cancel and Help buttons, and a footer
// with the printer's status line.
#include "spoolsend.h"

#include "details.h"
#include "file_chooser.h"

#include <X11/Shell.h>
#include <Xm/Form.h>
#include <Xm/Frame.h>
#include <Xm/Label.h>
#include <Xm/MainW.h>
#include <Xm/MwmUtil.h>
#include <Xm/Protocols.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>
#include <Xm/Separator.h>
#include <Xm/TextF.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "dtwidget.h"
#include "gui_desktop.h"
#include "gui_look.h"
#include "gui_values.h"
#include "gui_widgets.h"

// Builds spoolsend's window once into a DtbLptoolMainwindowInfo record, wires its callbacks and
// fills its fields. dtb_lptool_mainwindow_initialize drives it all: the three build functions
// create the panes, the main window is told their roles, connectCallbacks hangs the record on the
// widgets as client data, and the fill functions run last because they write into those widgets.
// Two XmNuserData values carry state between callbacks. On the job name field a non-null value
// marks a name that was typed or given; on the printer combo box it is the chosen printer's name,
// or null when there is none.
DtbLptoolMainwindowInfo dtb_lptool_mainwindow;

namespace {

constexpr int MARGIN = 10;   // between the window's edge and its fields
constexpr int SPACING = 8;   // between neighbouring fields
// Text fields take the width their columns give (a row-column asks them for
// it), about 340 pixels in the default font.
constexpr short FIELD_COLUMNS = 48;

// Creates a managed push button with a text of catalogue set 3. XmNlabelString is copied by the
// widget, so the string is freed here straight after creation.
Widget pushButton(Widget parent, const char* name, int number, const char* english) {
  XmString label = LpXmText(3, number, english);
  Widget button = XtVaCreateManagedWidget(name, xmPushButtonWidgetClass, parent, XmNlabelString, label, nullptr);
  XmStringFree(label);
  return button;
}

// Like pushButton, but for a label with its text at the right end. The alignment shows once
// setWidths has made the label wider than its own text.
Widget label(Widget parent, const char* name, int number, const char* english) {
  XmString text = LpXmText(3, number, english);
  Widget made = XtVaCreateManagedWidget(name, xmLabelWidgetClass, parent, XmNlabelString, text, XmNalignment,
                                        XmALIGNMENT_END, nullptr);
  XmStringFree(text);
  return made;
}

// A row-column of a label and its field, laid out side by side.
Widget fieldRow(Widget parent, const char* name) {
  // XmNisAligned must be False: otherwise the row-column imposes its own entry alignment on the
  // label and the right alignment set by label() is lost. The zero margins let a label inside a
  // row line up with the job name label, which sits directly in the pane.
  return XtVaCreateManagedWidget(name, xmRowColumnWidgetClass, parent, XmNorientation, XmHORIZONTAL, XmNpacking,
                                 XmPACK_TIGHT, XmNmarginWidth, 0, XmNmarginHeight, 0, XmNspacing, SPACING,
                                 XmNisAligned, False, nullptr);
}

Dimension widthOf(Widget widget) {
  // XtVaGetValues writes through the pointer in the resource's own size, so the variable has to be
  // a Dimension; an int would be filled in part.
  Dimension width = 0;
  XtVaGetValues(widget, XmNwidth, &width, nullptr);
  return width;
}

// Gives the widgets the width of the widest, measured in a first pass before the second changes
// anything. Labels 90, 60 and 48 pixels wide all end up 90 wide.
void setWidths(std::initializer_list<Widget> widgets) {
  Dimension widest = 0;
  for (Widget w : widgets) widest = std::max(widest, widthOf(w));
  // With XmNrecomputeSize off, a label or button keeps this width instead of shrinking back to its
  // text when its resources change later.
  for (Widget w : widgets) XtVaSetValues(w, XmNrecomputeSize, False, XmNwidth, widest, nullptr);
}

// Motif's text field fires valueChanged also for programmatic changes;
// SetJobName clears the mark after it writes a default name.
void jobNameTyped(Widget field, XtPointer, XtPointer) {
  // The value is a mark and not an address: code may test it against null but must not follow it.
  XtVaSetValues(field, XmNuserData, reinterpret_cast<XtPointer>(1), nullptr);
}

// Runs when the files field is activated, normally by Return, and derives the default job name
// from there.
void filesFieldActivated(Widget, XtPointer clientData, XtPointer) {
  SetJobName(static_cast<DtbLptoolMainwindowInfo*>(clientData));
}

void helpPressed(Widget, XtPointer, XtPointer) { dtb_show_help_volume_info(nullptr, "spoolsend", "spoolsend1st"); }

// Asks for the printer's information by the name kept on the combo box. When fillPrinters found no
// printer that name is null and the button does nothing, although it stays sensitive itself.
void infoPressed(Widget, XtPointer clientData, XtPointer) {
  auto* record = static_cast<DtbLptoolMainwindowInfo*>(clientData);
  XtPointer name = nullptr;
  XtVaGetValues(record->lpprinter_combobox, XmNuserData, &name, nullptr);
  if (name) GUI_InvokePrintInfoDtAction(static_cast<const char*>(name), record->mainwindow);
}

void printPressed(Widget widget, XtPointer clientData, XtPointer callData) { do_print(widget, clientData, callData); }

// The files field: the operands joined by blanks, read-only with its
// parent's look, and Browse... insensitive while it holds them.
void fillFiles(DtbLptoolMainwindowInfo* record) {
  // Without operands the field stays editable and Browse... stays usable, as buildControlPane made
  // them.
  if (!dtlp_filename) return;
  std::string joined;
  // The array has no count; a null pointer ends it.
  for (char** name = dtlp_filename; *name; ++name) {
    // The blank goes in before a name once there is text already, so none leads or trails: a.txt
    // and b.ps become "a.txt b.ps".
    if (!joined.empty()) joined += ' ';
    joined += *name;
  }
  // The field keeps its own copy of the text, so joined may go out of scope. The cast serves the
  // char* parameter and changes nothing.
  XmTextFieldSetString(record->lpfiles_textfield, const_cast<char*>(joined.c_str()));
  GUI_setTextReadOnly(record->lpfiles_textfield);
  XtSetSensitive(record->lpfile_button, False);
}

// A job name from the application resources wins. Failing that, SetJobName makes a default if
// there are files, and with neither the field stays empty.
void fillJobName(DtbLptoolMainwindowInfo* record) {
  if (const char* name = dtb_app_resource_rec.jobName) {
    XmTextFieldSetString(record->lpjobName_textfield, const_cast<char*>(name));
    // Sets the mark of jobNameTyped, so that a given name counts as the user's own and not as a
    // default.
    XtVaSetValues(record->lpjobName_textfield, XmNuserData, reinterpret_cast<XtPointer>(1), nullptr);
  } else if (dtlp_filename) {
    SetJobName(record);
  }
}

// The printers of the name space, by name; without any the combo box is
// insensitive and remembers no name.
void fillPrinters(DtbLptoolMainwindowInfo* record) {
  Widget combo = record->lpprinter_combobox;
  GuiNSCursor* cursor = nullptr;
  ObjectInstance* object = nullptr;
  std::string first;
  int count = 0;
  // The cursor starts as null and is carried from call to call. Any result other than
  // QUERY_SUCCESS ends the list, so a failure part of the way through leaves the printers found so
  // far.
  while (GetNSObject(&cursor, 0, &object) == QUERY_SUCCESS) {
    char* name = LpObjectName(object);
    // Objects of other kinds, and those LpObjectName can give no name for, are skipped but still
    // released below.
    if (name && object->kind == KIND_LOGICAL_PRINTER) {
      XmString item = XmStringCreateLocalized(name);
      // Position 0 appends, so the list keeps the order in which the objects arrive.
      DtComboBoxAddItem(combo, item, 0, False);
      XmStringFree(item);
      // Remembers the first printer that was added, not the first object seen; it becomes the
      // initial choice.
      if (count++ == 0) first = name;
    }
    std::free(name);
    API__FreeObjectInstance(*GuiStatus, object);
    // The object was just freed, so the pointer is cleared before the next call gets its address.
    object = nullptr;
  }
  // The list shows between 1 and 10 rows: no printers give 1, 4 printers give 4 and 25 give 10
  // with the rest reached by scrolling.
  XtVaSetValues(combo, XmNvisibleItemCount, std::clamp(count, 1, 10), nullptr);
  if (count == 0) {
    // The null name is what infoPressed, do_queries and lpsetup_printstatus test to learn that
    // there is no printer.
    XtVaSetValues(combo, XmNuserData, nullptr, nullptr);
    XtSetSensitive(combo, False);
    return;
  }
  XmString item = XmStringCreateLocalized(const_cast<char*>(first.c_str()));
  DtComboBoxSelectItem(combo, item);
  XmStringFree(item);
  // The name must be a copy on the Xt heap: first is a local, and lpinit_printer releases the
  // remembered name with XtFree at the next choice.
  XtVaSetValues(combo, XmNuserData, XtNewString(first.c_str()), nullptr);
}

// Creates the fields first and attaches them in a second pass. The attachments name sibling
// widgets, which must exist by then, and the job name's offset needs the label widths that
// setWidths settles in between.
void buildControlPane(DtbLptoolMainwindowInfo* r) {
  r->controlpane = XtVaCreateManagedWidget("controlpane", xmFormWidgetClass, r->mainwindow_form, XmNtopAttachment,
                                           XmATTACH_FORM, XmNbottomAttachment, XmATTACH_FORM, XmNleftAttachment,
                                           XmATTACH_FORM, XmNrightAttachment, XmATTACH_FORM, XmNmarginWidth,
                                           MARGIN, XmNmarginHeight, MARGIN, nullptr);
  Widget pane = r->controlpane;

  r->lpfiles_textfield_rowcolumn = fieldRow(pane, "lpfiles_textfield_rowcolumn");
  r->lpfiles_textfield_label =
      label(r->lpfiles_textfield_rowcolumn, "lpfiles_textfield_label", 137, "File(s) to Print");
  r->lpfiles_textfield = XtVaCreateManagedWidget("lpfiles_textfield", xmTextFieldWidgetClass,
                                                 r->lpfiles_textfield_rowcolumn, XmNmaxLength, 32000, XmNcolumns, FIELD_COLUMNS,
                                                 XmNeditable, True, nullptr);
  r->lpfile_button = pushButton(pane, "lpfile_button", 114, "Browse...");
  r->lpdetails_button = pushButton(pane, "lpdetails_button", 7, "Details...");
  r->lpJobName_label = label(pane, "lpJobName_label", 125, "Job Name");
  // The null userData says that no name has been typed yet.
  r->lpjobName_textfield = XtVaCreateManagedWidget("lpjobName_textfield", xmTextFieldWidgetClass, pane, XmNmaxLength,
                                                   255, XmNcolumns, FIELD_COLUMNS, XmNuserData, nullptr, nullptr);
  r->lpcopies_spinbox_rowcolumn = fieldRow(pane, "lpcopies_spinbox_rowcolumn");
  r->lpcopies_spinbox_label = label(r->lpcopies_spinbox_rowcolumn, "lpcopies_spinbox_label", 108, "Copies");
  // Start values for a spin box that counts from 1 to 9999. lpsetup_copies sets limits and
  // position anew once a printer has been queried.
  Arg spinArgs[] = {{const_cast<char*>(XmNspinBoxChildType), DtNUMERIC},
                    {const_cast<char*>(XmNminimumValue), 1},
                    {const_cast<char*>(XmNmaximumValue), 9999},
                    {const_cast<char*>(XmNincrementValue), 1},
                    {const_cast<char*>(XmNposition), 1},
                    {const_cast<char*>(XmNcolumns), 5}};
  r->lpcopies_spinbox = DtCreateSpinBox(r->lpcopies_spinbox_rowcolumn, "lpcopies_spinbox", spinArgs,
                                        XtNumber(spinArgs));
  // The DtCreate functions return their widgets unmanaged, unlike XtVaCreateManagedWidget, so the
  // spin box and the combo box below each need this call to appear.
  XtManageChild(r->lpcopies_spinbox);
  dtw_SpinBoxAddTextCallbacks(r->lpcopies_spinbox, GUI_SpinBoxActivate, r->lpcopies_spinbox);

  r->lpprinter_container_frame = XtVaCreateManagedWidget("lpprinter_container_frame", xmFrameWidgetClass, pane,
                                                         XmNshadowType, XmSHADOW_ETCHED_IN, nullptr);
  r->lpprinter_container = XtVaCreateManagedWidget("lpprinter_container", xmFormWidgetClass,
                                                   r->lpprinter_container_frame, nullptr);
  // The name starts as null and is filled in by fillPrinters. The callbacks treat null as no
  // printer.
  Arg comboArgs[] = {{const_cast<char*>(XmNcomboBoxType), DtDROP_DOWN_LIST},
                     {const_cast<char*>(XmNwidth), 200},
                     {const_cast<char*>(XmNuserData), 0}};
  r->lpprinter_combobox = DtCreateComboBox(r->lpprinter_container, "lpprinter_combobox", comboArgs,
                                           XtNumber(comboArgs));
  XtManageChild(r->lpprinter_combobox);
  r->info_button = pushButton(r->lpprinter_container, "info_button", 139, "Info...");
  r->printer_label = label(r->lpprinter_container, "printer_label", 20, "Printer");
  // The call takes the address of the record's field, not the widget itself, so the following line
  // reads the label from the record again.
  AddSelfAsFrameLabel(r->lpprinter_container_frame, &r->printer_label);
  XtManageChild(r->printer_label);

  // One column of labels (right-aligned, equal widths) and one of fields;
  // the buttons on the right share a width.
  setWidths({r->lpfiles_textfield_label, r->lpJobName_label, r->lpcopies_spinbox_label});
  setWidths({r->lpfile_button, r->lpdetails_button});
  // The fields and buttons take their own widths and only left and top
  // attachments, so that the form never squeezes them; the printer frame
  // spans the pane.
  XtVaSetValues(r->lpfiles_textfield_rowcolumn, XmNtopAttachment, XmATTACH_FORM, XmNleftAttachment, XmATTACH_FORM,
                nullptr);
  // Top and bottom both follow the files row, which makes the button as tall as the row. Its right
  // side is tied to the pane, so these two widgets span the pane's width.
  XtVaSetValues(r->lpfile_button, XmNleftAttachment, XmATTACH_WIDGET, XmNleftWidget, r->lpfiles_textfield_rowcolumn,
                XmNleftOffset, SPACING, XmNrightAttachment, XmATTACH_FORM, XmNtopAttachment,
                XmATTACH_OPPOSITE_WIDGET, XmNtopWidget, r->lpfiles_textfield_rowcolumn, XmNbottomAttachment, XmATTACH_OPPOSITE_WIDGET, XmNbottomWidget,
                r->lpfiles_textfield_rowcolumn, nullptr);
  // Puts the job name field under the files field: margin, label width, then the row's spacing.
  // With labels 100 pixels wide the offset is 10 + 100 + 8 = 118. The width is read once here, so
  // setWidths must have run before.
  XtVaSetValues(r->lpjobName_textfield, XmNtopAttachment, XmATTACH_WIDGET, XmNtopWidget,
                r->lpfiles_textfield_rowcolumn, XmNtopOffset, SPACING, XmNleftAttachment, XmATTACH_FORM,
                XmNleftOffset, MARGIN + widthOf(r->lpfiles_textfield_label) + SPACING, nullptr);
  // The label takes its top and bottom from the field and so is centred on it. The field must not
  // be attached to the label in return, since a form rejects circular attachments.
  XtVaSetValues(r->lpJobName_label, XmNleftAttachment, XmATTACH_FORM, XmNtopAttachment, XmATTACH_OPPOSITE_WIDGET,
                XmNtopWidget, r->lpjobName_textfield, XmNbottomAttachment, XmATTACH_OPPOSITE_WIDGET,
                XmNbottomWidget, r->lpjobName_textfield, nullptr);
  // Details... starts at the left edge of Browse... and has the same width from setWidths, so the
  // two form a column. Its height is that of the job name field.
  XtVaSetValues(r->lpdetails_button, XmNleftAttachment, XmATTACH_OPPOSITE_WIDGET, XmNleftWidget, r->lpfile_button,
                XmNtopAttachment, XmATTACH_OPPOSITE_WIDGET, XmNtopWidget, r->lpjobName_textfield,
                XmNbottomAttachment, XmATTACH_OPPOSITE_WIDGET, XmNbottomWidget, r->lpjobName_textfield, nullptr);
  XtVaSetValues(r->lpcopies_spinbox_rowcolumn, XmNtopAttachment, XmATTACH_WIDGET, XmNtopWidget,
                r->lpjobName_textfield, XmNtopOffset, SPACING, XmNleftAttachment, XmATTACH_FORM, nullptr);
  // The frame ends the chain of files, job name, copies and printer. Being tied to the pane's
  // bottom as well, it takes up any extra height when the window grows.
  XtVaSetValues(r->lpprinter_container_frame, XmNtopAttachment, XmATTACH_WIDGET, XmNtopWidget,
                r->lpcopies_spinbox_rowcolumn, XmNtopOffset, MARGIN, XmNleftAttachment, XmATTACH_FORM,
                XmNrightAttachment, XmATTACH_FORM, XmNbottomAttachment, XmATTACH_FORM, nullptr);
  XtVaSetValues(r->lpprinter_combobox, XmNtopAttachment, XmATTACH_FORM, XmNtopOffset, SPACING, XmNbottomAttachment,
                XmATTACH_FORM, XmNbottomOffset, SPACING, XmNleftAttachment, XmATTACH_FORM, XmNleftOffset, SPACING,
                nullptr);
  XtVaSetValues(r->info_button, XmNleftAttachment, XmATTACH_WIDGET, XmNleftWidget, r->lpprinter_combobox,
                XmNleftOffset, SPACING, XmNtopAttachment, XmATTACH_OPPOSITE_WIDGET, XmNtopWidget,
                r->lpprinter_combobox, XmNbottomAttachment, XmATTACH_OPPOSITE_WIDGET, XmNbottomWidget,
                r->lpprinter_combobox, nullptr);
}

// Divides the bar into sevenths: the buttons take the second, fourth and sixth, and the other four
// are gaps. For i = 1 the sides are 2 * 1 + 1 = 3 and 2 * 1 + 2 = 4. Another button needs a
// fraction base two higher.
void buildToolbar(DtbLptoolMainwindowInfo* r) {
  r->mainwindow_toolbar = XtVaCreateManagedWidget("mainwindow_toolbar", xmFormWidgetClass, r->mainwindow_mainwin,
                                                  XmNheight, 48, XmNfractionBase, 7, nullptr);
  r->lpprint_button = pushButton(r->mainwindow_toolbar, "lpprint_button", 17, "Print");
  r->lpcancel_button = pushButton(r->mainwindow_toolbar, "lpcancel_button", 10, "Cancel");
  r->lphelp_button = pushButton(r->mainwindow_toolbar, "lphelp_button", 12, "Help");
  // Three buttons of one width, evenly spread over the bar.
  const Widget buttons[] = {r->lpprint_button, r->lpcancel_button, r->lphelp_button};
  for (int i = 0; i < 3; ++i)
    XtVaSetValues(buttons[i], XmNleftAttachment, XmATTACH_POSITION, XmNleftPosition, 2 * i + 1,
                  XmNrightAttachment, XmATTACH_POSITION, XmNrightPosition, 2 * i + 2, XmNtopAttachment,
                  XmATTACH_FORM, XmNtopOffset, SPACING, XmNbottomAttachment, XmATTACH_FORM, XmNbottomOffset,
                  SPACING, nullptr);
}

// Attaches picture and status line to each other, but in different directions: the text takes its
// left side from the picture, the picture its top and bottom from the text. That keeps the
// attachments free of a cycle, and it is why the picture's vertical ones are set last.
void buildFooter(DtbLptoolMainwindowInfo* r) {
  r->mainwindow_footer =
      XtVaCreateManagedWidget("mainwindow_footer", xmFormWidgetClass, r->mainwindow_mainwin, nullptr);
  r->lpfooter_separator = XtVaCreateManagedWidget(
      "lpfooter_separator", xmSeparatorWidgetClass, r->mainwindow_footer, XmNtopAttachment, XmATTACH_FORM,
      XmNleftAttachment, XmATTACH_FORM, XmNrightAttachment, XmATTACH_FORM, nullptr);
  r->lpprinter_icon = XtVaCreateManagedWidget(
      "lpprinter_icon", xmLabelWidgetClass, r->mainwindow_footer, XmNleftAttachment, XmATTACH_FORM, XmNleftOffset,
      MARGIN, nullptr);
  dtb_set_label_from_image_file(r->lpprinter_icon, "submit.t");
  // A text field dressed as a label: no shadow, no cursor, no keyboard focus, no typing.
  // XmNeditable stops the user but not WriteToTextPane, which sets the text from the program.
  r->lpmessage_textpane = XtVaCreateManagedWidget(
      "lpmessage_textpane", xmTextFieldWidgetClass, r->mainwindow_footer, XmNeditable, False,
      XmNcursorPositionVisible, False, XmNmaxLength, 255, XmNwidth, 340, XmNshadowThickness, 0,
      XmNtraversalOn, False, XmNtopAttachment, XmATTACH_WIDGET, XmNtopWidget, r->lpfooter_separator,
      XmNbottomAttachment, XmATTACH_FORM, XmNleftAttachment,
      XmATTACH_WIDGET, XmNleftWidget, r->lpprinter_icon, XmNleftOffset, SPACING, XmNrightAttachment,
      XmATTACH_FORM, XmNrightOffset, MARGIN, nullptr);
  GUI_setBackgroundColor(r->lpmessage_textpane);
  // The picture stands centred beside the status line.
  XtVaSetValues(r->lpprinter_icon, XmNtopAttachment, XmATTACH_OPPOSITE_WIDGET, XmNtopWidget, r->lpmessage_textpane,
                XmNbottomAttachment, XmATTACH_OPPOSITE_WIDGET, XmNbottomWidget, r->lpmessage_textpane, nullptr);
}

// Each callback gets the record itself as client data, so the record must live as long as the
// widgets do.
void connectCallbacks(DtbLptoolMainwindowInfo* r) {
  XtAddCallback(r->lpprint_button, XmNactivateCallback, printPressed, r);
  XtAddCallback(r->lpcancel_button, XmNactivateCallback, lpcancel, r);
  XtAddCallback(r->lphelp_button, XmNactivateCallback, helpPressed, r);
  XtAddCallback(r->lpfiles_textfield, XmNactivateCallback, filesFieldActivated, r);
  XtAddCallback(r->lpjobName_textfield, XmNvalueChangedCallback, jobNameTyped, r);
  XtAddCallback(r->lpprinter_combobox, XmNselectionCallback, lpinit_printer, r);
  XtAddCallback(r->info_button, XmNactivateCallback, infoPressed, r);
  // Copies and status line are set up whenever the shell pops up, not while the window is being
  // built.
  XtAddCallback(r->mainwindow, XmNpopupCallback, lptool_show_cb, r);
  XtAddCallback(r->lpdetails_button, XmNactivateCallback, details_open_cb, r);
  XtAddCallback(r->lpfile_button, XmNactivateCallback, lpopen_filesel, r);
  XtAddCallback(r->lpfile_button, XmNactivateCallback, lpsetup_filesel, r);
  // Details... waits for the printer's queries.
  XtSetSensitive(r->lpdetails_button, False);

  // The window manager offers close and move but no minimize or maximize;
  // closing is Cancel.
  XtVaSetValues(r->mainwindow, XmNmwmFunctions, MWM_FUNC_RESIZE | MWM_FUNC_MOVE | MWM_FUNC_CLOSE,
                XmNdeleteResponse, XmDO_NOTHING, nullptr);
  // With XmDO_NOTHING Motif leaves the window alone when the window manager asks to close it, and
  // lpcancel decides. Without that the window would go even if the user answers No.
  Atom deleteWindow = XmInternAtom(XtDisplay(r->mainwindow), const_cast<char*>("WM_DELETE_WINDOW"), False);
  XmAddWMProtocolCallback(r->mainwindow, deleteWindow, lpcancel, r);
}

}  // namespace

// Overwrites the record without destroying or freeing what it points to. It also resets
// initialized, so a later initialize call builds a whole new tree.
void dtbLptoolMainwindowInfo_clear(DtbLptoolMainwindowInfo* record) { *record = DtbLptoolMainwindowInfo{}; }

// The parent is itself recorded as mainwindow and later gets the popup callback and window manager
// resources, so it has to be a popup shell. The result is 0 both after building and when the
// record was initialized before.
int dtb_lptool_mainwindow_initialize(DtbLptoolMainwindowInfo* r, Widget parent) {
  if (r->initialized) return 0;
  r->initialized = True;
  r->mainwindow = parent;
  r->mainwindow_mainwin = XtVaCreateManagedWidget("dtb_lptool_mainwindow_mainwin", xmMainWindowWidgetClass, parent,
                                                  XmNcommandWindowLocation, XmCOMMAND_BELOW_WORKSPACE, nullptr);
  r->mainwindow_form = XtVaCreateManagedWidget("mainwindow_form", xmFormWidgetClass, r->mainwindow_mainwin, nullptr);
  buildControlPane(r);
  buildToolbar(r);
  buildFooter(r);
  // Tells the main window which pane plays which part, so that it stacks the form, the buttons and
  // the footer itself.
  XtVaSetValues(r->mainwindow_mainwin, XmNworkWindow, r->mainwindow_form, XmNcommandWindow, r->mainwindow_toolbar,
                XmNmessageWindow, r->mainwindow_footer, nullptr);
  connectCallbacks(r);
  fillFiles(r);
  fillJobName(r);
  fillPrinters(r);
  return 0;
}

// Replaces the field's text; null clears it. Managing a field that is managed already has no
// effect, so the call may be repeated freely.
void WriteToTextPane(Widget textField, const char* text) {
  XmTextFieldSetString(textField, const_cast<char*>(text ? text : ""));
  XtManageChild(textField);
}

void clear_message() {}

// Undoes what fillFiles does for files given at start: the files field can be edited again and
// Browse... becomes sensitive.
void lpEnableFileEditing(DtbLptoolMainwindowInfo* record) {
  GUI_setTextEditable(record->lpfiles_textfield, record->lpjobName_textfield);
  XtSetSensitive(record->lpfile_button, True);
}
