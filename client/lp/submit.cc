// The submission of spoolsend's one print job: the job attributes, one
// document per entry of the files field, the submit, and the end of the
// program after a success.
#include "spoolsend.h"

#include <Xm/TextF.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "busy.h"
#include "dtwidget.h"
#include "event_notif.h"
#include "gui_messages.h"
#include "gui_values.h"
#include "gui_widgets.h"
#include "printvalue.h"

namespace {

// Turns the main window's state into one print request and sends it. do_print checks the files
// field, has AddJobAttributes open subHandle and describe the job, runs IterateFiles over the
// documents, submits, and closes the request whatever the outcome. The functions share subHandle,
// the option record and GuiStatus, which is dereferenced here, so the start-up must have made the
// list first. An attribute refused in setJobAttribute ends the program, while a bad file or a
// failed submit leads back to the window. After a success endAfterSuccess does not return.
StatusList status() { return *GuiStatus; }

// Sets a job attribute whose failure ends the program.
void setJobAttribute(AttributeIdentifier attribute, AttrValue* value) {
  // A null value counts as a failure too, so callers can pass on what a create call left without
  // checking it first.
  if (!value || CC_SetAttributeType(subHandle, CLASS_JOB, attribute, value, nullptr) != PS_OK)
    LpInternalError(subHandle);
}

// The copies spin box as a results profile, keeping what an earlier profile
// of the request (the details dialog's) says beside the copy count.
void setCopies(DtbLptoolMainwindowInfo* record) {
  long copies = dtw_SpinBoxPosition(record->lpcopies_spinbox);
  AttrValue* old = nullptr;
  AttrValue* profile = nullptr;
  // Attribute 1059 is read from the request before it is replaced below. If old stays null, the
  // profile is built from the spin box alone.
  GUI_DPAToAV(status(), subHandle, nullptr, CLASS_JOB, GROUP_REQUEST, 1059, &old);
  if (old) {
    AttrValue *first = nullptr, *second = nullptr, *third = nullptr, *bin = nullptr;
    long* oldCopies = nullptr;
    // Takes the old profile apart and builds a new one with the same parts but the spin box's
    // count: an old profile for 1 copy with the box at 3 keeps its other parts and asks for 3.
    if (CC_AVGetResultsProfile(status(), old, &first, &second, &third, &oldCopies, &bin) == PS_OK)
      CC_AVCreateResultsProfile(status(), &profile, first, second, third, &copies, bin);
    // Runs whether or not the profile could be taken apart, which is why the pointers start as
    // null.
    for (AttrValue* value : {first, second, third, bin}) CC_AVDel(status(), value);
    CC_AVFree(oldCopies);
    CC_AVDel(status(), old);
  } else {
    GUI_WidgetToDPAType(status(), record->lpcopies_spinbox, SYNTAX_RESULTS_PROFILE, &profile);
  }
  // AddAttribute rather than setJobAttribute, because an earlier profile has to be deleted first.
  // A failure here is shown to the user but does not end the program.
  if (profile) AddAttribute(subHandle, profile, SYNTAX_RESULTS_PROFILE, 1059, CLASS_JOB);
}

// Returns null when the value cannot be created; setJobAttribute then treats that as an internal
// error.
AttrValue* simpleName(const char* text) {
  AttrValue* value = nullptr;
  CC_AVCreateSimpleName(status(), &value, CODE_SET_DEFAULT, text, static_cast<uint16_t>(std::strlen(text)));
  return value;
}

// A null result tells AddJobAttributes that the field gave no name, so that it calls SetJobName
// and reads again.
AttrValue* jobNameValue(DtbLptoolMainwindowInfo* record) {
  AttrValue* value = nullptr;
  GUI_WidgetToDPAType(status(), record->lpjobName_textfield, SYNTAX_SIMPLE_NAME, &value);
  return value;
}

// A null or empty list counts as blank, because the loop then has nothing to look at. A tab counts
// as content.
bool holdsOnlyBlanks(const wchar_t* list) {
  for (const wchar_t* c = list; c && *c; ++c)
    if (*c != L' ') return false;
  return true;
}

bool isOnlyStandardInput(const wchar_t* list) {
  std::wstring entries = list ? list : L"";
  const size_t first = entries.find_first_not_of(L' ');
  const size_t last = entries.find_last_not_of(L' ');
  // The npos test must come first, since substr would throw for a blank list. "  -  " gives first
  // and last 2, hence "-" and true; "- a" stays "- a" and gives false.
  return first != std::wstring::npos && entries.substr(first, last - first + 1) == L"-";
}

// Step 11: "-e", the success message, and the end.
[[noreturn]] void endAfterSuccess(DtbLptoolMainwindowInfo* record, const wchar_t* list) {
  // Standard input has no file to remove, so a list of just "-" gets a message instead of a call
  // to RemoveFiles.
  if (dtb_app_resource_rec.unlink) {
    if (isOnlyStandardInput(list))
      dtb_show_modal_message(record->mainwindow, &dtb_lptool_cant_rm_message, nullptr, nullptr, nullptr);
    else
      RemoveFiles(list);
  }
  if (!dtb_app_resource_rec.silent) {
    dtb_show_modal_message(record->mainwindow, &dtb_lptool_print_message, nullptr, nullptr, nullptr);
    XtPopdown(record->mainwindow);
  }
  ExitApp(0);
}

}  // namespace

