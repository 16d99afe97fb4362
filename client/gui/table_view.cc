// Table views: creating and rebuilding a table, filling it from a query or
// one answer at a time, switching its view, and the small accessors of rows.
#include "table_private.h"

#include <X11/IntrinsicP.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include <Xm/PushB.h>
#include <Xm/RowColumn.h>
#include <Xm/XmP.h>

#include "GuiIcon.h"
#include "WorkAreaP.h"
#include "busy.h"
#include "dtb.h"
#include "gui_values.h"
#include "xt_resources.h"

namespace table {

// The table's user data holds its TableData. NULL means no table, or one whose contents
// delete_Table_List has removed; callers test for it before doing anything.
TableData* dataOf(Widget table) {
  XtPointer data = nullptr;
  if (table) XtVaGetValues(table, XmNuserData, &data, nullptr);
  return static_cast<TableData*>(data);
}

// Works for placeholders and for real rows alike, since both carry the entry as user data.
TableListEntry* entryOfRow(Widget row) {
  XtPointer entry = nullptr;
  if (row) XtVaGetValues(row, XmNuserData, &entry, nullptr);
  return static_cast<TableListEntry*>(entry);
}

TableListEntry* entryOfLabel(Widget label) {
  // Icons of other displays share the selection lists: only a table row's
  // label stands in a row of a table.
  Widget row = label ? XtParent(label) : nullptr;
  // The manager test and the name narrow the parent down to a row before its user data is read as
  // an entry; another widget's user data could be anything.
  if (!row || !XmIsManager(row) || std::strcmp(XtName(row), "rcWidget") != 0) return nullptr;
  TableListEntry* entry = entryOfRow(row);
  // A row's plus button has the same parent, so the entry must also name this very widget as its
  // label.
  return entry && entry->label == label ? entry : nullptr;
}

// The list head is kept in the user data of the table's parent, because the table's own user data
// is taken by TableData.
TableListEntry* entriesOf(Widget table) {
  XtPointer head = nullptr;
  if (table && XtParent(table)) XtVaGetValues(XtParent(table), XmNuserData, &head, nullptr);
  return static_cast<TableListEntry*>(head);
}

void setEntries(Widget table, TableListEntry* head) {
  XtVaSetValues(XtParent(table), XmNuserData, head, nullptr);
}

// Gives 0 when there is no value or it holds no identifier. Callers compare with identifiers other
// than 0, so a missing value matches none of them.
int identifierOf(const AttrValue* value) {
  AttributeIdentifier identifier = 0;
  if (value && CC_AVGetIdentifier(nullptr, value, &identifier) == PS_OK) return identifier;
  return 0;
}

}  // namespace table

using namespace table;

