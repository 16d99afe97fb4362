// The domain window's selection: the click rule on list entries, the items
// of the Selected and popup menus that fit the tab and the selection, and
// their sensitivity from the user's privileges.
#include "gui_motif.h"  // before the other X headers

#include "GuiIcon.h"
#include "TabSet.h"
#include "domain.h"
#include "domain_private.h"
#include "gui_operations.h"
#include "gui_registry.h"
#include "gui_table.h"
#include "spoolview.h"

namespace {

// A click on a table entry reaches armEntry through one of the two arm callbacks; it changes the
// selection, then refits the menu items and the tool bar to it. The selection is kept per menu,
// which is why the functions here take a menu widget when they need to know what is selected.
// Which items are shown is decided at each change, but their sensitivity only when a menu pops up,
// in domain_selectedPopupCheck. Tabs are passed as 1 for printers and 2 for jobs.
constexpr int kJobsTab = 2;
// Jobs in either of these two states are offered Resume instead of Pause.
constexpr int kPaused = 256;
constexpr int kHeld = 255;

// Whatever tab is active, the result is 1 or 2: all but the jobs tab count as printers.
int activeTab(DtbDomainDomainmainInfo* record) { return TabGetActiveTab(record->tabs) == kJobsTab ? 2 : 1; }

// An entry carries the pointer to its object in XmNuserData. The caller only borrows it; a null
// widget gives null.
ObjectInstance* instanceOf(Widget item) {
  ObjectInstance* instance = nullptr;
  if (item) XtVaGetValues(item, XmNuserData, &instance, nullptr);
  return instance;
}

// Null slots are skipped, so an item array may have gaps.
void showItem(Widget item, bool show) {
  if (!item) return;
  if (show && !XtIsManaged(item)) XtManageChild(item);
  if (!show && XtIsManaged(item)) XtUnmanageChild(item);
}

// The numbers are SEL_ positions in the item array. An item in neither list keeps its present
// state, so callers must name each item that an earlier call may have switched.
void setItemsShown(Widget* items, std::initializer_list<int> shown, std::initializer_list<int> hidden) {
  for (int i : shown) showItem(items[i], true);
  for (int i : hidden) showItem(items[i], false);
}

// The menu's twelve items (its children in the order they were made).
Widget* itemsOf(DtbDomainDomainmainInfo* record, Widget menu) {
  // The menu is recognised by its widget; for any other menu the result is null, which callers
  // must check.
  if (menu == record->printers_menu) return record->printers_menu_items;
  if (menu == record->jobs_menu) return record->jobs_menu_items;
  if (menu == record->Selected_menu) return record->Selected_menu_items;
  return nullptr;
}

void armEntry(Widget label, DtbDomainDomainmainInfo* record, XtPointer callData, int tab) {
  const Boolean extend = IconExtendedSelect(static_cast<GuiIconCallbackStruct*>(callData));
  Widget popup = tab == kJobsTab ? record->jobs_menu : record->printers_menu;
  // The popup and the Selected menu hold separate selections, so both get the same change. This
  // comes before the adjusting below, which counts what is selected.
  SetNewSelectedTableItem(popup, label, extend);
  SetNewSelectedTableItem(record->Selected_menu, label, extend);
  Widget* popupItems = tab == kJobsTab ? record->jobs_menu_items : record->printers_menu_items;
  domain_adjustMenuItems(popupItems, popup, tab);
  domain_adjustMenuItems(record->Selected_menu_items, record->Selected_menu, tab);
  const ObjectInstance* instance = instanceOf(label);
  // The tool bar follows the entry just clicked, even when the click extends a larger selection;
  // without an instance it gets no privileges.
  domain_refreshToolBarActionsFor(record, tab == kJobsTab, instance ? instance->privilege : 0);
}

}  // namespace

void DomainPrinterIconArmCallback(Widget label, XtPointer record, XtPointer callData) {
  armEntry(label, static_cast<DtbDomainDomainmainInfo*>(record), callData, 1);
}

void DomainJobIconArmCallback(Widget label, XtPointer record, XtPointer callData) {
  armEntry(label, static_cast<DtbDomainDomainmainInfo*>(record), callData, 2);
}

// Fits the items to the tab and to the one selected entry. With none or several selected there is
// no single state to go by, so both items of a pair are shown: Disable and Enable, or Pause and
// Resume.
void domain_adjustMenuItems(Widget* items, Widget selectedMenu, int tab) {
  if (!items) return;
  const bool one = SelectedItemCount(selectedMenu) == 1;
  Widget entry = one ? GetLastSelectedWidget(selectedMenu) : nullptr;
  if (tab != kJobsTab) {
    setItemsShown(items, {}, {SEL_PAUSE, SEL_RESUME, SEL_PROMOTE, SEL_RESUBMIT, SEL_SEPARATOR_CANCEL, SEL_CANCEL_JOB});
    const bool enabled = entry && GetTableEntryEnabled(*GuiStatus, entry);
    if (!entry) setItemsShown(items, {SEL_DISABLE, SEL_ENABLE, SEL_PRINT}, {});
    else if (enabled) setItemsShown(items, {SEL_DISABLE, SEL_PRINT}, {SEL_ENABLE});
    else setItemsShown(items, {SEL_ENABLE, SEL_PRINT}, {SEL_DISABLE});
    return;
  }
  setItemsShown(items, {SEL_PROMOTE, SEL_RESUBMIT, SEL_SEPARATOR_CANCEL, SEL_CANCEL_JOB},
                {SEL_DISABLE, SEL_ENABLE, SEL_PRINT});
  // The 0 is only a filler, as the test for a missing entry comes first. For example, one job in
  // state 255 shows Resume and hides Pause, one in state 0 does the reverse, and three selected
  // jobs show both.
  const int state = entry ? GetTableEntryState(*GuiStatus, entry) : 0;
  if (!entry) setItemsShown(items, {SEL_PAUSE, SEL_RESUME}, {});
  else if (state == kPaused || state == kHeld) setItemsShown(items, {SEL_RESUME}, {SEL_PAUSE});
  else setItemsShown(items, {SEL_PAUSE}, {SEL_RESUME});
}

