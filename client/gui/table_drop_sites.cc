// Drag sources and drop sites of a table view: printer, device, queue and
// job rows can be dragged, queue and logical-printer rows take drops on
// their picture and text, and the window turns the drop sites on and off
// together.
#include "table_private.h"

#include <Xm/DragDrop.h>

#include "GuiIcon.h"
#include "gui_dnd.h"

using namespace table;

namespace {

bool takesDrops(const TableListEntry* entry) {
  return entry->kind == KIND_QUEUE || entry->kind == KIND_LOGICAL_PRINTER;
}

bool isDragged(const TableListEntry* entry) {
  return entry->kind == KIND_QUEUE || entry->kind == KIND_LOGICAL_PRINTER || entry->kind == KIND_PHYSICAL_PRINTER ||
         entry->kind == KIND_JOB;
}

void freeDragSite(Widget, XtPointer site, XtPointer) { GUI_DragSiteFree(static_cast<GuiDragSite*>(site)); }
void freeDropSite(Widget, XtPointer site, XtPointer) { XtFree(static_cast<char*>(site)); }

}  // namespace

void table::registerDndSites(Widget table, TableListEntry* entry) {
  if (isDragged(entry)) {
    // A logical printer travels as its printer file, the others as buffers.
    Pixmap picture, mask;
    loadPicture(table, entry->mediumPicture, &picture, &mask);
    GuiDragSite* site = nullptr;
    drag_site_register(entry->label, drag_CB,
                       entry->kind == KIND_LOGICAL_PRINTER ? DtDND_FILENAME_TRANSFER : DtDND_BUFFER_TRANSFER,
                       XmDROP_COPY, False, False, picture, mask, &site);
    if (site) XtAddCallback(entry->label, XmNdestroyCallback, freeDragSite, site);
  }
  if (!takesDrops(entry)) return;
  GuiDropSite* site = nullptr;
  drop_site_register(entry->label, entry->kind == KIND_QUEUE ? queueDrop_CB : drop_CB,
                     DtDND_FILENAME_TRANSFER | DtDND_BUFFER_TRANSFER, XmDROP_COPY, False, False, &site);
  if (!site) return;
  XtAddCallback(entry->label, XmNdestroyCallback, freeDropSite, site);
  Arg args[1];
  XtSetArg(args[0], XmNanimationStyle, XmDRAG_UNDER_SHADOW_IN);
  XmDropSiteUpdate(entry->label, args, 1);
  // A row made while the table's drop sites are off starts off too.
  if (!dropSitesActive(table)) {
    XtSetArg(args[0], XmNdropSiteActivity, XmDROP_SITE_INACTIVE);
    XmDropSiteUpdate(entry->label, args, 1);
    return;
  }
  XmDropSiteConfigureStackingOrder(entry->label, nullptr, XmABOVE);
}

void table::setDropArea(Widget table, TableListEntry* entry) {
  TableData* data = dataOf(table);
  if (!data || !takesDrops(entry) || !hasWidgets(entry)) return;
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
  if (!table) return;
  setDropSitesActive(table, active);
  for (TableListEntry* entry = entriesOf(table); entry; entry = entry->next) {
    if (!takesDrops(entry) || !hasWidgets(entry)) continue;
    Arg args[1];
    XtSetArg(args[0], XmNdropSiteActivity, active ? XmDROP_SITE_ACTIVE : XmDROP_SITE_INACTIVE);
    XmDropSiteUpdate(entry->label, args, 1);
    if (active) XmDropSiteConfigureStackingOrder(entry->label, nullptr, XmABOVE);
  }
}
