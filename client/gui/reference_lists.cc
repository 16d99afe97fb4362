// Lists of the objects an attribute refers to (a printer's devices, a
// queue's printers): their names shown, their instances kept in the list.
#include "gui_motif.h"

#include <Xm/List.h>

#include <cstdlib>

#include "gui_look.h"
#include "gui_query.h"
#include "gui_values.h"
#include "gui_widgets.h"

namespace {

StatusList processStatus() { return GuiStatus ? *GuiStatus : nullptr; }

}  // namespace

void DeleteList(Widget list) {
  if (!list) return;
  XmListDeleteAllItems(list);
  XtPointer data = nullptr;
  XtVaGetValues(list, XmNuserData, &data, NULL);
  OIListDestroy(processStatus(), static_cast<OIList*>(data));
  XtVaSetValues(list, XmNuserData, nullptr, NULL);
}

int PopulateList(Widget list, ObjectPointer* pointer, AttributeIdentifier attribute, ObjectKind kind) {
  if (!list) return 0;
  StatusList status = processStatus();
  // The list may hold the instances of an earlier fill: they are no value
  // record, so they go before the converter frees what it finds.
  DeleteList(list);
  OIList* kept = OIListCreate();
  ObjectInstance** instances = nullptr;
  int count = 0;
  const ObjectInstance* object = pointer ? pointer->instance : nullptr;
  Query* query = pointer ? pointer->query : nullptr;
  const bool read = object && query &&
                    GUI_GetAttributeAsObjectInstance(status, query, object, attribute, kind, &instances, &count) ==
                        PS_OK &&
                    count > 0;
  if (read) {
    GUI_DPAToWidgetType(status, list, query, object, attribute, object->objectClass);
    XtPointer data = nullptr;
    XtVaGetValues(list, XmNuserData, &data, NULL);
    GUI_FreeObjectData(status, static_cast<WidgetValueData*>(data));
    for (int i = 0; i < count; ++i) OIListAddItem(status, kept, instances[i]);
  }
  for (int i = 0; instances && i < count; ++i) API__FreeObjectInstance(status, instances[i]);
  std::free(instances);
  if (!read) count = 0;
  XtVaSetValues(list, XmNuserData, kept, NULL);
  return count;
}
