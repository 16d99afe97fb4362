// The resubmit dialog: what is moved, the printers of its server, and one
// resubmit request per selected entry on OK.
#include "resubmit_dialog.h"

#include <Xm/Form.h>
#include <Xm/Label.h>
#include <Xm/List.h>
#include <Xm/TextF.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "dialog_frame.h"
#include "gui_look.h"
#include "gui_messages.h"
#include "gui_operations.h"
#include "gui_query.h"
#include "gui_registry.h"
#include "gui_values.h"
#include "gui_widgets.h"
#include "printvalue.h"
#include "spoolview.h"
#include "window_helpers.h"

// The one record of the dialog. Opening it again while it is up refills the same widgets, and
// destroying it resets the record so that the next opening builds new ones.
DtbResubmitResubmitDialogInfo dtb_resubmit_resubmit_dialog;

namespace {

constexpr int kResubmitSet = 18;
// Limits only the text of the From field, not the number of entries that are moved.
constexpr size_t kFromTextLimit = 1023;
constexpr AttributeIdentifier kServerPrinters = 876;
// The help callbacks are given the addresses of these two records, so they must live as long as
// the program.
DtbObjectHelpData buttonHelp{nullptr, "spoolview", "ihresubmit"};
DtbObjectHelpData onItemHelp{nullptr, "spoolview", "iaresubmit"};

DtbResubmitResubmitDialogInfo* recordOf(XtPointer data) { return static_cast<DtbResubmitResubmitDialogInfo*>(data); }

Widget label(Widget parent, const char* name, int number, const char* builtIn) {
  return GUI_CreateTextWidget(xmLabelWidgetClass, parent, name, catXmString(kResubmitSet, number, builtIn));
}

// The object that a row carries in its user data, or null without a row. It still belongs to the
// row: whoever needs it longer has to copy it.
ObjectInstance* instanceOf(Widget item) {
  ObjectInstance* instance = nullptr;
  if (item) XtVaGetValues(item, XmNuserData, &instance, nullptr);
  return instance;
}

// The values behind the rows of the printer list, in the order of the rows; resubmit_ok_cb finds
// the chosen name by its position. Null as long as the list has not been filled.
WidgetValueData* keptValues(DtbResubmitResubmitDialogInfo* r) {
  WidgetValueData* data = nullptr;
  XtVaGetValues(r->printer_list, XmNuserData, &data, nullptr);
  return data;
}

// The job identifiers of the selection joined by ", ", as many as fit.
std::string fromText(SelectionList* head) {
  // Entries that are not jobs, and jobs whose identifier cannot be read, are left out of the text.
  // Two jobs "12" and "15" give "12, 15".
  std::string text;
  for (SelectionList* node = head; node; node = node->next) {
    const ObjectInstance* instance = instanceOf(node->item);
    if (!instance || instance->objectClass != CLASS_JOB) continue;
    AttrValue* inner = nullptr;
    char* id = nullptr;
    // The identifier is reached in two steps: the object identification is taken out of the
    // instance first, then the job identifier out of that. Both results belong to this method and
    // are released in every turn.
    if (CC_AVGetObjIdentification(*GuiStatus, instance->identification, &inner) == PS_OK && inner)
      CC_AVGetJobIdentifier(*GuiStatus, inner, &id);
    if (inner) CC_AVDel(*GuiStatus, inner);
    if (!id) continue;
    const std::string piece = (text.empty() ? "" : ", ") + std::string(id);
    std::free(id);
    // Identifiers are added whole or not at all. With 1020 characters so far, the piece ", 57"
    // would make 1024 and ends the text; with 1019 it makes 1023 and still fits.
    if (text.size() + piece.size() > kFromTextLimit) break;
    text += piece;
  }
  return text;
}

// The names of the server's logical printers, listed through a query of
// its printers: for servers whose answer does not carry 876.
void listServerPrinters(Widget list, const ObjectInstance* server) {
  Query* query = nullptr;
  const int realization = 0;
  // Success without a query object is treated like a failure. No message is shown here; the list
  // simply stays empty.
  if (GUI_classQuery(*GuiStatus, CLASS_PRINTER, server, &realization, nullptr, 0, nullptr, &query) != QUERY_SUCCESS ||
      !query) {
    if (query) DestroyQuery(&query);
    return;
  }
  // The number of printers is known only after the walk, so the names are collected here before
  // the array for the list is made.
  std::vector<AttrValue*> names;
  ObjectInstance* printer = nullptr;
  while (GetObjInstance(query, &printer, KIND_LOGICAL_PRINTER) == QUERY_SUCCESS && printer) {
    AttrValue* name = nullptr;
    // The name taken from the identification is owned here, independent of the printer object,
    // which is freed in the same turn.
    if (CC_AVGetObjIdentification(*GuiStatus, printer->identification, &name) == PS_OK && name)
      names.push_back(name);
    API__FreeObjectInstance(*GuiStatus, printer);
    printer = nullptr;
  }
  DestroyQuery(&query);
  if (names.empty()) return;
  // The array is allocated separately because the list keeps it, while the vector's storage ends
  // with this function.
  auto** values = static_cast<AttrValue**>(std::malloc(names.size() * sizeof(AttrValue*)));
  if (!values) {
    // Without the array nobody takes the names over, so they are deleted here.
    for (AttrValue* name : names) CC_AVDel(*GuiStatus, name);
    return;
  }
  std::copy(names.begin(), names.end(), values);
  // Hands the array and the names over to the list. They are not freed here after this call;
  // freeListValues releases what the list holds when it is destroyed.
  GUI_AVListToListSetup(*GuiStatus, list, values, static_cast<int>(names.size()));
}

void freeListValues(Widget list, XtPointer, XtPointer) {
  WidgetValueData* data = nullptr;
  XtVaGetValues(list, XmNuserData, &data, nullptr);
  GUI_FreeObjectData(*GuiStatus, data);
}

// What the open dialog moves: copies of the selected entries' objects, made
// when it opens.  The opener's list may reload while the dialog is up (a
// refresh, an operation in another window), and a reload frees the
// selection and its rows.
std::vector<ObjectInstance*>& movedObjects() {
  static std::vector<ObjectInstance*> moved;
  return moved;
}

// Frees the copies and empties the list, so a second call does nothing. This matters because both
// a new opening and the destroy callback come here.
void forgetMovedObjects() {
  for (ObjectInstance* object : movedObjects()) API__FreeObjectInstance(*GuiStatus, object);
  movedObjects().clear();
}

// Copies left from an earlier opening go first, since the dialog may be reused while it is up.
// Entries without an object, or whose copy fails, are left out and will not be moved.
void keepMovedObjects(SelectionList* head) {
  forgetMovedObjects();
  for (SelectionList* node = head; node; node = node->next) {
    ObjectInstance* copy = nullptr;
    if (const ObjectInstance* instance = instanceOf(node->item);
        instance && API__CopyObjectInstance(*GuiStatus, &copy, instance) == 0 && copy)
      movedObjects().push_back(copy);
  }
}

// Destroying the shell runs resubmit_resubmit_dialog_CB1, which frees the kept copies and clears
// the record. Callers should not expect the record's widgets to be there afterwards.
void closeDialog(DtbResubmitResubmitDialogInfo* r) {
  Widget shell = r->dialog;
  XtUnmanageChild(r->dialog_shellform);
  XtDestroyWidget(shell);
}

// The printer that the entry moves to: the chosen name on the entry's server.
ObjectInstance* targetFor(const ObjectInstance* entry, const AttrValue* printerName) {
  // Everything is built from copies, so the entry and the list's name stay untouched. The caller
  // frees the returned object. Null is returned when the entry has no server or when one of the
  // steps fails.
  AttrValue* server = nullptr;
  AttrValue* name = nullptr;
  AttrValue* identification = nullptr;
  // The steps run from left to right and stop at the first failure, so the pointers that are still
  // null show what need not be deleted.
  if (!entry->server || CC_AVCopy(*GuiStatus, entry->server, &server) != PS_OK ||
      CC_AVCopy(*GuiStatus, printerName, &name) != PS_OK ||
      CC_AVCreateObjIdentification(*GuiStatus, &identification, name) != PS_OK) {
    if (server) CC_AVDel(*GuiStatus, server);
    if (name) CC_AVDel(*GuiStatus, name);
    return nullptr;
  }
  // The name is deleted once the identification has been made from it, while the server and the
  // identification go into the new object.
  CC_AVDel(*GuiStatus, name);
  return API__CreateObjectInstance(*GuiStatus, KIND_LOGICAL_PRINTER, server, identification, 0);
}

}  // namespace

