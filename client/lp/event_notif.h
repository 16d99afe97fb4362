// spoolsend's "Event Notification" dialog: which events of the job are
// told by e-mail and on this workstation's screen, kept in one EventProfile
// that the user's defaults file tvlCommon fills and the submission reads.
#pragma once

#include "spoolsend.h"

#include <cstdint>

#include "gui_notifications.h"

// The rows of the dialog's events table that carry a flag each.
inline constexpr int EVENT_PROFILE_FLAGS = 136;

// The choices, as tvlCommon holds them (integers big-endian there).
struct EventProfile {
  int32_t email[EVENT_PROFILE_FLAGS];   // 1: the row's event is chosen for e-mail
  int32_t screen[EVENT_PROFILE_FLAGS];  // the same for the screen
  char address[326];                    // e-mail address, zero-terminated
  unsigned char emailEnabled;           // 0 or 1
  unsigned char screenEnabled;          // 0 or 1
  char comment[80];                     // zero-terminated, at most 79 characters
};

// The block of tvlCommon (EVENT_PROFILE_SIZE bytes) and back.  Reading
// makes sure that both texts end inside their fields.
void EventProfileToBlock(const EventProfile& profile, unsigned char* block);
void EventProfileFromBlock(const unsigned char* block, EventProfile* profile);

struct DtbEventNotifEventNotifDialogInfo {
  Boolean initialized;
  Widget event_notif_dialog;  // the dialog shell
  Widget event_notif_dialog_shellform;
  Widget event_notif_dialog_panedwin;
  Widget event_notif_dialog_form;
  Widget dialog_button_panel;
  Widget layers;  // the tab set's page form; XmNuserData: the tab shown before (1, 2)
  Widget email_controlpane;
  Widget notif_controlpane_frame;
  Widget notif_controlpane;
  Widget events_controlpane_frame;
  Widget events_controlpane;
  Widget defaults_controlpane;
  Widget email_radiobox;
  Widget Enable_item;
  Widget Disable_item;
  Widget email_notiflabel;
  Widget email_textfield;
  Widget email_addresslabel;
  Widget email_nonebutton;
  Widget email_allbutton;
  Widget email_list_scrolledwin;
  Widget email_list;
  Widget label;
  Widget comment_textfield;
  Widget comment_label;
  Widget save_button;
  Widget apply_button;
  Widget dialog_ok_button;
  Widget dialog_cancel_button;
  Widget dialog_help_button;
};

extern DtbEventNotifEventNotifDialogInfo dtb_event_notif_event_notif_dialog;
extern DtbMessageData dtb_event_notif_cancel_message;
extern DtbMessageData dtb_event_notif_email_message;
extern DtbMessageData dtb_event_notif_invalid_email_message;
// Tells what the server said of a registration that the printed job did
// not get (the condition's text replaces the message).
extern DtbMessageData dtb_event_notif_registration_message;

void dtbEventNotifEventNotifDialogInfo_clear(DtbEventNotifEventNotifDialogInfo* record);
// Builds the tree once and connects the callbacks; 0, or -1 without a parent.
int dtb_event_notif_event_notif_dialog_initialize(DtbEventNotifEventNotifDialogInfo* record, Widget parent);
int dtb_event_notif_cancel_message_initialize(DtbMessageData* record);
int dtb_event_notif_email_message_initialize(DtbMessageData* record);
int dtb_event_notif_invalid_email_message_initialize(DtbMessageData* record);
int dtb_event_notif_registration_message_initialize(DtbMessageData* record);

// The details dialog's "Event Notification...": builds the dialog once over
// the main window's shell and shows it.
void details_event_button_CB1(Widget widget, XtPointer record, XtPointer callData);

// Fills the choices from tvlCommon, or with the defaults (both methods
// enabled, no event, the login name as address).
void InitializeDefaults();
// The number of the flags that are 1.
int CountEvents(const int32_t* flags);
// The registrations of the job as a chain of NotifierList records (the
// screen one first and flagged when there are two), or NULL; the caller
// frees it.
NotifierList* GetEventNotification();
// After a successful submission: shows each warning of the request when
// the job asked for registrations (not in silent mode).
void LpShowRegistrationWarnings(RequestHandle request, Widget parent);

// The dialog's callbacks.
void event_notif_dialog_popup_CB(Widget shell, XtPointer record, XtPointer callData);
void event_notif_tabCB(Widget pageForm, XtPointer record, int activeTab);
void email_toggle_cb(Widget toggle, XtPointer record, XtPointer callData);
void event_notif_address_changed_CB(Widget field, XtPointer record, XtPointer callData);
void event_notif_select_all_CB(Widget button, XtPointer record, XtPointer callData);
void event_notif_deselect_all_CB(Widget button, XtPointer record, XtPointer callData);
void event_notif_save_defaults_CB(Widget button, XtPointer record, XtPointer callData);
void event_notif_load_defaults_CB(Widget button, XtPointer record, XtPointer callData);
void event_notif_ok_CB(Widget button, XtPointer record, XtPointer callData);
void event_notif_cancel_CB(Widget button, XtPointer record, XtPointer callData);
void event_notif_help_CB(Widget button, XtPointer record, XtPointer callData);
// Fills the list with the job events, unselected, once the tree stands.
void event_notif_fill_events(DtbEventNotifEventNotifDialogInfo* record);
