// Showing the rows of a table view for its view: the picture and its place,
// the text (the padded detail line in details view), the row's orientation
// in the WorkArea, and the relabelling of all rows.
#include "table_private.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <Xm/RowColumn.h>

#include "GuiIconI.h"
#include "WorkAreaP.h"

using namespace table;

namespace {

// Pixels between a row's plus button and its label.
constexpr int kButtonGap = 3;

// Appends text padded with blanks to `width` characters.
void appendPadded(std::string* line, const char* text, int width) {
  int characters = 0;
  if (text) {
    *line += text;
    characters = characterCount(text);
  }
  if (characters < width) line->append(static_cast<size_t>(width - characters), ' ');
}

std::string rowText(const TableData* data, const TableListEntry* entry) {
  auto column = [entry](int i) -> const char* { return i < entry->stringCount ? entry->strings[i] : nullptr; };
  if (data->viewMode == VIEW_DETAILS) {
    std::string line;
    for (int i = 0; i < data->columnCount; ++i) {
      if (i > 0) line += "   ";
      appendPadded(&line, column(i), data->columnWidths[i]);
    }
    return line;
  }
  if (const char* name = column(0); name && *name) return name;
  if (data->viewMode == VIEW_ICONS && entry->kind == KIND_JOB && column(1)) return column(1);
  return column(0) ? column(0) : "";
}

// Object rows place their children themselves (a tightly packed RowColumn,
// as the header row is, would stretch the small plus button to the height
// of the label): the button centred beside the label in tree view, else
// the label alone.
void placeChildren(TableListEntry* entry) {
  if (XmIsRowColumn(entry->row)) return;  // the header row packs its own
  Position labelX = 0;
  if (entry->plusButton && XtIsManaged(entry->plusButton)) {
    Dimension buttonWidth = 0, buttonHeight = 0, labelHeight = 0;
    XtVaGetValues(entry->plusButton, XmNwidth, &buttonWidth, XmNheight, &buttonHeight, nullptr);
    XtVaGetValues(entry->label, XmNheight, &labelHeight, nullptr);
    const int y = labelHeight > buttonHeight ? (labelHeight - buttonHeight) / 2 : 0;
    XtVaSetValues(entry->plusButton, XmNx, 0, XmNy, static_cast<Position>(y), nullptr);
    labelX = static_cast<Position>(buttonWidth + kButtonGap);
  }
  XtVaSetValues(entry->label, XmNx, labelX, XmNy, 0, nullptr);
}

}  // namespace

int table::characterCount(const char* text) {
  // Most texts are plain ASCII: one character per byte, no decoding.
  size_t bytes = 0;
  while (text[bytes] && static_cast<unsigned char>(text[bytes]) < 0x80) ++bytes;
  if (!text[bytes]) return static_cast<int>(bytes);
  const size_t count = std::mbstowcs(nullptr, text, 0);
  return count == static_cast<size_t>(-1) ? static_cast<int>(std::strlen(text)) : static_cast<int>(count);
}

table::RowLook::RowLook(Widget table, const TableData* data, const TableListEntry* entry) {
  const bool icons = data->viewMode == VIEW_ICONS;
  loadPicture(table, icons ? entry->mediumPicture : entry->smallPicture, &picture, &mask);
  text = XmStringCreateLocalized(const_cast<char*>(rowText(data, entry).c_str()));
  placement = icons ? GuiPIXMAP_TOP : GuiPIXMAP_LEFT;
  shrinkOutline = icons ? True : False;
  orientation = icons ? XmVERTICAL : XmHORIZONTAL;
  numberColumns = icons ? 0 : 1;
  if (mask != XmUNSPECIFIED_PIXMAP) stateGravity = icons ? GuiSOUTHEAST_GRAVITY : GuiWEST_GRAVITY;
}

table::RowLook::~RowLook() { XmStringFree(text); }

void table::finishRowForView(Widget table, const TableData* data, TableListEntry* entry) {
  if (entry->plusButton) {
    if (data->viewMode == VIEW_TREE && kindOpens(entry->kind) && entry->row != data->headerRow)
      XtManageChild(entry->plusButton);
    else
      XtUnmanageChild(entry->plusButton);
  }
  placeChildren(entry);
  setDropArea(table, entry);
}

