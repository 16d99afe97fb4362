// Shared steps of the widget converters: reading an object's values out of
// a Query with the converters' result codes, and the record behind combo
// boxes and lists.
#pragma once

#include "gui_motif.h"

#include <string>
#include <vector>

#include "gui_values.h"
#include "printvalue.h"
#include "gui_widgets.h"

struct Query;

// The converter result of a library status: 0 shown (1), -5 absent (4),
// anything else cannot be read (3).
GuiResultCode converterResult(int libraryStatus);

// The first value of the object's attribute; *value NULL on failure.
int readFirstValue(StatusList status, Query* query, const ObjectInstance* object, ObjectClass attributeClass,
                   AttributeIdentifier attribute, AttrValue** value);
// All values (malloc'd array, NULL and 0 on failure).
int readAllValues(StatusList status, Query* query, const ObjectInstance* object, ObjectClass attributeClass,
                  AttributeIdentifier attribute, AVList* values, int* count);

// The record in the widget's XmNuserData (NULL when none).
WidgetValueData* widgetValueData(Widget widget);
// A new record {values or NULL, count, fixed}, keeping only the values
// with a display text (the others are deleted) so that item p > fixed
// stands for values[p - fixed - 1]; *texts gets the items' texts.
WidgetValueData* makeWidgetValueData(StatusList status, AttrValue** values, int count, int fixed,
                                     std::vector<XmString>* texts);

// The status list of the process, for records freed on a widget's behalf.
StatusList processStatus();

// A display text as a compound string ("" for none); free it with XmStringFree.
XmString compoundText(StatusList status, const AttrValue* value);
