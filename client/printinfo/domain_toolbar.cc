// The domain window's tool bar: picture buttons for the Selected menu's
// operations and the views, kept in step with the selection and the view.
#include "gui_motif.h"  // before the other X headers

#include <Xm/ToggleB.h>

#include "domain.h"
#include "domain_private.h"
#include "gui_registry.h"
#include "gui_toolbar.h"

namespace {

// The tool bar takes an Xt callback for its help button, while the on-item help needs no
// arguments, so all three are dropped here.
void onItemHelp(Widget, XtPointer, XtPointer) { dtb_do_onitem_help(); }

// The pointer starts as null, so a null item gives null and the caller needs only one test.
ObjectInstance* instanceOf(Widget item) {
  ObjectInstance* instance = nullptr;
  if (item) XtVaGetValues(item, XmNuserData, &instance, nullptr);
  return instance;
}

}  // namespace

// Each button gets the callback of its menu item, so both run the same code. A null fills a
// position for which this window passes nothing.
void domain_createToolbar(DtbDomainDomainmainInfo* r) {
  create_Toolbar(r->mainwindow_toolbar, domain_Selected_menu_Properties_item_CB1,
                 domain_Selected_menu_Print_item_CB1, domain_Selected_menu_Enable_item_CB1,
                 domain_Selected_menu_Disable_item_CB1, domain_Selected_menu_Pause_item_CB1,
                 domain_Selected_menu_Resume_item_CB1, nullptr, nullptr, nullptr,
                 domain_Selected_menu_Cancel_Job_item_CB1, domain_Selected_menu_Promote_item_CB1,
                 domain_refreshItem_CB, onItemHelp, r, r->View_menu_items[VIEW_ITEM_ICONS], nullptr,
                 r->View_menu_items[VIEW_ITEM_DETAILS], False);
}

// The toggles are read at the moment of the call, so the View menu must be set before this runs.
void domain_refreshToolBarViews(DtbDomainDomainmainInfo* r) {
  if (!r->mainwindow_toolbar) return;
  refreshToolBarViews(r->mainwindow_toolbar, XmToggleButtonGetState(r->View_menu_items[VIEW_ITEM_ICONS]),
                      XmToggleButtonGetState(r->View_menu_items[VIEW_ITEM_TREE]),
                      XmToggleButtonGetState(r->View_menu_items[VIEW_ITEM_DETAILS]));
}

// Pause and Resume come before Disable and Enable here, unlike in create_Toolbar's callbacks. All
// are plain widgets, so the compiler would not notice a swap.
void domain_refreshToolBarActionsFor(DtbDomainDomainmainInfo* r, bool jobs, int privilegeBits) {
  if (!r->mainwindow_toolbar) return;
  Widget* items = r->Selected_menu_items;
  refreshToolBarActions(r->mainwindow_toolbar, r->Selected_menu, items[SEL_PROPERTIES], items[SEL_PRINT],
                        items[SEL_PAUSE], items[SEL_RESUME], items[SEL_DISABLE], items[SEL_ENABLE], nullptr,
                        items[SEL_CANCEL_JOB], nullptr, nullptr, r->View_menu_items[VIEW_ITEM_ICONS],
                        r->View_menu_items[VIEW_ITEM_TREE], r->View_menu_items[VIEW_ITEM_DETAILS], jobs, False,
                        privilegeBits);
}

// Only the item the selection points to counts. Without a selection, an item or an instance the
// privilege bits are 0.
void domain_refreshToolBarActions(DtbDomainDomainmainInfo* r) {
  SelectionList* selection = nullptr;
  XtVaGetValues(r->Selected_menu, XmNuserData, &selection, nullptr);
  const ObjectInstance* head = selection ? instanceOf(selection->item) : nullptr;
  domain_refreshToolBarActionsFor(r, false, head ? head->privilege : 0);
}
