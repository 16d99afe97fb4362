// Inside the domain module: the callbacks that the window's layout binds
// and the parts of the window that its behaviour files build.
#pragma once

#include "gui_motif.h"  // before the other X headers

#include "domain.h"
#include "gui_filters.h"

// Selected and popup menus.
void domain_Selected_menu_Properties_item_CB1(Widget item, XtPointer record, XtPointer callData);
void domain_Selected_menu_Print_item_CB1(Widget item, XtPointer record, XtPointer callData);
void domain_Selected_menu_Disable_item_CB1(Widget item, XtPointer record, XtPointer callData);
void domain_Selected_menu_Enable_item_CB1(Widget item, XtPointer record, XtPointer callData);
void domain_Selected_menu_Pause_item_CB1(Widget item, XtPointer record, XtPointer callData);
void domain_Selected_menu_Resume_item_CB1(Widget item, XtPointer record, XtPointer callData);
void domain_Selected_menu_Promote_item_CB1(Widget item, XtPointer record, XtPointer callData);
void domain_Selected_menu_Cancel_Job_item_CB1(Widget item, XtPointer record, XtPointer callData);
void domain_resubmitTo_CB(Widget item, XtPointer record, XtPointer callData);
void domain_selectedPopupCheck(Widget menuShell, XtPointer record, XtPointer callData);
void domain_showfilter(Widget item, XtPointer record, XtPointer callData);

// The tool bar in the window's command area, and the table views of the
// two table panes.
void domain_createToolbar(DtbDomainDomainmainInfo* record);
void domain_createTables(DtbDomainDomainmainInfo* record);

// The list pane's state (NULL before its first load).
ObjListPointer* domain_listState(DtbDomainDomainmainInfo* record, int tab);
// The items of the menus whose state follows the selection: the entries
// that have no dialog in this program yet stay insensitive.
void domain_keepUnavailableItemsInsensitive(Widget* items);

// Steps of the window's behaviour that involve its lists, selection, tool
// bar and table views.
void domain_captureMessageArea(DtbDomainDomainmainInfo* record);
// After a tab change: drop sites soon, every selection emptied.
void domain_afterTabChange(DtbDomainDomainmainInfo* record, int tab);
// After the View and Sort toggles were set for the tab: the menus' items
// and the tool bar follow.
void domain_afterMenusSet(DtbDomainDomainmainInfo* record, int tab);
void domain_showView(DtbDomainDomainmainInfo* record, int tab, int view);
void domain_sortTable(DtbDomainDomainmainInfo* record, int tab, int key);
void domain_refreshToolBarViews(DtbDomainDomainmainInfo* record);

// Selection and menus.
void DomainPrinterIconArmCallback(Widget label, XtPointer record, XtPointer callData);
void DomainJobIconArmCallback(Widget label, XtPointer record, XtPointer callData);
void domain_adjustMenuItems(Widget* items, Widget selectedMenu, int tab);
void SetMenuSensitivity(Widget menu, const ObjectInstance* instance);
void domain_refreshMenuItems(DtbDomainDomainmainInfo* record);
void domain_resetPopups(DtbDomainDomainmainInfo* record);
void SetDropSitesToCurrentTab(DtbDomainDomainmainInfo* record);
void SetDropSitesFromControlpane(Widget pane, Boolean on);
// The tool bar's action buttons after a change of the selection.
void domain_refreshToolBarActions(DtbDomainDomainmainInfo* record);
void domain_refreshToolBarActionsFor(DtbDomainDomainmainInfo* record, bool jobs, int privilegeBits);
