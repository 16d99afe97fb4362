// WorkArea's class record, resources, life cycle, the node tree kept in the
// children's constraints, geometry requests and the public functions.
// The layout is in WorkAreaLayout.cc, the lines in WorkAreaLines.cc.
#include <Xm/RepType.h>

#include <algorithm>
#include <cstring>

#include "GuiWarning.h"
#include "WorkAreaP.h"
#include "xt_resources.h"

using work_area::node;

namespace {

// Offsets from the start of the whole widget record, since Xt stores these resources in the widget
// itself.
#define WA_OFFSET(field) XtOffsetOf(WorkAreaRec, work_area.field)
// Offsets from the start of a child's constraint record, where Xt stores the resources that a
// WorkArea adds to its children.
#define NODE_OFFSET(field) XtOffsetOf(WorkAreaConstraintRec, work_area.field)

// One line per resource.
// clang-format off
XtResource resources[] = {
    xtResource(XmNlineOffset, XmCLineOffset, XmRDimension, sizeof(Dimension), WA_OFFSET(line_offset), xtImmediate(25)),
    xtResource(XmNnodeLineLength, XmCNodeLineLength, XmRDimension, sizeof(Dimension), WA_OFFSET(node_line_length), xtImmediate(15)),
    xtResource(XmNlineThickness, XmCLineThickness, XmRDimension, sizeof(Dimension), WA_OFFSET(line_thickness), xtImmediate(2)),
    xtResource(XmNhorizontalSpace, XmCSpace, XmRDimension, sizeof(Dimension), WA_OFFSET(horizontal_space), xtImmediate(5)),
    xtResource(XmNverticalSpace, XmCSpace, XmRDimension, sizeof(Dimension), WA_OFFSET(vertical_space), xtImmediate(5)),
    xtResource(XmNalignment, XmCAlignment, XmRAlignment, sizeof(unsigned char), WA_OFFSET(alignment), xtImmediate(XmALIGNMENT_CENTER)),
    xtResource(XmNentryVerticalAlignment, XmCVerticalAlignment, XmRVerticalAlignment, sizeof(unsigned char), WA_OFFSET(entry_vertical_alignment), xtImmediate(XmALIGNMENT_CENTER)),
    xtResource(XmNpacking, XmCPacking, XmRPacking, sizeof(unsigned char), WA_OFFSET(packing), xtImmediate(XmPACK_COLUMN)),
    xtResource(XmNautoResizeWidth, XmCBoolean, XmRBoolean, sizeof(Boolean), WA_OFFSET(auto_resize_width), xtImmediate(True)),
    xtResource(XmNisList, XmCBoolean, XmRBoolean, sizeof(Boolean), WA_OFFSET(is_list), xtImmediate(False)),
    xtResource(XmNroot, XmCRootNode, XmRPointer, sizeof(Widget), WA_OFFSET(root)),
};
// clang-format on

// One line per resource.
// clang-format off
XtResource constraintResources[] = {
    xtResource(XmNsuperNode, XmCSuperNode, XmRWidget, sizeof(Widget), NODE_OFFSET(super_node)),
    xtResource(XmNorientation, XmCOrientation, XmROrientation, sizeof(unsigned char), NODE_OFFSET(orientation), xtImmediate(XmVERTICAL)),
    xtResource(XmNisTransient, XmCBoolean, XmRBoolean, sizeof(unsigned char), NODE_OFFSET(is_transient), xtImmediate(False)),
    xtResource(XmNisWorkArea, XmCBoolean, XmRBoolean, sizeof(unsigned char), NODE_OFFSET(is_work_area), xtImmediate(False)),
    xtResource(XmNisOpened, XmCBoolean, XmRBoolean, sizeof(unsigned char), NODE_OFFSET(is_opened), xtImmediate(False)),
    xtResource(XmNsubNodes, XmCSubNodes, XmRWidgetList, sizeof(WidgetList), NODE_OFFSET(sub_nodes)),
    xtResource(XmNnumberSubNodes, XmCNumberSubNodes, XmRInt, sizeof(int), NODE_OFFSET(number_sub_nodes), xtImmediate(0)),
    xtResource(XmNnumberColumns, XmCNumberColumns, XmRInt, sizeof(int), NODE_OFFSET(number_columns), xtImmediate(0)),
    xtResource(XmNattachment, XmCAttachment, GuiRWorkAreaAttachment, sizeof(unsigned char), NODE_OFFSET(attachment), xtImmediate(GuiATTACH_LEFT)),
};
// clang-format on

bool isAlignment(unsigned char value) { return value <= XmALIGNMENT_END; }
// The values are unsigned and count up from 0, so one upper bound is enough.
bool isVerticalAlignment(unsigned char value) { return value <= XmALIGNMENT_CONTENTS_BOTTOM; }
// The lower bound shuts out XmNO_PACKING, which is 0.
bool isPacking(unsigned char value) { return value >= XmPACK_TIGHT && value <= XmPACK_NONE; }
bool isOrientation(unsigned char value) { return value == XmVERTICAL || value == XmHORIZONTAL; }
bool isAttachment(unsigned char value) { return value <= GuiATTACH_RIGHT; }

WorkAreaWidget asWorkArea(Widget w) { return reinterpret_cast<WorkAreaWidget>(w); }

// --- The node tree --------------------------------------------------------------

// Appends child to the subnode list of parentNode (growing it by 10 when full).
void appendSubNode(Widget parentNode, Widget child) {
  // Capacity goes from 0 to 10 and then to 20 at the eleventh node; XtRealloc allocates when the
  // list is still null. The reference stays valid because only the list moves, not the constraint
  // record.
  auto& parent = node(parentNode);
  if (parent.number_sub_nodes >= parent.sub_node_capacity) {
    parent.sub_node_capacity += 10;
    parent.sub_nodes = reinterpret_cast<WidgetList>(
        XtRealloc(reinterpret_cast<char*>(parent.sub_nodes), parent.sub_node_capacity * sizeof(Widget)));
  }
  parent.sub_nodes[parent.number_sub_nodes++] = child;
  // The list and the back link are written together, so both directions of the tree agree.
  node(child).super_node = parentNode;
}

// Takes the child out and keeps the order of the others: A B C D without B becomes A C D and a
// null slot. The child's super_node is left alone, so the caller has to set it. A child not in the
// list changes nothing.
void removeSubNode(Widget parentNode, Widget child) {
  auto& parent = node(parentNode);
  Widget* end = parent.sub_nodes + parent.number_sub_nodes;
  // From the end: a node just made (and replacing another) stands last.
  Widget* found = end;
  for (Widget* at = end; at != parent.sub_nodes;)
    if (*--at == child) {
      found = at;
      break;
    }
  if (found == end) return;
  std::move(found + 1, end, found);
  parent.sub_nodes[--parent.number_sub_nodes] = nullptr;
}

// The node a child hangs under: its superNode when that is a child of the
// same WorkArea, else the root.
Widget nodeToHangUnder(WorkAreaWidget w, Widget superNode) {
  // A node that is being destroyed is refused as well, because it is about to leave the tree.
  if (superNode && XtParent(superNode) == reinterpret_cast<Widget>(w) && !superNode->core.being_destroyed)
    return superNode;
  return w->work_area.root;
}

// Replaces the context instead of changing it, since contexts from XtGetGC are shared. The line_gc
// field must be null or valid on entry, because a non-null one is released first.
void makeLineContext(WorkAreaWidget w) {
  Widget widget = reinterpret_cast<Widget>(w);
  if (w->work_area.line_gc) XtReleaseGC(widget, w->work_area.line_gc);
  XGCValues values;
  values.foreground = w->manager.foreground;
  values.background = w->core.background_pixel;
  values.line_width = w->work_area.line_thickness;
  w->work_area.line_gc = XtGetGC(widget, GCForeground | GCBackground | GCLineWidth, &values);
}

void redrawAll(WorkAreaWidget w) {
  Widget widget = reinterpret_cast<Widget>(w);
  // Zero width and height mean up to the window's edges. The final True asks for Expose events, so
  // the lines and gadgets are drawn by redisplay and not from here.
  if (XtIsRealized(widget)) XClearArea(XtDisplay(widget), XtWindow(widget), 0, 0, 0, 0, True);
}

// --- Class methods --------------------------------------------------------------

void classInitialize() {
  // With no value table given, Motif numbers the names from 0, so attach_left stands for 2. The
  // order must match the attachment constants.
  static String names[] = {const_cast<String>("attach_top"), const_cast<String>("attach_bottom"),
                           const_cast<String>("attach_left"), const_cast<String>("attach_right")};
  XmRepTypeRegister(GuiRWorkAreaAttachment, names, nullptr, XtNumber(names));
}

void initialize(Widget, Widget created, ArgList, Cardinal*) {
  WorkAreaWidget w = asWorkArea(created);
  WorkAreaPart& wa = w->work_area;
  // X refuses a window with a zero side, so an unset size gets a starting value that the fields
  // below then copy.
  if (w->core.width == 0) w->core.width = 100;
  if (w->core.height == 0) w->core.height = 100;
  wa.last_width = w->core.width;
  wa.last_height = w->core.height;
  wa.needed_width = 0;
  wa.resize_timeout = 0;
  wa.in_layout = False;
  wa.virtual_scrolling = False;
  wa.vertical_bar = wa.horizontal_bar = nullptr;
  wa.virtual_width = w->core.width;
  wa.virtual_height = w->core.height;
  wa.offset_x = wa.offset_y = 0;
  wa.row_step = 1;
  wa.show_placeholders = nullptr;
  wa.show_placeholders_data = nullptr;
  wa.showing_placeholders = False;
  wa.layout_again = False;
  // Holds until realize clears it; GuiWorkAreaReorderChildren does no layout of its own in that
  // time.
  wa.redisplay_disabled = True;
  if (!isAlignment(wa.alignment)) wa.alignment = XmALIGNMENT_CENTER;
  if (!isVerticalAlignment(wa.entry_vertical_alignment)) wa.entry_vertical_alignment = XmALIGNMENT_CENTER;
  if (!isPacking(wa.packing)) wa.packing = XmPACK_COLUMN;
  // Cleared first, because makeLineContext would otherwise release whatever the field held.
  wa.line_gc = nullptr;
  makeLineContext(w);
  // A root given at creation cannot be a child yet: the WorkArea always makes its own.
  wa.root = nullptr;
  // The root's constraintInitialize runs inside this call, while wa.root is still null, and that
  // is how it tells the root from an ordinary node. The root is created but not managed, and takes
  // just one pixel each way.
  wa.root = XtVaCreateWidget("root", xmPrimitiveWidgetClass, created, XmNwidth, 1, XmNheight, 1,
                             XmNuserData, nullptr, nullptr);
}

void destroy(Widget widget) {
  WorkAreaWidget w = asWorkArea(widget);
  // A pending timeout must not fire after the widget's record is gone.
  if (w->work_area.resize_timeout) XtRemoveTimeOut(w->work_area.resize_timeout);
  w->work_area.resize_timeout = 0;
  if (w->work_area.line_gc) XtReleaseGC(widget, w->work_area.line_gc);
  w->work_area.line_gc = nullptr;
}

void resize(Widget widget) {
  WorkAreaWidget w = asWorkArea(widget);
  // The new size is recorded after the layout, so during it last_width and last_height still hold
  // the size before this resize.
  work_area::layout(w);
  w->work_area.last_width = w->core.width;
  w->work_area.last_height = w->core.height;
}

void redisplay(Widget widget, XEvent* event, Region region) {
  // The lines come first so that gadgets are painted over them. Gadgets have no window of their
  // own and get their exposure from this widget.
  work_area::drawLines(asWorkArea(widget));
  XmeRedisplayGadgets(widget, event, region);
}

void realize(Widget widget, XtValueMask* mask, XSetWindowAttributes* attributes) {
  WorkAreaWidget w = asWorkArea(widget);
  if (w->work_area.virtual_scrolling) {  // the viewport's size
    Widget clip = XtParent(widget);
    w->core.x = w->core.y = 0;
    // The lower bound of 1 keeps the window valid even while the clip widget has no size yet.
    w->core.width = std::max<Dimension>(clip->core.width, 1);
    w->core.height = std::max<Dimension>(clip->core.height, 1);
  } else {
    w->core.width = work_area::checkWindowSize(w);
  }
  (*xmManagerClassRec.core_class.realize)(widget, mask, attributes);
  // Cleared once the window exists and before the first layout for it.
  w->work_area.redisplay_disabled = False;
  work_area::layout(w);
}

// Rejected values are put back before the comparisons, so they cause neither a layout nor a
// redraw. Returning True makes Xt clear and expose the window; a new colour or line thickness
// needs that much, but a new spacing, alignment or packing needs a layout too.
Boolean setValues(Widget current, Widget, Widget updated, ArgList, Cardinal*) {
  WorkAreaWidget old = asWorkArea(current), w = asWorkArea(updated);
  WorkAreaPart &was = old->work_area, &wa = w->work_area;
  Boolean redraw = False;
  // The root is fixed for the widget's life, so a new value from the caller is dropped.
  wa.root = was.root;
  if (!isAlignment(wa.alignment)) wa.alignment = was.alignment;
  if (!isPacking(wa.packing)) wa.packing = was.packing;
  if (!isVerticalAlignment(wa.entry_vertical_alignment)) wa.entry_vertical_alignment = was.entry_vertical_alignment;

  if (w->manager.foreground != old->manager.foreground ||
      w->core.background_pixel != old->core.background_pixel || wa.line_thickness != was.line_thickness) {
    makeLineContext(w);
    redraw = True;
  }
  if (wa.vertical_space != was.vertical_space || wa.horizontal_space != was.horizontal_space ||
      wa.line_offset != was.line_offset || wa.node_line_length != was.node_line_length ||
      wa.entry_vertical_alignment != was.entry_vertical_alignment || wa.packing != was.packing ||
      wa.alignment != was.alignment) {
    work_area::layout(w);
    redraw = True;
  }
  return redraw;
}

// Places are decided by the layout, so a node that asks to move is refused, even if the request
// also holds an acceptable size. Transient children may choose their own place. Asking for the
// current position does not count as a move.
XtGeometryResult geometryManager(Widget child, XtWidgetGeometry* request, XtWidgetGeometry*) {
  auto& c = node(child);
  const bool moves = ((request->request_mode & CWX) && request->x != child->core.x) ||
                     ((request->request_mode & CWY) && request->y != child->core.y);
  if (moves && !c.is_transient) return XtGeometryNo;
  // A query must be answered before any field is changed.
  if (request->request_mode & XtCWQueryOnly) return XtGeometryYes;
  if (c.is_transient) {
    if (request->request_mode & CWX) child->core.x = request->x;
    if (request->request_mode & CWY) child->core.y = request->y;
  }
  // The granted size is written to the child before the layout, which then works with it.
  // Answering XtGeometryYes leaves it to Xt to configure the child's window.
  if (request->request_mode & CWWidth) child->core.width = request->width;
  if (request->request_mode & CWHeight) child->core.height = request->height;
  if (request->request_mode & CWBorderWidth) child->core.border_width = request->border_width;
  work_area::layout(work_area::workAreaOf(child));
  return XtGeometryYes;
}

void changeManaged(Widget widget) {
  // The children are placed before Motif updates its keyboard navigation for the changed set.
  work_area::layout(asWorkArea(widget));
  XmeNavigChangeManaged(widget);
}

// Enters a new child in the tree. A list given through XmNsubNodes at creation is dropped; the
// tree grows by appending children to their superNode.
void constraintInitialize(Widget, Widget child, ArgList, Cardinal*) {
  auto& c = node(child);
  WorkAreaWidget w = work_area::workAreaOf(child);
  c.sub_nodes = nullptr;
  c.number_sub_nodes = 0;
  c.sub_node_capacity = 0;
  c.x = c.y = 0;
  if (!isAttachment(c.attachment)) c.attachment = GuiATTACH_LEFT;
  if (!isOrientation(c.orientation)) c.orientation = XmVERTICAL;
  if (!w->work_area.root) {  // the root itself hangs under no node
    c.super_node = nullptr;
    return;
  }
  // Under virtual scrolling a new node waits at the parking position until a layout places it.
  // Transient children keep the position they asked for.
  if (w->work_area.virtual_scrolling && !c.is_transient) child->core.x = child->core.y = work_area::kParkedAt;
  // The superNode may be missing or belong to another parent. The helper then picks the root, and
  // appendSubNode stores the node really used.
  appendSubNode(nodeToHangUnder(w, c.super_node), child);
}

// Closes the gap that a destroyed node leaves. If X holds A, B and C, and B holds D and E,
// destroying B leaves X with A, C, D and E. When the whole WorkArea is going, the relinking and
// the layout are skipped and just the list is freed.
void constraintDestroy(Widget child) {
  auto& c = node(child);
  WorkAreaWidget w = work_area::workAreaOf(child);
  // A node taken out of the tree (replaced or detached) changes no layout.
  const bool inTree = c.super_node != nullptr;
  if (!w->core.being_destroyed && inTree) {
    Widget parentNode = c.super_node;
    removeSubNode(parentNode, child);
    // The subnodes move up to the destroyed node's own node.
    for (int i = 0; i < c.number_sub_nodes; ++i) appendSubNode(parentNode, c.sub_nodes[i]);
  }
  XtFree(reinterpret_cast<char*>(c.sub_nodes));
  c.sub_nodes = nullptr;
  c.number_sub_nodes = c.sub_node_capacity = 0;
  // The layout runs after the node has left its parent's list, so it no longer meets the node
  // there.
  if (!w->core.being_destroyed && inTree && child != w->work_area.root) work_area::layout(w);
}

// Keeps the tree in step with changed constraints and starts at most one layout, at the end,
// however many of them changed.
Boolean constraintSetValues(Widget current, Widget, Widget updated, ArgList, Cardinal*) {
  auto& was = node(current);
  auto& c = node(updated);
  WorkAreaWidget w = work_area::workAreaOf(updated);
  // The lists belong to the tree functions, so values a caller sets for XmNsubNodes or
  // XmNnumberSubNodes are undone.
  c.sub_nodes = was.sub_nodes;
  c.number_sub_nodes = was.number_sub_nodes;
  // An unmanaged node takes no place: its own look changes no layout.
  const bool placed = XtIsManaged(updated);
  bool relayout = false;

  // A value out of range falls back to the previous one and causes no layout.
  if (!isAttachment(c.attachment)) c.attachment = was.attachment;
  else if (c.attachment != was.attachment) relayout = placed;
  if (!isOrientation(c.orientation)) c.orientation = was.orientation;
  else if (c.orientation != was.orientation) relayout = placed;

  // By now c.super_node already holds the requested node, so the old parent must be taken from the
  // earlier copy. The root cannot be moved.
  if (c.super_node != was.super_node && updated != w->work_area.root) {
    Widget from = was.super_node ? was.super_node : w->work_area.root;
    Widget to = nodeToHangUnder(w, c.super_node);
    if (to == updated) to = w->work_area.root;  // a node cannot hang under itself
    // Removal comes before the append, so the node is not listed twice, even when both parents are
    // the same. It ends up last under its new node.
    removeSubNode(from, updated);
    appendSubNode(to, updated);
    // Set even for an unmanaged node, because its subnodes move along with it.
    relayout = true;
  }
  relayout |= c.is_work_area != was.is_work_area;
  // Opening or closing matters to the layout just for nodes that are marked as work areas.
  relayout |= c.is_work_area && c.is_opened != was.is_opened;
  relayout |= was.is_transient && !c.is_transient;
  // The number of columns counts for a horizontal node; on a vertical one the new value is stored
  // without a layout.
  relayout |= placed && c.orientation == XmHORIZONTAL && c.number_columns != was.number_columns;
  if (relayout) work_area::layout(w);
  return False;
}

}  // namespace

