// What spoolsend's event-notification dialog does with the choices: one
// EventProfile filled from tvlCommon, edited per tab (E-Mail, Screen),
// saved as defaults on request and turned into the job's registrations.
#include "event_notif.h"

#include <Xm/List.h>
#include <Xm/TextF.h>
#include <Xm/ToggleB.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "TabSet.h"
#include "busy.h"
#include "gui_desktop.h"
#include "gui_values.h"
#include "printvalue.h"
#include "spoolbase.h"

namespace {

// Keeps the user's event choices in one shared profile and moves them between the widgets, the
// saved defaults and the job's registrations. Both tabs share a single list widget, so each tab
// change files the list's selection under the tab shown before and then loads that of the new one.
// Opening the dialog takes a backup, which Cancel compares with and can restore; OK checks the
// address and keeps the list. GetEventNotification reads the profile at submission and loads the
// defaults itself if nothing has done so yet.
constexpr int kEmailTab = 1;
constexpr int kScreenTab = 2;

// The choices in force, edited in place while the dialog is open. List selections reach it only
// through keepSelections, so between tab changes the list can be ahead of it.
EventProfile profile;
EventProfile profile_backup;
// Set once the profile holds defaults. Without this guard, building the dialog after a submission
// had read the profile would load the defaults over it again.
unsigned char defaults_intitialized = 0;

// Callbacks registered without client data fall back to the one global record.
DtbEventNotifEventNotifDialogInfo* recordOf(XtPointer data) {
  return data ? static_cast<DtbEventNotifEventNotifDialogInfo*>(data) : &dtb_event_notif_event_notif_dialog;
}

int shownTab(DtbEventNotifEventNotifDialogInfo* r) { return TabGetActiveTab(r->layers) == kScreenTab ? kScreenTab : kEmailTab; }

// The tab number is stored in the pointer itself, so nothing is allocated. An unset value, like
// any other than 2, reads as the E-Mail tab.
int previousTab(DtbEventNotifEventNotifDialogInfo* r) {
  XtPointer data = nullptr;
  XtVaGetValues(r->layers, XmNuserData, &data, nullptr);
  return static_cast<int>(reinterpret_cast<intptr_t>(data)) == kScreenTab ? kScreenTab : kEmailTab;
}

void setPreviousTab(DtbEventNotifEventNotifDialogInfo* r, int tab) {
  XtVaSetValues(r->layers, XmNuserData, reinterpret_cast<XtPointer>(static_cast<intptr_t>(tab)), nullptr);
}

int32_t* flagsOf(EventProfile& p, int tab) { return tab == kScreenTab ? p.screen : p.email; }
unsigned char& enabledOf(EventProfile& p, int tab) { return tab == kScreenTab ? p.screenEnabled : p.emailEnabled; }

// size counts the terminator and must be at least 1. Longer text is cut: the 80-byte comment keeps
// 79 characters. A null text empties the field.
void copyText(char* field, size_t size, const char* text) {
  std::strncpy(field, text ? text : "", size - 1);
  field[size - 1] = '\0';
}

std::string fieldText(Widget field) {
  char* text = XmTextFieldGetString(field);
  std::string result = text ? text : "";
  XtFree(text);
  return result;
}

// Shifts of 24, 16, 8 and 0 put the high byte first whatever the machine's byte order: 1 becomes
// 0, 0, 0, 1. Working on unsigned bits keeps negative values well defined.
void putBigEndian(unsigned char* at, int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(bits >> (24 - 8 * i));
}

int32_t getBigEndian(const unsigned char* at) {
  uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits = (bits << 8) | at[i];
  return static_cast<int32_t>(bits);
}

// The block's layout: both flag arrays, the address, both enabled bytes and
// the comment.
constexpr size_t kScreenOffset = 544;
// Each flag array takes 136 * 4 = 544 bytes, so the address starts at 1088 and its 326 bytes end
// at 1414. The two enabled bytes follow, and the comment runs from 1416 to 1495. Changing a
// field's length shifts all that come after it and misreads blocks saved earlier.
constexpr size_t kAddressOffset = 1088;
constexpr size_t kEmailEnabledOffset = 1414;
constexpr size_t kScreenEnabledOffset = 1415;
constexpr size_t kCommentOffset = 1416;

// The job rows of the dialog's events table, which the list shows in order.
template <typename Visit>
void forEachJobRow(Visit visit) {
  // Motif list positions start at 1, while flags are indexed by table row: position 3 belongs to
  // row DIALOG_FIRST_JOB_ROW + 2.
  for (int p = 1; p <= DIALOG_JOB_ROWS; ++p) visit(DIALOG_FIRST_JOB_ROW + p - 1, p);
}

// Selects the items of the shown tab's chosen rows; the comment field gets
// the profile's comment.
void RestoreEventsList(DtbEventNotifEventNotifDialogInfo* r, int tab) {
  // Selecting adds to what is already selected, so the other tab's choices must be cleared first.
  XmListDeselectAllItems(r->email_list);
  const int32_t* flags = flagsOf(profile, tab);
  forEachJobRow([&](int row, int position) {
    if (flags[row] == 1) XmListSelectPos(r->email_list, position, False);
  });
  XmTextFieldSetString(r->comment_textfield, profile.comment);
}

// Writes the job rows only; flags of other rows, for instance from saved defaults, keep their
// values and are still counted by CountEvents.
void keepSelections(DtbEventNotifEventNotifDialogInfo* r, int tab) {
  int32_t* flags = flagsOf(profile, tab);
  forEachJobRow([&](int row, int position) { flags[row] = XmListPosSelected(r->email_list, position) ? 1 : 0; });
}

// Keeps the list's choices in the array of the tab shown before.
void SaveEventsList(DtbEventNotifEventNotifDialogInfo* r) {
  // The comment belongs to both tabs and is read before the field is blanked below.
  // RestoreEventsList has to follow this method to refill the field, or the next save would store
  // an empty comment.
  copyText(profile.comment, sizeof profile.comment, fieldText(r->comment_textfield).c_str());
  // The list still shows the previous tab's choices although the tab set has moved on. Updating
  // the previous tab before this step would file them in the wrong array.
  keepSelections(r, previousTab(r));
  XmTextFieldSetString(r->comment_textfield, const_cast<char*>(""));
  setPreviousTab(r, shownTab(r));
}

// The radio box, the fields and the list as the profile has them for a tab.
void showTab(DtbEventNotifEventNotifDialogInfo* r, int tab) {
  const bool enabled = enabledOf(profile, tab) == 1;
  // Only the button being switched on notifies its callbacks; the other is cleared silently.
  XmToggleButtonSetState(enabled ? r->Enable_item : r->Disable_item, True, True);
  XmToggleButtonSetState(enabled ? r->Disable_item : r->Enable_item, False, False);
  if (tab == kEmailTab) {
    XtManageChild(r->email_addresslabel);
    XtManageChild(r->email_textfield);
    XmTextFieldSetString(r->email_textfield, profile.address);
  } else {
    XtUnmanageChild(r->email_addresslabel);
    XtUnmanageChild(r->email_textfield);
  }
}

// Texts are compared up to their terminators, because bytes behind them may differ between equal
// profiles. A memcmp of the whole structure would then report a change.
bool sameProfile(const EventProfile& a, const EventProfile& b) {
  return std::memcmp(a.email, b.email, sizeof a.email) == 0 && std::memcmp(a.screen, b.screen, sizeof a.screen) == 0 &&
         std::strcmp(a.comment, b.comment) == 0 && a.emailEnabled == b.emailEnabled &&
         a.screenEnabled == b.screenEnabled && std::strcmp(a.address, b.address) == 0;
}

// Returns null when the tree could not be built, for example without a main window as parent; the
// next call tries again.
DtbEventNotifEventNotifDialogInfo* builtDialog() {
  DtbEventNotifEventNotifDialogInfo* r = &dtb_event_notif_event_notif_dialog;
  if (!r->initialized) dtb_event_notif_event_notif_dialog_initialize(r, dtb_lptool_mainwindow.mainwindow);
  return r->initialized ? r : nullptr;
}

// A new record of one registration of the job.
NotifierList* entryFor(int method, const int32_t* flags, const char* address) {
  // calloc leaves flag, next and address zero, so the caller sets only what differs.
  auto* entry = static_cast<NotifierList*>(std::calloc(1, sizeof(NotifierList)));
  if (!entry) return nullptr;
  entry->objectClass = CLASS_JOB;
  entry->method = static_cast<int*>(std::malloc(sizeof(int)));
  if (entry->method) *entry->method = method;
  entry->events = static_cast<AttributeIdentifier**>(std::calloc(NOTIFIER_EVENT_SLOTS, sizeof(AttributeIdentifier*)));
  const EventTableRow* rows = GuiDialogEventTable();
  int chosen = 0;
  // Stops one slot early so that the zeroed array keeps a null at its end; chosen rows beyond that
  // are left out. If the array itself could not be allocated, the loop does not run.
  for (int row = 0; entry->events && row < EVENT_PROFILE_FLAGS && chosen < NOTIFIER_EVENT_SLOTS - 1; ++row) {
    if (flags[row] != 1) continue;
    auto* cell = static_cast<AttributeIdentifier*>(std::malloc(sizeof(AttributeIdentifier)));
    if (!cell) continue;
    *cell = rows[row].event;
    entry->events[chosen++] = cell;
  }
  // A null address stays null in the entry. Otherwise the entry owns its own copy, so
  // GetEventNotification can free the screen address afterwards.
  if (address) entry->address = XtNewString(address);
  entry->comment = XtNewString(profile.comment);
  return entry;
}

}  // namespace

