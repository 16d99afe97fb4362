// A WorkArea inside its own scrolled window, whose width follows the
// scrolled window's clip window after a short pause.
#include <Xm/ScrolledW.h>

#include <algorithm>
#include <string>
#include <vector>

#include "WorkAreaP.h"

namespace {

constexpr unsigned long kResizeDelayMs = 300;

void resizeTimedOut(XtPointer client, XtIntervalId*) {
  auto w = static_cast<WorkAreaWidget>(client);
  w->work_area.resize_timeout = 0;
  Widget clip = XtParent(reinterpret_cast<Widget>(w));
  const int width = std::max(static_cast<int>(clip->core.width) -
                                 std::max(static_cast<int>(w->work_area.horizontal_space), 2),
                             static_cast<int>(w->work_area.needed_width));
  XtVaSetValues(reinterpret_cast<Widget>(w), XmNwidth, static_cast<Dimension>(std::clamp(width, 1, 0x7fff)),
                nullptr);
}

// The clip window changed size: follow it once the resizing pauses.
void clipResized(Widget clip, XtPointer client, XtPointer) {
  auto w = static_cast<WorkAreaWidget>(client);
  if (w->work_area.resize_timeout || clip->core.being_destroyed) return;
  w->work_area.resize_timeout =
      XtAppAddTimeOut(XtWidgetToApplicationContext(clip), kResizeDelayMs, resizeTimedOut, w);
}

void scrollToTraversed(Widget scrolled, XtPointer, XtPointer call) {
  auto* data = static_cast<XmTraverseObscuredCallbackStruct*>(call);
  if (data->direction != XmTRAVERSE_CURRENT) XmScrollVisible(scrolled, data->traversal_destination, 0, 0);
}

void destroyScrolledWindow(Widget, XtPointer client, XtPointer) {
  Widget scrolled = static_cast<Widget>(client);
  if (!scrolled->core.being_destroyed) XtDestroyWidget(scrolled);
}

}  // namespace

Widget GuiCreateScrolledWorkArea(Widget parent, String name, ArgList args, Cardinal count) {
  std::string scrolledName = std::string(name ? name : "") + "SW";
  std::vector<Arg> scrolledArgs(args, args + (args ? count : 0));
  Arg extra[2];
  XtSetArg(extra[0], XmNscrollingPolicy, XmAUTOMATIC);
  XtSetArg(extra[1], XmNscrollBarDisplayPolicy, XmAS_NEEDED);
  scrolledArgs.insert(scrolledArgs.end(), extra, extra + 2);
  Widget scrolled = XtCreateManagedWidget(scrolledName.c_str(), xmScrolledWindowWidgetClass, parent,
                                          scrolledArgs.data(), static_cast<Cardinal>(scrolledArgs.size()));
  XtAddCallback(scrolled, XmNtraverseObscuredCallback, scrollToTraversed, nullptr);

  Widget workArea = GuiCreateWorkArea(scrolled, name ? name : const_cast<String>(""), args, args ? count : 0);
  XtAddCallback(workArea, XmNdestroyCallback, destroyScrolledWindow, scrolled);
  Widget clip = XtParent(workArea);
  if (clip != scrolled) XtAddCallback(clip, XmNresizeCallback, clipResized, workArea);
  return workArea;
}