// --- The class record --------------------------------------------------------------

WorkAreaClassRec workAreaClassRec = {
    {
        /* superclass            */ reinterpret_cast<WidgetClass>(&xmManagerClassRec),
        /* class_name            */ const_cast<String>("WorkArea"),
        /* widget_size           */ sizeof(WorkAreaRec),
        /* class_initialize      */ classInitialize,
        /* class_part_initialize */ nullptr,
        /* class_inited          */ False,
        /* initialize            */ initialize,
        /* initialize_hook       */ nullptr,
        /* realize               */ realize,
        /* actions               */ nullptr,
        /* num_actions           */ 0,
        /* resources             */ resources,
        /* num_resources         */ XtNumber(resources),
        /* xrm_class             */ NULLQUARK,
        /* compress_motion       */ True,
        /* compress_exposure     */ XtExposeCompressMaximal,
        /* compress_enterleave   */ True,
        /* visible_interest      */ False,
        /* destroy               */ destroy,
        /* resize                */ resize,
        /* expose                */ redisplay,
        /* set_values            */ setValues,
        /* set_values_hook       */ nullptr,
        /* set_values_almost     */ XtInheritSetValuesAlmost,
        /* get_values_hook       */ nullptr,
        /* accept_focus          */ XtInheritAcceptFocus,
        /* version               */ XtVersion,
        /* callback_private      */ nullptr,
        /* tm_table              */ XtInheritTranslations,
        /* query_geometry        */ XtInheritQueryGeometry,
        /* display_accelerator   */ nullptr,
        /* extension             */ nullptr,
    },
    {
        /* geometry_manager      */ geometryManager,
        /* change_managed        */ changeManaged,
        /* insert_child          */ XtInheritInsertChild,
        /* delete_child          */ XtInheritDeleteChild,
        /* extension             */ nullptr,
    },
    {
        /* resources             */ constraintResources,
        /* num_resources         */ XtNumber(constraintResources),
        /* constraint_size       */ sizeof(WorkAreaConstraintRec),
        /* initialize            */ constraintInitialize,
        /* destroy               */ constraintDestroy,
        /* set_values            */ constraintSetValues,
        /* extension             */ nullptr,
    },
    {
        /* translations          */ XtInheritTranslations,
        /* syn_resources         */ nullptr,
        /* num_syn_resources     */ 0,
        /* syn_constraint_res    */ nullptr,
        /* num_syn_constraint_res*/ 0,
        /* parent_process        */ nullptr,
        /* extension             */ nullptr,
    },
    {
        /* extension             */ nullptr,
    },
};

