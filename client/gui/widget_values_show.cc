// Showing attribute values in widgets: the dispatch by widget class and the
// converters of text fields, spin boxes, labels, lists, toggles and scales.
#include "widget_values_private.h"

#include <Xm/Label.h>
#include <Xm/List.h>
#include <Xm/RowColumn.h>
#include <Xm/Scale.h>
#include <Xm/Text.h>
#include <Xm/TextF.h>
#include <Xm/ToggleB.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "GuiIcon.h"
#include "dtwidget.h"
#include "gui_query.h"

namespace {

// Converters read the first value or all values of an object's attribute from a Query, put them
// into one kind of widget and report a result code. GUI_DPAToWidgetType picks the converter from
// the widget's class. Functions with DPA in their name do the reading, while those with AV take
// values already in hand, and several DPA ones end by calling them. A missing widget or query
// gives GUI_FAILURE before anything is read. On a failed read, text fields, labels, spin boxes and
// scales keep what they show, but lists are emptied and toggles go off.
constexpr AttributeIdentifier kJobRetentionPeriod = 243;
constexpr int kSecondsPerHour = 3600;

// Copies the allocated text so that it can be freed here; a value without text gives an empty
// string.
std::string textOf(StatusList status, const AttrValue* value) {
  char* text = nullptr;
  GUI_DPAToText(status, value, &text);
  std::string result = text ? text : "";
  std::free(text);
  return result;
}

void setTextValue(Widget text, const std::string& value) {
  XtVaSetValues(text, XmNvalue, value.c_str(), NULL);
}

// A number that fits an int, the far end of the range otherwise.
int clampToInt(double number) {
  // std::clamp would let NaN through, and casting NaN to int is undefined.
  if (std::isnan(number)) return 0;
  // Clamp while still a double, because casting a number outside the int range is undefined. The
  // cast drops the fraction: 12.7 becomes 12.
  return static_cast<int>(std::clamp(number, static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX)));
}

void showSpinBoxNumber(Widget spinBox, int number) {
  int maximum = 0;
  // The number is cut to the current maximum: with a maximum of 99, 120 shows as 99. So run
  // GUI_DPAToSpinBoxSetup before setting a value that needs a new maximum.
  XtVaGetValues(spinBox, XmNmaximumValue, &maximum, NULL);
  // The layer keeps the position inside both limits.
  dtw_SpinBoxSetPosition(spinBox, std::min(number, maximum));
}

// The first value of the object's attribute as a number.
int readFirstInteger(StatusList status, Query* query, const ObjectInstance* object, ObjectClass attributeClass,
                     AttributeIdentifier attribute, int* number) {
  AttrValue* value = nullptr;
  const int result = readFirstValue(status, query, object, attributeClass, attribute, &value);
  // The returned status is that of the reading alone. Callers preset number to 0 for a value that
  // does not convert.
  if (result == PS_OK) GUI_DPAToInteger(status, value, number);
  CC_AVDel(status, value);
  return result;
}

// The scale's integer resources. The converters store reals times 100 in them, so 0.75 is 75.
struct ScaleLimits {
  int minimum = 0, maximum = 100, value = 0;
};

// Reads all three, so that a caller can change one and hand the whole set to applyScale.
ScaleLimits limitsOf(Widget scale) {
  ScaleLimits limits;
  XtVaGetValues(scale, XmNminimum, &limits.minimum, XmNmaximum, &limits.maximum, XmNvalue, &limits.value, NULL);
  return limits;
}

// Sets the three at once, consistent: the scale warns about a value outside
// its limits or limits that cross.
void applyScale(Widget scale, ScaleLimits limits) {
  // The maximum is mended first, since std::clamp needs ordered limits: 50 and 50 become 50 and
  // 51, and a value of 80 then becomes 51.
  if (limits.maximum <= limits.minimum) limits.maximum = limits.minimum + 1;
  limits.value = std::clamp(limits.value, limits.minimum, limits.maximum);
  XtVaSetValues(scale, XmNminimum, limits.minimum, XmNmaximum, limits.maximum, XmNvalue, limits.value, NULL);
}

}  // namespace

// ---- text fields ----------------------------------------------------------------------

void GUI_AVListToTextField(StatusList status, Widget text, AttrValue* const* values, int count) {
  if (!text) return;
  std::string joined;
  for (int i = 0; values && i < count; ++i) {
    // The separator depends on position, not on text: a value without text in the middle still
    // leaves its place, as in "a, , b". No values at all empty the field.
    if (i > 0) joined += ", ";
    joined += textOf(status, values[i]);
  }
  setTextValue(text, joined);
}

void GUI_AVToTextField(StatusList status, Widget text, const AttrValue* value) {
  if (!text) return;
  // No value clears the field instead of leaving the old text.
  setTextValue(text, value ? textOf(status, value) : "");
}

