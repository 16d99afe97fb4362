// The "Event Notification" dialog of spoolview: who is told of the events
// of a job, by e-mail or on a host's screen; and its modal "Select Events"
// dialog in which a registration is composed.
#pragma once

#include "gui_motif.h"  // before the other X headers

#include "dtb.h"
#include "gui_notifications.h"

struct DtbEventNotifEventNotifDialogInfo {
  Boolean initialized;
  Widget event_notif_dialog;  // the dialog shell
  Widget event_notif_dialog_shellform;
  Widget event_notif_dialog_panedwin;
  Widget event_notif_dialog_form;
  Widget layers;  // the tab set's page form
  Widget components_frame;
  Widget components_label;
  Widget email_optionmenu;  // XmNuserData: the chosen component kind
  Widget email_optionmenu_menu;
  Widget email_optionmenu_Jobs_item;
  Widget email_componentlabel;
  Widget component_list;  // XmNuserData: the OIList of the listed jobs
  Widget addresses_frame;
  Widget addresses_label;
  Widget address_list;  // XmNuserData: the NotificationList of the chosen job
  Widget add_button;
  Widget modify_button;
  Widget delete_button;
  Widget events_frame;
  Widget events_label;
  Widget email_list;  // XmNuserData: the EventComponentKind of the listed components
  Widget comment_label;
  Widget comment_textfield;
  Widget dialog_button_panel;
  Widget close_button;
  Widget help_button;
};

struct DtbEventNotifEventsDialogInfo {
  Boolean initialized;
  Widget events_dialog;  // the dialog shell
  Widget events_dialog_shellform;
  Widget events_dialog_panedwin;
  Widget events_dialog_form;  // XmNuserData: the main dialog's record
  Widget ctrl_pane;           // XmNuserData: 0 Add, 1 Modify
  Widget address_label;
  Widget email_textfield;
  Widget events_label;
  Widget events_list;
  Widget select_all_button;
  Widget deselect_all_button;
  Widget comm_label;
  Widget comm_textfield;
  Widget dialog_button_panel;
  Widget ok_button;
  Widget cancel_button;
  Widget help_button;
};

extern DtbEventNotifEventNotifDialogInfo dtb_event_notif_event_notif_dialog;
extern DtbEventNotifEventsDialogInfo dtb_event_notif_events_dialog;
extern DtbMessageData dtb_event_notif_email_message;
extern DtbMessageData dtb_event_notif_hostname_message;
extern DtbMessageData dtb_event_notif_duplicate_user_message;
extern DtbMessageData dtb_event_notif_delete_message;
extern DtbMessageData dtb_event_notif_invalid_email_message;

void dtbEventNotifEventNotifDialogInfo_clear(DtbEventNotifEventNotifDialogInfo* record);
void dtbEventNotifEventsDialogInfo_clear(DtbEventNotifEventsDialogInfo* record);
// Build the dialogs once; 0, or -1 without a parent.
int dtb_event_notif_event_notif_dialog_initialize(DtbEventNotifEventNotifDialogInfo* record, Widget parent);
int dtb_event_notif_events_dialog_initialize(DtbEventNotifEventsDialogInfo* record, Widget parent);
int dtb_event_notif_email_message_initialize(DtbMessageData* record);
int dtb_event_notif_hostname_message_initialize(DtbMessageData* record);
int dtb_event_notif_duplicate_user_message_initialize(DtbMessageData* record);
int dtb_event_notif_delete_message_initialize(DtbMessageData* record);
int dtb_event_notif_invalid_email_message_initialize(DtbMessageData* record);
// All five message records.
void event_notif_initialize_messages();

// "Event Notification..." of the domain and printer windows' Tools menus:
// builds the dialog once, shows it and raises it.
void domain_Tools_menu_Event_Notification_item_CB1(Widget widget, XtPointer record, XtPointer callData);
void printer_Tools_menu_Event_Notification_item_CB1(Widget widget, XtPointer record, XtPointer callData);

// The dialogs' callbacks.
void event_notif_event_notif_dialog_CB1(Widget shell, XtPointer record, XtPointer callData);
void event_notif_tabCB(Widget pageForm, XtPointer record, int activeTab);
void event_notif_email_optionmenu_Jobs_item_CB1(Widget item, XtPointer record, XtPointer callData);
void component_listGetServers(Widget list, XtPointer record, XtPointer callData);
void event_notif_component_list_CB1(Widget list, XtPointer record, XtPointer callData);
void event_notif_address_list_CB1(Widget list, XtPointer record, XtPointer callData);
void event_notif_add_button_CB1(Widget button, XtPointer record, XtPointer callData);
void event_notif_modify_button_CB1(Widget button, XtPointer record, XtPointer callData);
void event_notif_delete_button_CB1(Widget button, XtPointer record, XtPointer callData);
void event_notif_dialog_ok_button_CB1(Widget button, XtPointer record, XtPointer callData);
void event_notif_events_ok_button_CB1(Widget button, XtPointer record, XtPointer callData);
void event_notif_events_cancel_button_CB1(Widget button, XtPointer record, XtPointer callData);

// Hides the title and puts a managed label "frame_label" with its text in
// the frame, replacing the one made before.
void SetFrameLabel(Widget frame, Widget title);
