// The printer window's "Properties" tab: the printer's name, spooler,
// state and description, its physical devices, the state picture of the
// footer, and the Disable/Enable command that changes that state.
#include "gui_motif.h"  // before the other X headers

#include <Xm/Form.h>
#include <Xm/Frame.h>
#include <Xm/Label.h>
#include <Xm/PushB.h>
#include <Xm/Separator.h>
#include <Xm/Text.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "GuiIcon.h"
#include "WorkArea.h"
#include "domain.h"
#include "gui_icon_display.h"
#include "gui_look.h"
#include "gui_messages.h"
#include "gui_operations.h"
#include "gui_query.h"
#include "gui_widgets.h"
#include "printer.h"
#include "printer_private.h"
#include "printvalue.h"
#include "spoolview.h"
#include "window_helpers.h"

namespace {

// The five attributes are fetched in one query, and printer_fillStatusPane reads its widgets from
// that answer alone. An attribute the pane is to show must therefore be listed here. The count is
// taken with std::size, so a longer list needs no second change.
constexpr AttributeIdentifier kStatusPane[] = {649, 696, 869, 654, 105};
// Asked for each physical device. printer_getDevices reads the name (649) from this answer, and
// the state picture is worked out from the same query.
constexpr AttributeIdentifier kDeviceAtts[] = {655, 649, 869, 654};
constexpr AttributeIdentifier kPrinterName = 649;
constexpr AttributeIdentifier kEnabled = 869;
constexpr AttributeIdentifier kPrinterState = 654;
constexpr AttributeIdentifier kDescriptor = 105;
constexpr AttributeIdentifier kUnknown = 111;
constexpr int kOffset = 8;

// The text of a value in a new std::string ("" without one).
std::string textOf(const AttrValue* value) {
  // The pointer stays null when there is no value or the conversion fails, and free accepts null,
  // so one exit serves all cases. The result is a copy, so the C string can go before the return.
  char* text = nullptr;
  std::string result;
  if (value && GUI_DPAToText(*GuiStatus, value, &text) == 0 && text) result = text;
  std::free(text);
  return result;
}

// Gives the toolkit's text for an identifier, or `builtIn` when the conversion does not return 0
// or yields no text. The caller therefore has something to show in either case.
std::string identifierText(AttributeIdentifier identifier, const char* builtIn) {
  char* text = nullptr;
  std::string result = builtIn;
  if (GUI_StateToText(identifier, &text) == 0 && text) result = text;
  std::free(text);
  return result;
}

// The label widget keeps its own copy of the compound string, so the string made here is freed
// straight after the set.
void setLabelText(Widget label, const std::string& text) {
  XmString s = XmStringCreateLocalized(const_cast<char*>(text.c_str()));
  XtVaSetValues(label, XmNlabelString, s, nullptr);
  XmStringFree(s);
}

// With no proposed geometry, XtQueryGeometry answers with the size the widget would like, not the
// one it has now. That is what the column width in printer_buildStatusPage must be based on.
Dimension preferredWidth(Widget w) {
  XtWidgetGeometry geometry{};
  XtQueryGeometry(w, nullptr, &geometry);
  return geometry.width;
}

// A frame with its title and a form inside.
Widget makeFrame(Widget parent, const char* name, int number, const char* builtIn, Widget above, Widget* title,
                 Widget* form) {
  // Without `above` the frame hangs from the top of the parent. XmNtopWidget is then null and has
  // no effect, because the attachment is XmATTACH_FORM.
  Widget frame = XtVaCreateManagedWidget(name, xmFrameWidgetClass, parent, XmNtopAttachment,
                                         above ? XmATTACH_WIDGET : XmATTACH_FORM, XmNtopWidget, above,
                                         XmNtopOffset, kOffset, XmNleftAttachment, XmATTACH_FORM, XmNleftOffset,
                                         kOffset, XmNrightAttachment, XmATTACH_FORM, XmNrightOffset, kOffset,
                                         nullptr);
  *title = printer_makeTitle(frame, number, builtIn);
  // The title is passed by address, so *title is read again after this call and only then managed.
  AddSelfAsFrameLabel(frame, title);
  XtManageChild(*title);
  *form = XtVaCreateManagedWidget("form", xmFormWidgetClass, frame, XmNmarginWidth, 6, XmNmarginHeight, 4,
                                  nullptr);
  // The caller needs the frame itself to attach the next widget below it, and gets the inner form
  // through `form` to put rows in.
  return frame;
}

// One "Name: value" row of a frame's form, below `above` (NULL: the top).
void makeRow(Widget form, Widget above, const char* labelName, int number, const char* builtIn, const char* initial,
             Widget* label, Widget* value) {
  // XmNrecomputeSize is off so that the label keeps the common column width set on it later. With
  // the alignment at the end, shorter names then sit against their values on the right.
  Arg args[] = {
      {XmNtopAttachment, above ? XmATTACH_WIDGET : XmATTACH_FORM},
      {XmNtopWidget, reinterpret_cast<XtArgVal>(above)},
      {XmNtopOffset, 4},
      {XmNleftAttachment, XmATTACH_FORM},
      {XmNalignment, XmALIGNMENT_END},
      {XmNrecomputeSize, False},
  };
  *label = printer_makeLabel(form, labelName, number, builtIn, args, XtNumber(args));
  // The value is tied to its label on two sides: its top follows the label's top, and its left
  // edge starts 8 pixels after the label. Widening the label later moves the value along with it.
  XmString text = XmStringCreateLocalized(const_cast<char*>(initial));
  *value = XtVaCreateManagedWidget("value", xmLabelWidgetClass, form, XmNlabelString, text, XmNalignment,
                                   XmALIGNMENT_BEGINNING, XmNtopAttachment, XmATTACH_OPPOSITE_WIDGET, XmNtopWidget,
                                   *label, XmNleftAttachment, XmATTACH_WIDGET, XmNleftWidget, *label, XmNleftOffset,
                                   8, XmNrightAttachment, XmATTACH_FORM, nullptr);
  XmStringFree(text);
}

// Works both as the destroy callback of the page and as a plain call before a new query. The user
// data is set to null after the free, so a second run finds nothing to free again.
void freeStatusPointer(Widget page, XtPointer, XtPointer) {
  ObjectPointer* pointer = nullptr;
  XtVaGetValues(page, XmNuserData, &pointer, nullptr);
  if (pointer) GUI_FreeObjectPointer(*GuiStatus, pointer);
  XtVaSetValues(page, XmNuserData, nullptr, nullptr);
}

void descriptionButton(Widget, XtPointer, XtPointer) {
  // The description is shown read-only: the button opens nothing.
}

// `query` may be null when the call failed before it gave an answer. The message record is
// initialised first, since it is handed on together with its initializer.
void showQueryFailure(Query* query, Widget parent) {
  dtb_query_failed_initialize(&dtb_query_failed);
  DisplayQueryErrors(query, parent, dtb_query_failed_initialize, &dtb_query_failed);
}

}  // namespace

