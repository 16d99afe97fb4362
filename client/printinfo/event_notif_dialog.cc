// What the event-notification dialogs do: the jobs of the name space as
// components, the registrations of the chosen job by delivery method, and
// adding, changing and deleting one through "Select Events".
#include <Xm/List.h>
#include <Xm/TextF.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "TabSet.h"
#include "busy.h"
#include "domain.h"
#include "event_notif.h"
#include "gui_look.h"
#include "gui_messages.h"
#include "gui_operations.h"
#include "gui_query.h"
#include "gui_values.h"
#include "printvalue.h"
#include "spoolbase.h"
#include "spoolview.h"

namespace {

// The length must agree with the count 2 given to GUI_objQuery below.
constexpr AttributeIdentifier kEventAtts[] = {123, 127};
// The mode is kept as user data on the control pane of "Select Events", from where the OK callback
// reads it back.
constexpr int kModeAdd = 0;
constexpr int kModeModify = 1;

// The job whose registrations are shown (the dialog's own copy).
ObjectInstance* objectid = nullptr;

// Null client data stands for the one static record, so a callback also works when registered
// without data.
DtbEventNotifEventNotifDialogInfo* mainOf(XtPointer data) {
  return data ? static_cast<DtbEventNotifEventNotifDialogInfo*>(data) : &dtb_event_notif_event_notif_dialog;
}

// Falls back to the top level widget while the domain window has not been made.
Widget domainShell() {
  Widget shell = dtb_domain_domainmain.domainmain;
  return shell ? shell : dtb_get_toplevel_widget();
}

// Builds the main dialog where a callback finds it not built yet.
DtbEventNotifEventNotifDialogInfo* built(DtbEventNotifEventNotifDialogInfo* r) {
  if (!r->initialized) dtb_event_notif_event_notif_dialog_initialize(r, domainShell());
  return r;
}

DtbEventNotifEventsDialogInfo* eventsDialog() {
  DtbEventNotifEventsDialogInfo* e = &dtb_event_notif_events_dialog;
  if (!e->initialized) dtb_event_notif_events_dialog_initialize(e, domainShell());
  return e;
}

// Xt writes a whole pointer-sized value, so it is read into an XtPointer and cast afterwards. T
// must therefore be a pointer or a pointer-sized integer. A null widget gives null or 0.
template <typename T>
T userDataOf(Widget w) {
  XtPointer data = nullptr;
  if (w) XtVaGetValues(w, XmNuserData, &data, nullptr);
  return reinterpret_cast<T>(data);
}

void setUserData(Widget w, intptr_t value) {
  XtVaSetValues(w, XmNuserData, reinterpret_cast<XtPointer>(value), nullptr);
}

// Motif counts list positions from 1, so 0 is free to mean that nothing is selected. The position
// array is allocated by Motif and belongs to the caller, hence the XtFree.
int firstSelected(Widget list) {
  int* positions = nullptr;
  int count = 0;
  if (!XmListGetSelectedPos(list, &positions, &count) || count < 1) return 0;
  const int position = positions[0];
  XtFree(reinterpret_cast<char*>(positions));
  return position;
}

// The text field hands out a copy that must be freed with XtFree; the string keeps the text beyond
// that.
std::string fieldText(Widget field) {
  char* text = XmTextFieldGetString(field);
  std::string result = text ? text : "";
  XtFree(text);
  return result;
}

// Any active tab other than 2 is taken as the e-mail tab.
bool emailTabShown(DtbEventNotifEventNotifDialogInfo* r) { return TabGetActiveTab(r->layers) != 2; }

void setFrameSensitive(Widget frame, Widget title, Boolean on) {
  XtSetSensitive(frame, on);
  if (title) XtSetSensitive(title, on);
}

// The records go first, while the user data still leads to them. The pointer is then cleared so
// that a later call cannot free them again.
void emptyAddressList(DtbEventNotifEventNotifDialogInfo* r) {
  delete_list(userDataOf<NotificationList*>(r->address_list));
  XtVaSetValues(r->address_list, XmNuserData, nullptr, nullptr);
  XmListDeleteAllItems(r->address_list);
}

// The events frame goes off whatever the argument, because a change of job leaves no address
// chosen. Callers follow this with AddressSetState, which empties the events themselves.
void ComponentSetState(DtbEventNotifEventNotifDialogInfo* r, Boolean on) {
  setFrameSensitive(r->addresses_frame, r->addresses_label, on);
  setFrameSensitive(r->events_frame, r->events_label, False);
  emptyAddressList(r);
}

// The user's privilege on the selected job allows changes (bit 4 or 8).
bool changesAllowed(DtbEventNotifEventNotifDialogInfo* r) {
  // The list position is used directly as the position in the OIList, which is why both must hold
  // the same jobs in the same order. With no job selected changes are refused.
  const int position = firstSelected(r->component_list);
  const ObjectInstance* job = position ? OIListGetPos(userDataOf<OIList*>(r->component_list), position) : nullptr;
  return job && (job->privilege & (PRIVILEGE_ADMINISTER | PRIVILEGE_OWNER)) != 0;
}

// Add needs only the privilege on the job, while Modify and Delete also need a chosen address. The
// events and the comment are emptied here, so whoever fills them must do so after this call.
void AddressSetState(DtbEventNotifEventNotifDialogInfo* r, Boolean on) {
  const bool allowed = changesAllowed(r);
  XtSetSensitive(r->add_button, allowed);
  XtSetSensitive(r->modify_button, allowed && on);
  XtSetSensitive(r->delete_button, allowed && on);
  setFrameSensitive(r->events_frame, r->events_label, on);
  XmListDeleteAllItems(r->email_list);
  XmTextFieldSetString(r->comment_textfield, const_cast<char*>(""));
}

// The pointer is reset because the delete callback tests it to learn whether a job is chosen.
void forgetComponent() {
  API__FreeObjectInstance(*GuiStatus, objectid);
  objectid = nullptr;
}

// The jobs of the name space, by name; a job whose name cannot be read is
// left out of both the list and the OIList, so that positions agree.
void PopulateComponentList(DtbEventNotifEventNotifDialogInfo* r, EventComponentKind kind) {
  Widget shell = r->event_notif_dialog;
  _DtTurnOnHourGlass(shell);
  // The list's user data still holds the old OIList at this point; the new one is attached only
  // after it has been filled.
  DeleteList(r->component_list);
  OIList* objects = OIListCreate();
  if (kind == EVENT_KIND_JOB) {
    Query* query = nullptr;
    const int realization = 0;
    const int result = GUI_classQuery(*GuiStatus, CLASS_JOB, nullptr, &realization, nullptr, 0, nullptr, &query);
    // Errors are shown, but a query that exists is still sorted and read, so partial results reach
    // the list.
    if (result != QUERY_SUCCESS && query)
      DisplayQueryErrors(query, r->event_notif_dialog_shellform, dtb_query_failed_initialize, &dtb_query_failed);
    if (query && SortQuery(query, 1, KIND_JOB) == QUERY_SUCCESS) {
      ObjectInstance* job = nullptr;
      while (GetSortObjInstance(query, &job) == QUERY_SUCCESS && job) {
        AttrValue* name = nullptr;
        char* text = nullptr;
        // The name must be both found and turned into text. Only then are the list item and the
        // OIList entry added, always as a pair.
        if (GUI_QueryToAV(*GuiStatus, query, job, CLASS_JOB, 133, &name) == PS_OK && name &&
            GUI_DPAToText(*GuiStatus, name, &text) == PS_OK && text) {
          XmString item = XmStringCreateLocalized(text);
          // Position 0 appends at the end in Motif, which keeps the sorted order.
          XmListAddItemUnselected(r->component_list, item, 0);
          XmStringFree(item);
          OIListAddItem(*GuiStatus, objects, job);
        }
        std::free(text);
        CC_AVDel(*GuiStatus, name);
        // Name, text and instance are released on every pass, also for a job that was left out,
        // and the pointer is reset before the next fetch.
        API__FreeObjectInstance(*GuiStatus, job);
        job = nullptr;
      }
    }
    if (query) DestroyQuery(&query);
  }
  // The kind is stored on the events list because the OK callback of "Select Events" reads it
  // there.
  setUserData(r->email_list, kind);
  // The new OIList must be in place before AddressSetState, which looks up the privilege through
  // it.
  XtVaSetValues(r->component_list, XmNuserData, objects, nullptr);
  ComponentSetState(r, False);
  AddressSetState(r, False);
  _DtTurnOffHourGlass(shell);
}

// Goes through the callback of the Jobs item, so that opening the dialog, changing the tab and
// choosing from the menu all load the list in the same way.
void chooseJobs(DtbEventNotifEventNotifDialogInfo* r) {
  event_notif_email_optionmenu_Jobs_item_CB1(r->email_optionmenu_Jobs_item, r, nullptr);
}

// Reloads the addresses by selecting the chosen job's item again.
void reloadAddresses(DtbEventNotifEventNotifDialogInfo* r) {
  // True makes Motif run the list's selection callback, which does the loading. Without a selected
  // job nothing happens.
  if (const int position = firstSelected(r->component_list)) XmListSelectPos(r->component_list, position, True);
}

// The message records are prepared before each use, so no caller has to think of it.
void showModal(Widget parent, DtbMessageData* record) {
  event_notif_initialize_messages();
  dtb_show_modal_message(parent, record, nullptr, nullptr, nullptr);
}

// A failed change is told over the dialog with the server's words.
void reportFailure(Widget parent, int result, RequestHandle request) {
  // The errors are read from the request, so they are shown before it is closed. The handle is
  // closed on success too, and the caller's copy must not be used afterwards.
  if (result != PS_OK && request) GUI_DisplayModalErrors(parent, request, nullptr, nullptr);
  if (request) CC_CloseRequest(&request);
}

// Add offers the events for a new registration, while Modify is also given the chosen one and both
// text fields. The fields are emptied first, so nothing typed the last time remains.
void openSelectEvents(DtbEventNotifEventNotifDialogInfo* r, int mode) {
  DtbEventNotifEventsDialogInfo* e = eventsDialog();
  XtManageChild(e->events_dialog_shellform);
  setUserData(e->ctrl_pane, mode);
  DeleteList(e->events_list);
  // The main dialog's record is left on the form for the OK callback, whose own client data is the
  // record of this dialog.
  XtVaSetValues(e->events_dialog_form, XmNuserData, r, nullptr);
  XmTextFieldSetString(e->email_textfield, const_cast<char*>(""));
  XmTextFieldSetString(e->comm_textfield, const_cast<char*>(""));
  if (mode == kModeAdd)
    AddNotificationEvents(e->events_list, r->email_list);
  else
    ModifyEventList(e->events_list, r->email_list, firstSelected(r->address_list), e->email_textfield,
                    e->comm_textfield, userDataOf<NotificationList*>(r->address_list));
  XmProcessTraversal(e->email_textfield, XmTRAVERSE_CURRENT);
}

ObjectClass classOfKind(EventComponentKind kind) {
  switch (kind) {
    case EVENT_KIND_SERVER: return CLASS_SERVER;
    case EVENT_KIND_JOB: return CLASS_JOB;
    case EVENT_KIND_PRINTER: return CLASS_PRINTER;
    case EVENT_KIND_QUEUE: return CLASS_QUEUE;
    default: return 0;
  }
}

// A new record of the registration composed in "Select Events".
NotifierList* composedRecord(DtbEventNotifEventsDialogInfo* e, EventComponentKind kind, int method) {
  // The zeroed memory matters: members not set below stay null.
  auto* record = static_cast<NotifierList*>(std::calloc(1, sizeof(NotifierList)));
  if (!record) return nullptr;
  // The record gets its own copy of the job, so it does not depend on how long objectid lives.
  API__CopyObjectInstance(*GuiStatus, &record->object, objectid);
  record->objectClass = classOfKind(kind);
  record->method = static_cast<int*>(std::malloc(sizeof(int)));
  if (record->method) *record->method = method;
  record->events = static_cast<AttributeIdentifier**>(std::calloc(NOTIFIER_EVENT_SLOTS, sizeof(AttributeIdentifier*)));
  const EventTableRow* rows = GuiDialogEventTable();
  // Counts only the table rows of this kind, because the dialog's list is matched by position. If
  // the rows were printer, job, job, printer, job, then list positions 1, 2 and 3 for jobs would
  // mean rows 1, 2 and 4.
  int position = 0;
  int chosen = 0;
  for (int i = 0; record->events && i < EVENT_TABLE_ROWS; ++i) {
    if (rows[i].kind != kind) continue;
    ++position;
    // One slot fewer than the array holds is used, so at least one null remains after the last
    // event. The position is counted before this test, so unselected rows do not shift the later
    // ones.
    if (!XmListPosSelected(e->events_list, position) || chosen >= NOTIFIER_EVENT_SLOTS - 1) continue;
    auto* cell = static_cast<AttributeIdentifier*>(std::malloc(sizeof(AttributeIdentifier)));
    if (!cell) continue;
    *cell = rows[i].event;
    record->events[chosen++] = cell;
  }
  // The string from fieldText lives only to the end of the statement, so the record needs its own
  // copy.
  record->address = XtNewString(fieldText(e->email_textfield).c_str());
  record->comment = XtNewString(fieldText(e->comm_textfield).c_str());
  return record;
}

// Tries the given parent first and then the domain window's shell, and gives up quietly if the
// dialog could be built under neither.
void openEventNotification(Widget parentShell) {
  DtbEventNotifEventNotifDialogInfo* r = &dtb_event_notif_event_notif_dialog;
  if (!r->initialized) dtb_event_notif_event_notif_dialog_initialize(r, parentShell);
  if (!r->initialized) dtb_event_notif_event_notif_dialog_initialize(r, domainShell());
  if (!r->initialized) return;
  XtManageChild(r->event_notif_dialog_shellform);
  // A shell has no X window before it is realized, so raising it must wait for that.
  if (XtIsRealized(r->event_notif_dialog)) XRaiseWindow(XtDisplay(r->event_notif_dialog), XtWindow(r->event_notif_dialog));
}

}  // namespace

