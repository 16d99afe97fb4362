// The values behind the items of combo boxes and lists, and the reading
// steps that every converter shares.
#include "widget_values_private.h"

#include <cstdlib>

#include "gui_query.h"

// Reading steps fetch values from a Query and leave NULL and 0 behind on failure, so callers can
// clean up the same way on every path. makeWidgetValueData then turns a list of values into the
// record kept in a widget's XmNuserData, and GUI_FreeObjectData releases that record. The record
// owns its values, so a list handed over must not be freed again by the caller.
GuiResultCode converterResult(int libraryStatus) {
  if (libraryStatus == PS_OK) return GUI_SUCCESS;
  return libraryStatus == PS_ABSENT ? GUI_ABSENT : GUI_CANNOT_READ;
}

int readFirstValue(StatusList status, Query* query, const ObjectInstance* object, ObjectClass attributeClass,
                   AttributeIdentifier attribute, AttrValue** value) {
  *value = nullptr;
  const int result = GUI_QueryToAV(status, query, object, attributeClass, attribute, value);
  if (result != PS_OK) {
    // Drop whatever a failed query left and clear the pointer, or the caller's own CC_AVDel would
    // delete it twice.
    CC_AVDel(status, *value);
    *value = nullptr;
  }
  return result;
}

int readAllValues(StatusList status, Query* query, const ObjectInstance* object, ObjectClass attributeClass,
                  AttributeIdentifier attribute, AVList* values, int* count) {
  *values = nullptr;
  *count = 0;
  const int result = GUI_QueryToAVList(status, query, object, attributeClass, attribute, values, count);
  if (result != PS_OK) {
    GUI_FreeAVList(status, *values, *count);
    *values = nullptr;
    *count = 0;
  }
  return result;
}

// The cast is unchecked: ask only for widgets whose XmNuserData is NULL or such a record.
WidgetValueData* widgetValueData(Widget widget) {
  XtPointer data = nullptr;
  if (widget) XtVaGetValues(widget, XmNuserData, &data, NULL);
  return static_cast<WidgetValueData*>(data);
}

WidgetValueData* makeWidgetValueData(StatusList status, AttrValue** values, int count, int fixed,
                                     std::vector<XmString>* texts) {
  int kept = 0;
  for (int i = 0; values && i < count; ++i) {
    XmString text = nullptr;
    GUI_DPAToXmString(status, values[i], &text);
    if (!text) {
      CC_AVDel(status, values[i]);
      continue;
    }
    texts->push_back(text);
    // Compacts in place: if the second of three values has no text, the third moves to slot 1 and
    // kept ends at 2.
    values[kept++] = values[i];
  }
  auto* data = static_cast<WidgetValueData*>(std::calloc(1, sizeof(WidgetValueData)));
  if (!data) {
    // Only the first kept slots still own values. The strings in texts remain the caller's to
    // free.
    GUI_FreeAVList(status, values, kept);
    return nullptr;
  }
  if (kept == 0) {
    std::free(values);
    values = nullptr;
  }
  *data = {values, kept, fixed};
  return data;
}

void GUI_FreeObjectData(StatusList status, WidgetValueData* data) {
  if (!data) return;
  for (int i = 0; data->values && i < data->count; ++i)
    if (data->values[i]) CC_AVDel(status, data->values[i]);
  std::free(data->values);
  std::free(data);
}

// Copies the pointer, not the record: both widgets then share it, and it may be freed only once.
void GUI_CopyWidgetSetup(Widget from, Widget to) {
  if (!from || !to) return;
  XtPointer data = nullptr;
  XtVaGetValues(from, XmNuserData, &data, NULL);
  XtVaSetValues(to, XmNuserData, data, NULL);
}

StatusList processStatus() { return GuiStatus ? *GuiStatus : nullptr; }

XmString compoundText(StatusList status, const AttrValue* value) {
  XmString text = nullptr;
  if (value) GUI_DPAToXmString(status, value, &text);
  return text ? text : XmStringCreateLocalized(const_cast<char*>(""));
}