namespace {

// Library texts of tavelin.cat set 2.
constexpr int kLibraryTextSet = 2;
// Falls back to the built-in text when the catalogue has no such message. The result is not the
// caller's to free, so createHeaderRow copies it.
const char* libraryText(int number, const char* builtIn) {
  return catgets(Gui_msg_catd, kLibraryTextSet, number, const_cast<char*>(builtIn));
}

// Column titles by table type: catalogue number and built-in text.
struct Title {
  int number;
  // NULL marks a column without a title; the header then shows an empty text there.
  const char* text;
};
struct ColumnSet {
  ObjectKind type;
  // The number of titles becomes the table's column count, and their order must match the slots
  // that readRowTexts fills.
  std::vector<Title> titles;
};
const std::vector<ColumnSet>& columnSets() {
  static const std::vector<ColumnSet> sets = {
      {KIND_SERVER, {{2, "Name"}, {3, "Status"}, {11, "Type"}}},
      {KIND_SUPERVISOR, {{2, "Name"}, {3, "Status"}, {11, "Type"}}},
      {KIND_QUEUE, {{2, "Name"}, {3, "Status"}}},
      {KIND_LOGICAL_PRINTER, {{2, "Name"}, {3, "Status"}}},
      {KIND_PHYSICAL_PRINTER, {{2, "Name"}, {3, "Status"}, {4, "Model"}, {5, "Location"}}},
      {KIND_JOB,
       {{2, "Name"}, {7, "Job Id"}, {3, "Status"}, {6, "Owner"}, {8, "Position"}, {9, "Requested"}, {10, "Assigned"}}},
      {KIND_DOCUMENT, {{0, nullptr}, {0, nullptr}, {0, nullptr}, {0, nullptr}}},
  };
  return sets;
}
// NULL for a type without titles; recreate_Table_View then gives the table no columns.
const std::vector<Title>* titlesOf(ObjectKind type) {
  for (const ColumnSet& set : columnSets())
    if (set.type == type) return &set.titles;
  return nullptr;
}

char* copyText(const char* text) {
  if (!text) return nullptr;
  const size_t size = std::strlen(text) + 1;
  char* copy = static_cast<char*>(std::malloc(size));
  if (copy) std::memcpy(copy, text, size);
  return copy;
}

// A table's pending fill from its query, removed when the table is rebuilt
// or destroyed before it runs.
struct PendingFill {
  Widget table;
  StatusList status;
  // Only the pointer is kept, and the query is read when the timer fires, so the list must live
  // until then or the fill must be cancelled.
  ObjListPointer* list;
  XtIntervalId timer;
};
// Keyed by table, so a table has at most one fill waiting.
std::map<Widget, std::unique_ptr<PendingFill>>& pendingFills() {
  static std::map<Widget, std::unique_ptr<PendingFill>> fills;
  return fills;
}

// The timer is removed before the record, which holds the only copy of its id. Without a waiting
// fill this does nothing.
void cancelPendingFill(Widget table) {
  auto& fills = pendingFills();
  auto found = fills.find(table);
  if (found == fills.end()) return;
  XtRemoveTimeOut(found->second->timer);
  fills.erase(found);
}

// The widget whose window shows the hourglass: the application's top level if it is known,
// otherwise the nearest shell above the table.
Widget busyWindow(Widget table) {
  Widget top = dtb_get_toplevel_widget();
  if (top) return top;
  Widget shell = table;
  while (shell && !XtIsShell(shell)) shell = XtParent(shell);
  return shell;
}

// Runs once, from the timer set in recreate_Table_View. It turns all answers of the query into
// rows first, and sorts and relabels only after the last one.
void fillFromQuery(XtPointer clientData, XtIntervalId*) {
  auto& fills = pendingFills();
  auto found = fills.find(static_cast<Widget>(clientData));
  if (found == fills.end()) return;
  // Taken out of the map before the work starts: the timer has fired, so its id must not be left
  // for cancelPendingFill to remove.
  std::unique_ptr<PendingFill> fill = std::move(found->second);
  fills.erase(found);
  Widget table = fill->table;
  TableData* data = dataOf(table);
  if (!data || !fill->list || !fill->list->query) return;

  Widget busy = busyWindow(table);
  _DtTurnOnHourGlass(busy);
  RequestHandle* requests = nullptr;
  int count = 0;
  ListDPAHandles(fill->list->query, &requests, &count);
  std::vector<Widget> rows;
  for (int i = 0; i < count; ++i)
    addRowsOfRequest(fill->status, table, requests[i], data->tableType, nullptr, &rows);
  // Frees the array of handles only, not the requests they stand for.
  std::free(requests);
  TableSort(table, data->sortKey, nullptr);
  // The header was created unmanaged and appears together with the first rows.
  if (data->headerRow) XtManageChild(data->headerRow);
  // The column widths are final only now, which is why the results of addRowsOfRequest are not
  // needed above: the labels are redone in any case.
  update_Table_Column_Labels(table);
  // Counterpart of the disable in recreate_Table_View, which lasts across the wait for the timer.
  GuiWorkAreaEnableRedisplay(table);
  _DtTurnOffHourGlass(busy);
}

// Rows of the answers that AddNodesToTable holds back: made, unmanaged and
// at the end of the top-level rows, where they take no place in the layout.
// Laying the whole table out after every answer of a few rows would make a
// load cost the square of its length; held back, the rows of all answers
// within kShowIntervalMs are placed and shown by one layout.
constexpr unsigned long kShowIntervalMs = 100;
struct HeldRows {
  std::vector<Widget> rows;
  // 0 means that no showing is scheduled.
  XtIntervalId timer = 0;
  std::chrono::steady_clock::time_point shown{};
  // The default time in shown says nothing about a real showing, so this flag is what lets the
  // first answer appear at once.
  bool everShown = false;
};
std::map<Widget, HeldRows>& heldRows() {
  static std::map<Widget, HeldRows> held;
  return held;
}

// The table's rows are going: so are its held ones.
void dropHeldRows(Widget table) {
  auto found = heldRows().find(table);
  if (found == heldRows().end()) return;
  // A timer left running would call heldRowsDue for a table whose rows are gone. The row widgets
  // themselves are left to delete_Table_List.
  if (found->second.timer) XtRemoveTimeOut(found->second.timer);
  heldRows().erase(found);
}

// Sorts the held rows in, manages them and lays the table out once; with
// `relabel` every row is shown again for the view first (a column grew).
void showHeldRows(Widget table, bool relabel) {
  HeldRows& held = heldRows()[table];
  // This showing covers what the timer was waiting for. Its id is removed and reset so that the
  // next held answer schedules a new one.
  if (held.timer) XtRemoveTimeOut(held.timer);
  held.timer = 0;
  held.shown = std::chrono::steady_clock::now();
  held.everShown = true;
  // The rows move to a local list, leaving the record free to collect the next answers. The clear
  // after it is needed because a moved-from vector has no guaranteed content.
  const std::vector<Widget> rows = std::move(held.rows);
  held.rows.clear();
  GuiWorkAreaDisableRedisplay(table);
  if (relabel) update_Table_Column_Labels(table);
  // The rows already shown are in the table's order: only the new ones need
  // their places, so a showing costs what its own rows cost.
  insertSortedTopLevel(table, rows);
  // Managed only after they have their places, so the layout sees the final order. Rows that
  // addRowsOfRequest managed already are skipped by Xt.
  if (!rows.empty()) XtManageChildren(const_cast<Widget*>(rows.data()), static_cast<Cardinal>(rows.size()));
  GuiWorkAreaEnableRedisplay(table);
}

void heldRowsDue(XtPointer client, XtIntervalId*) {
  Widget table = static_cast<Widget>(client);
  // A timer that has fired must not be removed again, so the id is reset before showHeldRows looks
  // at it.
  heldRows()[table].timer = 0;
  showHeldRows(table, false);
}

// Stops both timers first, so that neither can fire for a dead table, and then frees the entries.
// The list of opened objects is destroyed at once because nothing will be reopened.
void tableDestroyed(Widget table, XtPointer, XtPointer) {
  cancelPendingFill(table);
  dropHeldRows(table);
  // A destroy callback is given no status list, so one is made for the calls below.
  StatusList* created = STF_CreateList(0);
  StatusList status = created ? *created : nullptr;
  OIListDestroy(status, delete_Table_List(status, table));
  STF_DeleteList(status);
  forgetTableCache(table);
}

// The header row: the column titles over the detail lines.
void createHeaderRow(Widget table, TableData* data) {
  // The header is an entry like the others, but without an object; it is freed with them in
  // delete_Table_List.
  auto entry = static_cast<TableListEntry*>(std::calloc(1, sizeof(TableListEntry)));
  entry->kind = KIND_JOB;
  entry->stringCount = kRowSlots;
  entry->strings = static_cast<char**>(std::calloc(kRowSlots, sizeof(char*)));
  // Slots without a title stay NULL and add nothing to the column widths.
  if (const std::vector<Title>* titles = titlesOf(data->tableType))
    for (size_t i = 0; i < titles->size() && i < static_cast<size_t>(kRowSlots); ++i)
      entry->strings[i] = copyText((*titles)[i].text ? libraryText((*titles)[i].number, (*titles)[i].text) : "");
  entry->smallPicture = copyText("idle.s.pm");
  entry->mediumPicture = copyText("idle.s.pm");

  Pixel background = 0, foreground = 0;
  XtVaGetValues(table, XmNbackground, &background, XmNforeground, &foreground, nullptr);
  // Without margin and border the titles stand right over the columns of the
  // rows below, whose labels sit inside their rows' 2-pixel borders.
  entry->row = XtVaCreateWidget("rcWidget", xmRowColumnWidgetClass, table, XmNorientation, XmHORIZONTAL,
                                XmNadjustMargin, False, XmNborderWidth, 0, XmNbackground, background, XmNborderColor, background,
                                XmNmarginWidth, 0, XmNmarginHeight, 0, XmNisOpened, False, XmNsuperNode, nullptr,
                                XmNuserData, entry, nullptr);
  // The header of a table whose rows can open gets a button as well, but here it is neither
  // managed nor given a callback.
  if (data->tableType == KIND_SERVER || data->tableType == KIND_SUPERVISOR || data->tableType == KIND_QUEUE)
    entry->plusButton = XtVaCreateWidget("buttonWidget", xmPushButtonWidgetClass, entry->row, XmNwidth, 10,
                                         XmNheight, 10, XmNrecomputeSize, False, XmNhighlightThickness, 1,
                                         XmNshadowThickness, 1, nullptr);
  // Traversal is off so that keyboard focus passes over the titles.
  entry->label = XtVaCreateManagedWidget(
      "labelWidget", iconWidgetClass, entry->row, XmNfontList, GUI_GetFixedWidthFontList(table),
      XmNhighlightThickness, 2, XmNpixmapPlacement, GuiPIXMAP_LEFT, XmNalignment, XmALIGNMENT_BEGINNING,
      XmNshrinkOutline, False, XmNbackground, background, XmNselectColor, foreground, XmNtextSelectColor,
      background, XmNselectColorPersistent, True, XmNstateGravity, GuiSOUTHEAST_GRAVITY, XmNborderWidth, 1,
      XmNborderColor, foreground, XmNshadowThickness, 1, XmNtraversalOn, False, nullptr);
  // With the same colour for both shadows the title bar gets an even edge instead of a raised
  // look.
  Pixel topShadow = 0;
  XtVaGetValues(entry->label, XmNtopShadowColor, &topShadow, nullptr);
  XtVaSetValues(entry->label, XmNbottomShadowColor, topShadow, nullptr);

  // Made before any row, the header is the first child of the table, the place both sorting
  // functions leave untouched. In the entry list it ends up last, since later rows are put in
  // front.
  entry->next = entriesOf(table);
  setEntries(table, entry);
  data->headerRow = entry->row;
  // The titles count as column text, so a column is at least as wide as its title.
  widenColumns(data, entry);
}

}  // namespace

