// Drop sites of a table view: queue and logical-printer rows take drops on
// their picture and text when the table was given a drop callback, and the
// window turns them on and off together.
#include "table_private.h"

#include <Xm/DragDrop.h>

#include "GuiIcon.h"
#include "dnd.h"

using namespace table;

namespace {

bool takesDrops(const TableData* data, const TableListEntry* entry) {
  return data && data->dropCallback && (entry->kind == KIND_QUEUE || entry->kind == KIND_LOGICAL_PRINTER);
}

}  // namespace

void table::registerDropSite(Widget table, TableListEntry* entry) {
  TableData* data = dataOf(table);
  if (!takesDrops(data, entry)) return;
  XtCallbackRec transfer[] = {{data->dropCallback, nullptr}, {nullptr, nullptr}};
  DtDndVaDropRegister(entry->label, DtDND_FILENAME_TRANSFER | DtDND_BUFFER_TRANSFER, XmDROP_COPY, transfer,
                      nullptr);
  Arg args[1];
  XtSetArg(args[0], XmNanimationStyle, XmDRAG_UNDER_SHADOW_IN);
  XmDropSiteUpdate(entry->label, args, 1);
  XmDropSiteConfigureStackingOrder(entry->label, nullptr, XmABOVE);
}

void table::setDropArea(Widget table, TableListEntry* entry) {
  TableData* data = dataOf(table);
  if (!takesDrops(data, entry)) return;
  XRectangle picture{}, text{};
  GuiIconGetRects(entry->label, &picture, &text);
  const bool icons = data->viewMode == VIEW_ICONS;
  // The picture grows left and up, the text up, right and down, and the two
  // meet: across the gap in icon view, under the picture otherwise.
  picture.x -= 2;
  picture.y -= 2;
  picture.width += icons ? 4 : 2;
  picture.height += icons ? 2 : 4;
  text.y -= 2;
  text.width += 2;
  text.height += 4;
  if (icons) {
    text.x -= 2;
    text.width += 2;
  }
  XRectangle rectangles[] = {picture, text};
  Arg args[2];
  XtSetArg(args[0], XmNdropRectangles, rectangles);
  XtSetArg(args[1], XmNnumDropRectangles, 2);
  XmDropSiteUpdate(entry->label, args, 2);
}

void SetDropSiteStates(Widget table, Boolean active) {
  TableData* data = dataOf(table);
  for (TableListEntry* entry = entriesOf(table); entry; entry = entry->next) {
    if (!takesDrops(data, entry)) continue;
    Arg args[1];
    XtSetArg(args[0], XmNdropSiteActivity, active ? XmDROP_SITE_ACTIVE : XmDROP_SITE_INACTIVE);
    XmDropSiteUpdate(entry->label, args, 1);
    if (active) XmDropSiteConfigureStackingOrder(entry->label, nullptr, XmABOVE);
  }
}
