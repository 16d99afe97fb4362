// GuiIcon's class record, resources, life cycle, click actions and public
// functions.  Layout and drawing live in GuiIconLayout.cc and GuiIconDraw.cc.
#include <Xm/ManagerP.h>
#include <Xm/RepType.h>

#include <cstddef>
#include <initializer_list>

#include "GuiIconI.h"
#include "GuiWarning.h"
#include "xt_resources.h"

using namespace gui_icon;

namespace {

// Offsets are measured from the start of the whole widget record, not from the icon part, because
// Xt and Motif add them to the widget pointer itself. The synthetic resource table below relies on
// the same base.
#define ICON_OFFSET(field) XtOffsetOf(GuiIconRec, icon.field)

// Xt calls this while it fills in the resources of a new icon for which no argument and no
// resource file sets the colour. The colour comes from Motif's own defaults, so the entry in the
// table holds a procedure instead of a fixed value.
void defaultTextSelectColor(Widget w, int offset, XrmValue* value) {
  XmeGetDefaultPixel(w, XmFOREGROUND, offset, value);
}

// This gives the first value for the selection colour. Unless select_color_persistent is True,
// initialize computes the colour again from the background and overwrites what was resolved here.
void defaultSelectColor(Widget w, int offset, XrmValue* value) {
  XmeGetDefaultPixel(w, XmSELECT, offset, value);
}

// One line per resource.
// clang-format off
XtResource resources[] = {
    xtResource(XmNlabelString, XmCXmString, XmRXmString, sizeof(XmString), ICON_OFFSET(label)),
    xtResource(XmNtopLabelString, XmCXmString, XmRXmString, sizeof(XmString), ICON_OFFSET(top_label)),
    xtResource(XmNbottomLabelString, XmCXmString, XmRXmString, sizeof(XmString), ICON_OFFSET(bottom_label)),
    xtResource(XmNtextSelectColor, XmCTextSelectColor, XmRPixel, sizeof(Pixel), ICON_OFFSET(text_select_color), XmRCallProc, defaultTextSelectColor),
    xtResource(XmNselectColor, XmCSelectColor, XmRPixel, sizeof(Pixel), ICON_OFFSET(select_color), XmRCallProc, defaultSelectColor),
    xtResource(XmNfontList, XmCFontList, XmRFontList, sizeof(XmFontList), ICON_OFFSET(font_list)),
    xtResource(XmNlabelPixmap, XmCLabelPixmap, XmRDynamicPixmap, sizeof(Pixmap), ICON_OFFSET(label_pixmap), xtImmediate(XmUNSPECIFIED_PIXMAP)),
    xtResource(XmNiconMask, XmCIconMask, XmRBitmap, sizeof(Pixmap), ICON_OFFSET(icon_mask), xtImmediate(XmUNSPECIFIED_PIXMAP)),
    xtResource(XmNstatePixmap, XmCLabelPixmap, XmRDynamicPixmap, sizeof(Pixmap), ICON_OFFSET(state_pixmap), xtImmediate(XmUNSPECIFIED_PIXMAP)),
    xtResource(XmNstateIconMask, XmCStateIconMask, XmRBitmap, sizeof(Pixmap), ICON_OFFSET(state_icon_mask), xtImmediate(XmUNSPECIFIED_PIXMAP)),
    xtResource(XmNstateGravity, XmCStateGravity, XmRStateGravity, sizeof(unsigned char), ICON_OFFSET(state_gravity), xtImmediate(GuiSOUTHEAST_GRAVITY)),
    xtResource(XmNsingleClickCallback, XmCCallback, XmRCallback, sizeof(XtCallbackList), ICON_OFFSET(single_click_callback)),
    xtResource(XmNdoubleClickCallback, XmCCallback, XmRCallback, sizeof(XtCallbackList), ICON_OFFSET(double_click_callback)),
    xtResource(XmNiconShadowType, XmCIconShadowType, XmRShadowType, sizeof(unsigned char), ICON_OFFSET(icon_shadow_type), xtImmediate(XmSHADOW_OUT)),
    xtResource(XmNiconShadowThickness, XmCIconShadowThickness, XmRDimension, sizeof(Dimension), ICON_OFFSET(icon_shadow_thickness), xtImmediate(0)),
    xtResource(XmNalignment, XmCAlignment, XmRAlignment, sizeof(unsigned char), ICON_OFFSET(alignment), xtImmediate(XmALIGNMENT_CENTER)),
    xtResource(XmNpixmapPlacement, XmCPixmapPlacement, GuiRPixmapPlacement, sizeof(unsigned char), ICON_OFFSET(pixmap_placement), xtImmediate(GuiPIXMAP_TOP)),
    xtResource(XmNiconMarginThickness, XmCIconMarginThickness, XmRDimension, sizeof(Dimension), ICON_OFFSET(icon_margin_thickness), xtImmediate(2)),
    xtResource(XmNselectColorPersistent, XmCSelectColorPersistent, XmRBoolean, sizeof(Boolean), ICON_OFFSET(select_color_persistent), xtImmediate(False)),
    xtResource(XmNresizeHeight, XmCResizeHeight, XmRBoolean, sizeof(Boolean), ICON_OFFSET(resize_height), xtImmediate(True)),
    xtResource(XmNresizeWidth, XmCResizeWidth, XmRBoolean, sizeof(Boolean), ICON_OFFSET(resize_width), xtImmediate(True)),
    xtResource(XmNshowSelectedPixmap, XmCShowSelectedPixmap, XmRBoolean, sizeof(Boolean), ICON_OFFSET(show_selected_pixmap), xtImmediate(False)),
    xtResource(XmNwordWrap, XmCWordWrap, XmRBoolean, sizeof(Boolean), ICON_OFFSET(word_wrap), xtImmediate(False)),
    xtResource(XmNselected, XmCSelected, XmRBoolean, sizeof(Boolean), ICON_OFFSET(selected), xtImmediate(False)),
    xtResource(XmNshrinkOutline, XmCShrinkOutline, XmRBoolean, sizeof(Boolean), ICON_OFFSET(shrink_outline), xtImmediate(True)),
    xtResource(XmNactive, XmCActive, XmRBoolean, sizeof(Boolean), ICON_OFFSET(active), xtImmediate(True)),
    xtResource(XmNstringDirection, XmCStringDirection, XmRStringDirection, sizeof(unsigned char), ICON_OFFSET(string_direction), xtImmediate(XmSTRING_DIRECTION_DEFAULT)),
    xtResource(XmNtraversalOn, XmCTraversalOn, XmRBoolean, sizeof(Boolean), XtOffsetOf(GuiIconRec, primitive.traversal_on), xtImmediate(True)),
    xtResource(XmNhighlightThickness, XmCHighlightThickness, XmRDimension, sizeof(Dimension), XtOffsetOf(GuiIconRec, primitive.highlight_thickness), xtImmediate(2)),
    xtResource(XmNfields, XmCFields, XmRPointer, sizeof(XtPointer), ICON_OFFSET(fields)),
};
// clang-format on

// XtGetValues of the three strings hands out a new copy (the caller frees it).
void exportString(Widget, int offset, XtArgVal* value) {
  XmString stored = reinterpret_cast<XmString>(*value);
  (void)offset;
  *value = reinterpret_cast<XtArgVal>(stored ? XmStringCopy(stored) : nullptr);
}

// The import procedures are null because incoming strings need no unit conversion: initialize and
// setValues make the widget's own copies. Without exportString a caller of XtGetValues would
// receive the pointer that destroy and updateString later free.
XmSyntheticResource syntheticResources[] = {
    {const_cast<String>(XmNlabelString), sizeof(XmString), ICON_OFFSET(label), exportString, nullptr},
    {const_cast<String>(XmNtopLabelString), sizeof(XmString), ICON_OFFSET(top_label), exportString, nullptr},
    {const_cast<String>(XmNbottomLabelString), sizeof(XmString), ICON_OFFSET(bottom_label), exportString,
     nullptr},
};

// Declared ahead because the action table needs the addresses, while the definitions depend on
// helpers further down.
void singleClickAction(Widget, XEvent*, String*, Cardinal*);
void doubleClickAction(Widget, XEvent*, String*, Cardinal*);

// These names are what the translations refer to. A name changed here has to change in
// defaultTranslations as well, or Xt cannot bind the action.
XtActionsRec actions[] = {
    {const_cast<String>("SingleClickCB"), singleClickAction},
    {const_cast<String>("DoubleClickCB"), doubleClickAction},
};

// No modifiers are listed for the button presses, so a press with Control held still reaches the
// action, and a callback can tell it apart with IconExtendedSelect. Double clicks have a
// translation for button 1 alone; for keys, singleClickAction measures the time between two
// presses itself.
const char defaultTranslations[] =
    "<Btn1Down>: SingleClickCB()\n"
    "<Btn2Down>: SingleClickCB()\n"
    ":<Key>osfActivate: SingleClickCB()\n"
    ":<Key>osfSelect: SingleClickCB()\n"
    "<Key>space: SingleClickCB()\n"
    "<Btn1Down>(2+): DoubleClickCB()";

// Boolean is a plain character type, so a caller can store a value such as 2 through an argument
// list. Comparisons like selected != was.selected are meaningful only when the field holds True or
// False.
bool isBoolean(Boolean value) { return value == True || value == False; }
// The value is unsigned and the alignments count up from 0, so an upper bound is enough:
// XmALIGNMENT_END is 2, and 3 is rejected.
bool isAlignment(unsigned char value) { return value <= XmALIGNMENT_END; }
// The shadow types do not start at 0, so a single upper bound would let invalid values through;
// they are compared one by one.
bool isShadowType(unsigned char value) {
  return value == XmSHADOW_IN || value == XmSHADOW_OUT || value == XmSHADOW_ETCHED_IN ||
         value == XmSHADOW_ETCHED_OUT;
}
// XmSTRING_DIRECTION_DEFAULT fails this test on purpose of the callers: initialize resolves it
// from the parent beforehand, while setValues treats it as invalid and keeps the previous
// direction.
bool isStringDirection(unsigned char value) {
  return value == XmSTRING_DIRECTION_L_TO_R || value == XmSTRING_DIRECTION_R_TO_L;
}
bool isPlacement(unsigned char value) { return value <= GuiPIXMAP_RIGHT; }
bool isGravity(unsigned char value) { return value <= GuiSOUTHEAST_GRAVITY; }

// The widget's copy of a string resource: NULL for no string or for a value
// that is no compound string.
XmString copyString(XmString string) {
  return string && XmeStringIsValid(string) ? XmStringCopy(string) : nullptr;
}

// The result is a copy even when the default is used, so the widget can free its font list in
// destroy and setValues without touching the caller's list or Motif's shared one.
XmFontList copyFontList(Widget w, XmFontList fontList) {
  return XmFontListCopy(fontList ? fontList : XmeGetDefaultRenderTable(w, XmLABEL_FONTLIST));
}

// Frees a table with all its columns. A column may be absent: XtFree accepts null, and the strings
// are tested before the loop. The table and its arrays must come from Xt's allocator, and the
// strings must be compound strings that belong to the table.
void freeFieldTable(GuiIconFieldTable* table) {
  if (!table) return;
  if (table->strings) {
    // The strings have to go before the array that holds them, and count must match the length of
    // that array. Empty entries are allowed and skipped.
    for (int i = 0; i < table->count; ++i)
      if (table->strings[i]) XmStringFree(table->strings[i]);
  }
  XtFree(reinterpret_cast<char*>(table->strings));
  XtFree(reinterpret_cast<char*>(table->widths));
  XtFree(reinterpret_cast<char*>(table->alignments));
  XtFree(reinterpret_cast<char*>(table->visible));
  XtFree(reinterpret_cast<char*>(table->secondFlags));
  XtFree(reinterpret_cast<char*>(table->thirdFlags));
  XtFree(reinterpret_cast<char*>(table));
}

// Derives the selection colour from the current background. The three null arguments tell
// XmGetColors that the foreground and the two shadow colours are not wanted here.
void computeSelectColor(GuiIconWidget w) {
  Widget widget = reinterpret_cast<Widget>(w);
  Pixel select;
  XmGetColors(XtScreen(widget), w->core.colormap, w->core.background_pixel, nullptr, nullptr,
              nullptr, &select);
  w->icon.select_color = select;
}

// Xt runs this once, before the first icon is created, so that the converters exist by the time
// resource files are read for it.
void classInitialize() {
  static String placements[] = {const_cast<String>("pixmap_top"), const_cast<String>("pixmap_bottom"),
                                const_cast<String>("pixmap_left"), const_cast<String>("pixmap_right")};
  static String gravities[] = {
      const_cast<String>("northwest_gravity"), const_cast<String>("north_gravity"),
      const_cast<String>("northeast_gravity"), const_cast<String>("west_gravity"),
      const_cast<String>("center_gravity"),    const_cast<String>("east_gravity"),
      const_cast<String>("southwest_gravity"), const_cast<String>("south_gravity"),
      const_cast<String>("southeast_gravity")};
  // Without a value table Motif numbers the names by position from 0, so the order of the array
  // must match the GuiPIXMAP constants: "pixmap_left" stands at index 2 and converts to 2. The
  // gravities follow the same rule, which makes "southeast_gravity" 8. Inserting a name in the
  // middle would shift the meaning of those after it.
  XmRepTypeRegister(const_cast<String>(GuiRPixmapPlacement), placements, nullptr, XtNumber(placements));
  XmRepTypeRegister(const_cast<String>(XmRStateGravity), gravities, nullptr, XtNumber(gravities));
}

// Turns the raw resource values into a state the rest of the widget can rely on: enumerations in
// range, strings and font list owned by the widget, private fields defined. The order matters,
// since contexts and layout are built at the end from the values settled before.
void initialize(Widget request, Widget created, ArgList, Cardinal*) {
  auto w = reinterpret_cast<GuiIconWidget>(created);
  GuiIconPart& icon = w->icon;
  (void)request;

  if (!isAlignment(icon.alignment)) icon.alignment = XmALIGNMENT_CENTER;
  if (!isShadowType(icon.icon_shadow_type)) icon.icon_shadow_type = XmSHADOW_OUT;
  // The default direction is replaced by the one of a manager parent, or left to right under any
  // other parent. This must precede the validity test, which would otherwise turn every default
  // into left to right.
  if (icon.string_direction == XmSTRING_DIRECTION_DEFAULT) {
    Widget parent = XtParent(created);
    icon.string_direction = parent && XmIsManager(parent)
                                ? reinterpret_cast<XmManagerWidget>(parent)->manager.string_direction
                                : static_cast<unsigned char>(XmSTRING_DIRECTION_L_TO_R);
  }
  if (!isStringDirection(icon.string_direction)) icon.string_direction = XmSTRING_DIRECTION_L_TO_R;

  // Up to here the field holds the caller's pointer or null. After this line it is the widget's
  // own, and destroy may free it.
  icon.font_list = copyFontList(created, icon.font_list);

  // Without a picture and a label, or with a label that is no compound
  // string, the icon shows its own name.
  XmString given = icon.label;
  const bool validLabel = given && XmeStringIsValid(given);
  // Traced by case: no label and no picture gives the widget name; no label with a picture stays
  // null, so the picture stands alone; an invalid label gives the name even beside a picture; a
  // valid label is copied.
  if ((!given && !hasPixmap(icon.label_pixmap)) || (given && !validLabel))
    icon.label = XmStringCreateLocalized(XtName(created));
  else
    icon.label = validLabel ? XmStringCopy(given) : nullptr;
  icon.top_label = copyString(icon.top_label);
  icon.bottom_label = copyString(icon.bottom_label);

  if (!isBoolean(icon.active)) icon.active = True;
  if (!isBoolean(icon.selected)) icon.selected = False;
  if (!isBoolean(icon.resize_width)) icon.resize_width = False;
  if (!isBoolean(icon.resize_height)) icon.resize_height = False;
  if (!isBoolean(icon.select_color_persistent)) icon.select_color_persistent = False;
  if (!isPlacement(icon.pixmap_placement)) icon.pixmap_placement = GuiPIXMAP_TOP;
  if (!isGravity(icon.state_gravity)) icon.state_gravity = GuiSOUTHWEST_GRAVITY;

  // The selection colour has to be final before the next line compares it with the selected text's
  // colour. If both were equal the text of a selected icon would vanish, so the foreground is
  // taken instead.
  if (!icon.select_color_persistent) computeSelectColor(w);
  if (icon.text_select_color == icon.select_color) icon.text_select_color = w->primitive.foreground;

  // No resource fills these fields, so they get defined values before makeContexts and layout work
  // with them. A click time of 0 means that there is no earlier click to pair with, and destroy
  // later tests the regions against null.
  icon.last_click_time = 0;
  icon.normal_gc = icon.insensitive_gc = icon.selected_text_gc = icon.select_fill_gc = nullptr;
  icon.picture_mask_gc = icon.state_mask_gc = icon.picture_stipple_gc = icon.region_gc = nullptr;
  icon.outline_region = icon.highlight_region = nullptr;
  icon.pixmap_width = icon.pixmap_height = icon.state_width = icon.state_height = 0;
  icon.pixmap_depth = icon.state_depth = 0;
  icon.measured_pixmap = icon.measured_state_pixmap = None;
  icon.measured_pixmap_width = icon.measured_pixmap_height = 0;
  makeContexts(w);
  // Holds the value that was asked for through the resource; setValues refreshes it when the
  // resource changes.
  icon.saved_shrink_outline = icon.shrink_outline;
  layout(w, true);
}

// Releases what initialize, setValues and the layout left in the widget's ownership: string
// copies, font list, field table, contexts and regions. The pointers are cleared afterwards, so
// code that still sees the record finds null rather than freed memory.
void destroy(Widget widget) {
  auto w = reinterpret_cast<GuiIconWidget>(widget);
  GuiIconPart& icon = w->icon;
  for (XmString* string : {&icon.label, &icon.top_label, &icon.bottom_label}) {
    if (*string) XmStringFree(*string);
    *string = nullptr;
  }
  if (icon.font_list) XmFontListFree(icon.font_list);
  icon.font_list = nullptr;
  // The field table was not copied at creation. Whoever sets XmNfields hands the table over, and
  // must not free it or share it between two icons.
  freeFieldTable(icon.fields);
  icon.fields = nullptr;
  releaseContexts(w);
  if (icon.outline_region) XDestroyRegion(icon.outline_region);
  if (icon.highlight_region) XDestroyRegion(icon.highlight_region);
  icon.outline_region = icon.highlight_region = nullptr;
  XtRemoveAllCallbacks(widget, const_cast<String>(XmNsingleClickCallback));
  XtRemoveAllCallbacks(widget, const_cast<String>(XmNdoubleClickCallback));
}

void resize(Widget widget) {
  // The parent decides the size; the layout follows it.
  layout(reinterpret_cast<GuiIconWidget>(widget), false);
}

// Replaces a changed string resource by the widget's copy; true when it changed.
bool updateString(XmString oldString, XmString* newString) {
  // The comparison is by pointer, not by text: a different string object with the same words
  // counts as a change and leads to a new layout. An unchanged pointer is already the widget's own
  // and must not be copied or freed.
  if (*newString == oldString) return false;
  if (oldString) XmStringFree(oldString);
  *newString = copyString(*newString);
  return true;
}

// Xt passes the state before the call in current and the live widget in updated, so the old record
// still holds the pointers to release. The steps go from taking over new values, through colours
// and contexts, to layout; the result tells Xt whether to clear the window and send an Expose.
Boolean setValues(Widget current, Widget request, Widget updated, ArgList, Cardinal*) {
  auto old = reinterpret_cast<GuiIconWidget>(current);
  auto w = reinterpret_cast<GuiIconWidget>(updated);
  GuiIconPart& was = old->icon;
  GuiIconPart& icon = w->icon;
  (void)request;
  bool relayout = false, redraw = false;

  relayout |= updateString(was.label, &icon.label);
  relayout |= updateString(was.top_label, &icon.top_label);
  relayout |= updateString(was.bottom_label, &icon.bottom_label);

  // The old list is remembered instead of being freed at once, so that it stays valid until
  // makeContexts has replaced the contexts built with it.
  XmFontList oldFontList = nullptr;
  const bool newFont = icon.font_list != was.font_list;
  if (newFont) {
    oldFontList = was.font_list;
    icon.font_list = copyFontList(updated, icon.font_list);
    relayout = true;
  }

  // An invalid value leaves the previous setting in place, which is known to be valid from
  // initialize. State gravity and the persistent flag differ: they fall back to the same fixed
  // values as at creation.
  if (!isAlignment(icon.alignment)) icon.alignment = was.alignment;
  if (!isStringDirection(icon.string_direction)) icon.string_direction = was.string_direction;
  if (!isShadowType(icon.icon_shadow_type)) icon.icon_shadow_type = was.icon_shadow_type;
  if (!isPlacement(icon.pixmap_placement)) icon.pixmap_placement = was.pixmap_placement;
  if (!isGravity(icon.state_gravity)) icon.state_gravity = GuiSOUTHWEST_GRAVITY;
  if (!isBoolean(icon.selected)) icon.selected = was.selected;
  if (!isBoolean(icon.resize_width)) icon.resize_width = was.resize_width;
  if (!isBoolean(icon.resize_height)) icon.resize_height = was.resize_height;
  if (!isBoolean(icon.active)) icon.active = was.active;
  if (!isBoolean(icon.select_color_persistent)) icon.select_color_persistent = False;

  if (icon.shrink_outline != was.shrink_outline) {
    icon.saved_shrink_outline = icon.shrink_outline;
    relayout = true;
  }

  // A new table replaces the one the widget owned.
  if (icon.fields != was.fields) {
    // The previous table is gone after this, including pointers that GuiIconGetField handed out
    // from it. Setting XmNfields to null drops the fields altogether. Changing the current table
    // in place and setting the same pointer again is not seen as a change.
    freeFieldTable(was.fields);
    relayout = true;
  }

  // A new background makes the derived colours stale, so both shadows are recomputed. The
  // selection colour follows too, unless the application asked to keep its own through
  // select_color_persistent.
  const bool newBackground = w->core.background_pixel != old->core.background_pixel;
  if (newBackground) {
    Pixel top, bottom, select;
    XmGetColors(XtScreen(updated), w->core.colormap, w->core.background_pixel, nullptr, &top,
                &bottom, &select);
    w->primitive.top_shadow_color = top;
    w->primitive.bottom_shadow_color = bottom;
    if (!icon.select_color_persistent) icon.select_color = select;
  }
  // Tested after the background step, so that a selection colour derived there counts as a change
  // just like one set by the caller.
  const bool newSelectColor = icon.select_color != was.select_color;
  if (newSelectColor && icon.text_select_color == icon.select_color)
    icon.text_select_color = w->primitive.foreground;
  const bool newColours = newBackground || newSelectColor ||
                          w->primitive.foreground != old->primitive.foreground ||
                          icon.text_select_color != was.text_select_color;
  // New colours or a new font affect the whole set of contexts, so all are rebuilt. Otherwise a
  // changed mask costs just the contexts that depend on it. A new state picture also gets its mask
  // context when none exists yet.
  if (newColours || newFont) {
    makeContexts(w);
  } else {
    if (icon.icon_mask != was.icon_mask) makePictureMaskContexts(w);
    if (icon.state_icon_mask != was.state_icon_mask ||
        (icon.state_pixmap != was.state_pixmap && !icon.state_mask_gc))
      makeStateMaskContext(w);
  }
  if (oldFontList) XmFontListFree(oldFontList);

  relayout |= newColours || icon.label_pixmap != was.label_pixmap ||
              icon.icon_mask != was.icon_mask || icon.state_pixmap != was.state_pixmap ||
              icon.state_icon_mask != was.state_icon_mask ||
              icon.show_selected_pixmap != was.show_selected_pixmap ||
              icon.alignment != was.alignment || icon.pixmap_placement != was.pixmap_placement ||
              icon.state_gravity != was.state_gravity ||
              icon.icon_shadow_thickness != was.icon_shadow_thickness ||
              icon.icon_margin_thickness != was.icon_margin_thickness ||
              w->primitive.highlight_thickness != old->primitive.highlight_thickness ||
              w->core.width == 0 || w->core.height == 0;
  // Runs after the contexts and all fallbacks, so it measures with the values that will be drawn.
  // A width or height of 0 forces it even when no resource changed.
  if (relayout) layout(w, true);

  // The conditions besides relayout change how the icon looks but not where its parts lie, so they
  // ask for painting alone. A new selection colour is in this list for a selected icon.
  redraw = relayout || icon.selected != was.selected || icon.active != was.active ||
           XtIsSensitive(updated) != XtIsSensitive(current) ||
           icon.string_direction != was.string_direction ||
           icon.icon_shadow_type != was.icon_shadow_type || (icon.selected && newSelectColor);
  return redraw ? True : False;
}

// --- Clicks -----------------------------------------------------------------

bool withinMultiClickTime(GuiIconWidget w, Time now) {
  // With a limit of 200 milliseconds, a click at 5000 followed by one at 5150 is a pair, and one
  // at 5300 is not. A time of 0 means no earlier click. A time before the last one, as after the
  // server clock wraps, is refused because the unsigned subtraction would give a huge number.
  const Time last = w->icon.last_click_time;
  if (last == 0 || now < last) return false;
  return now - last <= static_cast<Time>(XtGetMultiClickTime(XtDisplay(reinterpret_cast<Widget>(w))));
}

// The window is a rectangle, but presses count inside a region: the highlight region when the icon
// has fields, the outline otherwise. While that region does not exist, no press counts.
bool insideHitRegion(GuiIconWidget w, const XButtonEvent& event) {
  Region hit = w->icon.fields ? w->icon.highlight_region : w->icon.outline_region;
  return hit && XPointInRegion(hit, event.x, event.y);
}

// Paints at once instead of waiting for an Expose event, so the selection is visible before
// callbacks that may take long. The clear asks for no exposures, since redisplay is called
// directly with neither event nor region. An unrealized widget has no window to clear.
void redrawNow(GuiIconWidget w) {
  Widget widget = reinterpret_cast<Widget>(w);
  if (!XtIsRealized(widget)) return;
  XClearArea(XtDisplay(widget), XtWindow(widget), 0, 0, 0, 0, False);
  redisplay(widget, nullptr, nullptr);
}

bool hasCallbacks(Widget w, const char* name) {
  return XtHasCallbacks(w, const_cast<String>(name)) == XtCallbackHasSome;
}

// Selects the icon and calls one callback list; the label copy lives for the
// duration of the callbacks.
void runClick(GuiIconWidget w, XEvent* event, int reason) {
  Widget widget = reinterpret_cast<Widget>(w);
  const char* list = reason == GuiCR_DOUBLE_CLICK ? XmNdoubleClickCallback : XmNsingleClickCallback;
  // An icon without callbacks on the wanted list does not react at all: it takes no focus and does
  // not become selected.
  if (!hasCallbacks(widget, list)) return;
  XmProcessTraversal(widget, XmTRAVERSE_CURRENT);
  XFlush(XtDisplay(widget));

  GuiIconCallbackStruct data;
  data.reason = reason;
  data.event = event;
  // Recorded before the selection changes, so callbacks can tell a click on a selected icon from
  // one that selects it.
  data.wasSelected = w->icon.selected;
  data.label = w->icon.label ? XmStringCopy(w->icon.label) : nullptr;

  // A double click on an icon that lost its selection selects it first.
  if (reason == GuiCR_DOUBLE_CLICK && !w->icon.selected &&
      hasCallbacks(widget, XmNsingleClickCallback)) {
    // The copy shares the label pointer, which is why the label is freed once, after the last
    // callback. Both calls report wasSelected as False here, although the icon is selected by the
    // time the second one runs.
    GuiIconCallbackStruct first = data;
    first.reason = GuiCR_SINGLE_CLICK;
    w->icon.selected = True;
    redrawNow(w);
    XtCallCallbacks(widget, const_cast<String>(XmNsingleClickCallback), &first);
  }
  w->icon.selected = True;
  redrawNow(w);
  XtCallCallbacks(widget, const_cast<String>(list), &data);
  if (data.label) XmStringFree(data.label);
}

// Handles keys and button presses. Keys skip the region test, since they go to the icon with the
// focus and have no meaningful position.
void singleClickAction(Widget widget, XEvent* event, String*, Cardinal*) {
  auto w = reinterpret_cast<GuiIconWidget>(widget);
  if (event && (event->type == KeyPress || event->type == KeyRelease)) {
    const bool twice = withinMultiClickTime(w, event->xkey.time);
    // Stored after the comparison; the other way round each key press would be compared with
    // itself and count as double. A third quick press is measured from the second and is a double
    // click again.
    w->icon.last_click_time = event->xkey.time;
    runClick(w, event, twice ? GuiCR_DOUBLE_CLICK : GuiCR_SINGLE_CLICK);
    return;
  }
  if (event && event->type == ButtonPress) {
    if (!insideHitRegion(w, event->xbutton)) {
      // A press beside the icon breaks the pair: with the time back at 0, a quick second press on
      // the icon is not taken as a double click by doubleClickAction.
      w->icon.last_click_time = 0;
      return;
    }
    w->icon.last_click_time = event->xbutton.time;
  }
  // Calls without an event, or with one of another type, also end here as a single click, with no
  // test of time or position.
  runClick(w, event, GuiCR_SINGLE_CLICK);
}

// Xt matches the repeated press, but this checks it again against the time that singleClickAction
// stored. That time is not updated here, so a third press in a row is measured from the first one.
void doubleClickAction(Widget widget, XEvent* event, String*, Cardinal*) {
  auto w = reinterpret_cast<GuiIconWidget>(widget);
  if (event && event->type == ButtonPress) {
    if (!withinMultiClickTime(w, event->xbutton.time) || !insideHitRegion(w, event->xbutton))
      return;
  }
  runClick(w, event, GuiCR_DOUBLE_CLICK);
}

}  // namespace