// Widths only ever grow here; they start again from zero when the table is rebuilt. A NULL text
// does not count. Returns true if at least one column grew.
bool table::widenColumns(TableData* data, const TableListEntry* entry) {
  bool wider = false;
  int total = 0;
  for (int i = 0; i < data->columnCount; ++i) {
    const char* text = i < entry->stringCount ? entry->strings[i] : nullptr;
    if (text) {
      const int length = characterCount(text);
      if (length > data->columnWidths[i]) {
        data->columnWidths[i] = static_cast<short>(length);
        wider = true;
      }
    }
    // Each column takes 3 more than its width: widths of 10 and 6 give 13 + 9 = 22.
    total += data->columnWidths[i] + 3;
  }
  data->totalWidth = total;
  return wider;
}

// The first successful lookup serves every later call, whatever widget asks. While there is no
// font the lookup is tried again on each call.
XmFontList GUI_GetFixedWidthFontList(Widget widget) {
  static XmFontList fontList = nullptr;
  if (fontList || !widget) return fontList;
  struct Resources {
    XmFontList font;
  } values{};
  XtResource resource = xtResource("userFont", "XmCFontList", XmRFontList, sizeof(XmFontList), 0, XmRString, "Fixed");
  Widget top = widget;
  while (XtParent(top)) top = XtParent(top);
  XtGetApplicationResources(top, &values, &resource, 1, nullptr, 0);
  // The resource converter's font list is shared with its cache: keep a copy.
  if (values.font) fontList = XmFontListCopy(values.font);
  return fontList;
}

