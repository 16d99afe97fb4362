// WorkArea's layout: the icon grid of closed top-level nodes, the indented
// tree under opened ones, list rows with their subnodes as columns, and the
// width the WorkArea takes inside a scrolled window.
#include <Xm/ScrolledW.h>

#include <algorithm>
#include <vector>

#include "GuiIconP.h"
#include "WorkAreaP.h"

namespace work_area {

namespace {

bool isShown(Widget child) { return XtIsManaged(child) && !node(child).is_transient; }

// The running state of one positioning pass over the tree.
struct Pass {
  WorkAreaWidget w;
  int hs, vs, step;
  int cellWidth, cellHeight;
  int available;
  bool tight;
  bool list;
  int x, y, height = 0;
  bool placed = false;
  int widestCell = 0;

  void setPosition(Widget child, int px, int py) {
    node(child).x = px;
    node(child).y = py;
  }

  void newRow() {
    x = hs;
    y += cellHeight + vs;
  }

  // Steps 1 and 2: a top-level node in the grid, or an opened one on its own row.
  void placeTopLevel(Widget child) {
    auto& c = node(child);
    if (c.is_opened) {
      if (x != hs) {
        x = hs;
        if (!list) y += cellHeight + vs;
      }
      setPosition(child, x, y);
      y += cellHeight + vs;
      x = c.x + step;
      return;
    }
    const int cell = tight ? child->core.width : cellWidth;
    widestCell = std::max(widestCell, cell);
    if (x + hs + cell > available && placed && x != hs) newRow();
    int px = x, py = y;
    placed = true;
    if (c.orientation == XmHORIZONTAL) newRow();
    else x += hs + cell;
    if (w->work_area.alignment == XmALIGNMENT_CENTER) px += (cell - child->core.width) / 2;
    if (w->work_area.entry_vertical_alignment == XmALIGNMENT_CONTENTS_BOTTOM)
      py += cellHeight - child->core.height;
    setPosition(child, px, py);
  }

  // Step 3: a node below the top level, indented by its level.
  void placeNested(Widget child, int level) {
    x = hs + (level - 1) * step;
    setPosition(child, x, y);
    y += child->core.height + vs;
  }

  // Steps 1 to 4 for one node and, recursively, its subnodes.
  void place(Widget widget, int level) {
    auto& c = node(widget);
    if (level == 1 && isShown(widget)) placeTopLevel(widget);
    else if (level > 1 && isShown(widget)) placeNested(widget, level);
    if (list && level > 0) {
      placeColumns(widget);
      return;
    }
    for (int i = 0; i < c.number_sub_nodes; ++i) {
      Widget sub = c.sub_nodes[i];
      place(sub, level + 1);
      if (XtIsManaged(sub)) height = std::max(height, node(sub).y + sub->core.height + vs);
    }
    if (level == 1 && c.is_opened) x = hs;
  }