void domain_Tools_menu_Event_Notification_item_CB1(Widget, XtPointer, XtPointer) {
  openEventNotification(dtb_get_toplevel_widget());
}

void printer_Tools_menu_Event_Notification_item_CB1(Widget, XtPointer, XtPointer) {
  openEventNotification(dtb_get_toplevel_widget());
}

void event_notif_event_notif_dialog_CB1(Widget, XtPointer data, XtPointer) { chooseJobs(built(mainOf(data))); }

// A change of tab loads the jobs anew, which also drops the selected job and its addresses. The
// delivery method is read from the active tab later, when a job is chosen.
void event_notif_tabCB(Widget, XtPointer data, int) { chooseJobs(built(mainOf(data))); }

void event_notif_email_optionmenu_Jobs_item_CB1(Widget, XtPointer data, XtPointer) {
  DtbEventNotifEventNotifDialogInfo* r = built(mainOf(data));
  dtb_set_label_from_image_file(r->email_componentlabel, "job.m.pm");
  PopulateComponentList(r, EVENT_KIND_JOB);
  setUserData(r->email_optionmenu, EVENT_KIND_JOB);
}

// Choosing a job queries it afresh, keeps the new instance and lists its registrations for the
// method of the active tab. Selecting nothing switches both lower frames off.
void component_listGetServers(Widget, XtPointer data, XtPointer) {
  DtbEventNotifEventNotifDialogInfo* r = built(mainOf(data));
  XmTextFieldSetString(r->comment_textfield, const_cast<char*>(""));
  const int position = firstSelected(r->component_list);
  if (!position) {
    ComponentSetState(r, False);
    AddressSetState(r, False);
    return;
  }
  // Empties the addresses before the query, so a failed query does not leave those of the previous
  // job on show.
  ComponentSetState(r, True);
  OIList* objects = userDataOf<OIList*>(r->component_list);
  const ObjectInstance* job = OIListGetPos(objects, position);
  _DtTurnOnHourGlass(r->event_notif_dialog);
  ObjectPointer* pointer = nullptr;
  if (job && GUI_objQuery(job, kEventAtts, &pointer, 2) == QUERY_SUCCESS && pointer->instance) {
    // The fresh instance takes the place of the listed one, so the privilege tested by
    // AddressSetState below is the current one.
    OIListSetPos(*GuiStatus, objects, position, pointer->instance);
    // The former copy is freed before objectid is filled again; otherwise it would be lost.
    forgetComponent();
    API__CopyObjectInstance(*GuiStatus, &objectid, pointer->instance);
    FillEventList(r->address_list, r->comment_textfield, pointer,
                  emailTabShown(r) ? DELIVERY_EMAIL_METHOD : DELIVERY_SCREEN_METHOD);
  } else if (pointer && pointer->query) {
    DisplayQueryErrors(pointer->query, r->event_notif_dialog_shellform, dtb_query_failed_initialize,
                       &dtb_query_failed);
  }
  _DtTurnOffHourGlass(r->event_notif_dialog);
  // Must follow the update of the OIList, and no address is chosen yet, hence False.
  AddressSetState(r, False);
  // Comes last, because the instance and the query used above are reached through this pointer.
  GUI_FreeObjectPointer(*GuiStatus, pointer);
}