// Returns -1 and leaves the label alone when the image cannot be turned into a pixmap; otherwise
// returns the result of setting it.
int gui_set_label_from_image_file(Widget widget, const char* file) {
  Pixmap pixmap = XmUNSPECIFIED_PIXMAP;
  if (dtb_cvt_image_file_to_pixmap(widget, file, &pixmap) != 0) return -1;
  return dtb_set_label_pixmaps(widget, pixmap, XmUNSPECIFIED_PIXMAP);
}

// The new table is empty and gets its TableData, header and rows only from recreate_Table_View.
Widget create_Table_View(Widget form) {
  // The twelve settings below fill this array exactly; another one needs a larger array.
  Arg args[12];
  Cardinal n = 0;
  XtSetArg(args[n], XmNtopAttachment, XmATTACH_FORM); ++n;
  XtSetArg(args[n], XmNbottomAttachment, XmATTACH_FORM); ++n;
  XtSetArg(args[n], XmNleftAttachment, XmATTACH_FORM); ++n;
  XtSetArg(args[n], XmNrightAttachment, XmATTACH_FORM); ++n;
  XtSetArg(args[n], XmNtopOffset, 10); ++n;
  XtSetArg(args[n], XmNbottomOffset, 10); ++n;
  XtSetArg(args[n], XmNleftOffset, 10); ++n;
  XtSetArg(args[n], XmNrightOffset, 10); ++n;
  XtSetArg(args[n], XmNlineThickness, 1); ++n;
  XtSetArg(args[n], XmNlineOffset, 57); ++n;
  XtSetArg(args[n], XmNverticalSpace, 2); ++n;
  XtSetArg(args[n], XmNalignment, XmALIGNMENT_BEGINNING); ++n;
  Widget table = GuiCreateScrolledWorkArea(form, const_cast<String>("table"), args, n);
  // The table and its clip window take the select colour of their own background.
  for (Widget w : {table, XtParent(table)}) {
    Pixel background = 0, foreground = 0, top = 0, bottom = 0, select = 0;
    Colormap colormap = 0;
    XtVaGetValues(w, XmNbackground, &background, XmNcolormap, &colormap, nullptr);
    XmGetColors(XtScreen(w), colormap, background, &foreground, &top, &bottom, &select);
    XtVaSetValues(w, XmNbackground, select, nullptr);
  }
  XtAddCallback(table, XmNdestroyCallback, tableDestroyed, nullptr);
  // Rows start as placeholders, and this procedure is what gives them widgets when they come into
  // view.
  work_area::setPlaceholderProc(table, showPlaceholders, nullptr);
  XtManageChild(table);
  return table;
}

