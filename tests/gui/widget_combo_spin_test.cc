// The combo-box record with values made here (sorting, fixed items, the
// blank item, visible counts, selection by value), and typing into a spin
// box with real keys.
#include <gtest/gtest.h>

#include "gui_motif.h"
#include "widget_fixture.h"
#include "widget_input.h"

#include <Xm/RowColumn.h>
#include <Xm/TextF.h>

#include <cstdio>
#include <string>
#include <vector>

#include "gui_strings.h"
#include "gui_test_values.h"
#include "gui_widgets.h"
// After the print service headers: Xt has a type named like one of theirs.
#include "dtwidget.h"

// Fills combo boxes from arrays of attribute values, reads them back, and types numbers into a
// spin box. Each combo test adds its fixed items first, then calls GUI_AVListToComboBoxSetup; the
// record it leaves is read back through XmNuserData. That record holds the sorted values without
// the fixed items, so list positions and value indexes differ by the fixed count. The fixture
// remembers its boxes in order to release their records after the test. The spin test needs a
// shown window with the input focus, because its keys come from outside the process.
GUI_TEST_GLOBALS

using namespace guitest;
using widget_test::resourceOf;

// Registered before any test runs, so DISPLAY is set by the time the fixture first opens the Xt
// application.
static ::testing::Environment* const xDisplay = ::testing::AddGlobalTestEnvironment(new tavelin::test::XDisplay);

namespace {

// The extra zeroed slot means that even an empty list gets an array, and leaves room for one more
// value. The tests hand the array to the setup call and do not free it themselves.
AVList namesList(const std::vector<std::string>& texts) {
  auto* values = static_cast<AVList>(std::calloc(texts.size() + 1, sizeof(AttrValue*)));
  for (size_t i = 0; i < texts.size(); ++i) values[i] = simpleName(texts[i]);
  return values;
}

std::vector<std::string> items(Widget combo) { return widget_input::comboItems(combo); }

// Text stays null when the box reports no selection; the marker then keeps that apart from an item
// with an empty text.
std::string selected(Widget combo) {
  char* text = nullptr;
  DtComboBoxGetSelectedItem(combo, &text);
  std::string result = text ? text : "<none>";
  XtFree(text);
  return result;
}

class ComboAndSpin : public widget_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    box = XtVaCreateManagedWidget("box", xmRowColumnWidgetClass, shell, NULL);
  }
  // The records hang on the widgets, so they are released before the base class destroys the
  // shell. Warnings are compared in between: those from releasing a record count, those from
  // destroying the widgets do not.
  void TearDown() override {
    for (Widget combo : combos) GUI_FreeObjectData(status(), record(combo));
    EXPECT_EQ(warnings(), std::vector<std::string>{});
    WidgetTest::TearDown();
  }
  Widget combo(const std::vector<std::string>& fixedItems) {
    Arg args[1];
    XtSetArg(args[0], XmNcomboBoxType, DtDROP_DOWN_LIST);
    Widget made = DtCreateComboBox(box, "combo", args, 1);
    XtManageChild(made);
    for (const std::string& item : fixedItems) {
      XmString text = XmStringCreateLocalized(const_cast<char*>(item.c_str()));
      DtComboBoxAddItem(made, text, 0, False);
      XmStringFree(text);
    }
    combos.push_back(made);
    return made;
  }
  static WidgetValueData* record(Widget w) { return static_cast<WidgetValueData*>(resourceOf<XtPointer>(w, XmNuserData)); }
  Widget box = nullptr;
  std::vector<Widget> combos;
};

