// The printer window's life: opening it (one per printer), restoring its
// look when it pops up, the tab change, the refresh that other windows ask
// for, and closing it with the module settings it leaves behind.
#include "gui_motif.h"  // before the other X headers

#include <Xm/Protocols.h>
#include <Xm/Text.h>
#include <Xm/ToggleB.h>

#include <cstdlib>
#include <vector>

#include "TabSet.h"
#include "busy.h"
#include "gui_look.h"
#include "gui_operations.h"
#include "gui_registry.h"
#include "printer.h"
#include "printer_private.h"
#include "spoolview.h"
#include "tool_state.h"
#include "view_sort_menus.h"
#include "window_helpers.h"
#include "window_settings.h"

namespace {

// The record comes from calloc and is released with std::free, here in printer_openWindow or in
// printer_destroy_main_CB1, so it must not be created with new. Returns null when there is no
// memory.
DtbPrinterPrintermainInfo* newRecord() {
  auto* record = static_cast<DtbPrinterPrintermainInfo*>(std::calloc(1, sizeof(DtbPrinterPrintermainInfo)));
  if (record) dtbPrinterPrintermainInfo_clear(record);
  return record;
}

// The null widget tells the close routine that the window manager asked. The question about
// unsaved changes then has no Cancel button, and the window closes whatever the answer is.
void closeFromWindowManager(Widget, XtPointer record, XtPointer) {
  printer_File_menu_Close_item_CB1(nullptr, record, nullptr);
}

// The toggle is set without notification (False), so its callbacks do not run. The target
// therefore has to be shown or hidden here as well.
void setOption(Widget toggle, Widget target, bool on) {
  XmToggleButtonSetState(toggle, on, False);
  printer_show(target, on);
}

}  // namespace

// Opens the window of a printer or raises the one it already has, and returns its record. Null
// means no printer, no memory or a failed build. The caller keeps its own `printer`, since the
// record works on a copy.
DtbPrinterPrintermainInfo* printer_openWindow(const ObjectInstance* printer) {
  if (!printer) return nullptr;
  if (auto* open = static_cast<DtbPrinterPrintermainInfo*>(GetPopupData(*GuiStatus, printer))) {
    ShowWindow(open->printermain);
    return open;
  }
  DtbPrinterPrintermainInfo* r = newRecord();
  if (!r) return nullptr;
  // The record owns this copy until the destroy callback frees it, so the window does not depend
  // on the lifetime of the caller's object.
  API__CopyObjectInstance(*GuiStatus, &r->printer, printer);
  // A failed copy skips the build, so no shell exists and the record is freed by hand. If the
  // shell was created before the build failed, freeing here as well would release the record
  // twice.
  if (!r->printer || dtb_printer_printermain_initialize(r, dtb_get_toplevel_widget()) != 0) {
    if (r->printermain) XtDestroyWidget(r->printermain);  // its destroy callback frees the record
    else {
      API__FreeObjectInstance(*GuiStatus, r->printer);
      std::free(r);
    }
    return nullptr;
  }
  // Entered only once the build has succeeded. From now on GetPopupData finds this record, and a
  // second open of the same printer ends in ShowWindow.
  AddActivePopup(*GuiStatus, printer, r, r->messageArea_textpane, KIND_LOGICAL_PRINTER);
  Atom deleteWindow = XmInternAtom(XtDisplay(r->printermain), const_cast<char*>("WM_DELETE_WINDOW"), False);
  XmInternAtom(XtDisplay(r->printermain), const_cast<char*>("WM_PROTOCOLS"), False);
  XmAddWMProtocolCallback(r->printermain, deleteWindow, closeFromWindowManager, r);
  // Keeps the shell from destroying itself on a window manager close. Only closeFromWindowManager
  // acts, so the question about changes and the storing of the settings still take place.
  XtVaSetValues(r->printermain, XmNdeleteResponse, XmDO_NOTHING, nullptr);
  XtAddEventHandler(r->printermain, PropertyChangeMask, False, minimize_cb, nullptr);
  XtPopup(r->printermain, XtGrabNone);
  return r;
}

// Uses the application's toplevel shell instead of creating a window of its own.
DtbPrinterPrintermainInfo* printer_openInToplevel(ObjectInstance* printer) {
  DtbPrinterPrintermainInfo* r = newRecord();
  if (!r) return nullptr;
  r->printermain = dtb_get_toplevel_widget();
  // No copy is made here, unlike in printer_openWindow. The record takes over the caller's object,
  // and printer_destroy_main_CB1 frees it, so the caller must not free it after a successful open.
  r->printer = printer;
  if (dtb_printer_printermain_initialize(r, r->printermain) != 0) return nullptr;
  AddActivePopup(*GuiStatus, printer, r, nullptr, KIND_LOGICAL_PRINTER);
  return r;
}