// Frees all entries with their objects and the TableData, and returns a new list of the objects
// whose rows were open. The caller owns that list.
OIList* table::delete_Table_List(StatusList status, Widget table) {
  OIList* opened = OIListCreate();
  // When the table itself is being destroyed, Xt takes care of the children, so the steps that
  // unmanage, detach and destroy rows are left out.
  const bool destroying = table->core.being_destroyed;
  WidgetList children = nullptr;
  Cardinal count = 0;
  XtVaGetValues(table, XmNchildren, &children, XmNnumChildren, &count, nullptr);
  if (!destroying && count > 0) {
    // The child list obtained from Xt is the table's own array, so a copy is passed to the call
    // that changes the children.
    std::vector<Widget> rows(children, children + count);
    XtUnmanageChildren(rows.data(), static_cast<Cardinal>(rows.size()));
  }
  TableListEntry* entry = entriesOf(table);
  // Every row goes: out of the tree at once, each destruction then costs
  // the row alone (and no layout).
  if (!destroying && entry) work_area::detachAllNodes(table);
  while (entry) {
    // Read now because the entry is freed at the end of the pass.
    TableListEntry* next = entry->next;
    ObjectInstance* object = entry->object;
    // Must come before the object is freed on the next line.
    if (object && rowIsOpened(entry->row)) OIListAddItem(status, opened, object);
    API__FreeObjectInstance(status, object);
    entry->object = nullptr;
    // Destroyed widgets can outlive this function, since Xt may delay the final step. Clearing
    // their user data keeps a late lookup from reaching the freed entry or object.
    if (entry->label) XtVaSetValues(entry->label, XmNuserData, nullptr, nullptr);
    if (hasWidgets(entry)) XtVaSetValues(entry->row, XmNuserData, nullptr, nullptr);
    if (!destroying) XtDestroyWidget(entry->row);
    for (int i = 0; i < entry->stringCount; ++i) std::free(entry->strings[i]);
    std::free(entry->strings);
    std::free(entry->smallPicture);
    std::free(entry->mediumPicture);
    std::free(entry->statePicture);
    for (AttrValue* value : {entry->name, entry->enabled, entry->state})
      if (value) CC_AVDel(status, value);
    std::free(entry);
    entry = next;
  }
  if (TableData* data = dataOf(table)) {
    // This is the list from the previous rebuild, not the one returned here.
    OIListDestroy(status, data->openedObjects);
    std::free(data);
  }
  // From here on dataOf gives NULL and entriesOf an empty list, until the table is filled anew.
  XtVaSetValues(table, XmNuserData, nullptr, nullptr);
  setEntries(table, nullptr);
  return opened;
}