WidgetClass workAreaWidgetClass = reinterpret_cast<WidgetClass>(&workAreaClassRec);

// --- Public functions ------------------------------------------------------------------

Widget GuiCreateWorkArea(Widget parent, String name, ArgList args, Cardinal count) {
  return XtCreateWidget(name, workAreaWidgetClass, parent, args, count);
}

// Sets the order of the subnodes of a node, or of the root when given the WorkArea itself. The
// list is replaced as a whole, and the children's super_node is not touched, so the caller should
// pass the nodes that already hang there. A count of 0 or a null list empties it.
void GuiWorkAreaReorderChildren(Widget widget, WidgetList children, Cardinal count) {
  Widget nodeWidget = widget;
  if (widget && GuiIsWorkArea(widget)) {
    nodeWidget = asWorkArea(widget)->work_area.root;
  } else if (!widget || !XtParent(widget) || !GuiIsWorkArea(XtParent(widget))) {
    gui::wrongClassWarning(widget, "GuiWorkAreaReorderChildren",
                           "Cannot ReorderChildren of parent widget of non-subclass of WorkArea");
    return;
  }
  auto& n = node(nodeWidget);
  WidgetList copy = nullptr;
  if (count > 0 && children) {
    // Copied before the old list is freed, so a caller can rearrange and pass the very list it
    // read through XmNsubNodes, and keeps ownership of its own array.
    copy = reinterpret_cast<WidgetList>(XtMalloc(count * sizeof(Widget)));
    std::memcpy(copy, children, count * sizeof(Widget));
  } else {
    count = 0;
  }
  XtFree(reinterpret_cast<char*>(n.sub_nodes));
  n.sub_nodes = copy;
  // The capacity is exactly the count, so the next appended node makes the list grow.
  n.number_sub_nodes = n.sub_node_capacity = static_cast<int>(count);
  WorkAreaWidget w = work_area::workAreaOf(nodeWidget);
  if (w->work_area.redisplay_disabled) return;  // enabling lays out and redraws
  work_area::layout(w);
  redrawAll(w);
}

