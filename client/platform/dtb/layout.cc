// Layout helpers: aligned children of a group, a child centred in its form,
// paned-window sashes without keyboard focus.
#include "dtb.h"

#include <Xm/Form.h>
#include <Xm/PanedW.h>
#include <Xm/RowColumn.h>
#include <Xm/SashP.h>

#include <vector>

namespace {

// Children are placed by setting constraint resources on them, or packing resources on their
// parent, and the geometry is left to Motif. For a form, the managed children are chained in
// order, each attached to the one before; a row-column does its own packing. Centring puts an edge
// at the 50 percent position and pulls it back by half the child's size, both in group alignment
// and for a single child.
std::vector<Widget> managedChildren(Widget parent) {
  WidgetList children = nullptr;
  Cardinal count = 0;
  XtVaGetValues(parent, XmNchildren, &children, XmNnumChildren, &count, NULL);
  std::vector<Widget> result;
  for (Cardinal i = 0; i < count; ++i)
    if (XtIsManaged(children[i])) result.push_back(children[i]);
  return result;
}

// A widget that has not been laid out yet can still report size 0, so its preferred size is asked
// for instead. Without that, the centring offset would be 0 and the child would start at the
// middle instead of straddling it.
Dimension extent(Widget w, bool width) {
  Dimension size = 0;
  XtVaGetValues(w, width ? XmNwidth : XmNheight, &size, NULL);
  if (size == 0) {
    XtWidgetGeometry preferred{};
    XtQueryGeometry(w, nullptr, &preferred);
    size = width ? preferred.width : preferred.height;
  }
  return size;
}

// Form attachments for one child: the leading edge (top of a column, left of
// a row) after the previous child, the cross edges by the alignment.
void attachInForm(Widget child, Widget previous, bool column, DtbAlignment alignment, int spacing) {
  const char* lead = column ? XmNtopAttachment : XmNleftAttachment;
  const char* leadWidget = column ? XmNtopWidget : XmNleftWidget;
  const char* leadOffset = column ? XmNtopOffset : XmNleftOffset;
  const char* crossStart = column ? XmNleftAttachment : XmNtopAttachment;
  const char* crossEnd = column ? XmNrightAttachment : XmNbottomAttachment;
  const char* crossStartOffset = column ? XmNleftOffset : XmNtopOffset;
  const char* crossStartPosition = column ? XmNleftPosition : XmNtopPosition;
  // Spacing applies between children only: with spacing 5 the first child sits at offset 0 and
  // each later one starts 5 after its predecessor.
  if (previous)
    XtVaSetValues(child, lead, XmATTACH_WIDGET, leadWidget, previous, leadOffset, spacing, NULL);
  else
    XtVaSetValues(child, lead, XmATTACH_FORM, leadOffset, 0, NULL);
  switch (alignment) {
    case DTB_ALIGN_BEGINNING:
      XtVaSetValues(child, crossStart, XmATTACH_FORM, crossEnd, XmATTACH_NONE, NULL);
      break;
    case DTB_ALIGN_END:
      XtVaSetValues(child, crossStart, XmATTACH_NONE, crossEnd, XmATTACH_FORM, NULL);
      break;
    case DTB_ALIGN_FILL:
      // Attaching both cross edges makes the form stretch the child across its full width or
      // height.
      XtVaSetValues(child, crossStart, XmATTACH_FORM, crossEnd, XmATTACH_FORM, NULL);
      break;
    case DTB_ALIGN_CENTER:
      // For a column the cross direction is horizontal, so the width is halved: a child 101 wide
      // gets the offset -50 from the middle. The offset is worked out once, from the size at the
      // time of the call.
      XtVaSetValues(child, crossStart, XmATTACH_POSITION, crossStartPosition, 50,
                    crossStartOffset, -static_cast<int>(extent(child, column) / 2), crossEnd,
                    XmATTACH_NONE, NULL);
      break;
  }
}

unsigned char rowColumnAlignment(DtbAlignment alignment) {
  switch (alignment) {
    case DTB_ALIGN_CENTER: return XmALIGNMENT_CENTER;
    case DTB_ALIGN_END: return XmALIGNMENT_END;
    // Fill has no counterpart among the entry alignments and ends up here with the beginning
    // alignment.
    default: return XmALIGNMENT_BEGINNING;
  }
}

}  // namespace

int dtb_children_align(Widget group, DtbGroupType type, DtbAlignment alignment, int spacing) {
  if (!group) return -1;
  const bool column = type == DTB_GROUP_COLUMN;
  if (XmIsForm(group)) {
    Widget previous = nullptr;
    // Unmanaged children are left out of the chain, because attaching to one would tie the next
    // child to a widget that is not laid out.
    for (Widget child : managedChildren(group)) {
      attachInForm(child, previous, column, alignment, spacing);
      previous = child;
    }
    return 0;
  }
  if (XmIsRowColumn(group)) {
    // One column with column packing gives a single line of equally sized entries, and the
    // orientation decides which way it runs.
    XtVaSetValues(group, XmNorientation, column ? XmVERTICAL : XmHORIZONTAL, XmNpacking,
                  XmPACK_COLUMN, XmNnumColumns, 1, XmNisAligned, True, XmNentryAlignment,
                  rowColumnAlignment(alignment), XmNspacing, spacing, NULL);
    return 0;
  }
  return -1;
}

int dtb_center(Widget child, DtbCenterType type) {
  if (!child || !XtParent(child) || !XmIsForm(XtParent(child))) return -1;
  // The two directions are tested as separate bits, so a type with both set centres the child both
  // ways.
  if (type & DTB_CENTER_HORIZONTAL)
    XtVaSetValues(child, XmNleftAttachment, XmATTACH_POSITION, XmNleftPosition, 50,
                  XmNleftOffset, -static_cast<int>(extent(child, true) / 2), XmNrightAttachment,
                  XmATTACH_NONE, NULL);
  if (type & DTB_CENTER_VERTICAL)
    XtVaSetValues(child, XmNtopAttachment, XmATTACH_POSITION, XmNtopPosition, 50, XmNtopOffset,
                  -static_cast<int>(extent(child, false) / 2), XmNbottomAttachment, XmATTACH_NONE,
                  NULL);
  return 0;
}

void dtb_remove_sash_focus(Widget paned_window) {
  if (!paned_window || !XmIsPanedWindow(paned_window)) return;
  WidgetList children = nullptr;
  Cardinal count = 0;
  XtVaGetValues(paned_window, XmNchildren, &children, XmNnumChildren, &count, NULL);
  // Motif keeps the sashes as children of the paned window beside the panes, hence the class test.
  // Sashes that come with panes added later are not reached by this call.
  for (Cardinal i = 0; i < count; ++i)
    if (XmIsSash(children[i])) XtVaSetValues(children[i], XmNtraversalOn, False, NULL);
}
