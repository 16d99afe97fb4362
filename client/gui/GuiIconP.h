// GuiIcon's class and instance records, for the icon itself and for the
// library's widgets that look inside icons (WorkArea aligns to them).
#pragma once

#include "xt_headers.h"  // before any other X header

#include <Xm/PrimitiveP.h>

#include "GuiIcon.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct {
  XtPointer extension;
} GuiIconClassPart;

typedef struct _GuiIconClassRec {
  CoreClassPart core_class;
  XmPrimitiveClassPart primitive_class;
  GuiIconClassPart icon_class;
} GuiIconClassRec;

extern GuiIconClassRec iconClassRec;

typedef struct {
  // The widget's own copies of the three strings.
  XmString label;
  XmString top_label;
  XmString bottom_label;

  Pixmap label_pixmap;
  Pixmap icon_mask;
  Pixmap state_pixmap;
  Pixmap state_icon_mask;

  unsigned char state_gravity;

  Pixel select_color;
  XmFontList font_list;  // the widget's own copy

  unsigned char alignment;
  unsigned char string_direction;
  unsigned char pixmap_placement;
  unsigned char icon_shadow_type;

  Boolean active;
  Boolean select_color_persistent;
  Boolean shrink_outline;
  Boolean word_wrap;
  Boolean selected;
  Boolean show_selected_pixmap;
  Boolean resize_width;
  Boolean resize_height;

  Dimension icon_shadow_thickness;
  Dimension icon_margin_thickness;

  XtCallbackList single_click_callback;
  XtCallbackList double_click_callback;

  GuiIconFieldTable* fields;

  GC normal_gc;
  GC insensitive_gc;
  GC selected_text_gc;
  GC select_fill_gc;
  GC picture_mask_gc;
  GC state_mask_gc;
  GC picture_stipple_gc;

  Pixel text_select_color;

  Region outline_region;
  Region highlight_region;

  Position pixmap_x, pixmap_y;
  Position label_x, label_y;
  Position top_label_x, top_label_y;
  Position bottom_label_x, bottom_label_y;
  Position state_x, state_y;

  Dimension pixmap_width, pixmap_height;
  Dimension top_label_width, top_label_height;
  Dimension bottom_label_width, bottom_label_height;
  Dimension label_width, label_height;
  Dimension state_width, state_height;

  Time last_click_time;  // server milliseconds of the last accepted click; 0 none

  Boolean saved_shrink_outline;

  // Drawing helpers: the depths of the two pictures (a bitmap is drawn with
  // XCopyPlane) and one unshared context whose colour and clip change per use
  // (shadows and highlight are painted through a region as clip).
  unsigned int pixmap_depth;
  unsigned int state_depth;
  GC region_gc;

  // The pictures whose sizes were last read from the server and the
  // picture's size as read: a relayout for a new text or place keeps them
  // without a round trip per widget.
  Pixmap measured_pixmap;
  Dimension measured_pixmap_width, measured_pixmap_height;
  Pixmap measured_state_pixmap;
} GuiIconPart;

typedef struct _GuiIconRec {
  CorePart core;
  XmPrimitivePart primitive;
  GuiIconPart icon;
} GuiIconRec;

#define GuiIsIcon(w) XtIsSubclass((w), iconWidgetClass)

#ifdef __cplusplus
}
#endif