// Builds the page from both ends: the two frames and the devices label from the top down, then the
// description from the bottom up, and last the icon area that takes the space left between. Each
// widget has to exist before another is attached to it, which fixes the order. The values start
// without printer data; printer_fillStatusPane and printer_getDevices load it.
void printer_buildStatusPage(DtbPrinterPrintermainInfo* r, Widget page) {
  Widget infoForm = nullptr;
  r->info_frame =
      makeFrame(page, "info_frame", 220, "Printer Information", nullptr, &r->info_frame_label, &infoForm);
  makeRow(infoForm, nullptr, "name_label", 129, "Printer Name:", "", &r->name_label, &r->name_value);
  makeRow(infoForm, r->name_label, "status_label", 26, "Status:", catText(5, 107, "Disabled, "), &r->status_label,
          &r->status_value);
  // The last row is also tied to the bottom of the form, so the form's height takes in both rows
  // with a small gap below.
  XtVaSetValues(r->status_label, XmNbottomAttachment, XmATTACH_FORM, XmNbottomOffset, 2, nullptr);

  Widget assocForm = nullptr;
  // The second frame hangs below the first, so it moves down when the first grows.
  r->assoc_frame = makeFrame(page, "assoc_frame", 219, "Associations", r->info_frame, &r->assoc_frame_label,
                             &assocForm);
  makeRow(assocForm, nullptr, "spooler_label", 72, "Spooler:", "", &r->spooler_label, &r->spooler_value);
  XtVaSetValues(r->spooler_label, XmNbottomAttachment, XmATTACH_FORM, XmNbottomOffset, 2, nullptr);

  // The labels of both frames in one column.
  const Dimension width = std::max({preferredWidth(r->name_label), preferredWidth(r->status_label),
                                    preferredWidth(r->spooler_label)});
  // If the labels want 84, 46 and 58 pixels, all three become 84 wide. The frames share the same
  // offsets and margins, so the values of both then begin at the same x position.
  for (Widget label : {r->name_label, r->status_label, r->spooler_label}) XtVaSetValues(label, XmNwidth, width, nullptr);

  Arg labelArgs[] = {
      {XmNtopAttachment, XmATTACH_WIDGET},
      {XmNtopWidget, reinterpret_cast<XtArgVal>(r->assoc_frame)},
      {XmNtopOffset, kOffset},
      {XmNleftAttachment, XmATTACH_FORM},
      {XmNleftOffset, kOffset},
  };
  r->devices_label = printer_makeLabel(page, "devices_label", 130, "Physical Devices:", labelArgs, XtNumber(labelArgs));

  // The description at the bottom, the devices between.
  r->description_button = XtVaCreateManagedWidget(
      "description_button", xmPushButtonWidgetClass, page, XmNbottomAttachment, XmATTACH_FORM, XmNbottomOffset,
      kOffset, XmNleftAttachment, XmATTACH_FORM, XmNleftOffset, kOffset, nullptr);
  {
    // The button was created without a text; it gets the catalog's text here. The widget copies
    // the string, so it is freed at once.
    XmString text = printerText(105, "Description...");
    XtVaSetValues(r->description_button, XmNlabelString, text, nullptr);
    XmStringFree(text);
  }
  XtAddCallback(r->description_button, XmNactivateCallback, descriptionButton, r);
  // The text is for reading only: no editing and no cursor. Long lines wrap at the widget's edge
  // instead of scrolling sideways.
  Arg textArgs[] = {
      {XmNeditMode, XmMULTI_LINE_EDIT},
      {XmNeditable, False},
      {XmNcursorPositionVisible, False},
      {XmNrows, 3},
      {XmNwordWrap, True},
      {XmNscrollHorizontal, False},
  };
  r->description_textpane = XmCreateScrolledText(page, const_cast<char*>("description_textpane"), textArgs,
                                                 XtNumber(textArgs));
  // XmCreateScrolledText returns the text widget, but the child of the page is the scrolled window
  // around it. The attachments must be set on that parent; on the text itself the page's form
  // would not see them.
  XtVaSetValues(XtParent(r->description_textpane), XmNbottomAttachment, XmATTACH_FORM, XmNbottomOffset, kOffset,
                XmNleftAttachment, XmATTACH_WIDGET, XmNleftWidget, r->description_button, XmNleftOffset, kOffset,
                XmNrightAttachment, XmATTACH_FORM, XmNrightOffset, kOffset, nullptr);
  XtManageChild(r->description_textpane);
  // The button was first tied to the bottom because the text did not exist yet. Now its top
  // follows the text's top. The text depends on the button only sideways and the button on the
  // text only vertically, so the two attachments form no circle.
  XtVaSetValues(r->description_button, XmNbottomAttachment, XmATTACH_NONE, XmNtopAttachment,
                XmATTACH_OPPOSITE_WIDGET, XmNtopWidget, XtParent(r->description_textpane), nullptr);
  // Placed above the description, this line is the lower limit of the icon area that is attached
  // to it below.
  r->description_separator = XtVaCreateManagedWidget(
      "description_separator", xmSeparatorWidgetClass, page, XmNbottomAttachment, XmATTACH_WIDGET, XmNbottomWidget,
      XtParent(r->description_textpane), XmNbottomOffset, kOffset, XmNleftAttachment, XmATTACH_FORM,
      XmNrightAttachment, XmATTACH_FORM, nullptr);

  Arg areaArgs[] = {{XmNhorizontalSpace, 16}, {XmNverticalSpace, 6}};
  // Created last, because it is attached to the devices label above and to the separator below.
  // With all four sides attached, it takes up the height gained or lost when the window is
  // resized.
  r->devices = createIconDisplay(page, areaArgs, XtNumber(areaArgs));
  // The area sits in the scrolled window's clip window.
  XtVaSetValues(XtParent(XtParent(r->devices)), XmNtopAttachment, XmATTACH_WIDGET, XmNtopWidget, r->devices_label,
                XmNtopOffset, 4, XmNleftAttachment, XmATTACH_FORM, XmNleftOffset, kOffset, XmNrightAttachment,
                XmATTACH_FORM, XmNrightOffset, kOffset, XmNbottomAttachment, XmATTACH_WIDGET, XmNbottomWidget,
                r->description_separator, XmNbottomOffset, kOffset, nullptr);

  // Frees the query answer that the page may still hold in its user data when the widget goes.
  XtAddCallback(page, XmNdestroyCallback, freeStatusPointer, nullptr);
}