// Replaces everything in the table and leaves it with just a header; the rows follow from a timer
// if the list has a query, or through AddNodesToTable. The open rows are remembered across the
// rebuild.
void recreate_Table_View(StatusList status, Widget table, ObjListPointer* list, ObjectKind tableType,
                         XtCallbackProc armCallback, XtPointer armClientData, XtCallbackProc activateCallback,
                         XtPointer activateClientData, GuiDndCallbackProc dragCallback,
                         GuiDndCallbackProc dropCallback) {
  if (!table) return;
  GuiWorkAreaDisableRedisplay(table);
  // Both must go before the entries are deleted, as the held list points at rows that are about to
  // disappear.
  cancelPendingFill(table);
  dropHeldRows(table);
  OIList* opened = delete_Table_List(status, table);

  auto data = static_cast<TableData*>(std::calloc(1, sizeof(TableData)));
  data->tableType = tableType;
  data->viewMode = list ? list->viewMode : VIEW_DETAILS;
  data->sortKey = list ? list->sortKey : SORT_NAME;
  data->armCallback = armCallback;
  data->armClientData = armClientData;
  data->activateCallback = activateCallback;
  data->activateClientData = activateClientData;
  data->dragCallback = dragCallback;
  data->dropCallback = dropCallback;
  // The table takes over the list. addRowsOfRequest looks new objects up in it to reopen their
  // rows, and the next delete_Table_List destroys it.
  data->openedObjects = opened;
  const std::vector<Title>* titles = titlesOf(tableType);
  data->columnCount = titles ? static_cast<int>(titles->size()) : 0;
  // Stored before the header is relabelled, because table functions find their data through the
  // widget.
  XtVaSetValues(table, XmNuserData, data, nullptr);

  createHeaderRow(table, data);
  update_Table_Column_Labels(table);

  if (list && list->query) {
    auto fill = std::make_unique<PendingFill>(PendingFill{table, status, list, 0});
    // Xt runs timers only from the event loop, so the fill cannot start before it is stored in the
    // map. Another rebuild within the 100 ms cancels it, and only the last query is turned into
    // rows.
    fill->timer = XtAppAddTimeOut(XtWidgetToApplicationContext(table), 100, fillFromQuery, table);
    pendingFills()[table] = std::move(fill);
  }
}

