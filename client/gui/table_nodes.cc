// Tree nodes of a table view: server, queue and supervisor rows that open
// into the rows of their objects (queried from the servers the first time,
// kept afterwards) and close again with all their descendants.
#include "table_private.h"

#include <cstdlib>

#include "WorkArea.h"
#include "gui_messages.h"
#include "spoolbase.h"

using namespace table;

namespace {

// One class query under a row: its objects become rows of `kind` under it.
// A query that fails is shown in the query-failure dialog over the button.
bool addQueriedRows(StatusList status, Widget table, TableListEntry* entry, ObjectClass resultClass,
                    const int* realization, ObjectKind kind) {
  Query* query = nullptr;
  const int result = GUI_classQuery(status, resultClass, entry->object, realization, nullptr, 0, nullptr, &query);
  if (result != QUERY_SUCCESS && query)
    DisplayQueryErrors(query, entry->plusButton ? entry->plusButton : table, dtb_query_failed_initialize,
                       &dtb_query_failed);
  if (query) {
    RequestHandle* requests = nullptr;
    int count = 0;
    ListDPAHandles(query, &requests, &count);
    for (int i = 0; i < count; ++i) addRowsOfRequest(status, table, requests[i], kind, entry->row, nullptr);
    std::free(requests);
    DestroyQuery(&query);
  }
  return result == QUERY_SUCCESS;
}

void loadSubordinates(StatusList status, Widget table, TableListEntry* entry) {
  static const int logical = 0, physical = 1;
  switch (entry->kind) {
    case KIND_SERVER:
      if (addQueriedRows(status, table, entry, CLASS_QUEUE, nullptr, KIND_QUEUE))
        TableSort(table, SORT_NAME, entry->row);
      break;
    case KIND_QUEUE:
      addQueriedRows(status, table, entry, CLASS_PRINTER, &logical, KIND_LOGICAL_PRINTER);
      addQueriedRows(status, table, entry, CLASS_PRINTER, &physical, KIND_PHYSICAL_PRINTER);
      TableSort(table, SORT_NAME, entry->row);
      break;
    case KIND_SUPERVISOR:
      if (addQueriedRows(status, table, entry, CLASS_PRINTER, &physical, KIND_PHYSICAL_PRINTER))
        TableSort(table, SORT_NAME, entry->row);
      break;
    default:
      break;
  }
}

// The row holds its plus button and its label (a row without widgets
// yet holds them as soon as it has any).
bool hasItsTwoChildren(const TableListEntry* entry) {
  if (!hasWidgets(entry)) return kindOpens(entry->kind);
  Cardinal count = 0;
  XtVaGetValues(entry->row, XmNnumChildren, &count, nullptr);
  return count == 2;
}

void showFolder(TableListEntry* entry, const char* picture) {
  if (entry->plusButton && XtIsManaged(entry->plusButton)) gui_set_label_from_image_file(entry->plusButton, picture);
}

// The plus-button callbacks: the row is the button's parent.
void toggleRow(Widget button, XtPointer tableData) {
  Widget table = static_cast<Widget>(tableData);
  Widget row = XtParent(button);
  GuiWorkAreaDisableRedisplay(table);
  if (rowIsOpened(row)) closeRow(row);
  else openRow(table, row);
  GuiWorkAreaEnableRedisplay(table);
}

}  // namespace

bool table::rowIsOpened(Widget row) {
  Boolean opened = False;
  if (row) XtVaGetValues(row, XmNisOpened, &opened, nullptr);
  return opened;
}

void table::openRow(Widget table, Widget row) {
  TableListEntry* entry = entryOfRow(row);
  if (!entry) return;
  XtVaSetValues(row, XmNisOpened, True, nullptr);
  if (!entry->loaded && hasItsTwoChildren(entry)) {
    StatusList* created = STF_CreateList(0);
    StatusList status = created ? *created : nullptr;
    loadSubordinates(status, table, entry);
    STF_DeleteList(status);
    update_Table_Column_Labels(table);
    entry->loaded = True;
  } else if (entry->loaded) {
    std::vector<Widget> subnodes = subnodesOf(table, row);
    if (!subnodes.empty()) XtManageChildren(subnodes.data(), static_cast<Cardinal>(subnodes.size()));
  }
  showFolder(entry, "folder-open.s.pm");
}

void table::closeRow(Widget row) {
  TableListEntry* entry = entryOfRow(row);
  std::vector<Widget> subnodes = subnodesOf(tableOfRow(row), row);
  for (Widget subnode : subnodes) {
    if (XtIsManaged(subnode)) XtUnmanageChild(subnode);
    if (rowIsOpened(subnode)) closeRow(subnode);
  }
  if (entry) showFolder(entry, "folder-clsd.s.pm");
  XtVaSetValues(row, XmNisOpened, False, nullptr);
}

void ServerOpen(Widget button, XtPointer table, XtPointer) { toggleRow(button, table); }
void QueueOpen(Widget button, XtPointer table, XtPointer) { toggleRow(button, table); }
void SuperVOpen(Widget button, XtPointer table, XtPointer) { toggleRow(button, table); }
