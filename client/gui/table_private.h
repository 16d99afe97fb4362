// Helpers shared by the table view files: reaching a table's records from
// its widgets, the texts of a row, showing rows for a view, and the column
// that a sort key orders by.
#pragma once

#include "gui_motif.h"

#include <string>
#include <vector>

#include "GuiIcon.h"
#include "gui_table.h"

namespace table {

// The columns of a row: name, status, and up to five more.
inline constexpr int kRowSlots = 7;

TableData* dataOf(Widget table);
TableListEntry* entryOfRow(Widget row);
// The entry of a row's label (its parent is the row).
TableListEntry* entryOfLabel(Widget label);
// The entry list of a table, newest first (the XmNuserData of its parent).
TableListEntry* entriesOf(Widget table);
void setEntries(Widget table, TableListEntry* head);
// The table a row belongs to.
inline Widget tableOfRow(Widget row) { return XtParent(row); }

// Whether rows of this kind open into subordinate objects.
inline bool kindOpens(ObjectKind kind) {
  return kind == KIND_SERVER || kind == KIND_QUEUE || kind == KIND_SUPERVISOR;
}

// Everything a row shows of one object, read from a request positioned on it.
struct RowTexts {
  char* strings[kRowSlots] = {};  // malloc'd; NULL: no text
  AttrValue* name = nullptr;
  AttrValue* enabled = nullptr;
  AttrValue* state = nullptr;
  AttrValue* message = nullptr;
};
void readRowTexts(StatusList status, RequestHandle request, const ObjectInstance* object, RowTexts* texts);
void freeRowTexts(StatusList status, RowTexts* texts);

// The characters of a text in the locale (its bytes when it does not decode).
int characterCount(const char* text);
// Widens the table's columns for the entry's strings; true when one grew.
bool widenColumns(TableData* data, const TableListEntry* entry);

// The pixmap of an image file in the table's colours (Motif's pixmap cache)
// and its mask; both unspecified when it does not load or for NULL.  Each
// table loads a picture once and keeps it with its size.
struct Picture {
  Pixmap pixmap = XmUNSPECIFIED_PIXMAP;
  Pixmap mask = XmUNSPECIFIED_PIXMAP;
  int width = 0, height = 0;  // 0 x 0 when it does not load
};
const Picture& pictureOf(Widget table, const char* file);
void loadPicture(Widget table, const char* file, Pixmap* pixmap, Pixmap* mask);
// The extent of a row text in the table's fixed-width font, as
// XmStringExtent gives it for the text as a localized compound string.
void measureRowText(Widget table, const std::string& text, int* width, int* height);
// Whether the table's queue and printer rows take drops (SetDropSiteStates);
// rows made later follow it.
bool dropSitesActive(Widget table);
void setDropSitesActive(Widget table, bool active);
// The table is going: so is what it kept.
void forgetTableCache(Widget table);

// Rows out of view have no widgets (see TableListEntry): the WorkArea hands
// the placeholders that come into view to showPlaceholders, which makes
// their rows' widgets.
void showPlaceholders(Widget table, WidgetList placeholders, Cardinal count, XtPointer data);
// Makes the widgets of a row that has none: row, plus button and label in
// the row's look for the view, in the placeholder's place; managed when the
// placeholder was, unless `manage` is false (the caller manages them).
// Returns the new row widget (the entry's row).
Widget makeRowWidgets(Widget table, TableListEntry* entry, bool manage = true);
inline bool hasWidgets(const TableListEntry* entry) { return entry->label != nullptr; }

// Shows one row for the table's view (plus button, picture, text, orientation);
// a row without widgets takes the size they will have.
void SetupRowToView(Widget table, TableListEntry* entry);
void showRowForView(Widget table, const TableData* data, TableListEntry* entry);
// What a row shows in the table's view: its label's picture, text and their
// places, and the row's orientation.  A new row is made with it at once.
struct RowLook {
  RowLook(Widget table, const TableData* data, const TableListEntry* entry);
  ~RowLook();
  RowLook(const RowLook&) = delete;
  RowLook& operator=(const RowLook&) = delete;
  Pixmap picture, mask;
  XmString text;  // owned
  unsigned char placement;
  Boolean shrinkOutline;
  unsigned char stateGravity = GuiSOUTHEAST_GRAVITY;  // with a mask: west outside icon view
  unsigned char orientation;
  int numberColumns;
};
// The rest of showing a row for the view once its label has its look: the
// plus button (tree view only), the places of button and label, the drop area.
void finishRowForView(Widget table, const TableData* data, TableListEntry* entry);
// Shows every row for the view again (after a view change, a wider column
// or a rebuild); outside tree view the opened rows close first.
void update_Table_Column_Labels(Widget table);

// Adds a row for every result object of the request under `parentRow` (NULL:
// top level); the new rows are handed out, managed unless `manage` is false
// (then the caller shows them).  True when a column became wider.
bool addRowsOfRequest(StatusList status, Widget table, RequestHandle request, ObjectKind kind, Widget parentRow,
                      std::vector<Widget>* newRows, bool manage = true);
// Deletes every row; the objects of the opened rows come back in a new list.
OIList* delete_Table_List(StatusList status, Widget table);

// The subnodes of a node (a row, or the table for the top-level rows).
std::vector<Widget> subnodesOf(Widget table, Widget node);
// Puts the new top-level rows where a sort by the table's key would put them,
// given that the rows already there are in that order.
void insertSortedTopLevel(Widget table, const std::vector<Widget>& newRows);

// Opens a closed row (querying its objects the first time) or closes an
// opened one with all its descendants.
void openRow(Widget table, Widget row);
void closeRow(Widget row);
bool rowIsOpened(Widget row);

// Printer, device, queue and job rows become drag sources; the labels of
// queue and logical-printer rows become drop sites, whose drop area follows
// the view.
void registerDndSites(Widget table, TableListEntry* entry);
void setDropArea(Widget table, TableListEntry* entry);

// The state identifier of an Identifier value, 0 without one.
int identifierOf(const AttrValue* value);

}  // namespace table
