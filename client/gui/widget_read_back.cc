// Reading a user's choice back from a widget as a new attribute value.
#include "widget_values_private.h"

#include <Xm/List.h>
#include <Xm/RowColumn.h>
#include <Xm/Scale.h>
#include <Xm/Text.h>
#include <Xm/TextF.h>
#include <Xm/ToggleB.h>

#include <algorithm>
#include <vector>

#include "dtwidget.h"
#include "gui_strings.h"

namespace {

// Reads the user's choice from a widget and makes a new attribute value of it, by a route that
// depends on the widget class. Combo boxes and lists copy the value stored for the chosen
// position; text goes through GUI_TextToDPA, and numbers and toggles through the integer and
// Boolean makers or the library. The widget's stored values are never handed out themselves.
// GUI_WidgetToDPAType clears the result first and deletes any leftover on failure, so a value
// comes back only with GUI_SUCCESS.
constexpr AttributeIdentifier kPlexValues[] = {360, 361, 362};

// The index must have passed holds() first, as nothing is checked here. The caller gets a copy of
// its own, and the widget keeps the stored value.
GuiResultCode copyStored(StatusList status, const WidgetValueData* data, int index, AttrValue** value) {
  return CC_AVCopy(status, data->values[index], value) == PS_OK ? GUI_SUCCESS : GUI_NO_VALUE_MADE;
}

// Covers every way a position can miss: no data, no array, an index outside the count, or an empty
// slot.
bool holds(const WidgetValueData* data, int index) {
  return data && data->values && index >= 0 && index < data->count && data->values[index];
}

GuiResultCode fromComboBox(StatusList status, Widget combo, ValueSyntax syntax, AttrValue** value) {
  XmString item = nullptr;
  XtVaGetValues(combo, XmNselectedItem, &item, NULL);
  if (!item || XmStringEmpty(item)) {
    if (item) XmStringFree(item);
    return GUI_ABSENT;
  }
  const WidgetValueData* data = widgetValueData(combo);
  Widget list = dtw_ComboBoxList(combo);
  // Typed text that matches no item gives position 0, which falls through to the conversion from
  // text.
  const int position = list ? XmListItemPos(list, item) : 0;
  GuiResultCode result;
  // With 2 fixed items, positions 1 and 2 report GUI_FIXED_ITEM, and position 5 is the stored
  // value at index 2.
  if (data && position >= 1 && position <= data->fixed) {
    result = GUI_FIXED_ITEM;
  } else if (data && position >= 1 && data->count > 0 && holds(data, position - data->fixed - 1)) {
    result = copyStored(status, data, position - data->fixed - 1, value);
  } else {
    char* text = GUI_XmStringToCString(item);
    result = GUI_TextToDPA(status, text, value, syntax);
    XtFree(text);
  }
  // The selected item read from a combo box is a copy and is freed on both ways out, unlike a
  // list's selected items below.
  XmStringFree(item);
  return result;
}

GuiResultCode fromList(StatusList status, Widget list, AttrValue** value) {
  XmString* selected = nullptr;
  int count = 0;
  XtVaGetValues(list, XmNselectedItems, &selected, XmNselectedItemCount, &count, NULL);
  // Only the first selected item counts, even if the list allows several. The array belongs to the
  // list and is not freed.
  if (count < 1 || !selected || !selected[0] || XmStringEmpty(selected[0])) return GUI_ABSENT;
  const int position = XmListItemPos(list, selected[0]);
  const WidgetValueData* data = widgetValueData(list);
  // GUI_SUCCESS comes with a NULL value here, so callers have to check the value as well as the
  // result.
  if (position < 1 || !data || data->count < 1) return GUI_SUCCESS;  // a list of the caller's own items
  const int index = position - data->fixed - 1;
  if (!holds(data, index)) return GUI_SUCCESS;
  return copyStored(status, data, index, value);
}

GuiResultCode fromText(StatusList status, Widget text, ValueSyntax syntax, AttrValue** value) {
  char* typed = nullptr;
  XtVaGetValues(text, XmNvalue, &typed, NULL);
  GuiResultCode result = GUI_ABSENT;
  // An empty field reports GUI_ABSENT rather than making an empty value.
  if (typed && *typed) result = GUI_TextToDPA(status, typed, value, syntax);
  XtFree(typed);
  return result;
}

bool isOn(Widget toggle) { return XmToggleButtonGetState(toggle); }

GuiResultCode fromRowColumn(StatusList status, Widget rowColumn, ValueSyntax syntax, AttrValue** value) {
  WidgetList children = nullptr;
  Cardinal count = 0;
  XtVaGetValues(rowColumn, XmNchildren, &children, XmNnumChildren, &count, NULL);
  // A copy of the child pointers, so that the size checks below work on a plain vector.
  const std::vector<Widget> toggles(children, children + count);
  GuiResultCode result = GUI_NO_VALUE_MADE;
  switch (syntax) {
    case SYNTAX_BOOLEAN:
      // The first toggle stands for true; a row column without children reads as false.
      result = GUI_BooleanToDPA(status, !toggles.empty() && isOn(toggles[0]) ? 1 : 0, value);
      break;
    case SYNTAX_CARDINAL: {
      // The user data is not an address here: the number itself is stored in the pointer.
      XtPointer shown = nullptr;
      XtVaGetValues(rowColumn, XmNuserData, &shown, NULL);
      result = GUI_IntegerToDPA(status, static_cast<int>(reinterpret_cast<XtArgVal>(shown)), value, syntax);
      break;
    }
    case SYNTAX_IDENTIFIER:
      if (toggles.size() < 2) break;
      // The first toggle that is both on and sensitive decides, and its position picks the value
      // from kPlexValues. If there is none, the result stays GUI_NO_VALUE_MADE.
      for (size_t i = 0; i < 3 && i < toggles.size(); ++i)
        if (isOn(toggles[i]) && XtIsSensitive(toggles[i])) {
          result = CC_AVCreateIdentifier(status, value, kPlexValues[i]) == PS_OK ? GUI_SUCCESS : GUI_NO_VALUE_MADE;
          break;
        }
      break;
    case SYNTAX_SIDES: {
      // The bound keeps the range within the vector when there are fewer than two toggles; with
      // none, no side count is made.
      const bool anySensitive = std::any_of(toggles.begin(), toggles.begin() + std::min<size_t>(2, toggles.size()),
                                            [](Widget t) { return XtIsSensitive(t); });
      if (!anySensitive) break;
      // Only the second toggle means 2; everything else, including a single toggle, gives 1.
      const short sides = toggles.size() >= 2 && isOn(toggles[1]) ? 2 : 1;
      result = CC_AVCreateSides(status, value, sides) == PS_OK ? GUI_SUCCESS : GUI_NO_VALUE_MADE;
      break;
    }
    default:
      break;
  }
  return result;
}

}  // namespace