// Lends out the answer of the last successful printer_fillStatusPane, or null if there is none.
// The pane stays the owner: callers must not free the pointer, nor keep it past the next fill,
// which frees it.
ObjectPointer* printer_statusPointer(DtbPrinterPrintermainInfo* r) {
  ObjectPointer* pointer = nullptr;
  if (r->status_controlpane) XtVaGetValues(r->status_controlpane, XmNuserData, &pointer, nullptr);
  return pointer;
}

void printer_fillStatusPane(DtbPrinterPrintermainInfo* r) {
  // The previous answer goes before the new query. If that query fails, the user data stays null
  // and printer_statusPointer reports no answer instead of an outdated one.
  freeStatusPointer(r->status_controlpane, nullptr, nullptr);
  ObjectPointer* pointer = nullptr;
  const int result = GUI_objQuery(r->printer, kStatusPane, &pointer, static_cast<int>(std::size(kStatusPane)));
  // Success needs all three: result 1, a pointer and an object in it. On failure the name, spooler
  // and description keep their last text, while the status changes to unknown.
  if (result != 1 || !pointer || !pointer->instance) {
    showQueryFailure(pointer ? pointer->query : nullptr, r->status_controlpane);
    // Freed only after the failure was shown, because the display reads pointer->query.
    if (pointer) GUI_FreeObjectPointer(*GuiStatus, pointer);
    printer_updateStatus(r, nullptr);
    return;
  }
  // From here the pane owns the answer, so it is not freed at the end of this method. The next
  // fill or the destruction of the page does that.
  XtVaSetValues(r->status_controlpane, XmNuserData, pointer, nullptr);
  const ObjectInstance* printer = pointer->instance;
  // The spooler is taken from the object's server, not from one of the queried attributes. Without
  // a server the label keeps its present text.
  if (printer->server) setLabelText(r->spooler_value, textOf(printer->server));
  GUI_DPAToWidgetType(*GuiStatus, r->name_value, pointer->query, printer, kPrinterName, CLASS_PRINTER);
  // The status is read from the same answer, so the name, state and description shown together
  // come from one query.
  printer_updateStatus(r, GetDPAHandle(pointer->query, printer));
  GUI_DPAToWidgetType(*GuiStatus, r->description_textpane, pointer->query, printer, kDescriptor, CLASS_PRINTER);
  GUI_setTextReadOnly(r->description_textpane);
}

