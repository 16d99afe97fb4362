// Functions shared by the files of the GuiIcon widget (class, layout, drawing).
#pragma once

#include "GuiIconP.h"

namespace gui_icon {

// True for a pixmap resource that holds a picture (neither None nor unspecified).
inline bool hasPixmap(Pixmap pixmap) { return pixmap != None && pixmap != XmUNSPECIFIED_PIXMAP; }

// margin + shadow + highlight: the frame round picture and label.
inline int frameOf(GuiIconWidget w) {
  return w->icon.icon_margin_thickness + w->icon.icon_shadow_thickness +
         w->primitive.highlight_thickness;
}

// True when a field table exists and at least one of its fields is visible.
bool hasVisibleFields(GuiIconWidget w);

// Recomputes positions, sizes and regions.  With takeNewSize the picture
// sizes are read from the server again and the computed size becomes the
// widget's own (core width and height).  Returns the computed width and height.
void layout(GuiIconWidget w, bool takeNewSize, Dimension* width = nullptr,
            Dimension* height = nullptr);

// The picture's and label's rectangles before growing by the shadow: the
// items themselves with shrinkOutline, else their common bands.
void bandRects(GuiIconWidget w, XRectangle* picture, XRectangle* label);

// The size that an icon which takes its own size, has a label (of the
// extent XmStringExtent gives) and a picture, and neither top nor bottom
// texts nor fields, lays itself out in; frame as frameOf.  Lets a list
// know the size of an icon before it makes it.
void sizeForLabel(int textWidth, int textHeight, int pictureWidth, int pictureHeight, bool vertical, int frame,
                  Dimension* width, Dimension* height);

// The preferred size (query_geometry).
XtGeometryResult queryGeometry(Widget w, XtWidgetGeometry* intended, XtWidgetGeometry* preferred);

// Expose and the class's border highlight methods.
void redisplay(Widget w, XEvent* event, Region region);
void borderHighlight(Widget w);
void borderUnhighlight(Widget w);

// (Re)makes every graphics context of the icon, releasing old ones.
void makeContexts(GuiIconWidget w);
void releaseContexts(GuiIconWidget w);
void makePictureMaskContexts(GuiIconWidget w);
void makeStateMaskContext(GuiIconWidget w);

}  // namespace gui_icon
