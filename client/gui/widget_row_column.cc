// Row-columns of toggles that show an attribute: sides, plex and the
// supported sides and plex, booleans and cardinals.
#include "widget_values_private.h"

#include <Xm/RowColumn.h>
#include <Xm/ToggleB.h>

#include <vector>

#include "gui_query.h"

namespace {

// The code maps the values of an attribute onto the toggles of a row-column by child position, not
// by name. One function switches toggles on or off to show the values; the other makes sensitive
// just those toggles that a supported value stands for. Both read through AttributeValues, which
// frees the list on every return, and both turn a value into a toggle index. The identifiers below
// choose the mapping; for others, only the value's syntax counts.
constexpr AttributeIdentifier kSides = 349;
constexpr AttributeIdentifier kSidesSupported = 678;
constexpr AttributeIdentifier kSidesReady = 679;
constexpr AttributeIdentifier kPlexSupported = 689;

// The children array belongs to the row-column, so its pointers are copied and nothing is freed.
// Position in this list is the index used everywhere below, so adding or reordering children
// changes what a value selects.
std::vector<Widget> togglesOf(Widget rowColumn) {
  WidgetList children = nullptr;
  Cardinal count = 0;
  XtVaGetValues(rowColumn, XmNchildren, &children, XmNnumChildren, &count, NULL);
  return std::vector<Widget>(children, children + count);
}

// An index outside the list is ignored, which lets callers pass the -1 of plexIndexOf or a
// row-column with fewer toggles. With notify, the toggle's value-changed callbacks run as well.
void setToggle(const std::vector<Widget>& toggles, int index, bool on, bool notify = false) {
  if (index >= 0 && index < static_cast<int>(toggles.size()))
    XmToggleButtonSetState(toggles[static_cast<size_t>(index)], on ? True : False, notify ? True : False);
}

void setSensitive(const std::vector<Widget>& toggles, int index, bool sensitive) {
  if (index >= 0 && index < static_cast<int>(toggles.size()))
    XtSetSensitive(toggles[static_cast<size_t>(index)], sensitive ? True : False);
}

// The conversion status is dropped: a value that yields no number counts as 0.
int integerOf(StatusList status, const AttrValue* value) {
  int number = 0;
  GUI_DPAToInteger(status, value, &number);
  return number;
}

int plexIndexOf(StatusList status, const AttrValue* value) {
  // Stays -1 unless the identifier is translated, and -1 matches no toggle.
  int index = -1;
  IdToInteger(status, kPlexSupported, value, &index);
  return index;
}

// The values of the object's attribute, from the request that holds it.
struct AttributeValues {
  AVList values = nullptr;
  int count = 0;
  int result = PS_OK;
  StatusList status;

  AttributeValues(StatusList s, Query* query, const ObjectInstance* object, ObjectClass attributeClass,
                  AttributeIdentifier attribute)
      : status(s) {
    result = GUI_DPAToWidget(status, GetDPAHandle(query, object), nullptr, attribute, attributeClass, &values, &count);
  }
  // Runs on every way out of the converters. Copying is deleted because two copies would free the
  // same list.
  ~AttributeValues() { GUI_FreeAVList(status, values, count); }
  AttributeValues(const AttributeValues&) = delete;
  AttributeValues& operator=(const AttributeValues&) = delete;
};

}  // namespace

GuiResultCode GUI_DPAToRowColSetValue(StatusList status, Widget rowColumn, Query* query, const ObjectInstance* object,
                                      AttributeIdentifier attribute, ObjectClass attributeClass) {
  if (!rowColumn || !query) return GUI_FAILURE;
  const AttributeValues read(status, query, object, attributeClass, attribute);
  // The read status matters only when no value came; the toggles then keep their state.
  if (read.count == 0) return read.result != PS_OK ? GUI_CANNOT_READ : GUI_ABSENT;
  const std::vector<Widget> toggles = togglesOf(rowColumn);
  if (attribute == kSides) {
    // Anything but 2 counts as one-sided. In that case toggle 0 is already on when the callbacks
    // of toggle 1 run.
    if (integerOf(status, read.values[0]) == 2) {
      setToggle(toggles, 1, true);
      setToggle(toggles, 0, false);
    } else {
      setToggle(toggles, 0, true);
      setToggle(toggles, 1, false, true);  // the two-sided toggle's callbacks learn of it
    }
  } else if (attribute == kPlexSupported) {
    for (int i = 0; i < 3; ++i) setToggle(toggles, i, false);
    // Several values may apply, so the toggles are cleared first and each value then adds its own.
    for (int i = 0; i < read.count; ++i) setToggle(toggles, plexIndexOf(status, read.values[i]), true);
  } else if (attribute == kSidesSupported || attribute == kSidesReady) {
    for (int i = 0; i < 2; ++i) setToggle(toggles, i, false);
    for (int i = 0; i < read.count; ++i) {
      const int sides = integerOf(status, read.values[i]);
      // One side is toggle 0 and two sides toggle 1, hence the minus one; other numbers have no
      // toggle.
      if (sides == 1 || sides == 2) setToggle(toggles, sides - 1, true);
    }
  } else {
    const ValueSyntax syntax = CC_AVType(read.values[0]);
    if (syntax == SYNTAX_BOOLEAN) {
      int truth = 0;
      CC_AVGetBoolean(status, read.values[0], &truth);
      setToggle(toggles, 0, truth != 0);
    } else if (syntax == SYNTAX_CARDINAL) {
      long number = 0;
      CC_AVGetCardinal(status, read.values[0], &number);
      // The number is itself the position: 2 turns on the third toggle and all others off. A
      // number past the end leaves all off.
      for (int i = 0; i < static_cast<int>(toggles.size()); ++i) setToggle(toggles, i, i == number);
      // Here XmNuserData holds a plain number, so widgetValueData must not be used on this
      // row-column.
      XtVaSetValues(rowColumn, XmNuserData, static_cast<XtArgVal>(number), NULL);
    } else {
      return GUI_ABSENT;
    }
  }
  return GUI_SUCCESS;
}

GuiResultCode GUI_DPAToRowColSetup(StatusList status, Widget rowColumn, Query* query, const ObjectInstance* object,
                                   AttributeIdentifier attribute, ObjectClass attributeClass) {
  if (!rowColumn || !query) return GUI_FAILURE;
  const bool sides = attribute == kSidesSupported || attribute == kSidesReady;
  if (!sides && attribute != kPlexSupported) return GUI_ABSENT;
  const AttributeValues read(status, query, object, attributeClass, attribute);
  // Unlike the set-value converter, a successful read without values goes on: every choice becomes
  // insensitive and the result is GUI_SUCCESS.
  if (read.count == 0 && read.result != PS_OK) return GUI_CANNOT_READ;
  const std::vector<Widget> toggles = togglesOf(rowColumn);
  // Start from nothing allowed, so that only values in the list enable a toggle. The on or off
  // state is not touched.
  for (int i = 0; i < (sides ? 2 : 3); ++i) setSensitive(toggles, i, false);
  for (int i = 0; i < read.count; ++i) {
    if (sides) {
      const int number = integerOf(status, read.values[i]);
      if (number == 1 || number == 2) setSensitive(toggles, number - 1, true);
    } else {
      setSensitive(toggles, plexIndexOf(status, read.values[i]), true);
    }
  }
  return GUI_SUCCESS;
}