// Adds the rows of one answer. Kinds that cannot open may be held back and shown with later
// answers; ShowAddedTableRows brings them out early.
void AddNodesToTable(StatusList status, Widget table, RequestHandle request, ObjectKind kind) {
  TableData* data = dataOf(table);
  if (!data) return;
  // Rows that open again at once get rows of their own under them: those
  // are shown with them, now.
  const bool hold = !kindOpens(kind);
  std::vector<Widget> rows;
  const bool wider = addRowsOfRequest(status, table, request, kind, nullptr, &rows, !hold);
  HeldRows& held = heldRows()[table];
  held.rows.insert(held.rows.end(), rows.begin(), rows.end());
  const auto sinceShown = std::chrono::steady_clock::now() - held.shown;
  const auto interval = std::chrono::milliseconds(kShowIntervalMs);
  // After a showing at 0 ms, an answer at 30 ms is held and sets a timer for 71 ms; one at 60 ms
  // just joins it, and both appear at about 101 ms. A wider column cuts the wait short because the
  // rows already shown have to be relabelled.
  if (!hold || wider || !held.everShown || sinceShown >= interval) {
    showHeldRows(table, wider);
  } else if (!held.timer) {
    // The conversion drops fractions, so 1 ms is added to keep the timer from firing before the
    // interval is over: 69.4 ms left becomes 70.
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(interval - sinceShown).count();
    held.timer = XtAppAddTimeOut(XtWidgetToApplicationContext(table), static_cast<unsigned long>(wait) + 1,
                                 heldRowsDue, table);
  }
}

// For callers that need the rows now, such as SetTableView. Without held rows it costs no layout.
void ShowAddedTableRows(Widget table) {
  auto found = heldRows().find(table);
  if (found != heldRows().end() && !found->second.rows.empty()) showHeldRows(table, false);
}

void SetTableView(Widget table, ViewMode viewMode) {
  TableData* data = dataOf(table);
  if (!data) return;
  // Held rows are put in place first, so that the relabelling for the new view covers a complete
  // table.
  ShowAddedTableRows(table);
  GuiWorkAreaDisableRedisplay(table);
  data->viewMode = viewMode;
  update_Table_Column_Labels(table);
  GuiWorkAreaEnableRedisplay(table);
}

// Returns 0 for a label that is not in a table row, as for a row without a state.
int GetTableEntryState(StatusList, Widget label) {
  TableListEntry* entry = entryOfLabel(label);
  return entry ? identifierOf(entry->state) : 0;
}

// Counts as enabled whatever has no readable value, including a label outside any table row.
Boolean GetTableEntryEnabled(StatusList status, Widget label) {
  TableListEntry* entry = entryOfLabel(label);
  int enabled = 1;
  if (entry && entry->enabled) GUI_DPAToInteger(status, entry->enabled, &enabled);
  return enabled ? True : False;
}

// The name still belongs to the row: callers must not free it, and it is valid only until the row
// is refreshed or deleted.
char* TableLabelToObject(Widget label) {
  TableListEntry* entry = entryOfLabel(label);
  return entry && entry->strings && entry->stringCount > 0 ? entry->strings[0] : nullptr;
}

Boolean RowIsSelected(Widget label) { return IconIsSelected(label); }

void TableSetSelectedRow(Widget label, Boolean selected) { IconSetSelected(label, selected); }