// --- The class record --------------------------------------------------------

GuiIconClassRec iconClassRec = {
    {
        /* superclass            */ reinterpret_cast<WidgetClass>(&xmPrimitiveClassRec),
        /* class_name            */ const_cast<String>("Icon"),
        /* widget_size           */ sizeof(GuiIconRec),
        /* class_initialize      */ classInitialize,
        /* class_part_initialize */ nullptr,
        /* class_inited          */ False,
        /* initialize            */ initialize,
        /* initialize_hook       */ nullptr,
        /* realize               */ XtInheritRealize,
        /* actions               */ actions,
        /* num_actions           */ XtNumber(actions),
        /* resources             */ resources,
        /* num_resources         */ XtNumber(resources),
        /* xrm_class             */ NULLQUARK,
        /* compress_motion       */ True,
        /* compress_exposure     */ True,
        /* compress_enterleave   */ True,
        /* visible_interest      */ False,
        /* destroy               */ destroy,
        /* resize                */ resize,
        /* expose                */ redisplay,
        /* set_values            */ setValues,
        /* set_values_hook       */ nullptr,
        /* set_values_almost     */ XtInheritSetValuesAlmost,
        /* get_values_hook       */ nullptr,
        /* accept_focus          */ nullptr,
        /* version               */ XtVersionDontCheck,
        /* callback_private      */ nullptr,
        /* tm_table              */ const_cast<String>(defaultTranslations),
        /* query_geometry        */ queryGeometry,
        /* display_accelerator   */ nullptr,
        /* extension             */ nullptr,
    },
    {
        /* border_highlight      */ borderHighlight,
        /* border_unhighlight    */ borderUnhighlight,
        /* translations          */ XtInheritTranslations,
        /* arm_and_activate      */ nullptr,
        /* syn_resources         */ syntheticResources,
        /* num_syn_resources     */ XtNumber(syntheticResources),
        /* extension             */ nullptr,
    },
    {
        /* extension             */ nullptr,
    },
};

