// Combo boxes filled with attribute values: the fill after the fixed leading
// items, the sort that keeps the stored values in step, selection by value
// and by position, and the helpers on the combo box's list.
#include "widget_values_private.h"

#include <Xm/List.h>

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <vector>

#include "dtwidget.h"
#include "gui_strings.h"

namespace {

// Fills combo boxes with attribute values and selects among them. A filled box keeps its values in
// XmNuserData, in the order of its list items but without the fixed leading ones, so a list
// position is the value's index plus 1 plus the fixed count. A fill frees the old values, deletes
// the old items, adds the new ones, stores the new values and then sorts both together. Selection
// by value finds the index in the stored values and goes through DtComboBoxSelectPos.
constexpr int kMostVisibleItems = 10;

// The array belongs to the list widget: it must not be freed, and it is out of date once the
// list's items change. Without a list both members keep their empty defaults.
struct ListItems {
  XmString* items = nullptr;
  int count = 0;
};

ListItems itemsOf(Widget combo) {
  ListItems result;
  if (Widget list = dtw_ComboBoxList(combo))
    XtVaGetValues(list, XmNitems, &result.items, XmNitemCount, &result.count, NULL);
  return result;
}

// The wide text of an item; empty and false when it cannot be converted.
bool wideText(XmString item, std::wstring* text) {
  // The two conversions allocate differently, so one result goes to XtFree and the other to free.
  char* bytes = GUI_XmStringToCString(item);
  wchar_t* wide = GUI_Str2Wide(bytes);
  XtFree(bytes);
  if (!wide) return false;
  *text = wide;
  std::free(wide);
  return true;
}

}  // namespace

// Positions count from 1, and 0 stands for the last item: in a list of 5, 0 selects the fifth,
// while 6 or -1 changes nothing.
void DtComboBoxSelectPos(Widget comboBox, int position) {
  const ListItems list = itemsOf(comboBox);
  if (list.count == 0) return;
  if (position == 0) position = list.count;
  if (position < 1 || position > list.count) return;
  DtComboBoxSelectItem(comboBox, list.items[position - 1]);
}

// The text is written only when a non-empty item is selected, so the caller must set it beforehand
// to recognise the other case. The result is to be freed with XtFree.
void DtComboBoxGetSelectedItem(Widget comboBox, char** text) {
  if (!comboBox || !text) return;
  XmString selected = nullptr;
  XtVaGetValues(comboBox, XmNselectedItem, &selected, NULL);
  if (!selected) return;
  if (!XmStringEmpty(selected)) *text = GUI_XmStringToCString(selected);
  XmStringFree(selected);
}

void DtComboBoxDeleteAllAfter(Widget comboBox, int n) {
  Widget list = dtw_ComboBoxList(comboBox);
  if (!list) return;
  const int count = itemsOf(comboBox).count;
  if (count > n) {
    // With 7 items and n = 2, this deletes 5 items from position 3 on. A negative n counts as 0
    // and empties the list.
    XmListDeleteItemsPos(list, count - std::max(n, 0), std::max(n, 0) + 1);
    dtw_ComboBoxForgetSelection(comboBox);
  }
  // The first remaining item is selected even when nothing had to be deleted.
  if (n > 0)
    DtComboBoxSelectPos(comboBox, 1);
  else
    dtw_ComboBoxForgetSelection(comboBox);
}

void DtComboBoxSort(Widget comboBox) {
  Widget list = dtw_ComboBoxList(comboBox);
  if (!list) return;
  const ListItems current = itemsOf(comboBox);
  WidgetValueData* data = widgetValueData(comboBox);
  const int fixed = data ? data->fixed : 0;
  std::vector<XmString> items;
  std::vector<std::wstring> texts;
  std::vector<char> convertible;
  for (int i = 0; i < current.count; ++i) {
    // Copies are sorted because the list owns its array; they are freed at the end whether or not
    // the order changed.
    items.push_back(XmStringCopy(current.items[i]));
    std::wstring text;
    convertible.push_back(wideText(current.items[i], &text));
    texts.push_back(text);
  }
  // A stable exchange sort: a pair is swapped only when the later text is
  // lower, and a pair with an unconvertible text never is.  Each swap of
  // items swaps their values too.
  bool swapped = false;
  const int count = static_cast<int>(items.size());
  for (int i = std::max(fixed, 0); i < count; ++i) {
    // Each pass carries the lowest text it can move down to slot i. Starting at the fixed count
    // keeps the leading items in place.
    for (int j = count - 1; j > i; --j) {
      if (!convertible[j] || !convertible[j - 1] || std::wcscmp(texts[j].c_str(), texts[j - 1].c_str()) >= 0)
        continue;
      std::swap(items[j], items[j - 1]);
      std::swap(texts[j], texts[j - 1]);
      std::swap(convertible[j], convertible[j - 1]);
      const int a = j - fixed, b = j - 1 - fixed;  // indexes of the stored values
      // With 2 fixed items, swapping items 5 and 4 swaps values 3 and 2. Items beyond the stored
      // values move without one.
      if (data && data->values && b >= 0 && a < data->count) std::swap(data->values[a], data->values[b]);
      swapped = true;
    }
  }
  // An order that was already right leaves the list and the user's selection untouched; otherwise
  // the old selection may name another position and is reset to the first item.
  if (swapped) {
    XtVaSetValues(list, XmNitems, items.data(), XmNitemCount, count, NULL);
    XmListDeselectAllItems(list);
    dtw_ComboBoxForgetSelection(comboBox);
    DtComboBoxSelectPos(comboBox, 1);
  }
  for (XmString item : items) XmStringFree(item);
}