// Looks up the effective user. The entry's strings lie in the local buffer, so the name is
// returned as a copy. An empty result makes AddJobAttributes leave out the owner attribute.
std::string LpLoginName() {
  passwd entry{};
  passwd* found = nullptr;
  std::vector<char> buffer(1024);
  if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found) return {};
  return entry.pw_name ? entry.pw_name : "";
}

// Shows the conditions held by the request. With no request, or when a return of 0 says that
// nothing was shown, the given message appears by itself.
void LpShowRequestConditions(RequestHandle request, DtbMessageData* record) {
  Widget parent = dtb_get_toplevel_widget();
  if (!request || GUI_DisplayModalErrors(parent, request, nullptr, record) == 0)
    dtb_show_modal_message(parent, record, nullptr, nullptr, nullptr);
}

// Does not come back, and setJobAttribute and AddJobAttributes count on that: they have no return
// after calling it.
void LpInternalError(RequestHandle request) {
  LpShowRequestConditions(request, &dtb_lptool_internal_error_message);
  ExitApp(2);
}

// Replaces an attribute, or adds it when the request has none. The caller gives up the value,
// returns are 1 for success and 3 for failure, and a null value sets the attribute with its syntax
// alone.
int AddAttribute(RequestHandle request, AttrValue* value, ValueSyntax syntax, AttributeIdentifier attribute,
                 ObjectClass attributeClass) {
  // CC_DeleteAttribute names no attribute: it acts on the one that the find call has just located,
  // so the two must stay in this order. A find that fails means there is nothing to delete.
  if (CC_FindAttributeType(request, GROUP_REQUEST, attributeClass, attribute) == PS_OK &&
      CC_DeleteAttribute(request) != PS_OK) {
    CC_AVDel(status(), value);
    return 3;
  }
  const int result = value ? CC_SetAttributeType(request, attributeClass, attribute, value, nullptr)
                           : CC_SetAttributeType(request, attributeClass, attribute, nullptr, &syntax);
  if (result != PS_OK) {
    LpShowRequestConditions(request, &dtb_lptool_internal_error_message);
    return 3;
  }
  return 1;
}

namespace {
// Whether the request in the making asked for registrations.
bool registrationsAsked = false;
}  // namespace

// Shows conditions until a call returns 0. Silent mode shows none of them.
void LpShowRegistrationWarnings(RequestHandle request, Widget parent) {
  if (!registrationsAsked || dtb_app_resource_rec.silent) return;
  while (GUI_DisplayModalErrors(parent, request, dtb_event_notif_registration_message_initialize,
                                &dtb_event_notif_registration_message) != 0) {
  }
}

void AddEventNotification(RequestHandle request) {
  NotifierList* chain = GetEventNotification();
  // Set anew for each request, so that an earlier attempt's answer does not carry over.
  registrationsAsked = chain != nullptr;
  bool appendNext = false;
  for (NotifierList* entry = chain; entry; entry = entry->next) {
    AttrValue* profile = nullptr;
    AttrValue* address = nullptr;
    AttrValue* message = nullptr;
    // A missing or empty address or comment leaves its value null and is no error. The first real
    // failure skips the remaining create calls of this entry.
    int result = PS_OK;
    if (entry->address && *entry->address)
      result = CC_AVCreateDeliveryAddress(status(), &address, 1, 1, entry->address);
    if (result == PS_OK && entry->comment && *entry->comment)
      result = CC_AVCreateMessage(status(), &message, CODE_SET_DEFAULT, entry->comment,
                                  static_cast<uint32_t>(std::strlen(entry->comment)));
    // An entry without events is passed as a list that holds just the terminating null.
    const AttributeIdentifier* none[] = {nullptr};
    const AttributeIdentifier* const* events = entry->events;
    if (!events) events = none;
    if (result == PS_OK)
      result = CC_AVCreateEventHandlingProfile(status(), &profile, events, entry->method, message, address, nullptr);
    // Both are released once the profile has been built, and also when building failed.
    CC_AVDel(status(), address);
    CC_AVDel(status(), message);
    // A flagged entry starts attribute 123; the next one is appended to it.
    if (result == PS_OK)
      result = appendNext ? CC_AppendValue(request, profile)
                          : CC_SetAttributeType(request, entry->objectClass, 123, profile, nullptr);
    else
      CC_AVDel(status(), profile);
    if (result != PS_OK) break;
    // With flags 1, 0, 0 the first entry sets attribute 123, the second is appended to it, and the
    // third sets the attribute again.
    appendNext = entry->flag != 0;
  }
  FreeNotifierList(chain);
}