// The reset also sets `initialized` back, which makes the next initialize build the widgets again.
void dtbResubmitResubmitDialogInfo_clear(DtbResubmitResubmitDialogInfo* record) {
  if (record) *record = DtbResubmitResubmitDialogInfo{};
}

// Builds the dialog once. Returns -1 without a record or parent, and 0 when the dialog has been
// built or already exists; in the latter case `parent` is not used.
int dtb_resubmit_resubmit_dialog_initialize(DtbResubmitResubmitDialogInfo* r, Widget parent) {
  if (!r || !parent) return -1;
  if (r->initialized) return 0;
  const DtbDialogFrame frame =
      makeDialogFrame(parent, "resubmit_dialog", catText(kResubmitSet, 9, "Choose New Printer"));
  r->dialog = frame.shell;
  r->dialog_shellform = frame.shellform;
  r->panedwin = frame.panedwin;
  r->work_form = frame.workForm;
  r->button_panel = frame.buttonPanel;
  r->ctrl_pane = XtVaCreateManagedWidget(
      "ctrl_pane", xmFormWidgetClass, r->work_form, XmNtopAttachment, XmATTACH_FORM, XmNbottomAttachment,
      XmATTACH_FORM, XmNleftAttachment, XmATTACH_FORM, XmNrightAttachment, XmATTACH_FORM, XmNmarginWidth, 12,
      XmNmarginHeight, 10, nullptr);
  XtAddCallback(r->ctrl_pane, XmNhelpCallback, dtb_help_dispatch, &onItemHelp);

  // From: the picture and the identifiers moved.
  r->from_label = label(r->ctrl_pane, "from_label", 11, "From:");
  XtVaSetValues(r->from_label, XmNtopAttachment, XmATTACH_FORM, XmNtopOffset, 12, XmNleftAttachment, XmATTACH_FORM,
                nullptr);
  r->from_picture = XtVaCreateManagedWidget("from_picture_label", xmLabelWidgetClass, r->ctrl_pane, XmNtopAttachment,
                                            XmATTACH_FORM, XmNleftAttachment, XmATTACH_WIDGET, XmNleftWidget,
                                            r->from_label, XmNleftOffset, 8, nullptr);
  r->from_name_textfield = XtVaCreateManagedWidget(
      "from_name_textfield", xmTextFieldWidgetClass, r->ctrl_pane, XmNcolumns, 28, XmNtopAttachment, XmATTACH_FORM,
      XmNtopOffset, 6, XmNleftAttachment, XmATTACH_WIDGET, XmNleftWidget, r->from_picture, XmNleftOffset, 8,
      XmNrightAttachment, XmATTACH_FORM, XmNeditable, False, XmNcursorPositionVisible, False, nullptr);

  // To: the information and the printers of the server.
  r->to_label = label(r->ctrl_pane, "to_label", 13, "To:");
  XtVaSetValues(r->to_label, XmNtopAttachment, XmATTACH_WIDGET, XmNtopWidget, r->from_picture, XmNtopOffset, 12,
                XmNleftAttachment, XmATTACH_FORM, nullptr);
  r->info_text = label(r->ctrl_pane, "info_text", 10, "Choose printer to resubmit to.");
  XtVaSetValues(r->info_text, XmNtopAttachment, XmATTACH_OPPOSITE_WIDGET, XmNtopWidget, r->to_label,
                XmNleftAttachment, XmATTACH_OPPOSITE_WIDGET, XmNleftWidget, r->from_picture, nullptr);
  XtAddCallback(r->info_text, XmNhelpCallback, dtb_help_dispatch, &onItemHelp);
  GUI_setBackgroundColor(r->info_text);
  // In a XmSINGLE_SELECT list a click on the chosen row takes the choice back. An open dialog can
  // therefore have no selection again, which resubmit_ok_cb checks for.
  Arg args[] = {{const_cast<char*>(XmNvisibleItemCount), 6},
                {const_cast<char*>(XmNselectionPolicy), XmSINGLE_SELECT},
                {const_cast<char*>(XmNscrollBarDisplayPolicy), XmSTATIC}};
  r->printer_list = XmCreateScrolledList(r->ctrl_pane, const_cast<char*>("printer_list"), args, XtNumber(args));
  r->printer_list_scrolledwin = XtParent(r->printer_list);
  // As with other scrolled widgets, the form's child is the scrolled window and not the list, so
  // the attachments go on the parent.
  XtVaSetValues(r->printer_list_scrolledwin, XmNtopAttachment, XmATTACH_WIDGET, XmNtopWidget, r->info_text,
                XmNtopOffset, 6, XmNleftAttachment, XmATTACH_OPPOSITE_WIDGET, XmNleftWidget, r->from_picture,
                XmNrightAttachment, XmATTACH_FORM, XmNbottomAttachment, XmATTACH_FORM, nullptr);
  XtManageChild(r->printer_list);
  XtAddCallback(r->printer_list, XmNsingleSelectionCallback, resubmit_printer_list_CB1, r);
  // A double click on a printer does the same as choosing it and pressing OK.
  XtAddCallback(r->printer_list, XmNdefaultActionCallback, resubmit_ok_cb, r);
  XtAddCallback(r->printer_list, XmNdestroyCallback, freeListValues, nullptr);

  const DialogButtons buttons = makeDialogButtons(frame, kResubmitSet, {3, 14, 15}, &onItemHelp, &buttonHelp);
  r->ok_button = buttons.ok;
  r->cancel_button = buttons.cancel;
  r->help_button = buttons.help;
  // OK can be used only after the first choice in the list, which calls resubmit_printer_list_CB1.
  XtSetSensitive(r->ok_button, False);
  XtAddCallback(r->ok_button, XmNactivateCallback, resubmit_ok_cb, r);
  XtAddCallback(r->cancel_button, XmNactivateCallback, resubmit_cancel_dialog_button_CB1, r);
  // Set on the shell, so the cleanup runs whichever way the dialog ends: OK, Cancel or a failed
  // query.
  XtAddCallback(r->dialog, XmNdestroyCallback, resubmit_resubmit_dialog_CB1, r);
  // Set last, when the widgets and callbacks are complete. resubmit_ok_cb also reads it to learn
  // whether the dialog still exists.
  r->initialized = True;
  return 0;
}