// The handle for creating icons with XtCreateWidget. Resource files address the class by its
// class_name, "Icon".
WidgetClass iconWidgetClass = reinterpret_cast<WidgetClass>(&iconClassRec);

// --- Public functions ---------------------------------------------------------

namespace {

// The icon behind w, or NULL after the class warning.
GuiIconWidget iconOrWarn(Widget w, const char* function, const char* message) {
  // A null widget goes the same way as one of a wrong class: a warning and a null result. Callers
  // for which null is acceptable test for it beforehand.
  if (w && GuiIsIcon(w)) return reinterpret_cast<GuiIconWidget>(w);
  gui::wrongClassWarning(w, function, message);
  return nullptr;
}

// Accepts a null widget, so callers can pass on the result of iconOrWarn unchecked. A non-null
// table therefore proves that the widget is an icon and that the index lies between 0 and count -
// 1.
GuiIconFieldTable* fieldOf(GuiIconWidget w, int index) {
  GuiIconFieldTable* table = w ? w->icon.fields : nullptr;
  if (!table || index < 0 || index >= table->count) return nullptr;
  return table;
}

// Moves the corner out by the thickness and adds it on both sides: with a thickness of 2, x 10 and
// width 32 become x 8 and width 36, and the centre stays put.
void growByShadow(XRectangle* r, int s) {
  r->x = static_cast<short>(r->x - s);
  r->y = static_cast<short>(r->y - s);
  r->width = static_cast<unsigned short>(r->width + 2 * s);
  r->height = static_cast<unsigned short>(r->height + 2 * s);
}

}  // namespace

