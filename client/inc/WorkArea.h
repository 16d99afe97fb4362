// WorkArea: the library's tree manager widget (an XmManager with constraints):
// its children form a tree and are laid out as an icon grid, an indented tree
// with connecting lines, or list rows whose subnodes stand beside them as columns.
#pragma once

#include "xt_headers.h"  // before any other X header

#include <Xm/Xm.h>

#ifdef __cplusplus
extern "C" {
#endif

extern WidgetClass workAreaWidgetClass;
typedef struct _WorkAreaClassRec* WorkAreaWidgetClass;
typedef struct _WorkAreaRec* WorkAreaWidget;

// Resources of the WorkArea.
#ifndef XmNlineOffset
#define XmNlineOffset ((char*)"lineOffset")
#endif
#ifndef XmCLineOffset
#define XmCLineOffset ((char*)"LineOffset")
#endif
#ifndef XmNnodeLineLength
#define XmNnodeLineLength ((char*)"nodeLineLength")
#endif
#ifndef XmCNodeLineLength
#define XmCNodeLineLength ((char*)"NodeLineLength")
#endif
#ifndef XmNlineThickness
#define XmNlineThickness ((char*)"lineThickness")
#endif
#ifndef XmCLineThickness
#define XmCLineThickness ((char*)"LineThickness")
#endif
#ifndef XmNhorizontalSpace
#define XmNhorizontalSpace ((char*)"horizontalSpace")
#endif
#ifndef XmNverticalSpace
#define XmNverticalSpace ((char*)"verticalSpace")
#endif
#ifndef XmCSpace
#define XmCSpace ((char*)"Space")
#endif
#ifndef XmNautoResizeWidth
#define XmNautoResizeWidth ((char*)"autoResizeWidth")
#endif
#ifndef XmNisList
#define XmNisList ((char*)"isList")
#endif
#ifndef XmNroot
#define XmNroot ((char*)"root")
#endif
#ifndef XmCRootNode
#define XmCRootNode ((char*)"RootNode")
#endif

// Constraint resources of every child.
#ifndef XmNsuperNode
#define XmNsuperNode ((char*)"superNode")
#endif
#ifndef XmCSuperNode
#define XmCSuperNode ((char*)"SuperNode")
#endif
#ifndef XmNisTransient
#define XmNisTransient ((char*)"isTransient")
#endif
#ifndef XmNisWorkArea
#define XmNisWorkArea ((char*)"isWorkArea")
#endif
#ifndef XmNisOpened
#define XmNisOpened ((char*)"isOpened")
#endif
#ifndef XmNsubNodes
#define XmNsubNodes ((char*)"subNodes")
#endif
#ifndef XmCSubNodes
#define XmCSubNodes ((char*)"SubNodes")
#endif
#ifndef XmNnumberSubNodes
#define XmNnumberSubNodes ((char*)"numberSubNodes")
#endif
#ifndef XmCNumberSubNodes
#define XmCNumberSubNodes ((char*)"NumberSubNodes")
#endif
#ifndef XmNnumberColumns
#define XmNnumberColumns ((char*)"numberColumns")
#endif
#ifndef XmCNumberColumns
#define XmCNumberColumns ((char*)"NumberColumns")
#endif
#ifndef XmNattachment
#define XmNattachment ((char*)"attachment")
#endif
#ifndef XmCAttachment
#define XmCAttachment ((char*)"Attachment")
#endif
// Representation type of "attachment" (attach_top, attach_bottom,
// attach_left, attach_right).
#ifndef GuiRWorkAreaAttachment
#define GuiRWorkAreaAttachment ((char*)"WorkAreaAttachment")
#endif

enum { GuiATTACH_TOP = 0, GuiATTACH_BOTTOM = 1, GuiATTACH_LEFT = 2, GuiATTACH_RIGHT = 3 };

// An unmanaged WorkArea.
Widget GuiCreateWorkArea(Widget parent, String name, ArgList args, Cardinal count);

// A managed scrolled window named name + "SW" (automatic scrolling, scroll
// bars as needed) holding an unmanaged WorkArea named name; both take args.
// Destroying the WorkArea destroys the scrolled window.  Returns the WorkArea.
Widget GuiCreateScrolledWorkArea(Widget parent, String name, ArgList args, Cardinal count);

// Replaces the subnode list of a node (a WorkArea means its hidden root) by
// a copy of children (the node's own subnodes in the new order) and lays out.
void GuiWorkAreaReorderChildren(Widget w, WidgetList children, Cardinal count);

// While disabled, layout and line drawing are skipped; enabling lays out and redraws.
void GuiWorkAreaDisableRedisplay(Widget w);
void GuiWorkAreaEnableRedisplay(Widget w);

#ifdef __cplusplus
}
#endif