void EventProfileToBlock(const EventProfile& p, unsigned char* block) {
  // Clears the whole block first, so bytes that no field covers are written as zeros.
  std::memset(block, 0, EVENT_PROFILE_SIZE);
  for (int i = 0; i < EVENT_PROFILE_FLAGS; ++i) {
    putBigEndian(block + 4 * i, p.email[i]);
    putBigEndian(block + kScreenOffset + 4 * i, p.screen[i]);
  }
  std::memcpy(block + kAddressOffset, p.address, sizeof p.address);
  block[kEmailEnabledOffset] = p.emailEnabled;
  block[kScreenEnabledOffset] = p.screenEnabled;
  std::memcpy(block + kCommentOffset, p.comment, sizeof p.comment);
}

void EventProfileFromBlock(const unsigned char* block, EventProfile* p) {
  for (int i = 0; i < EVENT_PROFILE_FLAGS; ++i) {
    p->email[i] = getBigEndian(block + 4 * i);
    p->screen[i] = getBigEndian(block + kScreenOffset + 4 * i);
  }
  std::memcpy(p->address, block + kAddressOffset, sizeof p->address);
  p->address[sizeof p->address - 1] = '\0';
  // Flags and enabled bytes are taken over unchecked. The code that uses them tests for exactly 1,
  // so a stored 2 counts as off.
  p->emailEnabled = block[kEmailEnabledOffset];
  p->screenEnabled = block[kScreenEnabledOffset];
  std::memcpy(p->comment, block + kCommentOffset, sizeof p->comment);
  p->comment[sizeof p->comment - 1] = '\0';
}

