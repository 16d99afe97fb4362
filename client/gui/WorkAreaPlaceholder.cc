// Placeholder nodes of a WorkArea: plain rectangles that take a node's
// place in the tree and the layout while nothing of it is in view.  They
// have no window and no resources besides the rectangle's and "userData",
// so that making one costs a small part of what a widget costs.
#include <X11/IntrinsicP.h>
#include <X11/RectObjP.h>

#include "WorkAreaP.h"
#include "xt_resources.h"

namespace {

struct PlaceholderPart {
  XtPointer user_data;
};

struct PlaceholderRec {
  ObjectPart object;
  RectObjPart rectangle;
  PlaceholderPart placeholder;
};

struct PlaceholderClassRec {
  RectObjClassPart rect_class;
};

XtResource resources[] = {
    xtResource(XmNuserData, XmCUserData, XmRPointer, sizeof(XtPointer), XtOffsetOf(PlaceholderRec, placeholder.user_data)),
};

PlaceholderClassRec placeholderClassRec = {{
    /* superclass            */ reinterpret_cast<WidgetClass>(&rectObjClassRec),
    /* class_name            */ const_cast<String>("WorkAreaPlaceholder"),
    /* widget_size           */ sizeof(PlaceholderRec),
    /* class_initialize      */ nullptr,
    /* class_part_initialize */ nullptr,
    /* class_inited          */ False,
    /* initialize            */ nullptr,
    /* initialize_hook       */ nullptr,
    /* rect1                 */ nullptr,
    /* rect2                 */ nullptr,
    /* rect3                 */ 0,
    /* resources             */ resources,
    /* num_resources         */ XtNumber(resources),
    /* xrm_class             */ NULLQUARK,
    /* rect4                 */ False,
    /* rect5                 */ 0,
    /* rect6                 */ False,
    /* rect7                 */ False,
    /* destroy               */ nullptr,
    /* resize                */ nullptr,
    /* expose                */ nullptr,
    /* set_values            */ nullptr,
    /* set_values_hook       */ nullptr,
    /* set_values_almost     */ XtInheritSetValuesAlmost,
    /* get_values_hook       */ nullptr,
    /* rect9                 */ nullptr,
    /* version               */ XtVersion,
    /* callback_private      */ nullptr,
    /* rect10                */ nullptr,
    /* query_geometry        */ nullptr,
    /* rect11                */ nullptr,
    /* extension             */ nullptr,
}};

WidgetClass placeholderClass = reinterpret_cast<WidgetClass>(&placeholderClassRec);

}  // namespace

namespace work_area {

Widget createPlaceholder(Widget workArea, const char* name, ArgList args, Cardinal count) {
  return XtCreateWidget(name, placeholderClass, workArea, args, count);
}

bool isPlaceholder(Widget node) { return node && XtClass(node) == placeholderClass; }

void setPlaceholderShape(Widget placeholder, Dimension width, Dimension height, unsigned char orientation,
                         int numberColumns) {
  if (!isPlaceholder(placeholder)) return;
  placeholder->core.width = width;
  placeholder->core.height = height;
  node(placeholder).orientation = orientation;
  node(placeholder).number_columns = numberColumns;
}

}  // namespace work_area