// Reports the picture and label areas with their shadows included, in the widget's coordinates.
// Either result pointer may be null; for a widget of another class the results are left unwritten.
void GuiIconGetRects(Widget widget, XRectangle* pictureRect, XRectangle* labelRect) {
  GuiIconWidget w = iconOrWarn(widget, "GuiIconGetRects", "Cannot get icon rectangles of non-subclass of GuiIcon");
  if (!w) return;
  XRectangle picture, label;
  bandRects(w, &picture, &label);
  growByShadow(&picture, w->icon.icon_shadow_thickness);
  growByShadow(&label, w->icon.icon_shadow_thickness);
  if (pictureRect) *pictureRect = picture;
  if (labelRect) *labelRect = label;
}

Boolean IconIsSelected(Widget widget) {
  if (!widget) return False;
  GuiIconWidget w = iconOrWarn(widget, "IconIsSelected", "Cannot get selected state of non-subclass of GuiIcon");
  return w ? w->icon.selected : False;
}

// Goes through XtVaSetValues so that setValues compares the states and has the icon redrawn if
// needed. No callbacks run, unlike a click.
void IconSetSelected(Widget widget, Boolean selected) {
  if (!widget) return;
  if (!iconOrWarn(widget, "IconSetSelected", "Cannot set selected state of non-subclass of GuiIcon")) return;
  XtVaSetValues(widget, XmNselected, selected, nullptr);
}