void InitializeDefaults() {
  const std::string login = LpLoginName();
  // Set before the defaults are read: a saved block replaces the address, even with an empty one,
  // and without a block the login name remains.
  copyText(profile.address, sizeof profile.address, login.c_str());
  unsigned char block[EVENT_PROFILE_SIZE];
  if (GUI_GetSavedEventDefaults(block)) {
    EventProfileFromBlock(block, &profile);
  } else {
    std::memset(profile.email, 0, sizeof profile.email);
    std::memset(profile.screen, 0, sizeof profile.screen);
    profile.emailEnabled = 1;
    profile.screenEnabled = 1;
    profile.comment[0] = '\0';
  }
  defaults_intitialized = 1;
}

int CountEvents(const int32_t* flags) {
  int count = 0;
  for (int i = 0; i < EVENT_PROFILE_FLAGS; ++i)
    if (flags[i] == 1) ++count;
  return count;
}

NotifierList* GetEventNotification() {
  if (!defaults_intitialized) InitializeDefaults();
  const int e = CountEvents(profile.email);
  const int s = CountEvents(profile.screen);
  int n = 0;
  int method = 0;
  // A method counts only when it is enabled and has at least one event; selections of a disabled
  // method stay in the profile but register nothing.
  if (profile.screenEnabled == 1 && s > 0) {
    n = 1;
    method = DELIVERY_SCREEN_METHOD;
  }
  if (profile.emailEnabled == 1 && e > 0) {
    ++n;
    method = DELIVERY_EMAIL_METHOD;
  }
  if (n == 0) return nullptr;

  // This workstation's screen, when its name leads to an address.
  char* host = GuiGetLocalHostName();
  char* screen = host ? ConvertAddress(host) : nullptr;
  NotifierList* chain = nullptr;
  // The first pass uses e-mail if it takes part, and any second pass is the screen. With both,
  // e-mail is built first and the screen entry, flagged at k == 1, is put in front of it. With the
  // screen alone, the single pass leaves the flag 0.
  for (int k = 0; k < n; ++k) {
    const bool email = method == DELIVERY_EMAIL_METHOD;
    NotifierList* entry = entryFor(method, email ? profile.email : profile.screen, email ? profile.address : screen);
    if (entry) {
      entry->flag = n == 2 && k == 1 ? 1 : 0;
      entry->next = chain;
      chain = entry;
    }
    method = DELIVERY_SCREEN_METHOD;
  }
  XtFree(host);
  API__Free(screen);
  return chain;
}