GuiResultCode GUI_DPAToTextField(StatusList status, Widget text, Query* query, const ObjectInstance* object,
                                 AttributeIdentifier attribute, ObjectClass attributeClass) {
  if (!text || !query) return GUI_FAILURE;
  AVList values = nullptr;
  int count = 0;
  const int result = readAllValues(status, query, object, attributeClass, attribute, &values, &count);
  if (result == PS_OK) GUI_AVListToTextField(status, text, values, count);
  // Freed here on both paths, because the text field only received a joined copy.
  GUI_FreeAVList(status, values, count);
  return converterResult(result);
}

// ---- spin boxes ------------------------------------------------------------------------

void GUI_AVToSpinBoxSetValue(StatusList status, Widget spinBox, const AttrValue* value) {
  if (!spinBox || !value) return;
  int number = 0;
  // A value that is no integer leaves the position as it was. The number is shown as it is:
  // without an attribute, the hour conversion of GUI_DPAToSpinBoxSetValue cannot apply here.
  if (GUI_DPAToInteger(status, value, &number) != PS_OK) return;
  showSpinBoxNumber(spinBox, number);
}

GuiResultCode GUI_DPAToSpinBoxSetValue(StatusList status, Widget spinBox, Query* query, const ObjectInstance* object,
                                       AttributeIdentifier attribute, ObjectClass attributeClass) {
  if (!spinBox || !query) return GUI_FAILURE;
  // For the retention period, the integer division below drops part hours: 7200 shows as 2 and
  // 5400 as 1.
  int number = 0;
  const int result = readFirstInteger(status, query, object, attributeClass, attribute, &number);
  if (result != PS_OK) return converterResult(result);
  // The spin box of the retention period counts hours.
  if (attribute == kJobRetentionPeriod) number /= kSecondsPerHour;
  showSpinBoxNumber(spinBox, number);
  return GUI_SUCCESS;
}

GuiResultCode GUI_DPAToSpinBoxSetup(StatusList status, Widget spinBox, Query* query, const ObjectInstance* object,
                                    AttributeIdentifier attribute, ObjectClass attributeClass) {
  if (!spinBox || !query) return GUI_FAILURE;
  int number = 0;
  const int result = readFirstInteger(status, query, object, attributeClass, attribute, &number);
  if (result != PS_OK) return converterResult(result);
  // Only the maximum changes here; the position is set by a separate call.
  dtw_SpinBoxSetMaximum(spinBox, number);
  return GUI_SUCCESS;
}

// ---- labels ------------------------------------------------------------------------------

void GUI_AVToLabel(StatusList status, Widget label, const AttrValue* value) {
  if (!label) return;
  XmString text = compoundText(status, value);
  XtVaSetValues(label, XmNlabelString, text, NULL);
  // The label keeps its own copy of the string, so this one is released at once.
  XmStringFree(text);
}

GuiResultCode GUI_DPAToLabel(StatusList status, Widget label, Query* query, const ObjectInstance* object,
                             AttributeIdentifier attribute, ObjectClass attributeClass) {
  if (!label || !query) return GUI_FAILURE;
  AttrValue* value = nullptr;
  const int result = readFirstValue(status, query, object, attributeClass, attribute, &value);
  if (result == PS_OK) GUI_AVToLabel(status, label, value);
  CC_AVDel(status, value);
  return converterResult(result);
}

// ---- lists ----------------------------------------------------------------------------------

void GUI_AVListToListSetup(StatusList status, Widget list, AttrValue** values, int count) {
  if (!list) {
    // This function takes over the values in every case, so they are freed even when there is no
    // list to fill.
    GUI_FreeAVList(status, values, count);
    return;
  }
  // The old record goes before its pointer in XmNuserData is replaced below; afterwards nothing
  // else would lead to it.
  GUI_FreeObjectData(processStatus(), widgetValueData(list));
  XmListDeleteAllItems(list);
  std::vector<XmString> texts;
  WidgetValueData* data = makeWidgetValueData(status, values, count, 0, &texts);
  // Position 0 appends at the end. Items and kept values run in the same order, and with no fixed
  // items item 1 stands for values[0].
  if (!texts.empty()) XmListAddItems(list, texts.data(), static_cast<int>(texts.size()), 0);
  // The list has copied the strings, so the originals are freed.
  for (XmString text : texts) XmStringFree(text);
  XtVaSetValues(list, XmNuserData, data, NULL);
}

GuiResultCode GUI_DPAToList(StatusList status, Widget list, Query* query, const ObjectInstance* object,
                            AttributeIdentifier attribute, ObjectClass attributeClass) {
  if (!list || !query) return GUI_FAILURE;
  AVList values = nullptr;
  int count = 0;
  const int result = readAllValues(status, query, object, attributeClass, attribute, &values, &count);
  // Also called after a failed read, with NULL and 0, so that items of an earlier object do not
  // stay. The values now belong to the list's record and are not freed here.
  GUI_AVListToListSetup(status, list, values, count);
  return converterResult(result);
}

