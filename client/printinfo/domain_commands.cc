// The domain window's commands: the Selected and popup menus' operations
// on the selection, Refresh, the options and the help entries that act.
#include "gui_motif.h"  // before the other X headers

#include "TabSet.h"
#include "about_box.h"
#include "domain.h"
#include "domain_private.h"
#include "gui_desktop.h"
#include "gui_messages.h"
#include "gui_registry.h"
#include "gui_selected_operations.h"
#include "resubmit_dialog.h"
#include "spoolview.h"
#include "window_helpers.h"

namespace {

// Tabs are numbered from 1, the printers being 1, so this is not an array index.
constexpr int kJobsTab = 2;

DtbDomainDomainmainInfo* recordOf(XtPointer data) { return static_cast<DtbDomainDomainmainInfo*>(data); }

// The Selected menu's item at the position of the invoking item, so that
// the operations act on the one selection that every menu shares.
Widget selectedItem(DtbDomainDomainmainInfo* record, int position) { return record->Selected_menu_items[position]; }

// Limits the refresh to the job list by passing a kind; a null pointer there would reload the
// printers too.
void reloadJobs(DtbDomainDomainmainInfo* record) {
  const ObjectKind jobs = KIND_JOB;
  domain_refresh(record, 2, &jobs);
}

using SelectionOperation = int (*)(StatusList status, Widget menuItem, Widget messageArea);

// An operation on the selection, then the menus follow; a job list shown
// is reloaded when asked.
void runOnSelection(DtbDomainDomainmainInfo* record, SelectionOperation operation, int position,
                    bool reloadShownJobs) {
  // The result is not looked at: the menu items are refreshed even when the operation failed or
  // did nothing.
  operation(*GuiStatus, selectedItem(record, position), record->messageArea_textpane);
  domain_refreshMenuItems(record);
  // With the printers in front the job list is left as it is, even for Pause and Resume.
  if (reloadShownJobs && TabGetActiveTab(record->tabs) == kJobsTab) reloadJobs(record);
}

}  // namespace

void domain_keepUnavailableItemsInsensitive(Widget*) {}

// The item comes from the Selected menu even when a popup menu's entry was chosen, as in the
// commands below.
void domain_Selected_menu_Properties_item_CB1(Widget, XtPointer data, XtPointer) {
  openItem(selectedItem(recordOf(data), SEL_PROPERTIES));
}

void domain_Selected_menu_Print_item_CB1(Widget, XtPointer data, XtPointer) {
  DtbDomainDomainmainInfo* record = recordOf(data);
  // Printing needs exactly one target, so an empty or multiple selection ends here without a
  // message.
  if (SelectedItemCount(record->Selected_menu) != 1) return;
  ObjectInstance* printer = nullptr;
  // A list entry carries its object as user data; printer stays null, and nothing is started, when
  // the entry has none.
  XtVaGetValues(GetLastSelectedWidget(record->Selected_menu), XmNuserData, &printer, nullptr);
  if (printer) GUI_InvokePrintDtAction(*GuiStatus, printer, dtb_get_toplevel_widget());
}

void domain_Selected_menu_Disable_item_CB1(Widget, XtPointer data, XtPointer) {
  runOnSelection(recordOf(data), disableItem, SEL_DISABLE, false);
}

void domain_Selected_menu_Enable_item_CB1(Widget, XtPointer data, XtPointer) {
  runOnSelection(recordOf(data), enableItem, SEL_ENABLE, false);
}

void domain_Selected_menu_Pause_item_CB1(Widget, XtPointer data, XtPointer) {
  runOnSelection(recordOf(data), pauseItem, SEL_PAUSE, true);
}

void domain_Selected_menu_Resume_item_CB1(Widget, XtPointer data, XtPointer) {
  runOnSelection(recordOf(data), resumeItem, SEL_RESUME, true);
}

// Unlike the operations run through runOnSelection, this reloads the jobs whichever tab is in
// front.
void domain_Selected_menu_Promote_item_CB1(Widget, XtPointer data, XtPointer) {
  DtbDomainDomainmainInfo* record = recordOf(data);
  promoteItem(*GuiStatus, selectedItem(record, SEL_PROMOTE), record->messageArea_textpane);
  reloadJobs(record);
}

void domain_Selected_menu_Cancel_Job_item_CB1(Widget, XtPointer data, XtPointer) {
  DtbDomainDomainmainInfo* record = recordOf(data);
  Widget item = selectedItem(record, SEL_CANCEL_JOB);
  // Only a result of 1 schedules an update. The timer fires once, after updateWaitTime
  // milliseconds, and hands the menu item to DelayedUpdate, so the item must still exist then.
  if (cancelItem(*GuiStatus, record->domainmain, item, dtb_domain_cancel_multiple_confirm_initialize,
                 &dtb_domain_cancel_multiple_confirm, record->messageArea_textpane) == 1)
    XtAppAddTimeOut(XtWidgetToApplicationContext(record->domainmain),
                    static_cast<unsigned long>(dtb_app_resource_rec.updateWaitTime), DelayedUpdate, item);
}

// The dialog gets the Selected menu, which stands for the shared selection, and the message area
// for its output.
void domain_resubmitTo_CB(Widget, XtPointer data, XtPointer) {
  DtbDomainDomainmainInfo* record = recordOf(data);
  ShowResubmitDialog(record->domainmain, record->Selected_menu, record->messageArea_textpane);
}


void domain_refreshItem_CB(Widget, XtPointer data, XtPointer) {
  DtbDomainDomainmainInfo* record = recordOf(data);
  // The failed-server list is emptied before the reload, so that no server is still marked as
  // failed from an earlier attempt when both lists are loaded again.
  FreeServerList(record);
  domain_refresh(record, 2, nullptr);
}

void domain_showAboutBox(Widget, XtPointer, XtPointer) { showAboutBox(); }