// The selection is the linked list in the menu's user data. Nothing opens if it is empty, if its
// first row has no object or if its last one is not a job. The server of the first entry decides
// which printers are offered.
void ShowResubmitDialog(Widget parent, Widget selectionMenu, Widget messageArea) {
  SelectionList* head = nullptr;
  if (selectionMenu) XtVaGetValues(selectionMenu, XmNuserData, &head, nullptr);
  const ObjectInstance* first = head ? instanceOf(head->item) : nullptr;
  if (!first) return;
  SelectionList* last = head;
  while (last->next) last = last->next;
  const ObjectInstance* lastInstance = instanceOf(last->item);
  if (!lastInstance || lastInstance->objectClass != CLASS_JOB) return;

  DtbResubmitResubmitDialogInfo* r = &dtb_resubmit_resubmit_dialog;
  if (dtb_resubmit_resubmit_dialog_initialize(r, parent) != 0) return;
  // If the picture file cannot be loaded, the label is set to a pixmap label without a pixmap, so
  // its widget name does not appear as text.
  if (dtb_set_label_from_image_file(r->from_picture, "job.t.pm") != 0)
    XtVaSetValues(r->from_picture, XmNlabelType, XmPIXMAP, XmNlabelPixmap, XmUNSPECIFIED_PIXMAP, nullptr);
  const std::string from = fromText(head);
  XmTextFieldSetString(r->from_name_textfield, const_cast<char*>(from.c_str()));
  GUI_setBackgroundColor(r->from_name_textfield);
  XtVaSetValues(r->work_form, XmNuserData, head, nullptr);
  // Done before the query, so the dialog works on its own objects from here on, whatever happens
  // to the opener's rows.
  keepMovedObjects(head);
  // The to_label carries the message area for resubmit_ok_cb, which gets only the record as its
  // data.
  XtVaSetValues(r->to_label, XmNuserData, messageArea, nullptr);
  // A dialog that was already open still shows the printers of the last opening.
  XmListDeleteAllItems(r->printer_list);

  ObjectInstance* server = GUI_GetServerObject(*GuiStatus, first);
  ObjectPointer* pointer = nullptr;
  const AttributeIdentifier printers = kServerPrinters;
  // Without a server the result is 0 and takes the same way as a failed query. There is no pointer
  // then, so no message is shown.
  const int result = server ? GUI_objQuery(server, &printers, &pointer, 1) : 0;
  if (result != 1) {
    if (pointer) DisplayQueryErrors(pointer->query, GetShellWidget(parent), dtb_query_failed_initialize, &dtb_query_failed);
    // The destroy callback frees the copies made above and resets the record, so nothing of the
    // failed opening remains.
    XtDestroyWidget(r->dialog);
  } else {
    XtManageChild(r->dialog_shellform);
    GUI_DPAToWidgetType(*GuiStatus, r->printer_list, pointer->query, pointer->instance, kServerPrinters,
                        CLASS_SERVER);
    if (WidgetValueData* data = keptValues(r)) GUI_ConvertDatatypes(*GuiStatus, data, 27);
    // An answer without printer names leads to a second query of the server's printers. It still
    // needs `server`, which is why that object is freed only at the end.
    if (WidgetValueData* data = keptValues(r); !data || data->count == 0) listServerPrinters(r->printer_list, server);
  }
  GUI_FreeObjectPointer(*GuiStatus, pointer);
  if (server) API__FreeObjectInstance(*GuiStatus, server);
}