// Runs the double-click callbacks without a click: the selection stays as it is and the call data
// is null, so callbacks used this way must not read the structure unchecked.
void IconActivate(Widget widget) {
  if (!iconOrWarn(widget, "IconActivate", "Cannot activate non-subclass of GuiIcon")) return;
  XtCallCallbacks(widget, const_cast<String>(XmNdoubleClickCallback), nullptr);
}

void IconArm(Widget widget) {
  if (!iconOrWarn(widget, "IconArm", "Cannot arm non-subclass of GuiIcon")) return;
  XtCallCallbacks(widget, const_cast<String>(XmNsingleClickCallback), nullptr);
}

// True for a click meant to extend a selection: any press or release of button 2, or an event with
// Control held. Event types without a modifier state leave it at 0 and give False, as do the null
// call data of IconArm and IconActivate.
Boolean IconExtendedSelect(GuiIconCallbackStruct* callbackStruct) {
  if (!callbackStruct || !callbackStruct->event) return False;
  const XEvent* event = callbackStruct->event;
  unsigned int state = 0;
  if (event->type == ButtonPress || event->type == ButtonRelease) {
    if (event->xbutton.button == Button2) return True;
    state = event->xbutton.state;
  } else if (event->type == KeyPress || event->type == KeyRelease) {
    state = event->xkey.state;
  } else if (event->type == MotionNotify) {
    state = event->xmotion.state;
  }
  return (state & ControlMask) ? True : False;
}

