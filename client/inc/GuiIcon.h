// GuiIcon: the library's icon widget (an XmPrimitive): a picture with a label,
// an optional state picture over the picture, top and bottom texts, and click callbacks.
#pragma once

#include "xt_headers.h"  // before any other X header

#include <Xm/Xm.h>

#ifdef __cplusplus
extern "C" {
#endif

extern WidgetClass iconWidgetClass;
typedef struct _GuiIconClassRec* GuiIconWidgetClass;
typedef struct _GuiIconRec* GuiIconWidget;

// Resource names and classes of the icon that Motif does not define itself
// (as char*, like Motif's own, so that they fill an Arg in C++ too).
#ifndef XmNtopLabelString
#define XmNtopLabelString ((char*)"topLabelString")
#endif
#ifndef XmNbottomLabelString
#define XmNbottomLabelString ((char*)"bottomLabelString")
#endif
#ifndef XmNtextSelectColor
#define XmNtextSelectColor ((char*)"textSelectColor")
#endif
#ifndef XmCTextSelectColor
#define XmCTextSelectColor ((char*)"TextSelectColor")
#endif
#ifndef XmNselectColor
#define XmNselectColor ((char*)"selectColor")
#endif
#ifndef XmCSelectColor
#define XmCSelectColor ((char*)"SelectColor")
#endif
#ifndef XmNiconMask
#define XmNiconMask ((char*)"iconMask")
#endif
#ifndef XmCIconMask
#define XmCIconMask ((char*)"IconMask")
#endif
#ifndef XmNstatePixmap
#define XmNstatePixmap ((char*)"statePixmap")
#endif
#ifndef XmNstateIconMask
#define XmNstateIconMask ((char*)"stateIconMask")
#endif
#ifndef XmCStateIconMask
#define XmCStateIconMask ((char*)"StateIconMask")
#endif
#ifndef XmNstateGravity
#define XmNstateGravity ((char*)"stateGravity")
#endif
#ifndef XmCStateGravity
#define XmCStateGravity ((char*)"StateGravity")
#endif
#ifndef XmRStateGravity
#define XmRStateGravity ((char*)"StateGravity")
#endif
#ifndef XmNsingleClickCallback
#define XmNsingleClickCallback ((char*)"singleClickCallback")
#endif
#ifndef XmNdoubleClickCallback
#define XmNdoubleClickCallback ((char*)"doubleClickCallback")
#endif
#ifndef XmNiconShadowType
#define XmNiconShadowType ((char*)"iconShadowType")
#endif
#ifndef XmCIconShadowType
#define XmCIconShadowType ((char*)"IconShadowType")
#endif
#ifndef XmNiconShadowThickness
#define XmNiconShadowThickness ((char*)"iconShadowThickness")
#endif
#ifndef XmCIconShadowThickness
#define XmCIconShadowThickness ((char*)"IconShadowThickness")
#endif
#ifndef XmNpixmapPlacement
#define XmNpixmapPlacement ((char*)"pixmapPlacement")
#endif
#ifndef XmCPixmapPlacement
#define XmCPixmapPlacement ((char*)"PixmapPlacement")
#endif
#ifndef GuiRPixmapPlacement
#define GuiRPixmapPlacement ((char*)"PixmapPlacement")
#endif
#ifndef XmNiconMarginThickness
#define XmNiconMarginThickness ((char*)"iconMarginThickness")
#endif
#ifndef XmCIconMarginThickness
#define XmCIconMarginThickness ((char*)"IconMarginThickness")
#endif
#ifndef XmNselectColorPersistent
#define XmNselectColorPersistent ((char*)"selectColorPersistent")
#endif
#ifndef XmCSelectColorPersistent
#define XmCSelectColorPersistent ((char*)"SelectColorPersistent")
#endif
#ifndef XmNshowSelectedPixmap
#define XmNshowSelectedPixmap ((char*)"showSelectedPixmap")
#endif
#ifndef XmCShowSelectedPixmap
#define XmCShowSelectedPixmap ((char*)"ShowSelectedPixmap")
#endif
#ifndef XmNselected
#define XmNselected ((char*)"selected")
#endif
#ifndef XmCSelected
#define XmCSelected ((char*)"Selected")
#endif
#ifndef XmNshrinkOutline
#define XmNshrinkOutline ((char*)"shrinkOutline")
#endif
#ifndef XmCShrinkOutline
#define XmCShrinkOutline ((char*)"ShrinkOutline")
#endif
#ifndef XmNactive
#define XmNactive ((char*)"active")
#endif
#ifndef XmCActive
#define XmCActive ((char*)"Active")
#endif
#ifndef XmNfields
#define XmNfields ((char*)"fields")
#endif
#ifndef XmCFields
#define XmCFields ((char*)"Fields")
#endif

// Values of "pixmapPlacement": where the picture stands relative to the label.
enum { GuiPIXMAP_TOP = 0, GuiPIXMAP_BOTTOM = 1, GuiPIXMAP_LEFT = 2, GuiPIXMAP_RIGHT = 3 };

// Values of "stateGravity": where the state picture sits on the picture,
// row by row from the top left.
enum {
  GuiNORTHWEST_GRAVITY = 0, GuiNORTH_GRAVITY = 1, GuiNORTHEAST_GRAVITY = 2,
  GuiWEST_GRAVITY = 3, GuiCENTER_GRAVITY = 4, GuiEAST_GRAVITY = 5,
  GuiSOUTHWEST_GRAVITY = 6, GuiSOUTH_GRAVITY = 7, GuiSOUTHEAST_GRAVITY = 8
};

// Reasons of GuiIconCallbackStruct.
enum { GuiCR_SINGLE_CLICK = 0, GuiCR_DOUBLE_CLICK = 1 };

// Call data of "singleClickCallback" and "doubleClickCallback".  The label
// is a copy that the widget frees after the callbacks return.
typedef struct {
  int reason;
  XEvent* event;
  Boolean wasSelected;  // the selected flag as it was before the click
  XmString label;
} GuiIconCallbackStruct;

// Columns of text drawn to the right of the label ("fields").  The caller
// allocates the record and every array with XtMalloc and fills them; from the
// moment it is given to an icon the icon owns it (strings included) and frees
// it with XtFree when it is destroyed or given another table.
typedef struct {
  Dimension nameWidth;          // width given to the label column
  int count;                    // number of fields
  int spacing;                  // space between fields
  XmString* strings;            // count strings
  Dimension* widths;            // count widths
  unsigned char* alignments;    // count XmALIGNMENT_* values
  Boolean* visible;             // NULL: all visible
  Boolean* secondFlags;         // stored and reported only; may be NULL
  Boolean* thirdFlags;          // stored and reported only; may be NULL
} GuiIconFieldTable;

// The picture's and the label's rectangles in the widget's coordinates,
// grown by iconShadowThickness on every side.
void GuiIconGetRects(Widget w, XRectangle* pictureRect, XRectangle* labelRect);

Boolean IconIsSelected(Widget w);
void IconSetSelected(Widget w, Boolean selected);
// Calls the double-click (IconActivate) or single-click (IconArm) callbacks
// with NULL call data.
void IconActivate(Widget w);
void IconArm(Widget w);
// True when the click of the call data held Control or came from button 2.
Boolean IconExtendedSelect(GuiIconCallbackStruct* callbackStruct);

void GuiIconSetFieldNameWidth(Widget w, Dimension width);
Dimension GuiIconGetFieldNameWidth(Widget w);
// Replaces a field's string (non-NULL; the icon stores a copy and frees the
// old one, the caller keeps its own), alignment (valid values only), flags (where their arrays exist) and
// width (non-zero).
void GuiIconSetField(Widget w, int index, XmString string, Dimension width,
                     unsigned char alignment, Boolean visible, Boolean secondFlag,
                     Boolean thirdFlag);
// Reads a field; the string is the stored one, not a copy.  Flags are
// written only where their arrays exist.
void GuiIconGetField(Widget w, int index, XmString* string, Dimension* width,
                     unsigned char* alignment, Boolean* visible, Boolean* secondFlag,
                     Boolean* thirdFlag);

#ifdef __cplusplus
}
#endif
