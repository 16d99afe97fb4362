// GuiIcon's layout: where picture, label, state picture and the top and
// bottom texts stand, the outline and highlight regions, the preferred size.
#include <algorithm>

#include "GuiIconI.h"

#include <Xm/XmP.h>

namespace gui_icon {

namespace {

// Gives 6 for both 5 and 6. With even item widths the natural width of stacked items, max(pw, lw)
// + 2 * frame, is even too, so centring in it leaves no remainder.
int roundUpEven(int value) { return (value + 1) & ~1; }

// A picture's size and depth: from the toolkit's picture cache when the
// picture came from it, else from the server (a round trip).
void pixmapGeometry(Widget widget, Pixmap pixmap, Dimension* width, Dimension* height,
                    unsigned int* depth) {
  char* name = nullptr;
  int cachedDepth = 0, hotX = 0, hotY = 0;
  Pixel foreground = 0, background = 0;
  unsigned int w = 0, h = 0;
  if (XmeGetPixmapData(XtScreen(widget), pixmap, &name, &cachedDepth, &foreground, &background, &hotX, &hotY,
                       &w, &h)) {
    *width = static_cast<Dimension>(w);
    *height = static_cast<Dimension>(h);
    *depth = static_cast<unsigned int>(cachedDepth);
    return;
  }
  Window root;
  int x, y;
  unsigned int border, d = 0;
  XGetGeometry(XtDisplay(widget), pixmap, &root, &x, &y, &w, &h, &border, &d);
  *width = static_cast<Dimension>(w);
  *height = static_cast<Dimension>(h);
  *depth = d;
}

void stringSize(XmFontList fontList, XmString string, int* width, int* height) {
  Dimension w = 0, h = 0;
  if (string) XmStringExtent(fontList, string, &w, &h);
  *width = w;
  *height = h;
}

// The text sizes that the layout uses: the label with 4 added each way, the
// top and bottom labels with 4 added to the width; widths rounded up to even.
struct TextSizes {
  int labelWidth = 0, labelHeight = 0;
  int topWidth = 0, topHeight = 0;
  int bottomWidth = 0, bottomHeight = 0;
};

// A label of 31 x 13 becomes 36 x 17: 31 + 4 = 35, rounded up to 36, and 13 + 4. An absent text
// keeps 0 x 0 and gets no padding, so it takes no room in the layout. The padding matches
// redisplay, which starts the label 2 pixels in and draws it 4 narrower.
TextSizes measureTexts(GuiIconWidget w) {
  GuiIconPart& icon = w->icon;
  TextSizes sizes;
  if (icon.label) {
    stringSize(icon.font_list, icon.label, &sizes.labelWidth, &sizes.labelHeight);
    sizes.labelWidth = roundUpEven(sizes.labelWidth + 4);
    sizes.labelHeight += 4;
  }
  if (icon.top_label || icon.bottom_label) {
    if (icon.top_label) {
      stringSize(icon.font_list, icon.top_label, &sizes.topWidth, &sizes.topHeight);
      sizes.topWidth = roundUpEven(sizes.topWidth + 4);
    }
    if (icon.bottom_label) {
      stringSize(icon.font_list, icon.bottom_label, &sizes.bottomWidth, &sizes.bottomHeight);
      sizes.bottomWidth = roundUpEven(sizes.bottomWidth + 4);
    }
  }
  return sizes;
}

bool isVertical(const GuiIconPart& icon) {
  return icon.pixmap_placement == GuiPIXMAP_TOP || icon.pixmap_placement == GuiPIXMAP_BOTTOM;
}

// Adds one rectangle to the outline region and, grown further, to the
// highlight region.  Empty items take no part in the outline.
void addToRegions(GuiIconWidget w, int x, int y, int width, int height) {
  // With s = 2, margin 1 and highlight 2, an item at x = 10 of width 21 gives an outline at 8 of
  // width 24 and a highlight rectangle at 5 of width 30. The highlight thus starts one frame
  // before the item, so an item placed at x = frame has its ring begin at 0.
  if (width <= 0 || height <= 0) return;
  const int s = w->icon.icon_shadow_thickness;
  XRectangle outline;
  outline.x = static_cast<short>(x - s);
  outline.y = static_cast<short>(y - s);
  outline.width = static_cast<unsigned short>(std::max(0, width - 1 + 2 * s));
  outline.height = static_cast<unsigned short>(std::max(0, height - 1 + 2 * s));
  XUnionRectWithRegion(&outline, w->icon.outline_region, w->icon.outline_region);
  const int grow = w->icon.icon_margin_thickness + w->primitive.highlight_thickness;
  XRectangle highlight = outline;
  highlight.x = static_cast<short>(outline.x - grow);
  highlight.y = static_cast<short>(outline.y - grow);
  highlight.width = static_cast<unsigned short>(outline.width + 2 * grow);
  highlight.height = static_cast<unsigned short>(outline.height + 2 * grow);
  XUnionRectWithRegion(&highlight, w->icon.highlight_region, w->icon.highlight_region);
}

// The widget owns both regions. They must start out empty, since addToRegions only ever adds to
// them. The item positions are read from the icon, so layout stores them first; width is passed in
// because core.width may still hold the old size.
void rebuildRegions(GuiIconWidget w, int width) {
  GuiIconPart& icon = w->icon;
  if (icon.outline_region) XDestroyRegion(icon.outline_region);
  if (icon.highlight_region) XDestroyRegion(icon.highlight_region);
  icon.outline_region = XCreateRegion();
  icon.highlight_region = XCreateRegion();
  const int frame = frameOf(w);
  const bool fields = hasVisibleFields(w);
  const bool pictureFirst =
      icon.pixmap_placement == GuiPIXMAP_TOP || icon.pixmap_placement == GuiPIXMAP_LEFT;

  if (icon.shrink_outline) {
    // With fields the label's rectangle stretches over all columns, up to the right edge that
    // drawFields uses for its selection.
    const int labelWidth = fields ? width - 2 - frame - icon.label_x : icon.label_width;
    const int labelHeight = icon.label ? icon.label_height : 0;
    if (pictureFirst) {
      addToRegions(w, icon.pixmap_x, icon.pixmap_y, icon.pixmap_width, icon.pixmap_height);
      addToRegions(w, icon.label_x, icon.label_y, labelWidth, labelHeight);
    } else {
      addToRegions(w, icon.label_x, icon.label_y, labelWidth, labelHeight);
      addToRegions(w, icon.pixmap_x, icon.pixmap_y, icon.pixmap_width, icon.pixmap_height);
    }
    return;
  }
  XRectangle picture, label;
  bandRects(w, &picture, &label);
  // Side by side with fields, a single rectangle spans picture, name and columns. In the other
  // cases the two bands are added one by one and the region joins them.
  if (!isVertical(icon) && fields) {
    addToRegions(w, icon.pixmap_x, picture.y, width - 2 - 2 * frame, picture.height);
    return;
  }
  addToRegions(w, picture.x, picture.y, picture.width, picture.height);
  addToRegions(w, label.x, label.y, label.width, label.height);
}

// Offsets of the state picture inside the picture by stateGravity: column
// and row of the 3 x 3 grid (halves rounded toward zero).
int gravityOffset(int position, int outer, int inner) {
  switch (position) {
    case 0: return 0;
    case 1: return (outer - inner) / 2;
    default: return outer - inner;
  }
}

// Where an item of width own starts in width by alignment, margin from the
// edges (centred items ignore the margin).
int alignedX(unsigned char alignment, int width, int own, int margin) {
  // For width 100, own 30 and margin 5 the results are 5 at the beginning, 65 at the end and 35 in
  // the centre.
  switch (alignment) {
    case XmALIGNMENT_BEGINNING: return margin;
    case XmALIGNMENT_END: return width - margin - own;
    default: return (width - own) / 2;
  }
}

// Steps 3 and 4 of the layout: picture and label (their sizes as the
// layout uses them) one above the other or side by side, in the frame.
void itemsSize(int pw, int ph, int lw, int lh, bool vertical, int frame, int* width, int* height) {
  // With a 32 x 32 picture, a 60 x 18 label and frame 3 the result is 66 x 56 stacked and 98 x 38
  // side by side. layout, naturalSize and sizeForLabel all come through here, which keeps their
  // sizes in agreement.
  if (vertical) {
    *width = std::max(pw, lw) + 2 * frame;
    *height = ph + lh + 2 * frame;
  } else {
    *width = pw + lw + 2 * frame;
    *height = std::max(ph, lh) + 2 * frame;
  }
}

// Steps 3, 4 and 6 of the layout: the natural size of picture and texts.
void naturalSize(GuiIconWidget w, const TextSizes& t, int* width, int* height) {
  // Uses the picture size that layout stored, so it reflects the last layout, not a picture set
  // since. Field columns are not counted.
  const GuiIconPart& icon = w->icon;
  itemsSize(icon.pixmap_width, icon.pixmap_height, t.labelWidth, t.labelHeight, isVertical(icon), frameOf(w), width,
            height);
  *height += t.topHeight + t.bottomHeight;
  *width = std::max({*width, t.topWidth, t.bottomWidth});
}

}  // namespace

bool hasVisibleFields(GuiIconWidget w) {
  const GuiIconFieldTable* table = w->icon.fields;
  if (!table || table->count <= 0) return false;
  if (!table->visible) return true;
  for (int i = 0; i < table->count; ++i)
    if (table->visible[i]) return true;
  return false;
}

void bandRects(GuiIconWidget w, XRectangle* picture, XRectangle* label) {
  const GuiIconPart& icon = w->icon;
  *picture = {icon.pixmap_x, icon.pixmap_y, icon.pixmap_width, icon.pixmap_height};
  *label = {icon.label_x, icon.label_y, icon.label_width, icon.label_height};
  if (icon.shrink_outline) return;
  // Stacked items get a common left edge and width, items side by side a common top and height. A
  // picture at y 3 of height 32 beside a label at y 10 of height 18 gives two bands at y 3 of
  // height 32. Smallest start and largest size suffice because both items follow the same
  // alignment.
  if (isVertical(icon)) {
    const short left = std::min(icon.pixmap_x, icon.label_x);
    const unsigned short width = std::max(icon.pixmap_width, icon.label_width);
    picture->x = label->x = left;
    picture->width = label->width = width;
  } else {
    const short top = std::min(icon.pixmap_y, icon.label_y);
    const unsigned short height = std::max(icon.pixmap_height, icon.label_height);
    picture->y = label->y = top;
    picture->height = label->height = height;
  }
}

// Not a pure query even without takeNewSize: positions, text sizes, regions and clip origins are
// still rewritten, and only the core size and the stored picture measurement are left alone.
// queryGeometry computes a size without such effects.
void layout(GuiIconWidget w, bool takeNewSize, Dimension* outWidth, Dimension* outHeight) {
  GuiIconPart& icon = w->icon;
  Display* display = XtDisplay(reinterpret_cast<Widget>(w));
  const int frame = frameOf(w);

  // 1-2: picture and label sizes.
  if (takeNewSize) {
    if (hasPixmap(icon.label_pixmap)) {
      // Measuring can cost a server round trip, so the result is kept until the resource names
      // another pixmap. The measured width is held apart from pixmap_width, which is rounded up to
      // even further down.
      if (icon.label_pixmap != icon.measured_pixmap) {
        pixmapGeometry(reinterpret_cast<Widget>(w), icon.label_pixmap, &icon.measured_pixmap_width,
                       &icon.measured_pixmap_height, &icon.pixmap_depth);
        icon.measured_pixmap = icon.label_pixmap;
      }
      icon.pixmap_width = icon.measured_pixmap_width;
      icon.pixmap_height = icon.measured_pixmap_height;
    } else {
      icon.pixmap_width = icon.pixmap_height = 0;
    }
  }
  const TextSizes texts = measureTexts(w);
  int pw = roundUpEven(icon.pixmap_width), ph = icon.pixmap_height;
  int lw = texts.labelWidth, lh = texts.labelHeight;
  icon.pixmap_width = static_cast<Dimension>(pw);
  icon.label_width = static_cast<Dimension>(lw);
  icon.label_height = static_cast<Dimension>(lh);

  // The current size stands for each dimension that the resize flags do not release; the items are
  // then placed within it.
  int width = w->core.width, height = w->core.height;
  int px, py, lx, ly;
  if (isVertical(icon)) {
    // 3: a label narrower than the picture needs the band outline.
    if (lw < pw) {
      icon.saved_shrink_outline = icon.shrink_outline;
      icon.shrink_outline = False;
    } else {
      icon.shrink_outline = icon.saved_shrink_outline;
    }
    int naturalWidth, naturalHeight;
    itemsSize(pw, ph, lw, lh, true, frame, &naturalWidth, &naturalHeight);
    if (icon.resize_width) width = naturalWidth;
    if (icon.resize_height) height = naturalHeight;
    if (icon.pixmap_placement == GuiPIXMAP_TOP) {
      py = frame;
      ly = frame + ph;
    } else {
      ly = frame;
      py = frame + lh;
    }
    px = alignedX(icon.alignment, width, pw, frame);
    lx = alignedX(icon.alignment, width, lw, frame);
  } else {
    // 4: picture and label side by side, each centred vertically.
    int naturalWidth, naturalHeight;
    itemsSize(pw, ph, lw, lh, false, frame, &naturalWidth, &naturalHeight);
    if (icon.resize_width) width = naturalWidth;
    if (icon.resize_height) height = naturalHeight;
    if (icon.pixmap_placement == GuiPIXMAP_LEFT) {
      px = frame;
      lx = frame + pw;
    } else {
      lx = frame;
      px = frame + lw;
      // lw is even, so px is odd only with an odd frame: frame 3 and lw 60 give 63, which becomes
      // 62.
      if (px % 2 != 0) px -= 1;
    }
    py = (height - ph) / 2;
    ly = (height - lh) / 2;
  }

  // 6: the texts above and below everything.
  if (icon.top_label || icon.bottom_label) {
    if (icon.resize_height) height += texts.topHeight + texts.bottomHeight;
    icon.top_label_y = 0;
    icon.bottom_label_y = static_cast<Position>(height - frame - texts.bottomHeight);
    // Both items were placed as if nothing stood above them, so they move down by the top text's
    // height.
    py += texts.topHeight;
    ly += texts.topHeight;
    const int widest = std::max(texts.topWidth, texts.bottomWidth);
    if (widest > width) {
      // A text wider than the icon widens it, and the items shift to keep their alignment. Going
      // from 60 to 90 moves them by 15 when centred, by 30 at the end and not at all at the
      // beginning.
      const int difference = widest - width;
      width = widest;
      const int shift = icon.alignment == XmALIGNMENT_CENTER ? difference / 2
                        : icon.alignment == XmALIGNMENT_END  ? difference
                                                             : 0;
      px += shift;
      lx += shift;
    }
    icon.top_label_x = static_cast<Position>(alignedX(icon.alignment, width, texts.topWidth, 0));
    icon.bottom_label_x = static_cast<Position>(alignedX(icon.alignment, width, texts.bottomWidth, 0));
  }
  // Stored outside the condition so that a removed text falls back to size 0.
  icon.top_label_width = static_cast<Dimension>(texts.topWidth);
  icon.top_label_height = static_cast<Dimension>(texts.topHeight);
  icon.bottom_label_width = static_cast<Dimension>(texts.bottomWidth);
  icon.bottom_label_height = static_cast<Dimension>(texts.bottomHeight);

  // 7: the field columns widen the icon.
  if (hasVisibleFields(w)) {
    const GuiIconFieldTable* table = icon.fields;
    // The name column takes the place of the label's own width, then each visible field adds its
    // width and spacing. Width 106, lw 60, nameWidth 80 and fields of 40 and 50 with spacing 6
    // give 130 + 46 + 56 = 232.
    width = width - lw + table->nameWidth + 4;
    for (int i = 0; i < table->count; ++i)
      if (!table->visible || table->visible[i]) width += table->widths[i] + table->spacing;
  }

  // These must be stored before rebuildRegions, which reads them directly and through bandRects.
  icon.pixmap_x = static_cast<Position>(px);
  icon.pixmap_y = static_cast<Position>(py);
  icon.label_x = static_cast<Position>(lx);
  icon.label_y = static_cast<Position>(ly);

  // 8-9: regions and the picture contexts' clip origins.
  rebuildRegions(w, width);
  if (icon.picture_mask_gc) XSetClipOrigin(display, icon.picture_mask_gc, px, py);
  if (icon.picture_stipple_gc) XSetClipOrigin(display, icon.picture_stipple_gc, px, py);

  // 10: the state picture over the picture, by gravity.
  if (hasPixmap(icon.state_pixmap)) {
    // A width of 0 means not yet measured, so a state picture that appears after a layout without
    // one is measured even when takeNewSize is false.
    if ((takeNewSize && icon.state_pixmap != icon.measured_state_pixmap) || icon.state_width == 0) {
      pixmapGeometry(reinterpret_cast<Widget>(w), icon.state_pixmap, &icon.state_width, &icon.state_height,
                     &icon.state_depth);
      icon.measured_state_pixmap = icon.state_pixmap;
    }
    // The remainder by 3 picks the column and the quotient the row. Gravity 5 is column 2, row 1:
    // a 12 x 12 state picture on a 32 x 32 picture goes 20 right and 10 down.
    icon.state_x = static_cast<Position>(
        px + gravityOffset(icon.state_gravity % 3, pw, icon.state_width));
    icon.state_y = static_cast<Position>(
        py + gravityOffset(icon.state_gravity / 3, ph, icon.state_height));
    if (icon.state_mask_gc) XSetClipOrigin(display, icon.state_mask_gc, icon.state_x, icon.state_y);
  } else {
    icon.state_width = icon.state_height = 0;
  }

  // 11: a widget is never 0 pixels wide or high (the toolkit refuses it).
  width = std::clamp(width, 1, 0x7fff);
  height = std::clamp(height, 1, 0x7fff);
  // Assigning the core fields makes no geometry request and does not resize the window by itself.
  if (takeNewSize) {
    w->core.width = static_cast<Dimension>(width);
    w->core.height = static_cast<Dimension>(height);
  }
  if (outWidth) *outWidth = static_cast<Dimension>(width);
  if (outHeight) *outHeight = static_cast<Dimension>(height);
}

void sizeForLabel(int textWidth, int textHeight, int pictureWidth, int pictureHeight, bool vertical, int frame,
                  Dimension* width, Dimension* height) {
  // Repeats the padding and rounding of measureTexts and layout, so a change there has to be made
  // here too. Text 31 x 13, picture 31 x 32, stacked with frame 3: widths 36 and 32 give 36 + 6 =
  // 42, heights 32 + 17 + 6 = 55.
  int w = 0, h = 0;
  itemsSize(roundUpEven(pictureWidth), pictureHeight, roundUpEven(textWidth + 4), textHeight + 4, vertical, frame, &w,
            &h);
  *width = static_cast<Dimension>(std::clamp(w, 1, 0x7fff));
  *height = static_cast<Dimension>(std::clamp(h, 1, 0x7fff));
}

XtGeometryResult queryGeometry(Widget widget, XtWidgetGeometry*, XtWidgetGeometry* preferred) {
  auto w = reinterpret_cast<GuiIconWidget>(widget);
  const GuiIconPart& icon = w->icon;
  int width, height;
  naturalSize(w, measureTexts(w), &width, &height);
  // naturalSize leaves out the columns, so for a table with a visibility array the current size is
  // reported instead. The same holds for a dimension whose resize flag is off.
  const bool fixedByFields = icon.fields && icon.fields->visible && icon.fields->count > 0;
  if (!icon.resize_width || fixedByFields) width = w->core.width;
  if (!icon.resize_height || fixedByFields) height = w->core.height;
  preferred->request_mode = CWWidth | CWHeight;
  preferred->width = static_cast<Dimension>(std::max(width, 1));
  preferred->height = static_cast<Dimension>(std::max(height, 1));
  return XtGeometryAlmost;
}

}  // namespace gui_icon