// Sets a flag and keeps no count: after two calls, a single GuiWorkAreaEnableRedisplay ends the
// pause. Use the pair around a series of reorderings to get one layout instead of many.
void GuiWorkAreaDisableRedisplay(Widget widget) {
  if (!widget || !GuiIsWorkArea(widget)) {
    gui::wrongClassWarning(widget, "GuiWorkAreaDisableRedisplay",
                           "Cannot set DisableRedisplay of non-subclass of WorkArea");
    return;
  }
  asWorkArea(widget)->work_area.redisplay_disabled = True;
}

// Lays out and redraws whether or not anything changed in the meantime, since no record of pending
// changes is kept.
void GuiWorkAreaEnableRedisplay(Widget widget) {
  if (!widget || !GuiIsWorkArea(widget)) {
    gui::wrongClassWarning(widget, "GuiWorkAreaEnableRedisplay",
                           "Cannot set EnableRedisplay of non-subclass of WorkArea");
    return;
  }
  WorkAreaWidget w = asWorkArea(widget);
  w->work_area.redisplay_disabled = False;
  work_area::layout(w);
  redrawAll(w);
}

// --- Placeholders and their replacement ------------------------------------------

namespace work_area {

// Puts the replacement in the placeholder's position in the tree and hands over its subnodes,
// opened state and place. It runs no layout itself: it returns true if width, height or border
// differ, say 20 against 24 pixels high, and then sets layout_again.
bool replaceNode(Widget placeholder, Widget replacement) {
  auto& from = node(placeholder);
  auto& to = node(replacement);
  // Creating the replacement already hung it under some node, so it leaves that list before taking
  // its new place.
  if (to.super_node) removeSubNode(to.super_node, replacement);
  Widget holder = from.super_node;
  to.super_node = holder;
  if (holder) {
    auto& list = node(holder);
    Widget* end = list.sub_nodes + list.number_sub_nodes;
    // Overwriting the slot keeps the order among the siblings, which removing and appending would
    // not.
    Widget* at = std::find(list.sub_nodes, end, placeholder);
    if (at != end) *at = replacement;
    else appendSubNode(holder, replacement);
  }
  // The replacement's own list is freed because it takes over the placeholder's array, not a copy
  // of it.
  XtFree(reinterpret_cast<char*>(to.sub_nodes));
  to.sub_nodes = from.sub_nodes;
  to.number_sub_nodes = from.number_sub_nodes;
  to.sub_node_capacity = from.sub_node_capacity;
  // The subnodes still point back to the placeholder and must follow the array to its new owner.
  for (int i = 0; i < to.number_sub_nodes; ++i) node(to.sub_nodes[i]).super_node = replacement;
  to.is_opened = from.is_opened;
  to.x = from.x;
  to.y = from.y;
  // Clearing these makes the placeholder's later destruction harmless to the tree:
  // constraintDestroy sees no super_node, so it neither relinks nor lays out, and the array that
  // was handed over is not freed twice.
  from.super_node = nullptr;
  from.sub_nodes = nullptr;
  from.number_sub_nodes = from.sub_node_capacity = 0;
  const bool resized = placeholder->core.width != replacement->core.width ||
                       placeholder->core.height != replacement->core.height ||
                       placeholder->core.border_width != replacement->core.border_width;
  if (resized) workAreaOf(replacement)->work_area.layout_again = True;
  return resized;
}

// Takes the tree apart in one pass, the root included. Destroying the children afterwards then
// costs no list search and no layout for each one, as constraintDestroy finds super_node null.
void detachAllNodes(Widget widget) {
  if (!widget || !GuiIsWorkArea(widget)) return;
  CompositePart& composite = asWorkArea(widget)->composite;
  for (Cardinal i = 0; i < composite.num_children; ++i) {
    auto& c = node(composite.children[i]);
    XtFree(reinterpret_cast<char*>(c.sub_nodes));
    c.sub_nodes = nullptr;
    c.number_sub_nodes = c.sub_node_capacity = 0;
    c.super_node = nullptr;
  }
}

// A WorkArea holds one procedure, so a second call replaces the first. The data pointer is stored
// as it is, and what it points to must stay valid for as long as the procedure is set.
void setPlaceholderProc(Widget widget,
                        void (*proc)(Widget workArea, WidgetList placeholders, Cardinal count, XtPointer data),
                        XtPointer data) {
  if (!widget || !GuiIsWorkArea(widget)) return;
  asWorkArea(widget)->work_area.show_placeholders = proc;
  asWorkArea(widget)->work_area.show_placeholders_data = data;
}

}  // namespace work_area