// Brings the picture, the status text and the Disable/Enable item in line with one answer. A null
// request means the state could not be read: the text becomes unknown, while the picture and the
// menu item stay as they were.
void printer_updateStatus(DtbPrinterPrintermainInfo* r, RequestHandle request) {
  AttrValue* state = nullptr;
  AttrValue* enabled = nullptr;
  if (request) {
    GUI_UpdateIconState(r->picture, kPrinterState, kEnabled, kPrinterName, nullptr, request);
    // Both values are handed over to this method and deleted at its end. They stay null when the
    // answer does not hold them.
    GUI_DPAToAV(*GuiStatus, request, nullptr, CLASS_PRINTER, GROUP_OBJECT, kPrinterState, &state);
    GUI_DPAToAV(*GuiStatus, request, nullptr, CLASS_PRINTER, GROUP_OBJECT, kEnabled, &enabled);
  }
  // The default counts when the value is there but cannot be read as an integer: the printer is
  // then shown as enabled.
  int on = 1;
  if (enabled) GUI_DPAToInteger(*GuiStatus, enabled, &on);
  // Without the enabled value nothing can be said about the printer, so the state is not shown
  // even if it was received.
  if (!enabled) {
    setLabelText(r->status_value, identifierText(kUnknown, "unknown"));
  } else {
    std::string text = textOf(state);
    // With a state text of "idle", `on` = 0 gives "Disabled, idle" and `on` = 1 gives just "idle".
    // A missing state contributes an empty string.
    if (!on) text = catText(5, 107, "Disabled, ") + text;
    setLabelText(r->status_value, text);
    // The second argument is 1 while the printer is disabled. What the item has recorded decides
    // in printer_File_menu_Disable_item_CB1 whether the next click enables or disables.
    setDisableButton(r->Printer_menu_items[PRINTER_DISABLE], on ? 0 : 1, 5, 202, 76);
  }
  if (state) CC_AVDel(*GuiStatus, state);
  if (enabled) CC_AVDel(*GuiStatus, enabled);
}

