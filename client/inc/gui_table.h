// Table views: the objects of a list query as one row per object inside a
// scrolled WorkArea, shown as icons, as a tree whose server, queue and
// supervisor rows open into their objects, or as detail lines with a header
// row; their sorting and the drop sites of printer and queue rows.
#pragma once

#include "gui_motif.h"  // before the other X headers

#include "gui_dnd.h"      // GuiDndCallbackProc
#include "gui_filters.h"  // ObjListPointer, ViewMode
#include "gui_objects.h"
#include "gui_query.h"

inline constexpr ViewMode VIEW_ICONS = 1;
inline constexpr ViewMode VIEW_TREE = 2;
inline constexpr ViewMode VIEW_DETAILS = 3;

inline constexpr SortKey SORT_NAME = 1;
inline constexpr SortKey SORT_OWNER = 2;
inline constexpr SortKey SORT_ORDER = 3;
inline constexpr SortKey SORT_STATUS = 4;
inline constexpr SortKey SORT_LOCATION = 5;
inline constexpr SortKey SORT_TYPE = 6;

inline constexpr int TABLE_MAX_COLUMNS = 8;

// One table: the table WorkArea's XmNuserData.
struct TableData {
  int columnCount;
  SortKey sortKey;  // of the top-level rows
  short columnWidths[TABLE_MAX_COLUMNS];  // in characters
  XtCallbackProc armCallback;
  XtPointer armClientData;
  XtCallbackProc activateCallback;
  XtPointer activateClientData;
  GuiDndCallbackProc dragCallback;  // kept; the rows use the library's own
  GuiDndCallbackProc dropCallback;
  Widget headerRow;
  ObjectKind tableType;
  ViewMode viewMode;
  int totalWidth;          // the longest details line: the sum of width + 3
  OIList* openedObjects;   // rows that were open before the last rebuild
};

// One row: the row widget's XmNuserData.  The table keeps all entries in one
// list, newest first, at the XmNuserData of the table's parent.  A row that
// has not been in view yet has no widgets: its `row` is a placeholder node
// of the table (no window, no children), `plusButton` and `label` are NULL
// (TableEntryLabel makes them).
struct TableListEntry {
  Widget row;
  Widget plusButton;  // NULL for rows that do not open
  Widget label;       // a GuiIcon; its XmNuserData is the row's ObjectInstance
  ObjectKind kind;
  short stringCount;
  char** strings;     // the column texts (owned); a NULL slot has no text
  char* smallPicture;
  char* mediumPicture;
  char* statePicture;
  Boolean loaded;     // the subordinate objects were queried once
  AttrValue* name;
  AttrValue* enabled;
  AttrValue* state;
  TableListEntry* next;
  ObjectInstance* object;  // the row's object (owned), also while it has no label
};

// A managed table WorkArea "table" in a scrolled window "tableSW", attached
// to all four sides of the form.
Widget create_Table_View(Widget form);
// Rebuilds the table for a new list: the rows go (the opened ones are
// remembered and open again when they come back), a header row comes, and
// when the record holds a Query its objects fill the table 100 ms later.
void recreate_Table_View(StatusList status, Widget table, ObjListPointer* list, ObjectKind tableType,
                         XtCallbackProc armCallback, XtPointer armClientData, XtCallbackProc activateCallback,
                         XtPointer activateClientData, GuiDndCallbackProc dragCallback,
                         GuiDndCallbackProc dropCallback);
// Appends the rows of one submitted request's result objects as rows of
// `kind`, keeps the top-level rows sorted by the table's key and redisplays.
// Nothing for a table that recreate_Table_View has not set up.  While a
// list loads, answers follow each other within milliseconds: the rows of
// an answer that comes soon after the last redisplay wait (at most 100 ms)
// to be shown with those of the next answers.
void AddNodesToTable(StatusList status, Widget table, RequestHandle request, ObjectKind kind);
// Shows at once the rows that AddNodesToTable holds back (at the end of a load).
void ShowAddedTableRows(Widget table);
// Shows every row for the view.
void SetTableView(Widget table, ViewMode viewMode);
// Refreshes the row of `label` from a request that queried its object again.
void UpdateTableEntry(StatusList status, RequestHandle request, const ObjectInstance* object, Widget label);
// The label of the entry's row, its widgets made first when it has none
// yet (they stay until the row goes); NULL for NULL.
Widget TableEntryLabel(TableListEntry* entry);
// The identifier of the row's state value, 0 when it has none.
int GetTableEntryState(StatusList status, Widget label);
// The row's enabled value; True when the row holds none (as the row texts
// treat such an object).
Boolean GetTableEntryEnabled(StatusList status, Widget label);
// The row's first column text (its name; the row's own string, not a copy),
// NULL without strings.
char* TableLabelToObject(Widget label);
Boolean RowIsSelected(Widget label);
void TableSetSelectedRow(Widget label, Boolean selected);
// Loads an image file and shows it as the widget's label pixmaps: 0, or -1
// when it does not load.
int gui_set_label_from_image_file(Widget widget, const char* file);
// The fixed-width font of the detail lines: the application resource
// "userFont" (class "XmCFontList", default "Fixed"), read once.
XmFontList GUI_GetFixedWidthFontList(Widget widget);

// Sorts the subnodes of `node` (NULL: the top-level rows, and the key
// becomes the table's) by the column of the key; the first subnode keeps its
// place, equal keys keep their order and rows without the text come last.
void TableSort(Widget table, SortKey sortKey, Widget node);
// Queue and logical-printer rows become active (or inactive) drop sites.
void SetDropSiteStates(Widget table, Boolean active);
// Activate callbacks of the plus buttons (client data: the table): toggle a
// server, queue or supervisor row between opened and closed.
void ServerOpen(Widget button, XtPointer table, XtPointer callData);
void QueueOpen(Widget button, XtPointer table, XtPointer callData);
void SuperVOpen(Widget button, XtPointer table, XtPointer callData);