TEST_F(ComboAndSpin, FillsSortAfterTheFixedItemsAndKeepTheirValuesInStep) {
  Widget withNone = combo({"None"});
  GUI_AVListToComboBoxSetup(status(), withNone, namesList({"b", "a", "c"}), 3, 1);
  EXPECT_EQ(items(withNone), (std::vector<std::string>{"None", "a", "b", "c"}));
  EXPECT_EQ(selected(withNone), "None");
  const WidgetValueData* data = record(withNone);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->count, 3);
  EXPECT_EQ(data->fixed, 1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(displayText(data->values[i]), std::string(1, static_cast<char>('a' + i)));

  // Positions start at 1 and include the fixed item, so position 3 is value index 3 - 1 - 1 = 1,
  // which is "b".
  DtComboBoxSelectPos(withNone, 3);
  AttrValue* value = nullptr;
  ASSERT_EQ(GUI_WidgetToDPAType(status(), withNone, SYNTAX_SIMPLE_NAME, &value), GUI_SUCCESS);
  EXPECT_EQ(displayText(Value(value).get()), "b");
  DtComboBoxSelectPos(withNone, 1);
  // The pointer still holds the previous answer here, so the null check below shows that choosing
  // a fixed item clears it.
  EXPECT_EQ(GUI_WidgetToDPAType(status(), withNone, SYNTAX_SIMPLE_NAME, &value), GUI_FIXED_ITEM);
  EXPECT_EQ(value, nullptr);

  // Unknown values select the fixed item, or the last item without one.
  Value unknown(simpleName("zz"));
  EXPECT_EQ(GUI_AVToComboBoxSetValue(status(), withNone, unknown.get()), GUI_SUCCESS);
  EXPECT_EQ(selected(withNone), "None");
  Widget plain = combo({});
  GUI_AVListToComboBoxSetup(status(), plain, namesList({"x", "y"}), 2, 0);
  EXPECT_EQ(GUI_AVToComboBoxSetValue(status(), plain, unknown.get()), GUI_SUCCESS);
  EXPECT_EQ(selected(plain), "y");
  Value x(simpleName("x"));
  EXPECT_EQ(GUI_AVToComboBoxSetValue(status(), plain, x.get()), GUI_SUCCESS);
  EXPECT_EQ(selected(plain), "x");
  // Code order, not the locale's: capitals first; equal texts stay.
  Widget mixed = combo({});
  GUI_AVListToComboBoxSetup(status(), mixed, namesList({"b", "B", "a", "A"}), 4, 0);
  EXPECT_EQ(items(mixed), (std::vector<std::string>{"A", "B", "a", "b"}));
}

TEST_F(ComboAndSpin, EmptyFillsAndVisibleCounts) {
  // An empty list in shown skips the item comparison. The visible count follows the number of
  // items up to 10: 3 values show 3 rows, 12 show 10. With neither values nor fixed items the box
  // gets one blank item and turns insensitive.
  const struct {
    int values;
    int fixed;
    std::vector<std::string> shown;
    bool sensitive;
    int visible;
  } cases[] = {
      {0, 0, {" "}, false, 1},
      {0, 1, {"None"}, true, 1},
      {3, 0, {"v00", "v01", "v02"}, true, 3},
      {12, 0, {}, true, 10},
  };
  for (const auto& row : cases) {
    std::vector<std::string> names;
    for (int i = 0; i < row.values; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "v%02d", i);
      names.emplace_back(name);
    }
    Widget made = combo(row.fixed ? std::vector<std::string>{"None"} : std::vector<std::string>{});
    GUI_AVListToComboBoxSetup(status(), made, row.values ? namesList(names) : nullptr, row.values, row.fixed);
    if (!row.shown.empty()) {
      EXPECT_EQ(items(made), row.shown) << row.values;
    }
    EXPECT_EQ(XtIsSensitive(made), row.sensitive) << row.values;
    EXPECT_EQ(resourceOf<int>(made, XmNvisibleItemCount), row.visible) << row.values;
    Value any(simpleName("v01"));
    // The result depends on the stored values, not on the items: the row with only "None" still
    // reports GUI_NO_STORED_VALUES.
    EXPECT_EQ(GUI_AVToComboBoxSetValue(status(), made, any.get()), row.values ? GUI_SUCCESS : GUI_NO_STORED_VALUES);
  }
  // A value without a text gets no item and is not kept: items and values
  // stay in step.
  Widget holes = combo({});
  AVList values = namesList({"b", "a"});
  AttrValue* noText = nullptr;
  CC_AVCreateBoolean(status(), &noText, 1);
  // Uses the spare slot of namesList: {b, a, empty} becomes {b, boolean, a}, so the value without
  // a text sits in the middle.
  values[2] = values[1];
  values[1] = noText;
  GUI_AVListToComboBoxSetup(status(), holes, values, 3, 0);
  EXPECT_EQ(items(holes), (std::vector<std::string>{"a", "b"}));
  ASSERT_EQ(record(holes)->count, 2);
  // With no fixed items, position 2 is value index 1. A gap left in the record would show up here
  // as a wrong value.
  DtComboBoxSelectPos(holes, 2);
  AttrValue* value = nullptr;
  ASSERT_EQ(GUI_WidgetToDPAType(status(), holes, SYNTAX_SIMPLE_NAME, &value), GUI_SUCCESS);
  EXPECT_EQ(displayText(Value(value).get()), "b");
  DtComboBoxDeleteAllAfter(holes, 1);
  EXPECT_EQ(items(holes), std::vector<std::string>{"a"});
}