// Puts the stored module settings into the widgets and loads the data. It does nothing until the
// window is fully built, because the widgets it sets must exist.
void printer_restoreSettings(Widget, XtPointer data, XtPointer) {
  auto* r = static_cast<DtbPrinterPrintermainInfo*>(data);
  if (!r || !r->initialized) return;
  GUI_setBackgroundColor(r->messageArea_textpane);
  setOption(r->Options_menu_Status_Window_item, r->printermain_footer, PrinterStatusWindow);
  setOption(r->Options_menu_Tool_Bar_item, r->toolbar, PrinterToolBar);
  // Only takes the command away from users without the operate privilege; for the others the
  // item's sensitivity is left as it is.
  if (!(r->printer->privilege & PRIVILEGE_OPERATE)) XtSetSensitive(r->Printer_menu_items[PRINTER_DISABLE], False);
  // Flag 2 loads the jobs and the menu items. The devices and the printer's settings follow
  // through their own calls below.
  printer_refresh(r, 2, nullptr);
  printer_disableFeatures(r);
  printer_getDevices(r);
  printer_printerRefresh(r);
  // The jobs are loaded by now, so a stored jobs tab finds its list with view mode and sort key.
  TabSelectTab(r->tabs, PrinterDefaultTab, True);
  printer_category_selected_cb(r->category_buttons[0], r, nullptr);
}

// Exactly the pane of the chosen tab is shown, and the menus follow it: the Selected menu can be
// used only on the jobs tab.
void printer_tabCB(Widget, XtPointer data, int tab) {
  auto* r = static_cast<DtbPrinterPrintermainInfo*>(data);
  if (!r || !r->tabs) return;
  const bool jobs = tab == PRINTER_TAB_JOBS;
  XtSetSensitive(r->menubar_Selected_item, jobs);
  printer_show(r->status_controlpane, tab == PRINTER_TAB_PROPERTIES);
  printer_show(r->settings_controlpane, tab == PRINTER_TAB_SETTINGS);
  printer_show(r->jobs_controlpane, jobs);
  SetViewAvailability(r->View_menu, jobs, 1);
  if (jobs) {
    SetSortAvailability(r->Sort_menu, KIND_JOB);
    printer_adjustMenuItems(r->Selected_menu_items, r->Selected_menu);
    printer_adjustMenuItems(r->jobs_menu_items, r->Selected_menu);
    // The marks in the View and Sort menus are taken from the job list itself, so they match what
    // is shown. Without a list they stay as they are.
    if (ObjListPointer* list = printer_jobListState(r)) {
      setViewMenu(r->View_menu_items, list->viewMode, False);
      setSortMenu(r->Sort_menu, list->sortKey, False);
    }
  }
  // A selection does not outlive the change of tab. It is cleared before the tool bar is
  // refreshed, so the actions are worked out for the empty selection.
  printer_clearSelections(r);
  printer_refreshToolBarViews(r);
  printer_refreshToolBarActions(r, 0);
}

// `flags` is a set of bits: 1 reloads the status pane, the devices and the settings, 2 the jobs
// and the menu items, and 3 does both. `kind` narrows bit 2 only: null or KIND_JOB reloads the job
// list, while another kind just refreshes the menu items.
void printer_refresh(DtbPrinterPrintermainInfo* r, int flags, const ObjectKind* kind) {
  if (!r || !r->initialized) return;
  if (flags & 1) {
    printer_fillStatusPane(r);
    printer_getDevices(r);
    printer_printerRefresh(r);
  }
  if (flags & 2) {
    if (!kind || *kind == KIND_JOB) printer_getJobs(r->jobs_controlpane, r);
    printer_refreshMenuItems(r);
  }
}

void printer_refreshItem_CB(Widget, XtPointer data, XtPointer) {
  printer_refresh(static_cast<DtbPrinterPrintermainInfo*>(data), 3, nullptr);
}