// Builds on a request that is already open, so that a results profile put there earlier is still
// found by setCopies.
void AddJobAttributes(DtbLptoolMainwindowInfo* record) {
  if (!subHandle && CC_OpenRequest(&subHandle, REQUEST_PRINT, nullptr) != PS_OK) LpInternalError(subHandle);

  AttrValue* complete = nullptr;
  CC_AVCreateBoolean(status(), &complete, 1);
  setJobAttribute(1010, complete);

  if (const std::string login = LpLoginName(); !login.empty()) {
    AttrValue* owner = nullptr;
    CC_AVCreateDistNameStringText(status(), &owner, login.c_str());
    setJobAttribute(1058, owner);
  }

  setCopies(record);

  AttrValue* name = jobNameValue(record);
  // SetJobName is expected to fill the text field. If the second read is null as well,
  // setJobAttribute ends the program.
  if (!name) {
    SetJobName(record);
    name = jobNameValue(record);
  }
  setJobAttribute(133, name);

  AddEventNotification(subHandle);

  // Without a chosen printer the request names neither printer nor server. When the printer's name
  // cannot be had, requested stays null and the program ends.
  if (printerData) {
    char* printer = LpObjectName(printerData->printer);
    AttrValue* requested = printer ? simpleName(printer) : nullptr;
    std::free(printer);
    setJobAttribute(244, requested);
    // Printers of one name may stand on several servers: the request goes
    // to the server of the printer chosen.
    AttrValue* server = nullptr;
    if (printerData->printer->server && CC_AVCopy(status(), printerData->printer->server, &server) == PS_OK &&
        CC_SetObjectInstance(subHandle, server, nullptr) != PS_OK)
      LpInternalError(subHandle);
  }
}

// Serves as a widget callback and as a direct call from the start-up. A null widget means no busy
// cursor, null client data means the global window record, and the function returns only when the
// attempt failed.
void do_print(Widget widget, XtPointer clientData, XtPointer) {
  auto* record = clientData ? static_cast<DtbLptoolMainwindowInfo*>(clientData) : &dtb_lptool_mainwindow;
  Widget shell = record->mainwindow;
  clear_message();
  if (widget) _DtTurnOnHourGlass(shell);

  bool good = true;
  wchar_t* list = LpReadFileList();
  if (!list || holdsOnlyBlanks(list)) {
    dtb_show_modal_message(shell, &dtb_lptool_file_reqd_message, nullptr, nullptr, nullptr);
    good = false;
  } else if (AllFilesGood() != 0) {
    good = false;
  }
  XtFree(reinterpret_cast<char*>(list));
  if (!good)
    lpEnableFileEditing(record);
  else
    AddJobAttributes(record);

  // A fresh copy of the field, read after the checks; the first copy is already freed. It serves
  // IterateFiles and endAfterSuccess, and is freed at the end after a failure.
  list = LpReadFileList();
  LpForgetPrintedFiles();
  if (good) good = IterateFiles(list, SetInstAndAttrs, subHandle, nullptr) == 0;
  if (good && CC_SubmitRequest(subHandle) != PS_OK) {
    LpShowRequestConditions(subHandle, &dtb_lptool_submit_failed_message);
    good = false;
  } else if (good) {
    LpShowRegistrationWarnings(subHandle, shell);
  }
  // Closed after success and failure alike. The null makes the next attempt open a new request
  // instead of adding to this one.
  if (subHandle) CC_CloseRequest(&subHandle);
  subHandle = nullptr;
  // The request read the formatted copies while it was submitted.
  LpForgetFormattedCopies();
  if (widget) _DtTurnOffHourGlass(shell);

  // Has to follow the closing of the request and the cleaning up of the formatted copies, because
  // it ends the program.
  if (good) endAfterSuccess(record, list);
  // A failed attempt keeps the window, its files and settings as they were.
  dtb_app_resource_rec.silent = False;
  LpForgetPrintedFiles();
  XtFree(reinterpret_cast<char*>(list));
}
