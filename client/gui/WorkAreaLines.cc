// WorkArea's connecting lines: from each opened node down its left side to
// a short horizontal line before each of its subnodes.
#include <algorithm>
#include <vector>

#include "WorkAreaP.h"

namespace work_area {

void drawLines(WorkAreaWidget w) {
  Widget widget = reinterpret_cast<Widget>(w);
  const WorkAreaPart& wa = w->work_area;
  if (wa.is_list || !XtIsRealized(widget) || !w->core.visible || wa.redisplay_disabled ||
      w->composite.num_children == 0)
    return;

  // Lines run between the nodes' virtual places, less the offset; those
  // wholly out of view are left out and the rest clipped to 16 bits.
  const int left = -wa.line_thickness, top = -wa.line_thickness;
  const int right = w->core.width + wa.line_thickness, bottom = w->core.height + wa.line_thickness;
  auto clampX = [&](int x) { return static_cast<short>(std::clamp(x, left, right)); };
  auto clampY = [&](int y) { return static_cast<short>(std::clamp(y, top, bottom)); };
  std::vector<XSegment> segments;
  for (Cardinal i = 0; i < w->composite.num_children; ++i) {
    Widget child = w->composite.children[i];
    if (child == wa.root || !XtIsManaged(child)) continue;
    const auto& c = node(child);
    if (c.number_sub_nodes == 0) continue;
    const int lineX = c.x - wa.offset_x + wa.line_offset;
    int lowest = -1;
    bool any = false;
    for (int k = 0; k < c.number_sub_nodes; ++k) {
      Widget sub = c.sub_nodes[k];
      const auto& s = node(sub);
      if (!XtIsManaged(sub) || (s.is_work_area && !s.is_opened)) continue;
      const int lineY = s.y - wa.offset_y + sub->core.height / 2;
      const int subX = s.x - wa.offset_x;
      if (lineY >= top && lineY <= bottom && std::max(lineX, subX) >= left && std::min(lineX, subX) <= right)
        segments.push_back({clampX(lineX), static_cast<short>(lineY), clampX(subX), static_cast<short>(lineY)});
      lowest = any ? std::max(lowest, lineY) : lineY;
      any = true;
    }
    const int lineTop = c.y - wa.offset_y + child->core.height;
    if (any && lineX >= left && lineX <= right && lowest >= top && lineTop <= bottom)
      segments.push_back({static_cast<short>(lineX), clampY(lineTop), static_cast<short>(lineX), clampY(lowest)});
  }
  if (!segments.empty())
    XDrawSegments(XtDisplay(widget), XtWindow(widget), wa.line_gc, segments.data(),
                  static_cast<int>(segments.size()));
}

}  // namespace work_area