// ---- toggles ---------------------------------------------------------------------------------

GuiResultCode GUI_DPAToToggleButton(StatusList status, Widget toggle, Query* query, const ObjectInstance* object,
                                    AttributeIdentifier attribute, ObjectClass attributeClass) {
  if (!toggle || !query) return GUI_FAILURE;
  AttrValue* value = nullptr;
  const int result = readFirstValue(status, query, object, attributeClass, attribute, &value);
  int truth = 0;
  // A failed read or a value that is not a boolean shows as off. The result code still reports the
  // reading alone.
  if (result != PS_OK || CC_AVGetBoolean(status, value, &truth) != PS_OK) truth = 0;
  CC_AVDel(status, value);
  // The last argument makes the value-changed callbacks run, even when the toggle goes off because
  // the read failed.
  XmToggleButtonSetState(toggle, truth ? True : False, True);
  return converterResult(result);
}

// ---- scales ------------------------------------------------------------------------------------

void GUI_AVToScale(StatusList status, Widget scale, const char* resource, const AttrValue* value) {
  // Set the limits before the value: 2.5 becomes 250, and with the maximum still at 100 it would
  // be cut to 100.
  if (!scale || !resource || !value) return;
  double real = 0;
  if (CC_AVGetReal(status, value, &real) != PS_OK) return;
  const int number = clampToInt(real * 100);
  ScaleLimits limits = limitsOf(scale);
  if (std::strcmp(resource, XmNminimum) == 0) {
    limits.minimum = number;
    // The new minimum wins and pushes the maximum along: 1.5 gives 150, so a maximum of 100
    // becomes 151. The maximum branch mirrors this downwards.
    limits.maximum = std::max(limits.maximum, number + 1);
  } else if (std::strcmp(resource, XmNmaximum) == 0) {
    limits.maximum = number;
    limits.minimum = std::min(limits.minimum, number - 1);
  } else if (std::strcmp(resource, XmNvalue) == 0) {
    limits.value = number;
  } else {
    // Other resources have no tie to the limits and are set directly, still times 100.
    XtVaSetValues(scale, resource, number, NULL);
    return;
  }
  applyScale(scale, limits);
}

GuiResultCode GUI_DPAToScale(StatusList status, Widget scale, Query* query, const ObjectInstance* object,
                             AttributeIdentifier attribute, ObjectClass attributeClass) {
  if (!scale || !query) return GUI_FAILURE;
  AttrValue* value = nullptr;
  const int result = readFirstValue(status, query, object, attributeClass, attribute, &value);
  // No CC_AVDel is needed here, because readFirstValue has already deleted the value and set it to
  // NULL.
  if (result != PS_OK) return converterResult(result);
  double real = 0;
  const bool isReal = CC_AVGetReal(status, value, &real) == PS_OK;
  // Deleted before the test, so that both exits below are covered; real already holds the number.
  CC_AVDel(status, value);
  if (!isReal) return GUI_FAILURE;
  ScaleLimits limits = limitsOf(scale);
  limits.value = clampToInt(real * 100);
  applyScale(scale, limits);
  return GUI_SUCCESS;
}

// ---- dispatch ------------------------------------------------------------------------------------

GuiResultCode GUI_DPAToWidgetType(StatusList status, Widget widget, Query* query, const ObjectInstance* object,
                                  AttributeIdentifier attribute, ObjectClass attributeClass) {
  if (!widget || !query) return GUI_FAILURE;
  // Classes are compared for identity, so a widget of a derived class matches none of its base
  // classes and ends in GUI_FAILURE. The tests exclude each other and their order does not matter.
  const WidgetClass kind = XtClass(widget);
  if (kind == xmTextFieldWidgetClass || kind == xmTextWidgetClass)
    return GUI_DPAToTextField(status, widget, query, object, attribute, attributeClass);
  if (kind == dtSpinBoxWidgetClass)
    return GUI_DPAToSpinBoxSetValue(status, widget, query, object, attribute, attributeClass);
  if (kind == dtComboBoxWidgetClass) return GUI_DPAToComboBox(status, widget, query, object, attribute, attributeClass, 0);
  if (kind == iconWidgetClass) return GUI_DPAToLabel(status, widget, query, object, attribute, attributeClass);
  if (kind == xmListWidgetClass) return GUI_DPAToList(status, widget, query, object, attribute, attributeClass);
  if (kind == xmToggleButtonWidgetClass)
    return GUI_DPAToToggleButton(status, widget, query, object, attribute, attributeClass);
  if (kind == xmLabelWidgetClass) return GUI_DPAToLabel(status, widget, query, object, attribute, attributeClass);
  if (kind == xmRowColumnWidgetClass)
    return GUI_DPAToRowColSetValue(status, widget, query, object, attribute, attributeClass);
  if (kind == xmScaleWidgetClass) return GUI_DPAToScale(status, widget, query, object, attribute, attributeClass);
  return GUI_FAILURE;
}