void event_notif_fill_events(DtbEventNotifEventNotifDialogInfo* r) {
  XtVaSetValues(r->email_list_scrolledwin, XmNuserData, nullptr, nullptr);
  // The dialog starts on the E-Mail tab, so the first tab change must file the list under e-mail.
  setPreviousTab(r, kEmailTab);
  const EventTableRow* rows = GuiDialogEventTable();
  forEachJobRow([&](int row, int) {
    char* text = nullptr;
    GUI_StateToText(rows[row].event, &text);
    XmString item = XmStringCreateLocalized(text ? text : const_cast<char*>(""));
    // Position 0 appends, which keeps item order equal to forEachJobRow's positions. An event
    // without text still gets an empty item, since skipping it would shift all later ones.
    XmListAddItemUnselected(r->email_list, item, 0);
    XmStringFree(item);
    std::free(text);
  });
  if (!defaults_intitialized) InitializeDefaults();
}

void details_event_button_CB1(Widget, XtPointer, XtPointer) {
  if (DtbEventNotifEventNotifDialogInfo* r = builtDialog()) XtManageChild(r->event_notif_dialog_shellform);
}

void event_notif_dialog_popup_CB(Widget, XtPointer data, XtPointer) {
  DtbEventNotifEventNotifDialogInfo* r = recordOf(data);
  // Taken before any widget is filled, so Cancel returns to the choices as they were when the
  // dialog opened.
  profile_backup = profile;
  const int tab = shownTab(r);
  XmTextFieldSetString(r->email_textfield, profile.address);
  RestoreEventsList(r, tab);
  showTab(r, tab);
}

// Going from E-Mail to Screen files the list in profile.email, records tab 2 as the previous one
// and then selects the rows of profile.screen. OK and Cancel call this with the tab unchanged,
// which simply brings the list and comment into the profile.
void event_notif_tabCB(Widget, XtPointer data, int) {
  DtbEventNotifEventNotifDialogInfo* r = recordOf(data);
  const int tab = shownTab(r);
  showTab(r, tab);
  SaveEventsList(r);
  RestoreEventsList(r, tab);
}

void email_toggle_cb(Widget, XtPointer data, XtPointer) {
  DtbEventNotifEventNotifDialogInfo* r = recordOf(data);
  const bool enabled = XmToggleButtonGetState(r->Enable_item);
  for (Widget w : {r->email_addresslabel, r->email_textfield, r->events_controlpane_frame}) XtSetSensitive(w, enabled);
  // Applies to the tab now shown. Disabling greys out the list but leaves its flags, so enabling
  // again brings the same events back.
  enabledOf(profile, shownTab(r)) = enabled ? 1 : 0;
}

// Keeps the profile's address in step with the field; OK checks the profile and does not read the
// field.
void event_notif_address_changed_CB(Widget field, XtPointer, XtPointer) {
  copyText(profile.address, sizeof profile.address, fieldText(field).c_str());
}

// Changes the list alone. The profile learns of it at the next tab change, save, OK or Cancel.
void event_notif_select_all_CB(Widget, XtPointer data, XtPointer) {
  Widget list = recordOf(data)->email_list;
  int count = 0;
  XtVaGetValues(list, XmNitemCount, &count, nullptr);
  for (int position = 1; position <= count; ++position)
    if (!XmListPosSelected(list, position)) XmListSelectPos(list, position, False);
}

void event_notif_deselect_all_CB(Widget, XtPointer data, XtPointer) { XmListDeselectAllItems(recordOf(data)->email_list); }