// Sends one request per kept entry, refreshes the displays and closes the dialog. An entry that
// fails does not stop the others: its error goes to the message area and the loop continues.
void resubmit_ok_cb(Widget, XtPointer data, XtPointer) {
  DtbResubmitResubmitDialogInfo* r = recordOf(data);
  Widget messageArea = nullptr;
  XtVaGetValues(r->to_label, XmNuserData, &messageArea, nullptr);
  int* positions = nullptr;
  int count = 0;
  // Without a chosen row the user is asked for one and the dialog stays open with its entries
  // untouched.
  if (!XmListGetSelectedPos(r->printer_list, &positions, &count) || count < 1) {
    dtb_resubmit_choose_printer_initialize(&dtb_resubmit_choose_printer);
    dtb_show_message(r->dialog_shellform, &dtb_resubmit_choose_printer, nullptr, nullptr);
    return;
  }
  const int position = positions[0];
  // Motif allocates the array of positions, so it is released with XtFree once the first position
  // has been read.
  XtFree(reinterpret_cast<char*>(positions));
  WidgetValueData* kept = keptValues(r);
  // List positions start at 1 and the array at 0, so position 3 is values[2]. The test keeps the
  // index inside the array if rows and values do not agree.
  if (!kept || position < 1 || position > kept->count) return;
  // The name still belongs to the list and is freed with it. After anything that can destroy the
  // dialog, `initialized` must be checked before the name is used again.
  const AttrValue* printerName = kept->values[position - 1];

  // The loop owns the list while it runs: the queue question has an event
  // loop of its own, in which the dialog could go.
  std::vector<ObjectInstance*> moved;
  // After the swap movedObjects() is empty, so if the dialog is destroyed while the loop runs, its
  // callback cannot free the entries in use here.
  moved.swap(movedObjects());
  const auto release = [&] {
    for (ObjectInstance* object : moved) API__FreeObjectInstance(*GuiStatus, object);
  };
  for (const ObjectInstance* entry : moved) {
    if (entry->objectClass == CLASS_QUEUE && checkQueueState(r->dialog_shellform, entry) == 0) {
      // The dialog stays, with what it moves.
      if (r->initialized && movedObjects().empty()) moved.swap(movedObjects());
      // If the entries were given back to the dialog above, `moved` is empty and this frees
      // nothing. If the dialog has gone or has been opened with a new selection, the old copies
      // end here.
      release();
      return;
    }
    if (!r->initialized) {  // the dialog went meanwhile, with the chosen name
      release();
      return;
    }
    // Made anew for each entry, because the target combines the chosen name with that entry's own
    // server.
    ObjectInstance* target = targetFor(entry, printerName);
    RequestHandle request = nullptr;
    if (GUI_Resubmit(*GuiStatus, target, entry, &request) != 0 && request && messageArea)
      GUI_DisplayErrorInField(messageArea, request);
    // The error text is read from the request, so the request is closed after the display.
    if (request) CC_CloseRequest(&request);
    if (target) API__FreeObjectInstance(*GuiStatus, target);
  }
  // The refresh of the moved objects (as after any operation on a
  // selection), from the dialog's copies.
  for (size_t i = 0; i < moved.size(); ++i)
    UpdateSystemDisplays(moved[i], moved[i]->kind, i + 1 == moved.size());
  // The entries are freed after the refresh above, which still reads them. With three entries its
  // last argument is false, false, true, so the end of the series is marked once.
  closeDialog(r);
  release();
}

// Runs for a click that takes a choice back as well; OK then stays usable, and resubmit_ok_cb asks
// for a printer.
void resubmit_printer_list_CB1(Widget, XtPointer data, XtPointer) { XtSetSensitive(recordOf(data)->ok_button, True); }

// Sends nothing. The copies of the entries are freed by the destroy callback.
void resubmit_cancel_dialog_button_CB1(Widget, XtPointer data, XtPointer) { closeDialog(recordOf(data)); }

// After OK the kept list has normally been emptied by the swap, so there is nothing left to free.
// After Cancel it still holds the copies, and they are freed here.
void resubmit_resubmit_dialog_CB1(Widget, XtPointer data, XtPointer) {
  forgetMovedObjects();
  dtbResubmitResubmitDialogInfo_clear(recordOf(data));
}