void GUI_AVListToComboBoxSetup(StatusList status, Widget comboBox, AttrValue** values, int count, int fixed) {
  if (!comboBox) {
    // The values are handed over to this call, so they are freed even when there is nothing to
    // fill.
    GUI_FreeAVList(status, values, count);
    return;
  }
  GUI_FreeObjectData(processStatus(), widgetValueData(comboBox));
  // Cleared at once, so that the widget does not point at freed values while its items are
  // replaced.
  XtVaSetValues(comboBox, XmNuserData, nullptr, NULL);
  DtComboBoxDeleteAllAfter(comboBox, fixed);

  std::vector<XmString> texts;
  WidgetValueData* data = makeWidgetValueData(status, values, count, fixed, &texts);
  for (XmString text : texts) {
    dtw_ComboBoxForgetSelection(comboBox);
    DtComboBoxAddItem(comboBox, text, 0, False);
    XmStringFree(text);
  }
  const int stored = data ? data->count : 0;
  // With neither values nor fixed items, the box shows one blank item and is disabled.
  if (stored == 0 && fixed == 0) {
    XmString blank = XmStringCreateLocalized(const_cast<char*>(" "));
    DtComboBoxAddItem(comboBox, blank, 0, False);
    XmStringFree(blank);
    XtSetSensitive(comboBox, False);
  }
  // Counted after the additions, so fixed items are included; 14 items show 10 rows, and an empty
  // list still asks for 1.
  const int items = itemsOf(comboBox).count;
  dtw_ComboBoxForgetSelection(comboBox);
  if (stored > 0)
    XtVaSetValues(comboBox, XmNuserData, data, XmNvisibleItemCount, std::clamp(items, 1, kMostVisibleItems),
                  XmNalignment, XmALIGNMENT_BEGINNING, NULL);
  else
    XtVaSetValues(comboBox, XmNuserData, data, XmNvisibleItemCount, std::clamp(items, 1, kMostVisibleItems), NULL);
  // Must follow the storing of the data: the sort reads the fixed count from it and moves the
  // values along with the items.
  DtComboBoxSort(comboBox);
}

GuiResultCode GUI_DPAToComboBox(StatusList status, Widget comboBox, Query* query, const ObjectInstance* object,
                                AttributeIdentifier attribute, ObjectClass attributeClass, int fixed) {
  if (!comboBox || !query) return GUI_FAILURE;
  AVList values = nullptr;
  int count = 0;
  const int result = readAllValues(status, query, object, attributeClass, attribute, &values, &count);
  // A failed read empties the combo box.
  GUI_AVListToComboBoxSetup(status, comboBox, values, count, fixed);
  return converterResult(result);
}

GuiResultCode GUI_AVToComboBoxSetValue(StatusList status, Widget comboBox, const AttrValue* value) {
  const WidgetValueData* data = widgetValueData(comboBox);
  if (!data || !data->values || data->count == 0) return GUI_NO_STORED_VALUES;
  const int index = value ? GUI_FindAttr(status, value, data->values, data->count) : -1;
  // With 2 fixed items, a value at index 3 is selected at position 6.
  DtComboBoxSelectPos(comboBox, index >= 0 ? index + 1 + data->fixed : data->fixed);
  return GUI_SUCCESS;
}

GuiResultCode GUI_DPAToComboBoxSetValue(StatusList status, Widget comboBox, Query* query,
                                        const ObjectInstance* object, AttributeIdentifier attribute,
                                        ObjectClass attributeClass) {
  if (!comboBox || !query) return GUI_FAILURE;
  AttrValue* value = nullptr;
  const int result = readFirstValue(status, query, object, attributeClass, attribute, &value);
  if (result != PS_OK) return converterResult(result);
  const GuiResultCode shown = GUI_AVToComboBoxSetValue(status, comboBox, value);
  // The value was only needed for the comparison, since the selection works by position.
  CC_AVDel(status, value);
  return shown;
}

// Returns the place of the object's attribute value among the stored values, counted from 1 and
// without the fixed items, or -1 when it cannot be read or found. The selection is not changed.
int FindMatchingOID(StatusList status, Query* query, const ObjectInstance* object, AttributeIdentifier attribute,
                    Widget comboBox) {
  const WidgetValueData* data = widgetValueData(comboBox);
  if (!data || !data->values || data->count == 0) return -1;
  AttrValue* value = nullptr;
  if (readFirstValue(status, query, object, object ? object->objectClass : CLASS_ANY, attribute, &value) != PS_OK)
    return -1;
  const int index = GUI_FindAttr(status, value, data->values, data->count);
  CC_AVDel(status, value);
  return index >= 0 ? index + 1 : -1;
}
