// WorkArea's class, instance and constraint records, shared by its files.
#pragma once

#include "xt_headers.h"  // before any other X header

#include <Xm/ManagerP.h>

#include "WorkArea.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct {
  XtPointer extension;
} WorkAreaClassPart;

typedef struct _WorkAreaClassRec {
  CoreClassPart core_class;
  CompositeClassPart composite_class;
  ConstraintClassPart constraint_class;
  XmManagerClassPart manager_class;
  WorkAreaClassPart work_area_class;
} WorkAreaClassRec;

extern WorkAreaClassRec workAreaClassRec;

typedef struct {
  Dimension horizontal_space;
  Dimension vertical_space;
  Dimension line_thickness;
  Dimension line_offset;
  Dimension node_line_length;
  unsigned char alignment;
  unsigned char entry_vertical_alignment;
  unsigned char packing;
  Boolean auto_resize_width;
  Boolean is_list;
  Dimension last_width;
  Dimension last_height;
  Dimension needed_width;  // widest cell of the last layout + 2 x horizontalSpace
  Boolean redisplay_disabled;
  GC line_gc;
  Widget root;
  XtIntervalId resize_timeout;  // 0: none pending
  Boolean in_layout;  // guards against the layout's own resize requests
  // Inside its own scrolled window the WorkArea is only as large as the
  // viewport: the layout is kept in 32-bit virtual coordinates, the scroll
  // bars show the virtual size and only the nodes in view are placed.
  Boolean virtual_scrolling;
  Widget vertical_bar;
  Widget horizontal_bar;
  int virtual_width;
  int virtual_height;
  int offset_x;  // the virtual point at the viewport's top left
  int offset_y;
  int row_step;  // the scroll bars' line increment
} WorkAreaPart;

typedef struct _WorkAreaRec {
  CorePart core;
  CompositePart composite;
  ConstraintPart constraint;
  XmManagerPart manager;
  WorkAreaPart work_area;
} WorkAreaRec;

typedef struct {
  Widget super_node;
  unsigned char is_work_area;  // Boolean
  unsigned char orientation;
  unsigned char attachment;
  unsigned char is_opened;     // Boolean
  unsigned char is_transient;  // Boolean
  WidgetList sub_nodes;        // owned by the node
  int number_sub_nodes;
  int sub_node_capacity;
  int number_columns;
  int x, y;  // virtual position computed by the last layout
} WorkAreaConstraintPart;

typedef struct _WorkAreaConstraintRec {
  XmManagerConstraintPart manager;
  WorkAreaConstraintPart work_area;
} WorkAreaConstraintRec, *WorkAreaConstraint;

#define GuiIsWorkArea(w) XtIsSubclass((w), workAreaWidgetClass)

#ifdef __cplusplus
}
#endif

#ifdef __cplusplus
namespace work_area {

// The constraint record of a child (of the WorkArea or its root).
inline WorkAreaConstraintPart& node(Widget child) {
  return reinterpret_cast<WorkAreaConstraint>(child->core.constraints)->work_area;
}

inline WorkAreaWidget workAreaOf(Widget child) { return reinterpret_cast<WorkAreaWidget>(XtParent(child)); }

// Inside its own scrolled window a node out of view waits at this spot,
// above and left of the window (further still when it is larger): new
// nodes are made there, so that a node never shown costs no move.
inline constexpr int kParkedAt = -30000;

// Lays the tree out (NewLayout) unless redisplay is disabled.
void layout(WorkAreaWidget w);
// The width rule: the width the WorkArea should take now.
Dimension checkWindowSize(WorkAreaWidget w);
// Draws the connecting lines (part of the expose method).
void drawLines(WorkAreaWidget w);
// Puts the nodes in view at their virtual position less the offset, parks
// the others outside the window and lets the lines redraw.
void placeChildren(WorkAreaWidget w);
// Sets the scroll bars of a virtually scrolled WorkArea from its virtual
// size, viewport and offset, showing only those that are needed.
void updateScrollBars(WorkAreaWidget w);

}  // namespace work_area
#endif
