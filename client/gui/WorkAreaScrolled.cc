// A WorkArea inside its own scrolled window.  X window sizes and positions
// are 16-bit, so the WorkArea is never larger than the viewport (the
// scrolled window's clip window): the scroll bars are the WorkArea's own,
// driven by the 32-bit virtual size of its layout, and a scroll only places
// the nodes that come into view.  The WorkArea follows the clip window's
// size as soon as the toolkit is back in its event loop, before the
// exposures of the new size are drawn.
#include <Xm/DrawingA.h>
#include <Xm/ScrollBar.h>
#include <Xm/ScrolledW.h>

#include <algorithm>
#include <string>
#include <vector>

#include "WorkAreaP.h"

namespace {

Dimension clampedSize(int size) { return static_cast<Dimension>(std::clamp(size, 1, 0x7fff)); }

void resizeTimedOut(XtPointer client, XtIntervalId*) {
  auto w = static_cast<WorkAreaWidget>(client);
  w->work_area.resize_timeout = 0;
  Widget clip = XtParent(reinterpret_cast<Widget>(w));
  XtConfigureWidget(reinterpret_cast<Widget>(w), 0, 0, clampedSize(clip->core.width),
                    clampedSize(clip->core.height), w->core.border_width);
}

// The clip window changed size: follow it at the next turn of the event
// loop (timers come before the X events there).  Not at once: the clip
// window may be resized from inside a layout of the WorkArea (a scroll bar
// shown or hidden) or of the scrolled window, neither of which may start
// again from within.
void clipResized(Widget clip, XtPointer client, XtPointer) {
  auto w = static_cast<WorkAreaWidget>(client);
  if (w->work_area.resize_timeout || clip->core.being_destroyed) return;
  w->work_area.resize_timeout = XtAppAddTimeOut(XtWidgetToApplicationContext(clip), 0, resizeTimedOut, w);
}

// A bar shown or hidden resizes the clip window at once, maybe before its
// resize callback can be heard (while it is being realized): follow it too.
void followClip(WorkAreaWidget w) {
  Widget clip = XtParent(reinterpret_cast<Widget>(w));
  if (clip->core.width != w->core.width || clip->core.height != w->core.height) clipResized(clip, w, nullptr);
}

void scrolled(Widget bar, XtPointer client, XtPointer call) {
  auto w = static_cast<WorkAreaWidget>(client);
  const int value = static_cast<XmScrollBarCallbackStruct*>(call)->value;
  int& offset = bar == w->work_area.vertical_bar ? w->work_area.offset_y : w->work_area.offset_x;
  if (offset == value) return;
  offset = value;
  work_area::placeChildren(w);
}

Widget makeScrollBar(Widget scrolled, const char* name, unsigned char orientation, WorkAreaWidget w) {
  Widget bar = XtVaCreateWidget(name, xmScrollBarWidgetClass, scrolled, XmNorientation, orientation,
                                XmNminimum, 0, XmNmaximum, 1, XmNsliderSize, 1, XmNvalue, 0, XmNtraversalOn,
                                True, nullptr);
  XtAddCallback(bar, XmNvalueChangedCallback, ::scrolled, w);
  XtAddCallback(bar, XmNdragCallback, ::scrolled, w);
  return bar;
}

void destroyScrolledWindow(Widget, XtPointer client, XtPointer) {
  Widget scrolled = static_cast<Widget>(client);
  if (!scrolled->core.being_destroyed) XtDestroyWidget(scrolled);
}

// One bar: the range is the virtual extent, the slider the viewport; shown
// only when the extent does not fit.
void setBar(Widget bar, int extent, int view, int& offset, int step) {
  if (!bar) return;
  view = std::max(view, 1);
  extent = std::max(extent, view);
  offset = std::clamp(offset, 0, extent - view);
  step = std::max(step, 1);
  // A layout runs after every change of a node: set (and redraw) the bar
  // only when something it shows has changed.
  int maximum = 0, slider = 0, value = 0, increment = 0, page = 0;
  XtVaGetValues(bar, XmNmaximum, &maximum, XmNsliderSize, &slider, XmNvalue, &value, XmNincrement, &increment,
                XmNpageIncrement, &page, nullptr);
  if (maximum != extent || slider != view || value != offset || increment != step ||
      page != std::max(view - step, 1))
    XtVaSetValues(bar, XmNmaximum, extent, XmNsliderSize, view, XmNvalue, offset, XmNincrement, step,
                  XmNpageIncrement, std::max(view - step, 1), nullptr);
  const bool needed = extent > view;
  if (needed && !XtIsManaged(bar)) XtManageChild(bar);
  else if (!needed && XtIsManaged(bar)) XtUnmanageChild(bar);
}

}  // namespace

namespace work_area {

void updateScrollBars(WorkAreaWidget w) {
  WorkAreaPart& wa = w->work_area;
  if (!wa.virtual_scrolling) return;
  setBar(wa.vertical_bar, wa.virtual_height, w->core.height, wa.offset_y, wa.row_step);
  setBar(wa.horizontal_bar, wa.virtual_width, w->core.width, wa.offset_x, wa.row_step);
  followClip(w);
}

}  // namespace work_area

Widget GuiCreateScrolledWorkArea(Widget parent, String name, ArgList args, Cardinal count) {
  std::string scrolledName = std::string(name ? name : "") + "SW";
  std::vector<Arg> scrolledArgs(args, args + (args ? count : 0));
  Arg extra[2];
  XtSetArg(extra[0], XmNscrollingPolicy, XmAPPLICATION_DEFINED);
  XtSetArg(extra[1], XmNscrollBarDisplayPolicy, XmSTATIC);  // the WorkArea shows a bar only when needed
  scrolledArgs.insert(scrolledArgs.end(), extra, extra + 2);
  Widget scrolled = XtCreateManagedWidget(scrolledName.c_str(), xmScrolledWindowWidgetClass, parent,
                                          scrolledArgs.data(), static_cast<Cardinal>(scrolledArgs.size()));

  Widget clip = XtVaCreateManagedWidget("ClipWindow", xmDrawingAreaWidgetClass, scrolled, XmNmarginWidth, 0,
                                        XmNmarginHeight, 0, XmNresizePolicy, XmRESIZE_NONE, XmNshadowThickness,
                                        0, XmNtraversalOn, False, nullptr);
  Widget workArea = GuiCreateWorkArea(clip, name ? name : const_cast<String>(""), args, args ? count : 0);
  WorkAreaWidget w = reinterpret_cast<WorkAreaWidget>(workArea);
  XtVaSetValues(clip, XmNwidth, workArea->core.width, XmNheight, workArea->core.height, nullptr);
  w->work_area.virtual_scrolling = True;
  w->work_area.vertical_bar = makeScrollBar(scrolled, "VertScrollBar", XmVERTICAL, w);
  w->work_area.horizontal_bar = makeScrollBar(scrolled, "HorScrollBar", XmHORIZONTAL, w);
  XmScrolledWindowSetAreas(scrolled, w->work_area.horizontal_bar, w->work_area.vertical_bar, clip);

  XtAddCallback(workArea, XmNdestroyCallback, destroyScrolledWindow, scrolled);
  XtAddCallback(clip, XmNresizeCallback, clipResized, workArea);
  return workArea;
}