  // Step 5: in list mode the subnodes of a row stand beside it as columns,
  // in a band as high as the tallest of them and the cell.
  void placeColumns(Widget row) {
    auto& r = node(row);
    int band = cellHeight;
    bool any = false;
    for (int i = 0; i < r.number_sub_nodes; ++i) {
      Widget sub = r.sub_nodes[i];
      if (!XtIsManaged(sub)) continue;
      any = true;
      band = std::max(band, static_cast<int>(sub->core.height));
    }
    if (!any || !isShown(row)) {
      height = std::max(height, y);
      return;
    }
    const int rowTop = r.y;
    int bandTop = rowTop;
    y += band - cellHeight;
    r.y = bandTop + (band - row->core.height) / 2;

    int columnX = 2 * hs + cellWidth;
    int firstIndex = -1;
    Widget first = r.sub_nodes[0];
    if (XmIsPrimitive(first) && XtIsManaged(first)) {
      firstIndex = 0;
      setPosition(first, hs, bandTop + (band - first->core.height) / 2);
      r.x = 2 * hs + first->core.width;
      columnX = r.x + hs + cellWidth;
      // A small first subnode (the tree's plus button) sits just above the
      // bottom of the row icon's picture.
      if (XtIsSubclass(row, iconWidgetClass)) {
        XRectangle picture;
        GuiIconGetRects(row, &picture, nullptr);
        const int pictureBottom = picture.y + picture.height;
        const int firstHeight =
            first->core.height + reinterpret_cast<XmPrimitiveWidget>(first)->primitive.highlight_thickness;
        if (firstHeight < pictureBottom)
          node(first).y = r.y + pictureBottom - 2 - first->core.height;
      }
    }
    for (int i = 0; i < r.number_sub_nodes; ++i) {
      Widget sub = r.sub_nodes[i];
      if (i == firstIndex || !XtIsManaged(sub)) continue;
      setPosition(sub, columnX, bandTop + (band - sub->core.height) / 2);
      columnX += hs + sub->core.width;
    }
    height = y;
    if (r.number_sub_nodes >= 2) {
      Widget last = r.sub_nodes[r.number_sub_nodes - 1];
      node(r.sub_nodes[r.number_sub_nodes - 2]).y = node(last).y + 5;
    }
  }
};

// The scrolled window that is the WorkArea's parent or grandparent (the
// clip window sits between them), or NULL.
Widget scrolledWindowAround(Widget widget) {
  Widget parent = XtParent(widget);
  if (parent && XmIsScrolledWindow(parent)) return parent;
  Widget grandparent = parent ? XtParent(parent) : nullptr;
  if (grandparent && XmIsScrolledWindow(grandparent)) return grandparent;
  return nullptr;
}

// Moving a window among many mapped siblings costs the X server time in
// proportion to their number; above this many moves the area is unmapped
// while its children move, so that a layout stays linear in the children.
constexpr int kMovesWithoutUnmapping = 64;

Position windowCoordinate(int value) { return static_cast<Position>(std::clamp(value, -0x8000, 0x7fff)); }

// Where a node's window goes: its virtual place less the offset.  Inside a
// scrolled window a node out of view is parked above and left of the
// window, where it stays (and costs no move) while it remains out of view.
struct Placement {
  Position x, y;
  Dimension width;
  bool inView = true;
};

Placement placementOf(WorkAreaWidget w, Widget child) {
  const WorkAreaPart& wa = w->work_area;
  const auto& c = node(child);
  const int outerWidth = child->core.width + 2 * child->core.border_width;
  const int outerHeight = child->core.height + 2 * child->core.border_width;
  Dimension width = child->core.width;
  if (c.is_work_area) width = static_cast<Dimension>(std::clamp(wa.virtual_width - c.x, 1, 0x7fff));
  if (!wa.virtual_scrolling) return {windowCoordinate(c.x), windowCoordinate(c.y), width};
  const int x = c.x - wa.offset_x, y = c.y - wa.offset_y;
  const int right = x + (c.is_work_area ? width + 2 * child->core.border_width : outerWidth);
  const bool inView = right > 0 && x < w->core.width && y + outerHeight > 0 && y < w->core.height;
  if (inView) return {windowCoordinate(x), windowCoordinate(y), width};
  return {windowCoordinate(std::min(-outerWidth, kParkedAt)), windowCoordinate(std::min(-outerHeight, kParkedAt)),
          width, false};
}

// Hands the placeholders in view to the WorkArea's procedure, which puts
// widgets in their places.  Meanwhile the managing of the new widgets
// lays nothing out: they take the placeholders' positions.  True when a
// widget took another size than its placeholder (replaceNode notes it):
// then the tree is laid out again.
bool replacePlaceholdersInView(WorkAreaWidget w) {
  WorkAreaPart& wa = w->work_area;
  if (!wa.show_placeholders || wa.showing_placeholders) return false;
  CompositePart& composite = w->composite;
  std::vector<Widget> coming;
  for (Cardinal i = 0; i < composite.num_children; ++i) {
    Widget child = composite.children[i];
    if (child != wa.root && isShown(child) && isPlaceholder(child) && node(child).super_node &&
        placementOf(w, child).inView)
      coming.push_back(child);
  }
  if (coming.empty()) return false;
  const Boolean wasInLayout = wa.in_layout;
  wa.showing_placeholders = True;
  wa.in_layout = True;
  wa.layout_again = False;
  wa.show_placeholders(reinterpret_cast<Widget>(w), coming.data(), static_cast<Cardinal>(coming.size()),
                       wa.show_placeholders_data);
  wa.in_layout = wasInLayout;
  wa.showing_placeholders = False;
  const bool again = wa.layout_again;
  wa.layout_again = False;
  return again;
}

}  // namespace

void placeChildren(WorkAreaWidget w) {
  Widget widget = reinterpret_cast<Widget>(w);
  CompositePart& composite = w->composite;
  if (replacePlaceholdersInView(w)) {
    // After a scroll the layout places everything itself; inside a
    // layout it runs again once this placing ends.
    if (!w->work_area.in_layout && !w->work_area.redisplay_disabled) {
      layout(w);
      return;
    }
    w->work_area.layout_again = True;
  }
  struct Move {
    Widget child;
    Placement to;
  };
  std::vector<Move> moving;
  for (Cardinal i = 0; i < composite.num_children; ++i) {
    Widget child = composite.children[i];
    if (child == w->work_area.root || !isShown(child)) continue;
    const Placement to = placementOf(w, child);
    if (child->core.x != to.x || child->core.y != to.y || child->core.width != to.width)
      moving.push_back({child, to});
  }
  const bool unmap = static_cast<int>(moving.size()) > kMovesWithoutUnmapping && XtIsRealized(widget) &&
                     XtIsManaged(widget) && widget->core.mapped_when_managed;
  if (unmap) XUnmapWindow(XtDisplay(widget), XtWindow(widget));
  for (const Move& move : moving) {
    if (move.to.width != move.child->core.width)
      XtConfigureWidget(move.child, move.to.x, move.to.y, move.to.width, move.child->core.height,
                        move.child->core.border_width);
    else
      XtMoveWidget(move.child, move.to.x, move.to.y);
  }
  if (unmap) XMapWindow(XtDisplay(widget), XtWindow(widget));
  if (XtIsRealized(widget) && !unmap) XClearArea(XtDisplay(widget), XtWindow(widget), 0, 0, 0, 0, True);
}

Dimension checkWindowSize(WorkAreaWidget w) {
  Widget widget = reinterpret_cast<Widget>(w);
  Widget scrolled = scrolledWindowAround(widget);
  if (!w->work_area.auto_resize_width || !scrolled) return w->core.width;
  Widget verticalBar = nullptr;
  Dimension spacing = 0, marginHeight = 0, marginWidth = 0;
  XtVaGetValues(scrolled, XmNverticalScrollBar, &verticalBar, XmNspacing, &spacing,
                XmNscrolledWindowMarginHeight, &marginHeight, XmNscrolledWindowMarginWidth,
                &marginWidth, nullptr);
  Dimension barWidth = 0, barHighlight = 0, barShadow = 0;
  if (verticalBar)
    XtVaGetValues(verticalBar, XmNwidth, &barWidth, XmNhighlightThickness, &barHighlight,
                  XmNshadowThickness, &barShadow, nullptr);
  int width = scrolled->core.width - barWidth -
              2 * (barHighlight + barShadow + spacing + marginHeight + marginWidth);
  if (w->work_area.needed_width != 0) width = std::max(width, static_cast<int>(w->work_area.needed_width));
  return static_cast<Dimension>(std::clamp(width, 1, 0x7fff));
}

void layout(WorkAreaWidget w) {
  WorkAreaPart& wa = w->work_area;
  Widget widget = reinterpret_cast<Widget>(w);
  if (wa.redisplay_disabled || wa.in_layout || widget->core.being_destroyed) return;
  wa.in_layout = True;

  // 1: the cell is as large as the largest shown top-level node.
  auto& root = node(wa.root);
  int cellWidth = 0, cellHeight = 0;
  for (int i = 0; i < root.number_sub_nodes; ++i) {
    Widget child = root.sub_nodes[i];
    if (!isShown(child)) continue;
    cellWidth = std::max(cellWidth, static_cast<int>(child->core.width));
    cellHeight = std::max(cellHeight, static_cast<int>(child->core.height));
  }
  if (cellWidth == 0 && cellHeight == 0) {
    if (XtIsRealized(widget)) XClearWindow(XtDisplay(widget), XtWindow(widget));
    wa.virtual_width = w->core.width;
    wa.virtual_height = w->core.height;
    updateScrollBars(w);
    wa.in_layout = False;
    return;
  }

  // 2: positions.
  Pass pass{w, wa.horizontal_space, wa.vertical_space, wa.line_offset + wa.node_line_length,
            cellWidth, cellHeight, w->core.width, wa.packing == XmPACK_TIGHT, wa.is_list != False,
            wa.horizontal_space, wa.vertical_space};
  pass.place(wa.root, 0);

  // 3-4: the size to ask for (inside its own scrolled window: the virtual
  // size, which the scroll bars show).
  wa.needed_width = static_cast<Dimension>(std::min(pass.widestCell + 2 * pass.hs, 0x7fff));
  int targetHeight = pass.height;
  if (targetHeight == 0) targetHeight = 2 * pass.vs + cellHeight;
  if (targetHeight == 0) targetHeight = 100;
  wa.row_step = cellHeight + pass.vs;
  if (wa.virtual_scrolling) {
    wa.virtual_width = std::max(static_cast<int>(w->core.width), static_cast<int>(wa.needed_width));
    wa.virtual_height = targetHeight;
    updateScrollBars(w);
  } else {
    const Dimension targetWidth = checkWindowSize(w);
    const auto height = static_cast<Dimension>(std::clamp(targetHeight, 1, 0x7fff));
    if (targetWidth != w->core.width || height != w->core.height) {
      Dimension replyWidth = 0, replyHeight = 0;
      if (XtMakeResizeRequest(widget, targetWidth, height, &replyWidth, &replyHeight) == XtGeometryAlmost)
        XtMakeResizeRequest(widget, replyWidth, replyHeight, nullptr, nullptr);
    }
    wa.virtual_width = w->core.width;
    wa.virtual_height = w->core.height;
  }

  // 5: place the nodes and let the lines redraw.
  placeChildren(w);
  wa.in_layout = False;
  if (wa.layout_again) {
    wa.layout_again = False;
    layout(w);
  }
}

}  // namespace work_area