// Replaces the device icons with those of a new query. The old icons are removed before the query
// is sent, so after a failure the area is empty and does not show devices that may be gone.
void printer_getDevices(DtbPrinterPrintermainInfo* r) {
  Widget area = r->devices;
  if (!area) return;
  // The icons of the last load go, last first.
  WidgetList children = nullptr;
  Cardinal count = 0;
  // `children` is the area's own array, not a copy, and must not be freed.
  XtVaGetValues(area, XmNchildren, &children, XmNnumChildren, &count, nullptr);
  // The test comes before the decrement because Cardinal is unsigned: a count of 3 visits 2, 1, 0,
  // and a count of 0 ends at once. If a child leaves the array immediately, only entries after it
  // move up, and those have already been visited. Children that are not icons stay.
  for (Cardinal i = count; i-- > 0;)
    if (XtIsSubclass(children[i], iconWidgetClass)) XtDestroyWidget(children[i]);

  Query* query = nullptr;
  const int realization = 1;
  const int result = GUI_classQuery(*GuiStatus, CLASS_PRINTER, r->printer, &realization, kDeviceAtts,
                                    static_cast<int>(std::size(kDeviceAtts)), nullptr, &query);
  // A failed query may still come with a Query object that holds the errors. It is shown first and
  // destroyed afterwards.
  if (result != 1) {
    showQueryFailure(query, r->status_controlpane);
    if (query) DestroyQuery(&query);
    return;
  }
  if (!query) return;
  Pixel background = 0, foreground = 0;
  // The icons take the area's colours, and the selection colour equals the background, so a
  // selected icon does not stand out by its background.
  XtVaGetValues(area, XmNbackground, &background, XmNforeground, &foreground, nullptr);
  // Must come before the loop, which walks the sorted objects of this kind.
  SortQuery(query, 1, KIND_PHYSICAL_PRINTER);
  ObjectInstance* device = nullptr;
  // Each turn receives a device object that the loop has to free. `device` is reset to null before
  // the next call, so no freed pointer is passed in.
  while (GetSortObjInstance(query, &device) == 1) {
    char* stateFile = nullptr;
    // Leaves stateFile null when there is no picture for the state; the icon then gets only the
    // device graphic.
    GUI_GetStateIcon(*GuiStatus, query, device, nullptr, KIND_PHYSICAL_PRINTER, &stateFile);
    AttrValue* name = nullptr;
    GUI_QueryToAV(*GuiStatus, query, device, CLASS_PRINTER, kPrinterName, &name);
    const std::string text = textOf(name);
    // `text` holds its own copy of the name, so the value can be deleted before the icon is made.
    if (name) CC_AVDel(*GuiStatus, name);
    XmString label = XmStringCreateLocalized(const_cast<char*>(text.c_str()));
    // The nullptr after XmNsuperNode is that resource's value. The argument list ends at the last
    // nullptr, so resources added in between still need their name and value in pairs.
    Widget icon = XtVaCreateManagedWidget("icon", iconWidgetClass, area, XmNlabelString, label,
                                          XmNpixmapPlacement, GuiPIXMAP_TOP, XmNisOpened, False, XmNsuperNode,
                                          nullptr, XmNbackground, background, XmNselectColor,
                                          background, XmNtextSelectColor, foreground, nullptr);
    XmStringFree(label);
    SetIconGraphic(icon, "device.m.pm");
    if (stateFile) SetIconState(icon, stateFile);
    std::free(stateFile);
    API__FreeObjectInstance(*GuiStatus, device);
    device = nullptr;
  }
  // Destroyed only after the loop, since the state picture and the name of each device are read
  // through it.
  DestroyQuery(&query);
}

