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

  std::vector<XSegment> segments;
  for (Cardinal i = 0; i < w->composite.num_children; ++i) {
    Widget child = w->composite.children[i];
    if (child == wa.root || !XtIsManaged(child)) continue;
    const auto& c = node(child);
    if (c.number_sub_nodes == 0) continue;
    const int lineX = child->core.x + wa.line_offset;
    int lowest = -1;
    for (int k = 0; k < c.number_sub_nodes; ++k) {
      Widget sub = c.sub_nodes[k];
      const auto& s = node(sub);
      if (!XtIsManaged(sub) || (s.is_work_area && !s.is_opened)) continue;
      const int lineY = sub->core.y + sub->core.height / 2;
      segments.push_back({static_cast<short>(lineX), static_cast<short>(lineY),
                          static_cast<short>(sub->core.x), static_cast<short>(lineY)});
      lowest = std::max(lowest, lineY);
    }
    if (lowest >= 0)
      segments.push_back({static_cast<short>(lineX), static_cast<short>(child->core.y + child->core.height),
                          static_cast<short>(lineX), static_cast<short>(lowest)});
  }
  if (!segments.empty())
    XDrawSegments(XtDisplay(widget), XtWindow(widget), wa.line_gc, segments.data(),
                  static_cast<int>(segments.size()));
}

}  // namespace work_area