namespace {

// The frame of a row's label: highlight 2, icon shadow 0 and the icon's margin.
constexpr int kLabelFrame = 2 + 0 + 2;
// The plus button's side.
constexpr int kButtonSide = 12;

// A row without widgets takes the size its widgets will have.
void sizePlaceholder(Widget table, const TableData* data, TableListEntry* entry) {
  const bool icons = data->viewMode == VIEW_ICONS;
  const Picture& picture = pictureOf(table, icons ? entry->mediumPicture : entry->smallPicture);
  int textWidth = 0, textHeight = 0;
  measureRowText(table, rowText(data, entry), &textWidth, &textHeight);
  Dimension labelWidth = 0, labelHeight = 0;
  gui_icon::sizeForLabel(textWidth, textHeight, picture.width, picture.height, icons, kLabelFrame, &labelWidth,
                         &labelHeight);
  int width = labelWidth, height = labelHeight;
  if (data->viewMode == VIEW_TREE && kindOpens(entry->kind) && entry->row != data->headerRow) {
    width += kButtonSide + kButtonGap;
    height = std::max(height, kButtonSide);
  }
  work_area::setPlaceholderShape(entry->row, static_cast<Dimension>(width), static_cast<Dimension>(height),
                                 icons ? XmVERTICAL : XmHORIZONTAL, icons ? 0 : 1);
}

}  // namespace

void table::SetupRowToView(Widget table, TableListEntry* entry) {
  if (TableData* data = dataOf(table)) showRowForView(table, data, entry);
}

void table::showRowForView(Widget table, const TableData* data, TableListEntry* entry) {
  if (!entry) return;
  if (!hasWidgets(entry)) {
    sizePlaceholder(table, data, entry);
    return;
  }
  const RowLook look(table, data, entry);
  if (look.mask != XmUNSPECIFIED_PIXMAP)
    XtVaSetValues(entry->label, XmNiconMask, look.mask, XmNstateGravity, look.stateGravity, nullptr);
  XtVaSetValues(entry->label, XmNlabelPixmap, look.picture, XmNlabelString, look.text, XmNpixmapPlacement,
                look.placement, XmNalignment, XmALIGNMENT_BEGINNING, XmNshrinkOutline, look.shrinkOutline, nullptr);
  XtVaSetValues(entry->row, XmNorientation, look.orientation, XmNnumberColumns, look.numberColumns, nullptr);
  finishRowForView(table, data, entry);
}

std::vector<Widget> table::subnodesOf(Widget table, Widget node) {
  Widget holder = node;
  if (!holder) XtVaGetValues(table, XmNroot, &holder, nullptr);
  WidgetList subnodes = nullptr;
  int count = 0;
  if (holder) XtVaGetValues(holder, XmNsubNodes, &subnodes, XmNnumberSubNodes, &count, nullptr);
  return subnodes && count > 0 ? std::vector<Widget>(subnodes, subnodes + count) : std::vector<Widget>();
}

void table::update_Table_Column_Labels(Widget table) {
  TableData* data = dataOf(table);
  if (!data) return;
  if (data->viewMode != VIEW_TREE)
    for (TableListEntry* entry = entriesOf(table); entry; entry = entry->next)
      if (rowIsOpened(entry->row)) closeRow(entry->row);
  std::vector<Widget> topLevel = subnodesOf(table, nullptr);
  if (!topLevel.empty()) XtUnmanageChildren(topLevel.data(), static_cast<Cardinal>(topLevel.size()));
  for (TableListEntry* entry = entriesOf(table); entry; entry = entry->next) showRowForView(table, data, entry);
  if (data->viewMode != VIEW_DETAILS)
    topLevel.erase(std::remove(topLevel.begin(), topLevel.end(), data->headerRow), topLevel.end());
  if (!topLevel.empty()) XtManageChildren(topLevel.data(), static_cast<Cardinal>(topLevel.size()));
}