void event_notif_component_list_CB1(Widget list, XtPointer, XtPointer) { DeleteList(list); }

void event_notif_address_list_CB1(Widget, XtPointer data, XtPointer) {
  DtbEventNotifEventNotifDialogInfo* r = built(mainOf(data));
  // Comes first because it empties the events list and the comment, which DisplayRegisteredEvents
  // is given to fill.
  AddressSetState(r, True);
  DisplayRegisteredEvents(r->email_list, r->address_list, r->comment_textfield);
}

void event_notif_add_button_CB1(Widget, XtPointer data, XtPointer) { openSelectEvents(built(mainOf(data)), kModeAdd); }

void event_notif_modify_button_CB1(Widget, XtPointer data, XtPointer) {
  DtbEventNotifEventNotifDialogInfo* r = built(mainOf(data));
  // Modify needs an address to work on; Add opens without one.
  if (firstSelected(r->address_list)) openSelectEvents(r, kModeModify);
}

// Asks first, then deletes the chosen registration on the server. Both a selected address and a
// remembered job are needed.
void event_notif_delete_button_CB1(Widget, XtPointer data, XtPointer) {
  DtbEventNotifEventNotifDialogInfo* r = built(mainOf(data));
  const int position = firstSelected(r->address_list);
  if (!position || !objectid) return;
  event_notif_initialize_messages();
  // Only the first button's answer goes on; every other answer leaves the registration alone.
  if (dtb_show_modal_message(r->event_notif_dialog_shellform, &dtb_event_notif_delete_message, nullptr, nullptr,
                             nullptr) != DTB_ANSWER_ACTION1)
    return;
  _DtTurnOnHourGlass(r->event_notif_dialog);
  RequestHandle request = nullptr;
  const int result = DeleteUsersNotificationRequest(userDataOf<NotificationList*>(r->address_list), position,
                                                    objectid, &request);
  _DtTurnOffHourGlass(r->event_notif_dialog);
  reportFailure(r->event_notif_dialog_shellform, result, request);
  // The addresses are loaded again after a failure as well, so the list follows the server and not
  // the attempt.
  reloadAddresses(r);
}

