// The widgets of a table row, made when the row first comes into view (or
// when a caller asks for its label): a row of thousands costs its widgets
// only once it is shown.  Until then the row is a placeholder node of the
// table that holds its place in the tree and the layout; the widgets then
// take that place and stay until the row goes.
#include "table_private.h"

#include <Xm/DrawingA.h>
#include <Xm/PushB.h>

#include <vector>

#include "GuiIcon.h"
#include "WorkAreaP.h"

using namespace table;

namespace {

XtCallbackProc openCallbackOf(ObjectKind kind) {
  return kind == KIND_SERVER ? ServerOpen : kind == KIND_QUEUE ? QueueOpen : SuperVOpen;
}

// The row, its plus button and its label in the row's look for the view,
// unmanaged, hanging under no node yet.
Widget createRowWidgets(Widget table, const TableData* data, TableListEntry* entry) {
  const RowLook look(table, data, entry);
  const Pixel background = table->core.background_pixel;
  Pixel foreground = 0;
  XtVaGetValues(table, XmNforeground, &foreground, nullptr);
  Arg rowArgs[] = {
      {XmNorientation, look.orientation}, {XmNnumberColumns, look.numberColumns},
      {XmNborderWidth, 2}, {XmNbackground, static_cast<XtArgVal>(background)},
      {XmNborderColor, static_cast<XtArgVal>(background)}, {XmNmarginWidth, 0}, {XmNmarginHeight, 0},
      {XmNresizePolicy, XmRESIZE_ANY}, {XmNisOpened, False}, {XmNuserData, reinterpret_cast<XtArgVal>(entry)}};
  // The row is a plain manager that grows and shrinks with its children,
  // which it does not place (finishRowForView does): a drawing area, made in
  // a third of the time a RowColumn takes.
  Widget row = XtCreateWidget("rcWidget", xmDrawingAreaWidgetClass, table, rowArgs, XtNumber(rowArgs));
  if (kindOpens(entry->kind)) {
    // Room for the 7-pixel folder inside the highlight and the shadow.
    entry->plusButton = XtVaCreateWidget("buttonWidget", xmPushButtonWidgetClass, row, XmNwidth, 12, XmNheight, 12,
                                         XmNrecomputeSize, False, XmNhighlightThickness, 1, XmNshadowThickness, 1,
                                         XmNmarginWidth, 0, XmNmarginHeight, 0, nullptr);
    gui_set_label_from_image_file(entry->plusButton, "folder-clsd.s.pm");
    XtAddCallback(entry->plusButton, XmNactivateCallback, openCallbackOf(entry->kind), table);
  }
  Pixmap state, stateMask;
  loadPicture(table, entry->statePicture, &state, &stateMask);
  Arg labelArgs[] = {
      {XmNlabelString, reinterpret_cast<XtArgVal>(look.text)},
      {XmNlabelPixmap, static_cast<XtArgVal>(look.picture)},
      {XmNiconMask, static_cast<XtArgVal>(look.mask)},
      {XmNstatePixmap, static_cast<XtArgVal>(state)},
      {XmNstateIconMask, static_cast<XtArgVal>(stateMask)},
      {XmNfontList, reinterpret_cast<XtArgVal>(GUI_GetFixedWidthFontList(table))},
      {XmNhighlightThickness, 2},
      {XmNpixmapPlacement, look.placement},
      {XmNalignment, XmALIGNMENT_BEGINNING},
      {XmNshrinkOutline, look.shrinkOutline},
      {XmNfields, 0},
      {XmNbackground, static_cast<XtArgVal>(background)},
      {XmNselectColor, static_cast<XtArgVal>(foreground)},
      {XmNtextSelectColor, static_cast<XtArgVal>(background)},
      {XmNselectColorPersistent, True},
      {XmNstateGravity, look.stateGravity},
      {XmNiconShadowType, XmSHADOW_IN},
      {XmNiconShadowThickness, 0},
      {XmNuserData, reinterpret_cast<XtArgVal>(entry->object)}};
  entry->label = XtCreateManagedWidget("labelWidget", iconWidgetClass, row, labelArgs, XtNumber(labelArgs));
  if (data->armCallback) XtAddCallback(entry->label, XmNsingleClickCallback, data->armCallback, data->armClientData);
  if (data->activateCallback)
    XtAddCallback(entry->label, XmNdoubleClickCallback, data->activateCallback, data->activateClientData);
  return row;
}

}  // namespace

Widget table::makeRowWidgets(Widget table, TableListEntry* entry, bool manage) {
  TableData* data = dataOf(table);
  Widget placeholder = entry->row;
  if (!data || hasWidgets(entry) || !work_area::isPlaceholder(placeholder)) return entry->row;
  const bool managed = XtIsManaged(placeholder);
  Widget row = createRowWidgets(table, data, entry);
  entry->row = row;
  work_area::replaceNode(placeholder, row);
  registerDndSites(table, entry);
  finishRowForView(table, data, entry);
  if (rowIsOpened(row) && entry->plusButton && XtIsManaged(entry->plusButton))
    gui_set_label_from_image_file(entry->plusButton, "folder-open.s.pm");
  if (managed) XtUnmanageChild(placeholder);
  XtDestroyWidget(placeholder);
  if (managed && manage) XtManageChild(row);
  return row;
}

void table::showPlaceholders(Widget table, WidgetList placeholders, Cardinal count, XtPointer) {
  std::vector<Widget> rows;
  rows.reserve(count);
  for (Cardinal i = 0; i < count; ++i) {
    TableListEntry* entry = entryOfRow(placeholders[i]);
    if (!entry || entry->row != placeholders[i]) continue;
    rows.push_back(makeRowWidgets(table, entry, false));
  }
  if (!rows.empty()) XtManageChildren(rows.data(), static_cast<Cardinal>(rows.size()));
}

Widget TableEntryLabel(TableListEntry* entry) {
  if (!entry) return nullptr;
  if (!hasWidgets(entry) && entry->row) makeRowWidgets(tableOfRow(entry->row), entry);
  return entry->label;
}
