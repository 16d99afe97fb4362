// Loading the domain window's lists.
#include "gui_motif.h"  // before the other X headers

#include "domain.h"
#include "domain_private.h"

void domain_refresh(DtbDomainDomainmainInfo* record, int, const ObjectKind*) {
  if (!record || !record->initialized) return;
}

void domain_captureMessageArea(DtbDomainDomainmainInfo*) {}
void domain_afterTabChange(DtbDomainDomainmainInfo*, int) {}
void domain_afterMenusSet(DtbDomainDomainmainInfo*, int) {}
void domain_showView(DtbDomainDomainmainInfo*, int, int) {}
void domain_sortTable(DtbDomainDomainmainInfo*, int, int) {}
void domain_refreshToolBarViews(DtbDomainDomainmainInfo*) {}
void domain_createToolbar(DtbDomainDomainmainInfo*) {}
void domain_createTables(DtbDomainDomainmainInfo*) {}
void domain_keepUnavailableItemsInsensitive(DtbDomainDomainmainInfo*) {}
void domain_Selected_menu_Properties_item_CB1(Widget, XtPointer, XtPointer) {}
void domain_Selected_menu_Print_item_CB1(Widget, XtPointer, XtPointer) {}
void domain_Selected_menu_Disable_item_CB1(Widget, XtPointer, XtPointer) {}
void domain_Selected_menu_Enable_item_CB1(Widget, XtPointer, XtPointer) {}
void domain_Selected_menu_Pause_item_CB1(Widget, XtPointer, XtPointer) {}
void domain_Selected_menu_Resume_item_CB1(Widget, XtPointer, XtPointer) {}
void domain_Selected_menu_Promote_item_CB1(Widget, XtPointer, XtPointer) {}
void domain_Selected_menu_Cancel_Job_item_CB1(Widget, XtPointer, XtPointer) {}
void domain_resubmitTo_CB(Widget, XtPointer, XtPointer) {}
void domain_selectedPopupCheck(Widget, XtPointer, XtPointer) {}
void domain_showfilter(Widget, XtPointer, XtPointer) {}
void domain_showAboutBox(Widget, XtPointer, XtPointer) {}
void domain_refreshItem_CB(Widget, XtPointer, XtPointer) {}
void CheckExitApp() {}
void CloseWindows() {}