// Hides the dialog without destroying it, so the widgets serve again, and drops the jobs, the
// addresses and the remembered job.
void event_notif_dialog_ok_button_CB1(Widget, XtPointer data, XtPointer) {
  DtbEventNotifEventNotifDialogInfo* r = built(mainOf(data));
  XtUnmanageChild(r->event_notif_dialog_shellform);
  DeleteList(r->component_list);
  ComponentSetState(r, False);
  AddressSetState(r, False);
  forgetComponent();
}

// Checks the typed address, refuses a duplicate when adding, and then sends the registration. Each
// refusal returns with "Select Events" still open, so the user can correct the text.
void event_notif_events_ok_button_CB1(Widget, XtPointer data, XtPointer) {
  auto* e = data ? static_cast<DtbEventNotifEventsDialogInfo*>(data) : eventsDialog();
  DtbEventNotifEventNotifDialogInfo* r = userDataOf<DtbEventNotifEventNotifDialogInfo*>(e->events_dialog_form);
  if (!r) r = &dtb_event_notif_event_notif_dialog;
  // Kind, mode and method come from the widgets where the earlier steps left them: the events
  // list, the control pane and the active tab.
  const auto kind = static_cast<EventComponentKind>(userDataOf<intptr_t>(r->email_list));
  const int mode = static_cast<int>(userDataOf<intptr_t>(e->ctrl_pane));
  const int method = emailTabShown(r) ? DELIVERY_EMAIL_METHOD : DELIVERY_SCREEN_METHOD;
  const std::string typed = fieldText(e->email_textfield);

  // The address is tested before anything changes on the server, so that a
  // refused change keeps the registration it was to replace.
  char* address = nullptr;
  // For a screen the typed host goes through ConvertAddress. An empty e-mail field leaves the
  // address null, so the next test catches both cases.
  if (method == DELIVERY_SCREEN_METHOD) {
    address = ConvertAddress(typed.c_str());
  } else if (!typed.empty()) {
    address = strdup(typed.c_str());
  }
  if (!address || !*address) {
    if (method == DELIVERY_SCREEN_METHOD) {
      showModal(e->ok_button, &dtb_event_notif_hostname_message);
      XmTextFieldSetInsertionPosition(e->email_textfield, 0);
    } else {
      showModal(e->events_dialog_shellform, &dtb_event_notif_email_message);
    }
    // The address may be an empty string and not null, so it is released on this path too.
    API__Free(address);
    return;
  }
  if (method != DELIVERY_SCREEN_METHOD && !CC_IsMailAddress(address)) {
    showModal(e->events_dialog_shellform, &dtb_event_notif_invalid_email_message);
    XmProcessTraversal(e->email_textfield, XmTRAVERSE_CURRENT);
    API__Free(address);
    return;
  }

  // The address as the list shows it.
  char* shown = method == DELIVERY_SCREEN_METHOD ? ChangeToHostname(address) : strdup(address);
  XmString lookup = XmStringCreateLocalized(shown ? shown : const_cast<char*>(""));
  const bool duplicate = XmListItemExists(r->address_list, lookup);
  XmStringFree(lookup);
  std::free(shown);
  // Modify lets a duplicate pass: when only the events or the comment change, the address is found
  // in the list as the very entry being replaced.
  if (duplicate && mode == kModeAdd) {
    showModal(e->events_dialog_shellform, &dtb_event_notif_duplicate_user_message);
    API__Free(address);
    return;
  }

  _DtTurnOnHourGlass(e->events_dialog);
  RequestHandle request = nullptr;
  int result = PS_OK;
  // A change is a deletion followed by a new registration. The new one is sent only if the
  // deletion succeeded, so that the old and the new do not stand side by side.
  if (mode == kModeModify) {
    result = DeleteUsersNotificationRequest(userDataOf<NotificationList*>(r->address_list),
                                            firstSelected(r->address_list), objectid, &request);
    reportFailure(e->events_dialog_shellform, result, request);
    // The handle was passed by value and closed by reportFailure, so this copy is stale and must
    // be reset before SubmitEventsRequest gets its address.
    request = nullptr;
  }
  // In Add mode the result is still PS_OK from its initial value, so the registration is sent
  // directly.
  if (result == PS_OK) {
    result = SubmitEventsRequest(composedRecord(e, kind, method), address, &request);
    reportFailure(e->events_dialog_shellform, result, request);
  }
  _DtTurnOffHourGlass(e->events_dialog);
  API__Free(address);
  // Runs whatever the result, so the list shows what the server now holds. "Select Events" then
  // closes after a reported failure too.
  reloadAddresses(r);
  XtUnmanageChild(e->events_dialog_shellform);
}

// Only hides the dialog; openSelectEvents resets its fields and list at the next opening.
void event_notif_events_cancel_button_CB1(Widget, XtPointer data, XtPointer) {
  auto* e = data ? static_cast<DtbEventNotifEventsDialogInfo*>(data) : eventsDialog();
  XtUnmanageChild(e->events_dialog_shellform);
}