GuiResultCode GUI_WidgetToDPAType(StatusList status, Widget widget, ValueSyntax syntax, AttrValue** value) {
  if (!value) return GUI_NO_VALUE_MADE;
  *value = nullptr;
  if (!widget) return GUI_CANNOT_READ;
  const WidgetClass kind = XtClass(widget);
  GuiResultCode result = GUI_CANNOT_READ;
  if (kind == dtComboBoxWidgetClass) {
    result = fromComboBox(status, widget, syntax, value);
  } else if (kind == xmListWidgetClass) {
    result = fromList(status, widget, value);
  } else if (kind == dtSpinBoxWidgetClass) {
    result = GUI_IntegerToDPA(status, dtw_SpinBoxPosition(widget), value, syntax);
  } else if (kind == xmTextFieldWidgetClass || kind == xmTextWidgetClass) {
    result = fromText(status, widget, syntax, value);
  } else if (kind == xmRowColumnWidgetClass) {
    result = fromRowColumn(status, widget, syntax, value);
  } else if (kind == xmScaleWidgetClass) {
    // The scale's number is passed on as it is, so for SYNTAX_REAL a setting of 150 becomes 1.5.
    int number = 0;
    XtVaGetValues(widget, XmNvalue, &number, NULL);
    result = GUI_IntegerToDPA(status, number, value, syntax);
  } else if (kind == xmToggleButtonWidgetClass) {
    result = GUI_IntegerToDPA(status, isOn(widget) ? 1 : 0, value, syntax);
  }
  // Callers need to delete a value only after GUI_SUCCESS, because anything made before a failure
  // is removed here.
  if (result != GUI_SUCCESS && *value) {
    CC_AVDel(status, *value);
    *value = nullptr;
  }
  return result;
}