// Sends the one command that changes the printer's state, then reads the pane anew. `item` may be
// null, as when the call does not come from the menu; the Disable item of the menu is then used.
void printer_File_menu_Disable_item_CB1(Widget item, XtPointer data, XtPointer) {
  auto* r = static_cast<DtbPrinterPrintermainInfo*>(data);
  if (!r || !r->printer) return;
  XtPointer state = nullptr;
  // The item's user data decides: null asks for disable, anything else for enable. The server is
  // not asked first, so the request follows what the item last recorded.
  XtVaGetValues(item ? item : r->Printer_menu_items[PRINTER_DISABLE], XmNuserData, &state, nullptr);
  const bool enable = state != nullptr;
  RequestHandle request = nullptr;
  const int result = GUI_Op(*GuiStatus, r->printer, enable ? REQUEST_ENABLE : REQUEST_DISABLE, &request);
  // The messages are read from the request, so the display needs one, and the request is closed
  // only after it.
  if (result != 0 && request) {
    DtbMessageInitializer initializer =
        enable ? dtb_domain_enable_failed_initialize : dtb_domain_disable_failed_initialize;
    DtbMessageData* message = enable ? &dtb_domain_enable_failed : &dtb_domain_disable_failed;
    GUI_DisplayErrors(r->printermain, request, initializer, message);
  }
  // The pane is filled after a failure too, so that the text, the picture and the menu item show
  // what the server reports and not what was asked for.
  if (request) CC_CloseRequest(&request);
  // The operation's answer holds no printer: the state is read again.
  printer_fillStatusPane(r);
}