// Reads the settings out of the living widgets, so it must run before the window is destroyed.
void printer_storeSettings(DtbPrinterPrintermainInfo* r) {
  PrinterDefaultTab = TabGetActiveTab(r->tabs);
  PrinterStatusWindow = XmToggleButtonGetState(r->Options_menu_Status_Window_item) ? 1 : 0;
  PrinterToolBar = XmToggleButtonGetState(r->Options_menu_Tool_Bar_item) ? 1 : 0;
  ObjListPointer* list = printer_jobListState(r);
  // Without a job list the view, sort and filter settings keep the values they had.
  if (!list) return;
  PrinterJobTabView = list->viewMode;
  PrinterJobTabSort = list->sortKey;
  if (const FilterSettings* filter = list->settings) {
    PrinterJobTabFilterMethod = filter->flags;
    replaceText(&PrinterJobTabFilterName, filter->namePattern);
    PrinterJobTabFilterStatus = filter->state;
    replaceText(&PrinterJobTabFilterOwner, filter->owner);
  }
}

// An insensitive Save item means that nothing is unsaved. printer_File_menu_Close_item_CB1 tests
// just that, so after this call it closes without asking.
void printer_settingsApply(Widget, XtPointer data, XtPointer) {
  auto* r = static_cast<DtbPrinterPrintermainInfo*>(data);
  if (!r) return;
  // Only the description can be changed, and nothing offers that change
  // here: the settings are read-only.  Save reads them again.
  XtSetSensitive(r->Printer_menu_items[PRINTER_SAVE], False);
  printer_printerRefresh(r);
}

// `widget` tells who asks. From the menu the user can cancel; a null widget, as from the window
// manager or printer_closeAll, means the window goes in any case.
void printer_File_menu_Close_item_CB1(Widget widget, XtPointer data, XtPointer) {
  auto* r = static_cast<DtbPrinterPrintermainInfo*>(data);
  if (!r || !r->printermain) return;
  if (XtIsSensitive(r->Printer_menu_items[PRINTER_SAVE])) {
    dtb_printer_unsaved_initialize(&dtb_printer_unsaved);
    dtb_printer_unsaved.cancel_button = widget != nullptr;
    ShowWindow(r->printermain);
    const int answer = dtb_show_modal_message(r->printermain, &dtb_printer_unsaved, nullptr, nullptr, nullptr);
    // The message record is shared by all printer windows, so the Cancel button is put back for
    // the next question.
    dtb_printer_unsaved.cancel_button = True;
    // Answers 4 and 0 keep the window open, but only for a caller that could cancel. With a null
    // widget the same answers fall through to the close, without the settings being applied.
    if (widget && (answer == 4 || answer == 0)) return;
    if (answer == 1) printer_settingsApply(widget, r, nullptr);
  }
  XtPopdown(r->printermain);
  // Comes before the destruction: the toggles and the tabs are read here. The destroy callback
  // frees the record, so nothing may use it after XtDestroyWidget.
  if (SaveToolState()) printer_storeSettings(r);
  XtDestroyWidget(r->printermain);
}

// The order matters: a pending update must not find a freed record, and the popup entry is looked
// up by r->printer, which therefore goes after it. CheckExitApp runs last, when this window is no
// longer among the active ones.
void printer_destroy_main_CB1(Widget, XtPointer data, XtPointer) {
  auto* r = static_cast<DtbPrinterPrintermainInfo*>(data);
  if (!r) return;
  printer_forgetPendingUpdate(r);
  DeleteActivePopup(*GuiStatus, r->printer);
  API__FreeObjectInstance(*GuiStatus, r->printer);
  std::free(r);
  CheckExitApp();
}

// The array ends with a null entry. Only the array is freed here, not the printers in it. Passing
// flag 2 with `kind` means the job lists are reloaded only for KIND_JOB.
void printer_refreshAllJobLists(ObjectKind kind) {
  ObjectInstance** printers = ListActiveObjects(KIND_LOGICAL_PRINTER);
  if (!printers) return;
  for (ObjectInstance** p = printers; *p; ++p)
    if (auto* r = static_cast<DtbPrinterPrintermainInfo*>(GetPopupData(*GuiStatus, *p))) printer_refresh(r, 2, &kind);
  std::free(printers);
}

void printer_closeAll() {
  ObjectInstance** printers = ListActiveObjects(KIND_LOGICAL_PRINTER);
  if (!printers) return;
  // Each close removes its entry: the records are taken first.
  int count = 0;
  while (printers[count]) ++count;
  std::vector<DtbPrinterPrintermainInfo*> records;
  for (int i = 0; i < count; ++i)
    if (auto* r = static_cast<DtbPrinterPrintermainInfo*>(GetPopupData(*GuiStatus, printers[i]))) records.push_back(r);
  // The array is no longer needed, since the closes below work on the records alone. The null
  // widget they pass means that no window can cancel.
  std::free(printers);
  for (DtbPrinterPrintermainInfo* r : records) printer_File_menu_Close_item_CB1(nullptr, r, nullptr);
}