void GuiIconSetFieldNameWidth(Widget widget, Dimension width) {
  GuiIconWidget w = iconOrWarn(widget, "GuiIconSetFieldNameWidth",
                               "Cannot set field name width of non-subclass of GuiIcon");
  // A width of 0 is ignored, so the name column cannot be removed this way.
  if (!w || !w->icon.fields || width == 0) return;
  w->icon.fields->nameWidth = width;
  Dimension newWidth;
  layout(w, false, &newWidth);
  // Layout has reported the width the fields now need. Setting it as a resource lets Xt negotiate
  // with the parent, whereas writing to the core record would bypass the parent's geometry
  // management.
  if (newWidth != w->core.width) XtVaSetValues(widget, XmNwidth, newWidth, nullptr);
}

Dimension GuiIconGetFieldNameWidth(Widget widget) {
  GuiIconWidget w = iconOrWarn(widget, "GuiIconGetFieldNameWidth",
                               "Cannot get field name width of non-subclass of GuiIcon");
  return w && w->icon.fields ? w->icon.fields->nameWidth : 0;
}

void GuiIconSetField(Widget widget, int index, XmString string, Dimension width,
                     unsigned char alignment, Boolean visible, Boolean secondFlag, Boolean thirdFlag) {
  GuiIconWidget w = iconOrWarn(widget, "GuiIconSetField", "Cannot set icon fields of non-subclass of GuiIcon");
  GuiIconFieldTable* table = fieldOf(w, index);
  if (!table) return;
  bool repaint = false;
  // A null string means that the text stays as it is; it does not clear the field. The table keeps
  // a copy, so the caller still owns what was passed.
  if (string && table->strings) {
    if (table->strings[index]) XmStringFree(table->strings[index]);
    table->strings[index] = XmStringCopy(string);
    repaint = true;
  }
  // An invalid alignment is skipped, which lets a caller leave the alignment alone. Columns the
  // table does not have are passed over here and below.
  if (isAlignment(alignment) && table->alignments && table->alignments[index] != alignment) {
    table->alignments[index] = alignment;
    repaint = true;
  }
  if (table->visible) table->visible[index] = visible;
  if (table->secondFlags) {
    repaint |= table->secondFlags[index] != secondFlag;
    table->secondFlags[index] = secondFlag;
  }
  if (table->thirdFlags) {
    repaint |= table->thirdFlags[index] != thirdFlag;
    table->thirdFlags[index] = thirdFlag;
  }
  if (width != 0 && table->widths) table->widths[index] = width;

  Dimension newWidth;
  layout(w, false, &newWidth);
  if (newWidth != w->core.width) XtVaSetValues(widget, XmNwidth, newWidth, nullptr);
  // The clear requests exposures, so painting happens later through the normal Expose path, in
  // contrast to redrawNow. An unrealized icon has no window to clear and is painted when it first
  // appears.
  if (repaint && XtIsRealized(widget) && XtIsManaged(widget))
    XClearArea(XtDisplay(widget), XtWindow(widget), 0, 0, 0, 0, True);
}

// Copies out one field; null result pointers are skipped. With a bad index or no table nothing is
// written, so callers should preset their variables.
void GuiIconGetField(Widget widget, int index, XmString* string, Dimension* width,
                     unsigned char* alignment, Boolean* visible, Boolean* secondFlag,
                     Boolean* thirdFlag) {
  GuiIconWidget w = iconOrWarn(widget, "GuiIconGetField", "Cannot get icon fields of non-subclass of GuiIcon");
  GuiIconFieldTable* table = fieldOf(w, index);
  if (!table) return;
  // This is the table's own string, not a copy as XtGetValues gives for the labels. The caller
  // must not free it, and it is valid until the field or the table is replaced.
  if (string) *string = table->strings ? table->strings[index] : nullptr;
  if (width) *width = table->widths ? table->widths[index] : 0;
  // Unlike string and width, which become null and 0 when their column is absent, this and the
  // following results then keep the caller's value.
  if (alignment && table->alignments) *alignment = table->alignments[index];
  if (visible && table->visible) *visible = table->visible[index];
  if (secondFlag && table->secondFlags) *secondFlag = table->secondFlags[index];
  if (thirdFlag && table->thirdFlags) *thirdFlag = table->thirdFlags[index];
}