// The privileges of one instance decide for the whole selection. A menu that itemsOf does not
// know, or a null instance, leaves the sensitivities as they were.
void SetMenuSensitivity(Widget menu, const ObjectInstance* instance) {
  DtbDomainDomainmainInfo* record = &dtb_domain_domainmain;
  Widget* items = itemsOf(record, menu);
  if (!items || !instance) return;
  const int bits = instance->privilege;
  const bool one = SelectedItemCount(menu) == 1;
  // An owner without the operate privilege can thus pause, resume and cancel, but not promote,
  // disable or enable.
  const bool operatorOrOwner = bits & (PRIVILEGE_OPERATE | PRIVILEGE_OWNER);
  const bool operate = bits & PRIVILEGE_OPERATE;
  const bool view = bits & PRIVILEGE_VIEW;
  XtSetSensitive(items[SEL_PAUSE], operatorOrOwner);
  XtSetSensitive(items[SEL_RESUME], operatorOrOwner);
  XtSetSensitive(items[SEL_CANCEL_JOB], operatorOrOwner);
  // Resubmit, Properties and Print also need exactly one selected entry.
  XtSetSensitive(items[SEL_RESUBMIT], operatorOrOwner && one);
  XtSetSensitive(items[SEL_DISABLE], operate);
  XtSetSensitive(items[SEL_ENABLE], operate);
  XtSetSensitive(items[SEL_PROMOTE], operate);
  XtSetSensitive(items[SEL_PROPERTIES], view && one);
  XtSetSensitive(items[SEL_PRINT], view && one);
  // Has to come last, because the lines above may have made such an item sensitive again.
  domain_keepUnavailableItemsInsensitive(items);
}

void domain_selectedPopupCheck(Widget menuShell, XtPointer data, XtPointer) {
  auto* record = static_cast<DtbDomainDomainmainInfo*>(data);
  WidgetList children = nullptr;
  Cardinal count = 0;
  XtVaGetValues(menuShell, XmNchildren, &children, XmNnumChildren, &count, nullptr);
  // A shell with exactly one child gives that child as the menu; with none or several, the
  // Selected menu is taken.
  Widget menu = count == 1 ? children[0] : record->Selected_menu;
  if (SetSensitivityOnPopup(menu)) SetMenuSensitivity(menu, instanceOf(GetLastSelectedWidget(menu)));
  else if (Widget* items = itemsOf(record, menu)) domain_keepUnavailableItemsInsensitive(items);
}

void domain_refreshMenuItems(DtbDomainDomainmainInfo* record) {
  const int tab = activeTab(record);
  domain_adjustMenuItems(record->jobs_menu_items, record->jobs_menu, tab);
  domain_adjustMenuItems(record->printers_menu_items, record->printers_menu, tab);
  domain_adjustMenuItems(record->Selected_menu_items, record->Selected_menu, tab);
  const ObjectInstance* head = nullptr;
  SelectionList* selection = nullptr;
  // On the Selected menu XmNuserData holds the selection list, not an object instance as on the
  // entries. The first entry's privileges go to the tool bar, or 0 if nothing is selected.
  XtVaGetValues(record->Selected_menu, XmNuserData, &selection, nullptr);
  if (selection) head = instanceOf(selection->item);
  domain_refreshToolBarActionsFor(record, tab == kJobsTab, head ? head->privilege : 0);
}

// Each menu has its own selection, so all three are emptied together. Items and tool bar are not
// refitted here.
void domain_resetPopups(DtbDomainDomainmainInfo* record) {
  UnsetSelectedIcon(record->Selected_menu);
  UnsetSelectedIcon(record->printers_menu);
  UnsetSelectedIcon(record->jobs_menu);
}

void domain_captureMessageArea(DtbDomainDomainmainInfo* record) {
  CaptureMainNotifWidget(record->messageArea_textpane);
}

namespace {
void dropSitesSoon(XtPointer record, XtIntervalId*) {
  SetDropSitesToCurrentTab(static_cast<DtbDomainDomainmainInfo*>(record));
}
}  // namespace

// The drop sites are set from a one-shot timer 10 milliseconds later, once control is back in the
// event loop; the tab is read then, not now. The selections are emptied at once.
void domain_afterTabChange(DtbDomainDomainmainInfo* record, int) {
  XtAppAddTimeOut(XtWidgetToApplicationContext(record->domainmain), 10, dropSitesSoon, record);
  domain_resetPopups(record);
}

void domain_afterMenusSet(DtbDomainDomainmainInfo* record, int tab) {
  // Without a list state the tab's popup is left alone; the Selected menu is adjusted either way.
  if (domain_listState(record, tab)) {
    Widget popup = tab == kJobsTab ? record->jobs_menu : record->printers_menu;
    domain_adjustMenuItems(tab == kJobsTab ? record->jobs_menu_items : record->printers_menu_items, popup, tab);
  }
  domain_adjustMenuItems(record->Selected_menu_items, record->Selected_menu, tab);
  domain_refreshToolBarViews(record);
  // No privilege bits are passed, as for a selection without an instance.
  domain_refreshToolBarActionsFor(record, tab == kJobsTab, 0);
}
