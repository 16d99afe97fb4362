// GuiIcon's drawing: graphics contexts, the expose method, the outline
// shadow and the keyboard highlight that follow the shapes of picture and label.
#include <algorithm>
#include <initializer_list>

#include "GuiIconI.h"

namespace gui_icon {

namespace {

// Text contexts take the font; the toolkit's string drawing may set a clip.
constexpr XtGCMask kDynamicClip = GCClipMask | GCClipXOrigin | GCClipYOrigin;

Font fontOf(XmFontList fontList) {
  XFontStruct* font = nullptr;
  if (fontList && XmeRenderTableGetDefaultFont(fontList, &font) && font) return font->fid;
  return None;
}

GC textContext(GuiIconWidget w, Pixel foreground, Pixel background) {
  XGCValues values;
  XtGCMask mask = GCForeground | GCBackground | GCGraphicsExposures;
  values.foreground = foreground;
  values.background = background;
  values.graphics_exposures = False;
  if (Font font = fontOf(w->icon.font_list); font != None) {
    values.font = font;
    mask |= GCFont;
  }
  // The context may be shared, and the dynamic mask names the values its users may change, so code
  // that relies on one of them sets it before drawing. The font is among them because a compound
  // string can switch fonts while it is drawn.
  return XtAllocateGC(reinterpret_cast<Widget>(w), 0, mask, &values, kDynamicClip | GCFont, 0);
}

GC maskContext(GuiIconWidget w, Pixmap mask) {
  XGCValues values;
  XtGCMask valueMask = GCForeground | GCBackground | GCGraphicsExposures;
  values.foreground = w->primitive.foreground;
  values.background = w->core.background_pixel;
  values.graphics_exposures = False;
  // The mask as clip keeps the picture's transparent pixels from being painted. Its origin is left
  // dynamic because the picture moves with the layout; copyPicture sets it before each copy.
  if (hasPixmap(mask)) {
    values.clip_mask = mask;
    valueMask |= GCClipMask;
  }
  return XtAllocateGC(reinterpret_cast<Widget>(w), 0, valueMask, &values,
                      GCClipXOrigin | GCClipYOrigin, 0);
}

// Accepts a context that was never made, and nulls the field so that a second release does
// nothing. XtReleaseGC takes back contexts from both XtAllocateGC and XtGetGC, which makeContexts
// mixes.
void release(Widget w, GC* gc) {
  if (*gc) XtReleaseGC(w, *gc);
  *gc = nullptr;
}

// Paints region in one colour, with the region as clip.
void fillRegion(GuiIconWidget w, Region region, Pixel pixel) {
  if (XEmptyRegion(region)) return;
  Display* display = XtDisplay(reinterpret_cast<Widget>(w));
  GC gc = w->icon.region_gc;
  XSetForeground(display, gc, pixel);
  // The fill below covers the region's whole bounding box; this clip cuts it down to the real
  // shape, such as an L. The region can be destroyed once it is set in the context, as the callers
  // do.
  XSetRegion(display, gc, region);
  XRectangle box;
  XClipBox(region, &box);
  XFillRectangle(display, XtWindow(reinterpret_cast<Widget>(w)), gc, box.x, box.y, box.width,
                 box.height);
  XSetClipMask(display, gc, None);
}

Region copyRegion(Region region) {
  Region copy = XCreateRegion();
  XUnionRegion(region, copy, copy);
  return copy;
}

// A shadow of the given thickness along the inside of region's edges: the
// top and left edges in top, the bottom and right edges in bottom.
void drawRegionBevel(GuiIconWidget w, Region region, int thickness, Pixel top, Pixel bottom) {
  if (thickness <= 0) return;
  Region moved = copyRegion(region);
  Region band = XCreateRegion();
  // Subtracting a shifted copy leaves the edges on one side. For a 10 x 10 region at 0,0 and
  // thickness 2 the copy covers -2 to 8, which leaves the strips from 8 to 10 at right and bottom.
  XOffsetRegion(moved, -thickness, -thickness);
  XSubtractRegion(region, moved, band);
  fillRegion(w, band, bottom);
  // Twice the thickness undoes the first shift and goes as far the other way: the copy now covers
  // 2 to 12 and leaves the strips from 0 to 2 at left and top. This band is painted last, so its
  // colour wins in the two corners that both bands share, as at pixel 9,0.
  XOffsetRegion(moved, 2 * thickness, 2 * thickness);
  XSubtractRegion(region, moved, band);
  fillRegion(w, band, top);
  XDestroyRegion(band);
  XDestroyRegion(moved);
}

void drawRegionShadow(GuiIconWidget w, Region region, int thickness, unsigned char type,
                      Pixel top, Pixel bottom) {
  switch (type) {
    case XmSHADOW_IN: drawRegionBevel(w, region, thickness, bottom, top); break;
    case XmSHADOW_ETCHED_IN:
    case XmSHADOW_ETCHED_OUT: {
      // An etched shadow is two bevels of half the thickness with opposite colours, the second
      // inside the first. The division drops a remainder: thickness 3 gives two bevels of 1 pixel.
      const int half = thickness / 2;
      const bool in = type == XmSHADOW_ETCHED_IN;
      drawRegionBevel(w, region, half, in ? bottom : top, in ? top : bottom);
      Region inner = copyRegion(region);
      XShrinkRegion(inner, half, half);
      drawRegionBevel(w, inner, half, in ? top : bottom, in ? bottom : top);
      XDestroyRegion(inner);
      break;
    }
    default: drawRegionBevel(w, region, thickness, top, bottom); break;
  }
}

// The highlight ring: the outer highlightThickness of the highlight region.
void paintHighlight(GuiIconWidget w, Pixel pixel) {
  const int thickness = w->primitive.highlight_thickness;
  Region ring = copyRegion(w->icon.highlight_region);
  Region inner = copyRegion(w->icon.highlight_region);
  XShrinkRegion(inner, thickness, thickness);
  XSubtractRegion(ring, inner, ring);
  fillRegion(w, ring, pixel);
  XDestroyRegion(inner);
  XDestroyRegion(ring);
}

void copyPicture(GuiIconWidget w, Pixmap pixmap, unsigned int depth, GC gc, int x, int y,
                 unsigned int width, unsigned int height) {
  Widget widget = reinterpret_cast<Widget>(w);
  Display* display = XtDisplay(widget);
  XSetClipOrigin(display, gc, x, y);
  // XCopyArea needs equal depths in pixmap and window, so a bitmap on a deeper window goes through
  // XCopyPlane, which turns set bits into the context's foreground and clear bits into its
  // background.
  if (depth == 1 && w->core.depth != 1)
    XCopyPlane(display, pixmap, XtWindow(widget), gc, 0, 0, width, height, x, y, 1);
  else
    XCopyArea(display, pixmap, XtWindow(widget), gc, 0, 0, width, height, x, y);
}

void fillRect(GuiIconWidget w, GC gc, const XRectangle& r) {
  if (r.width == 0 || r.height == 0) return;
  Widget widget = reinterpret_cast<Widget>(w);
  XFillRectangle(XtDisplay(widget), XtWindow(widget), gc, r.x, r.y, r.width, r.height);
}

void drawString(GuiIconWidget w, XmString string, GC gc, int x, int y, int width,
                unsigned char alignment) {
  // Callers pass a stored width less 4 pixels of padding, so a width of 0 arrives as -4. Rejecting
  // it here keeps the cast to Dimension from turning it into 65532.
  if (!string || width <= 0) return;
  Widget widget = reinterpret_cast<Widget>(w);
  XmStringDraw(XtDisplay(widget), XtWindow(widget), w->icon.font_list, string, gc,
               static_cast<Position>(x), static_cast<Position>(y), static_cast<Dimension>(width),
               alignment, w->icon.string_direction, nullptr);
}

void drawFields(GuiIconWidget w, GC textGc, const XRectangle& labelBand) {
  GuiIconPart& icon = w->icon;
  const GuiIconFieldTable* table = icon.fields;
  const int frame = frameOf(w);
  if (icon.selected) {
    XRectangle area = {icon.label_x, icon.label_y, 0, icon.label_height};
    // The selection runs from the label to the right edge, less the frame and 2 pixels: width 200,
    // frame 5 and label_x 40 give 193 - 40 = 153. The std::max below keeps a very narrow widget
    // from wrapping round in the unsigned width.
    const int right = w->core.width - 2 - frame;
    area.width = static_cast<unsigned short>(std::max(0, right - icon.label_x));
    if (!icon.shrink_outline) {
      area.y = labelBand.y;
      area.height = labelBand.height;
    }
    fillRect(w, icon.select_fill_gc, area);
  }
  // The columns start past the name column. A hidden field takes no room, just as in layout's sum,
  // while a visible one without a string still moves x on, so later columns stay in line.
  int x = icon.label_x + table->nameWidth + table->spacing + 2;
  for (int i = 0; i < table->count; ++i) {
    if (table->visible && !table->visible[i]) continue;
    drawString(w, table->strings ? table->strings[i] : nullptr, textGc, x, icon.label_y + 2,
               table->widths[i],
               table->alignments ? table->alignments[i]
                                : static_cast<unsigned char>(XmALIGNMENT_BEGINNING));
    x += table->widths[i] + table->spacing;
  }
}

}  // namespace

void makePictureMaskContexts(GuiIconWidget w) {
  Widget widget = reinterpret_cast<Widget>(w);
  release(widget, &w->icon.picture_mask_gc);
  release(widget, &w->icon.picture_stipple_gc);
  w->icon.picture_mask_gc = maskContext(w, w->icon.icon_mask);

  XGCValues values;
  XtGCMask mask = GCForeground | GCFillStyle | GCStipple | GCGraphicsExposures;
  values.foreground = w->core.background_pixel;
  // A stippled fill paints only where the stipple has a set bit. With the background as its colour
  // it wipes out part of the picture's pixels and leaves the rest, which dims the picture.
  values.fill_style = FillStippled;
  values.stipple = XmGetPixmapByDepth(XtScreen(widget), const_cast<char*>("50_foreground"), 1, 0, 1);
  values.graphics_exposures = False;
  if (hasPixmap(w->icon.icon_mask)) {
    values.clip_mask = w->icon.icon_mask;
    mask |= GCClipMask;
  }
  w->icon.picture_stipple_gc =
      XtAllocateGC(widget, 0, mask, &values, GCClipXOrigin | GCClipYOrigin, 0);
}

void makeStateMaskContext(GuiIconWidget w) {
  // Without a state picture the context stays null, and layout and redisplay both test for that.
  release(reinterpret_cast<Widget>(w), &w->icon.state_mask_gc);
  if (hasPixmap(w->icon.state_pixmap)) w->icon.state_mask_gc = maskContext(w, w->icon.state_icon_mask);
}

void makeContexts(GuiIconWidget w) {
  Widget widget = reinterpret_cast<Widget>(w);
  GuiIconPart& icon = w->icon;
  releaseContexts(w);
  const Pixel foreground = w->primitive.foreground, background = w->core.background_pixel;

  icon.normal_gc = textContext(w, foreground, background);
  icon.selected_text_gc = textContext(w, icon.text_select_color, icon.select_color);

  XGCValues values;
  XtGCMask mask = GCForeground | GCBackground | GCFillStyle | GCTile | GCGraphicsExposures;
  values.foreground = foreground;
  values.background = background;
  values.fill_style = FillTiled;
  values.tile = XmGetPixmapByDepth(XtScreen(widget), const_cast<char*>("50_foreground"),
                                   foreground, background, w->core.depth);
  values.graphics_exposures = False;
  if (Font font = fontOf(icon.font_list); font != None) {
    values.font = font;
    mask |= GCFont;
  }
  icon.insensitive_gc = XtAllocateGC(widget, 0, mask, &values, kDynamicClip | GCFont, 0);

  values.foreground = icon.select_color;
  icon.select_fill_gc = XtGetGC(widget, GCForeground | GCGraphicsExposures, &values);

  makePictureMaskContexts(w);
  makeStateMaskContext(w);

  // Unshared: its colour and clip change with every region it paints.
  icon.region_gc = XtAllocateGC(widget, 0, GCGraphicsExposures, &values,
                                GCForeground | GCClipMask | GCClipXOrigin | GCClipYOrigin, 0);
}

void releaseContexts(GuiIconWidget w) {
  Widget widget = reinterpret_cast<Widget>(w);
  GuiIconPart& icon = w->icon;
  for (GC* gc : {&icon.normal_gc, &icon.insensitive_gc, &icon.selected_text_gc,
                 &icon.select_fill_gc, &icon.picture_mask_gc, &icon.state_mask_gc,
                 &icon.picture_stipple_gc, &icon.region_gc})
    release(widget, gc);
}

void redisplay(Widget widget, XEvent*, Region) {
  auto w = reinterpret_cast<GuiIconWidget>(widget);
  // Event and region are ignored: each expose that gets past this test redraws the whole icon. The
  // order below matters, because later layers paint over earlier ones.
  if (!XtIsRealized(widget) || !XtIsManaged(widget)) return;
  GuiIconPart& icon = w->icon;
  const bool sensitive = XtIsSensitive(widget);

  GC textGc = icon.selected ? icon.selected_text_gc : icon.normal_gc;
  GC plainGc = icon.normal_gc;
  // Insensitivity wins over selection for the text. plainGc serves the top and bottom labels,
  // which do not take the selected colours.
  if (!sensitive) textGc = plainGc = icon.insensitive_gc;

  XRectangle pictureBand, labelBand;
  bandRects(w, &pictureBand, &labelBand);

  if (icon.fields) drawFields(w, textGc, labelBand);

  if (icon.label) {
    if (icon.selected && !icon.fields) fillRect(w, icon.select_fill_gc, labelBand);
    drawString(w, icon.label, textGc, icon.label_x + 2, icon.label_y + 2, icon.label_width - 4,
               icon.alignment);
  }
  drawString(w, icon.top_label, plainGc, icon.top_label_x + 2, icon.top_label_y,
             icon.top_label_width - 4, icon.alignment);
  drawString(w, icon.bottom_label, plainGc, icon.bottom_label_x + 2, icon.bottom_label_y,
             icon.bottom_label_width - 4, icon.alignment);

  if (hasPixmap(icon.label_pixmap)) {
    // The fill has to come before the copy so that the select colour shows through where the
    // picture is masked out.
    if (icon.show_selected_pixmap && icon.selected) fillRect(w, icon.select_fill_gc, pictureBand);
    copyPicture(w, icon.label_pixmap, icon.pixmap_depth, icon.picture_mask_gc, icon.pixmap_x,
                icon.pixmap_y, icon.pixmap_width, icon.pixmap_height);
    // An inactive but sensitive icon has only its picture dimmed, since active plays no part in
    // the choice of textGc.
    if (!sensitive || !icon.active) {
      XSetClipOrigin(XtDisplay(widget), icon.picture_stipple_gc, icon.pixmap_x, icon.pixmap_y);
      fillRect(w, icon.picture_stipple_gc,
               {icon.pixmap_x, icon.pixmap_y, icon.pixmap_width, icon.pixmap_height});
    }
  }
  if (hasPixmap(icon.state_pixmap) && icon.state_mask_gc)
    copyPicture(w, icon.state_pixmap, icon.state_depth, icon.state_mask_gc, icon.state_x,
                icon.state_y, icon.state_width, icon.state_height);

  if (icon.icon_shadow_thickness != 0)
    drawRegionShadow(w, icon.outline_region, icon.icon_shadow_thickness, icon.icon_shadow_type,
                     w->primitive.top_shadow_color, w->primitive.bottom_shadow_color);

  if (w->primitive.highlighted) {
    borderHighlight(widget);
  } else if (XtParent(widget) &&
             w->core.background_pixel != XtParent(widget)->core.background_pixel) {
    borderUnhighlight(widget);
  }
}

namespace {

// Draws (highlighted) or removes the highlight ring and records which.
void setBorderHighlight(Widget widget, bool highlighted) {
  auto w = reinterpret_cast<GuiIconWidget>(widget);
  if (!w->core.width || !w->core.height || !w->primitive.highlight_thickness) return;
  w->primitive.highlighted = highlighted;
  w->primitive.highlight_drawn = highlighted;
  // Before realization there is no window to paint in, so only the flags are set; redisplay later
  // reads highlighted and paints the ring.
  if (XtIsRealized(widget))
    paintHighlight(w, highlighted ? w->primitive.highlight_color : w->core.background_pixel);
}

}  // namespace

void borderHighlight(Widget widget) { setBorderHighlight(widget, true); }
void borderUnhighlight(Widget widget) { setBorderHighlight(widget, false); }

}  // namespace gui_icon
