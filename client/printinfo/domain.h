// The domain window: spoolview's main window over the printers and the
// user's jobs of every server of the name space, its record, its callbacks
// and the domain module's message records, which every window shows.
#pragma once

#include "gui_motif.h"  // before the other X headers

#include "dtb.h"
#include "gui_objects.h"

// The one record of the window; fields in the order the window is built.
struct DtbDomainDomainmainInfo {
  Boolean initialized;
  Widget domainmain;  // the toplevel shell
  Widget domainmain_mainwin;
  Widget domainmain_form;
  Widget mainwindow_menubar;
  Widget menubar_Domain_item, menubar_Selected_item, menubar_View_item, menubar_Tools_item,
      menubar_Options_item, menubar_Help_item;
  Widget mainwindow_toolbar;
  Widget domainmain_footer;
  Widget Domain_menu, Domain_menu_Exit_item;
  // The Selected menu and its twelve children, in the order of every
  // Selected and popup menu.
  Widget Selected_menu;
  Widget Selected_menu_items[12];
  // The View menu: Icons, Tree, Details, separator, Sort, separator,
  // Filter..., separator, Refresh.
  Widget View_menu;
  Widget View_menu_items[9];
  Widget Sort_menu;
  Widget Tools_menu, Tools_menu_Event_Notification_item;
  Widget Options_menu, Options_menu_Tool_Bar_item, Options_menu_Status_Window_item,
      Options_menu_Save_on_Close_item, Options_menu_separator;
  // Overview, separator, Table Of Contents, Tasks, Reference, Concepts, On
  // Item, separator, Using Help, separator, About.
  Widget Help_menu;
  Widget Help_menu_items[11];
  Widget tabs;
  Widget submit_controlpane, submit_table_controlpane;
  Widget jobs_controlpane, jobs_table_controlpane;
  Widget printers_menu;
  Widget printers_menu_items[12];
  Widget jobs_menu;
  Widget jobs_menu_items[12];
  Widget footer_Message_menu, footer_Message_menu_Clear_Messages_item;
  Widget messageArea_scrolledwin;
  Widget messageArea_textpane;
};

// Positions in a Selected or popup menu's item array.
enum SelectedItem {
  SEL_SEPARATOR_TOP,
  SEL_PROPERTIES,
  SEL_SEPARATOR,
  SEL_PRINT,
  SEL_DISABLE,
  SEL_ENABLE,
  SEL_PAUSE,
  SEL_RESUME,
  SEL_PROMOTE,
  SEL_RESUBMIT,
  SEL_SEPARATOR_CANCEL,
  SEL_CANCEL_JOB,
};
enum ViewItem { VIEW_ITEM_ICONS, VIEW_ITEM_TREE, VIEW_ITEM_DETAILS, VIEW_SORT = 4, VIEW_FILTER = 6, VIEW_REFRESH = 8 };

extern DtbDomainDomainmainInfo dtb_domain_domainmain;

void dtbDomainDomainmainInfo_clear(DtbDomainDomainmainInfo* record);
// Builds the window once under parent (the record's shell, set by main).
int dtb_domain_domainmain_initialize(DtbDomainDomainmainInfo* record, Widget parent);

// The domain module's message records and their initialisers.
extern DtbMessageData dtb_domain_not_allowed_message;
extern DtbMessageData dtb_domain_cancel_multiple_confirm;
extern DtbMessageData dtb_domain_disable_failed;
extern DtbMessageData dtb_domain_enable_failed;
extern DtbMessageData dtb_domain_pause_failed;
extern DtbMessageData dtb_domain_resume_failed;
extern DtbMessageData dtb_domain_promote_failed;
extern DtbMessageData dtb_domain_cancel_job_failed;
extern DtbMessageData dtb_domain_save_failed;
extern DtbMessageData dtb_domain_job_not_found_message;
extern DtbMessageData dtb_domain_generic_message;
int dtb_domain_not_allowed_message_initialize(DtbMessageData* record);
int dtb_domain_cancel_multiple_confirm_initialize(DtbMessageData* record);
int dtb_domain_disable_failed_initialize(DtbMessageData* record);
int dtb_domain_enable_failed_initialize(DtbMessageData* record);
int dtb_domain_pause_failed_initialize(DtbMessageData* record);
int dtb_domain_resume_failed_initialize(DtbMessageData* record);
int dtb_domain_promote_failed_initialize(DtbMessageData* record);
int dtb_domain_cancel_job_failed_initialize(DtbMessageData* record);
int dtb_domain_save_failed_initialize(DtbMessageData* record);
int dtb_domain_job_not_found_message_initialize(DtbMessageData* record);
int dtb_domain_generic_message_initialize(DtbMessageData* record);
// Every message record of the module, at start-up.
void domain_initialize_messages();

// ---- behaviour (lists, selection, commands) -------------------------------------
void domain_restoreSettings(Widget shell, XtPointer record, XtPointer callData);
// Reloads the lists what names (NULL both, 2 printers, 4 jobs).
void domain_refresh(DtbDomainDomainmainInfo* record, int flags, const ObjectKind* what);
void domain_getPrinters(Widget pane, DtbDomainDomainmainInfo* record);
void domain_getJobs(Widget pane, DtbDomainDomainmainInfo* record);
Boolean DomainWorkProc(XtPointer tab);
// The failed-server list on the work form.
bool IsGoodServer(DtbDomainDomainmainInfo* record, const AttrValue* server);
void AddServerToFailedList(DtbDomainDomainmainInfo* record, const AttrValue* server);
void FreeServerList(DtbDomainDomainmainInfo* record);
void domain_reorganize(DtbDomainDomainmainInfo* record, int tab);
void domain_tabCB(Widget page, XtPointer record, int tab);
void domain_storeSettings(DtbDomainDomainmainInfo* record);
void domain_destroy_main(Widget shell, XtPointer record, XtPointer callData);
void domain_File_menu_Exit_item_CB1(Widget item, XtPointer record, XtPointer callData);
void domain_viewToggleChanged(Widget toggle, XtPointer mode, XtPointer callData);
void domain_sortToggleChanged(Widget toggle, XtPointer key, XtPointer callData);
void saveOnExit_option_changed_cb(Widget toggle, XtPointer record, XtPointer callData);
void domain_refreshItem_CB(Widget item, XtPointer record, XtPointer callData);
void domain_showAboutBox(Widget item, XtPointer record, XtPointer callData);
// The active tab's list pane and table pane (1 printers, 2 jobs).
Widget domain_listPane(DtbDomainDomainmainInfo* record, int tab);
Widget domain_tablePane(DtbDomainDomainmainInfo* record, int tab);