int changes = 0;
void countChange(Widget, XtPointer, XtPointer callData) {
  auto* data = static_cast<XmSpinBoxCallbackStruct*>(callData);
  if (data && data->reason >= 0) ++changes;  // the call data is a whole spin box record
}

TEST_F(ComboAndSpin, TypedNumbersWithinTheLimitsBecomeThePosition) {
  Arg args[3];
  XtSetArg(args[0], XmNminimumValue, 1);
  XtSetArg(args[1], XmNmaximumValue, 99);
  XtSetArg(args[2], XmNposition, 5);
  Widget spin = DtCreateSpinBox(box, "copies", args, 3);
  XtManageChild(spin);
  dtw_SpinBoxAddTextCallbacks(spin, GUI_SpinBoxActivate, spin);
  XtAddCallback(spin, XmNvalueChangedCallback, countChange, nullptr);
  show();
  Widget text = dtw_SpinBoxTextField(spin);
  Window window = XtWindow(text);
  // Needs the window that show() made. The X focus brings the keys to this window, and the
  // traversal call moves Motif's own focus to the text field.
  XSetInputFocus(widget_test::display(), window, RevertToParent, CurrentTime);
  XmProcessTraversal(text, XmTRAVERSE_CURRENT);
  widget_test::pump(40);

  // The rows depend on their order, since each starts from the position the last one left. The
  // change count tells whether the typed number differs from that position, even when it is
  // refused: 100 against 7 counts once and the position stays 7.
  const struct {
    const char* typed;
    const char* shown;
    int position;
    int changes;
  } cases[] = {
      {"12x", "5", 5, 1},  // not a number: the text goes back; 12 differs from 5
      {"7", "7", 7, 1},
      {"7", "7", 7, 0},    // the same number: no change
      {"100", "7", 7, 1},  // above the maximum
      {"0", "7", 7, 1},    // below the minimum
      {"99", "99", 99, 1},
  };
  for (const auto& row : cases) {
    // Emptied so that the typed keys form the whole text; otherwise 7 would join the digits
    // already there. The counter is reset afterwards, so only the typing and Return are counted.
    XmTextFieldSetString(text, const_cast<char*>(""));
    changes = 0;
    widget_input::xdotool({"type", "--delay", "20", row.typed});
    widget_input::xdotool({"key", "Return"});
    char* shown = XmTextFieldGetString(text);
    EXPECT_STREQ(shown, row.shown) << row.typed;
    XtFree(shown);
    EXPECT_EQ(dtw_SpinBoxPosition(spin), row.position) << row.typed;
    EXPECT_EQ(changes, row.changes) << row.typed;
  }
}

}  // namespace