void event_notif_save_defaults_CB(Widget, XtPointer data, XtPointer) {
  DtbEventNotifEventNotifDialogInfo* r = recordOf(data);
  // The list belongs to the shown tab, so it is filed there directly. The other tab's choices are
  // already in the profile, and the block therefore holds both.
  keepSelections(r, shownTab(r));
  if (shownTab(r) == kEmailTab)
    copyText(profile.address, sizeof profile.address, fieldText(r->email_textfield).c_str());
  copyText(profile.comment, sizeof profile.comment, fieldText(r->comment_textfield).c_str());
  unsigned char block[EVENT_PROFILE_SIZE];
  EventProfileToBlock(profile, block);
  GUI_SaveEventDefaults(block);
}

void event_notif_load_defaults_CB(Widget, XtPointer data, XtPointer) {
  DtbEventNotifEventNotifDialogInfo* r = recordOf(data);
  // Cleared before the defaults are looked up: without saved defaults the list ends up empty,
  // while both text fields stay as they are.
  XmListDeselectAllItems(r->email_list);
  unsigned char block[EVENT_PROFILE_SIZE];
  if (!GUI_GetSavedEventDefaults(block)) return;
  // A local copy, so the profile is not replaced as a whole. Only the shown tab's events and the
  // two texts are put into the widgets; the other tab's events and both enabled states are not
  // taken over.
  EventProfile saved{};
  EventProfileFromBlock(block, &saved);
  const int32_t* flags = flagsOf(saved, shownTab(r));
  forEachJobRow([&](int row, int position) {
    if (flags[row] == 1) XmListSelectPos(r->email_list, position, False);
  });
  XmTextFieldSetString(r->email_textfield, saved.address);
  XmTextFieldSetString(r->comment_textfield, saved.comment);
}

void event_notif_ok_CB(Widget, XtPointer data, XtPointer) {
  DtbEventNotifEventNotifDialogInfo* r = recordOf(data);
  // Checked whichever tab is shown and even when no e-mail event is chosen. Empty comes first to
  // get its own message; both refusals leave the dialog open.
  if (profile.emailEnabled == 1 && profile.address[0] == '\0') {
    dtb_event_notif_email_message_initialize(&dtb_event_notif_email_message);
    dtb_show_modal_message(r->event_notif_dialog_shellform, &dtb_event_notif_email_message, nullptr, nullptr, nullptr);
    return;
  }
  // Only a plain mail address may become the recipient of the job's mail.
  if (profile.emailEnabled == 1 && !CC_IsMailAddress(profile.address)) {
    dtb_event_notif_invalid_email_message_initialize(&dtb_event_notif_invalid_email_message);
    dtb_show_modal_message(r->event_notif_dialog_shellform, &dtb_event_notif_invalid_email_message, nullptr, nullptr,
                           nullptr);
    return;
  }
  _DtTurnOnHourGlass(r->event_notif_dialog);
  // Brings the list and comment into the profile; without it, selections made since the last tab
  // change would be lost.
  event_notif_tabCB(r->layers, r, shownTab(r));
  _DtTurnOffHourGlass(r->event_notif_dialog);
  XtUnmanageChild(r->event_notif_dialog_shellform);
}

void event_notif_cancel_CB(Widget, XtPointer data, XtPointer) {
  DtbEventNotifEventNotifDialogInfo* r = recordOf(data);
  const int tab = shownTab(r);
  // The list must be filed before the comparison, or Cancel would close without asking about
  // selections changed on the shown tab.
  event_notif_tabCB(r->layers, r, tab);
  if (sameProfile(profile, profile_backup)) {
    XtUnmanageChild(r->event_notif_dialog_shellform);
    return;
  }
  dtb_event_notif_cancel_message_initialize(&dtb_event_notif_cancel_message);
  // Any other answer keeps the dialog open with the edits still in the profile.
  if (dtb_show_modal_message(r->event_notif_dialog_shellform, &dtb_event_notif_cancel_message, nullptr, nullptr,
                             nullptr) != DTB_ANSWER_ACTION1)
    return;
  // The restored choices are shown as they are, without keeping the list's.
  profile = profile_backup;
  showTab(r, tab);
  RestoreEventsList(r, tab);
  XtUnmanageChild(r->event_notif_dialog_shellform);
}

void event_notif_help_CB(Widget, XtPointer data, XtPointer) {
  dtb_show_help_volume_info(nullptr, "spoolsend",
                            shownTab(recordOf(data)) == kScreenTab ? "Pdheventscreen" : "pdheventemail");
}
