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
  // Nodes without a window of their own (placeholders, see below) that come
  // into view are handed to this procedure, which puts widgets in their
  // places; NULL: placeholders are placed like any node.
  void (*show_placeholders)(Widget workArea, WidgetList placeholders, Cardinal count, XtPointer data);
  XtPointer show_placeholders_data;
  Boolean showing_placeholders;  // inside that procedure
  Boolean layout_again;          // a replaced placeholder had another size than its widget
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
// the others outside the window and lets the lines redraw.  Placeholders
// that are in view are first replaced through show_placeholders.
void placeChildren(WorkAreaWidget w);

// Placeholders: nodes that are plain rectangles (no window, no resources
// but the rectangle's and "userData"), which a long list makes for the
// entries out of view and replaces by widgets when they come into view.
// Their width and height are set by their maker (setPlaceholderSize).
Widget createPlaceholder(Widget workArea, const char* name, ArgList args, Cardinal count);
bool isPlaceholder(Widget node);
// Sets the size and the node orientation and columns that a placeholder
// takes in the layout, without a geometry request; the next layout takes them.
void setPlaceholderShape(Widget placeholder, Dimension width, Dimension height, unsigned char orientation,
                         int numberColumns);
void setPlaceholderProc(Widget workArea,
                        void (*proc)(Widget workArea, WidgetList placeholders, Cardinal count, XtPointer data),
                        XtPointer data);
// Puts `replacement` (a new child of the same WorkArea, unmanaged) in the
// place of `placeholder` in the tree: its node, its place among that node's
// subnodes, its own subnodes, its opened state and its virtual position.
// The placeholder is left out of the tree; the caller destroys it.  True
// when the two differ in size (the WorkArea then lays out again).
bool replaceNode(Widget placeholder, Widget replacement);
// Takes every node out of the tree (before all of them are destroyed:
// each destruction then costs nothing more).
void detachAllNodes(Widget workArea);
// Sets the scroll bars of a virtually scrolled WorkArea from its virtual
// size, viewport and offset, showing only those that are needed.
void updateScrollBars(WorkAreaWidget w);

}  // namespace work_area
#endif
