// View > Filter... of the domain window: one filter dialog per list at a
// time; OK reloads the list with the new filter, Cancel leaves it alone.
#include "gui_motif.h"  // before the other X headers

#include "TabSet.h"
#include "domain.h"
#include "domain_private.h"
#include "filter_dialogs.h"

namespace {

constexpr int kJobsTab = 2;

// The dialog unmaps: after OK it is still recorded, so it goes and the
// list reloads; after Cancel the record was cleared and nothing follows.
void filterUnmapped(DtbDomainDomainmainInfo* record, int tab, Widget dialog) {
  ObjListPointer* list = domain_listState(record, tab);
  if (!list || !list->filterDialog) return;
  list->filterDialog = nullptr;
  XtDestroyWidget(XtParent(dialog));
  const ObjectKind kind = tab == kJobsTab ? KIND_JOB : KIND_LOGICAL_PRINTER;
  domain_refresh(record, 2, &kind);
}

}  // namespace

void domainPrinterFilterUnmap_CB(Widget dialog, XtPointer data, XtPointer) {
  filterUnmapped(static_cast<DtbDomainDomainmainInfo*>(data), 1, dialog);
}

void domainJobFilterUnmap_CB(Widget dialog, XtPointer data, XtPointer) {
  filterUnmapped(static_cast<DtbDomainDomainmainInfo*>(data), kJobsTab, dialog);
}

void domain_showfilter(Widget, XtPointer data, XtPointer) {
  auto* record = static_cast<DtbDomainDomainmainInfo*>(data);
  const int tab = TabGetActiveTab(record->tabs);
  ObjListPointer* list = domain_listState(record, tab);
  if (!list || list->filterDialog) return;
  const bool jobs = tab == kJobsTab;
  Widget pane = domain_listPane(record, tab);
  Widget dialog = jobs ? JobFilterActivateCallback(record->domainmain, pane)
                       : PrinterFilterActivateCallback(record->domainmain, pane);
  if (!dialog) return;
  list->filterDialog = dialog;
  XtAddCallback(dialog, XmNunmapCallback, jobs ? domainJobFilterUnmap_CB : domainPrinterFilterUnmap_CB, record);
}
