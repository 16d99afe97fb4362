// Attribute values of real printers in widgets and back: every converter
// with values that the CUPS sandbox answers, the combo-box and list records,
// typing into spin boxes with real keys, and no toolkit warning anywhere.
#include "printer_widgets.h"
#include "widget_fixture.h"
#include "widget_input.h"

#include <Xm/Label.h>
#include <Xm/List.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>
#include <Xm/Scale.h>
#include <Xm/Text.h>
#include <Xm/TextF.h>
#include <Xm/ToggleB.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GuiIcon.h"
#include "gui_strings.h"
#include "gui_widgets.h"
// After the print service headers: Xt has a type named like one of theirs.
#include "dtwidget.h"

// Takes attribute values that a CUPS sandbox gives for its printers, puts them into Motif and Dt
// widgets through the converters and reads them back for comparison. A PrinterQuery supplies the
// query and object that the converters take, and its values() gives the originals to compare with.
// Filling a combo box or list leaves a record in the widget's XmNuserData, which the tests free
// themselves. The fixture adds the duplex printer once for the suite, builds the widgets in one
// row-column and fails a test if the toolkit warned during it.
GUI_TEST_GLOBALS

using namespace guitest;
using namespace printer_widgets;
using widget_test::resourceOf;
using widget_input::comboItems;
using widget_input::labelOf;

// GoogleTest owns registered environments, sets them up in registration order and tears them down
// in reverse. The sandbox therefore starts before the X display below and outlives it.
static ::testing::Environment* const sandbox =
    ::testing::AddGlobalTestEnvironment(new tavelin::test::CupsSandbox({"alpha"}));
static ::testing::Environment* const xDisplay = ::testing::AddGlobalTestEnvironment(new tavelin::test::XDisplay);

namespace {

AttrValue* boolean(int truth) {
  AttrValue* value = nullptr;
  CC_AVCreateBoolean(status(), &value, truth);
  return value;
}

// Each PrinterQuery here asks for this list. Attribute 105 is not in it, and the tests use 105
// where they expect GUI_ABSENT.
const std::vector<AttributeIdentifier> kPrinterAttributes = {649, 650, 651, 661, 678, 681, 682, 685, 689, 690, 869};

// Motif returns XmNvalue of a text widget as an allocated copy, so it is freed here once the
// string holds the characters. A null value reads as an empty string.
std::string textOf(Widget text) {
  char* value = nullptr;
  XtVaGetValues(text, XmNvalue, &value, NULL);
  std::string result = value ? value : "";
  XtFree(value);
  return result;
}

std::string selectedItem(Widget combo) {
  char* text = nullptr;
  DtComboBoxGetSelectedItem(combo, &text);
  std::string result = text ? text : "<none>";
  XtFree(text);
  return result;
}

// The value read back from the widget, with its result.
struct ReadBack {
  GuiResultCode result;
  Value value;
};
// The pointer starts at 0x1 instead of null, so a converter that has no value to give must still
// overwrite it. Value takes the pointer whatever the result is, and a leftover 0x1 would be
// handled as a real value.
ReadBack readBack(Widget widget, ValueSyntax syntax) {
  AttrValue* made = reinterpret_cast<AttrValue*>(0x1);
  const GuiResultCode result = GUI_WidgetToDPAType(status(), widget, syntax, &made);
  return {result, Value(made)};
}

class WidgetValues : public widget_test::WidgetTest {
 protected:
  // Runs once before the first test of the suite and after the environments are up, so the sandbox
  // is there to take the printer.
  static void SetUpTestSuite() { addDuplexPrinter(); }
  void SetUp() override {
    WidgetTest::SetUp();
    box = XtVaCreateManagedWidget("box", xmRowColumnWidgetClass, shell, XmNorientation, XmVERTICAL, NULL);
  }
  Widget make(WidgetClass widgetClass, const char* name) {
    return XtVaCreateManagedWidget(name, widgetClass, box, NULL);
  }
  Widget makeCombo() {
    Arg args[1];
    XtSetArg(args[0], XmNcomboBoxType, DtDROP_DOWN_LIST);
    Widget combo = DtCreateComboBox(box, "combo", args, 1);
    XtManageChild(combo);
    return combo;
  }
  // The minimum is fixed at 1. The check that a value of 0 is shown as 1 depends on it.
  Widget makeSpin(int maximum) {
    Arg args[2];
    XtSetArg(args[0], XmNminimumValue, 1);
    XtSetArg(args[1], XmNmaximumValue, maximum);
    Widget spin = DtCreateSpinBox(box, "spin", args, 2);
    XtManageChild(spin);
    return spin;
  }
  // The toggles share one name and are told apart by their creation order, which is the order
  // children() gives them in.
  Widget makeToggles(const char* name, int count) {
    Widget rowColumn = XtVaCreateManagedWidget(name, xmRowColumnWidgetClass, box, NULL);
    for (int i = 0; i < count; ++i) XtVaCreateManagedWidget("toggle", xmToggleButtonWidgetClass, rowColumn, NULL);
    return rowColumn;
  }
  // Xt hands out its own child array here, so it must not be freed. The copy stays usable if
  // children are added or removed later.
  static std::vector<Widget> children(Widget parent) {
    WidgetList list = nullptr;
    Cardinal count = 0;
    XtVaGetValues(parent, XmNchildren, &list, XmNnumChildren, &count, NULL);
    return std::vector<Widget>(list, list + count);
  }
  void TearDown() override {
    // Checked before the base class takes the widgets down, so it covers the warnings of the test
    // body.
    EXPECT_EQ(warnings(), std::vector<std::string>{});
    WidgetTest::TearDown();
  }
  Widget box = nullptr;
};

TEST_F(WidgetValues, TextsAndLabelsShowARealPrintersValuesAndReadThemBack) {
  PrinterQuery duplex("duplex", kPrinterAttributes);
  ASSERT_TRUE(duplex.ok());
  StandardError errors;
  // Each row names the widget class to create, the attribute to put into it, the text expected on
  // screen and the syntax to read back with.
  const struct {
    WidgetClass widgetClass;
    AttributeIdentifier attribute;
    const char* shown;
    ValueSyntax syntax;  // SYNTAX_NONE: no reading back
  } cases[] = {
      {xmTextFieldWidgetClass, 649, "duplex", SYNTAX_SIMPLE_NAME},
      {xmTextWidgetClass, 650, "Room 3", SYNTAX_TEXT},
      {xmLabelWidgetClass, 651, "Generic PostScript Printer", SYNTAX_NONE},
      {iconWidgetClass, 649, "duplex", SYNTAX_NONE},
  };
  for (const auto& row : cases) {
    Widget widget = make(row.widgetClass, "shown");
    // The same call serves the four rows; the converter is chosen from the widget's class.
    ASSERT_EQ(GUI_DPAToWidgetType(status(), widget, duplex.query(), duplex.object(), row.attribute, CLASS_PRINTER),
              GUI_SUCCESS)
        << row.attribute;
    const bool isText = row.widgetClass == xmTextFieldWidgetClass || row.widgetClass == xmTextWidgetClass;
    EXPECT_EQ(isText ? textOf(widget) : labelOf(widget), row.shown) << row.attribute;
    if (row.syntax == SYNTAX_NONE) continue;
    int count = 0;
    AVList original = duplex.values(row.attribute, &count);
    // The widget shows one text, so comparing it with original[0] makes sense only for an
    // attribute with a single value.
    ASSERT_EQ(count, 1);
    ReadBack back = readBack(widget, row.syntax);
    EXPECT_EQ(back.result, GUI_SUCCESS) << row.attribute;
    EXPECT_TRUE(sameValue(back.value.get(), original[0])) << row.attribute << " " << displayText(back.value.get());
    GUI_FreeAVList(status(), original, count);
  }
  // A value the printer lacks leaves the text as it was; the class decides.
  Widget text = make(xmTextFieldWidgetClass, "absent");
  // The text is filled first so that an absent attribute can be seen to leave it alone.
  XmTextFieldSetString(text, const_cast<char*>("kept"));
  EXPECT_EQ(GUI_DPAToWidgetType(status(), text, duplex.query(), duplex.object(), 105, CLASS_PRINTER), GUI_ABSENT);
  EXPECT_EQ(textOf(text), "kept");
  // A push button is no class the converter can fill, which gives GUI_FAILURE. Reading one back
  // further down gives GUI_CANNOT_READ instead.
  EXPECT_EQ(GUI_DPAToWidgetType(status(), make(xmPushButtonWidgetClass, "b"), duplex.query(), duplex.object(), 649,
                                CLASS_PRINTER),
            GUI_FAILURE);
  EXPECT_EQ(GUI_DPAToWidgetType(status(), text, nullptr, duplex.object(), 649, CLASS_PRINTER), GUI_FAILURE);
  EXPECT_EQ(GUI_DPAToWidgetType(status(), nullptr, duplex.query(), duplex.object(), 649, CLASS_PRINTER),
            GUI_FAILURE);
  // An empty text field counts as no value: the result is GUI_ABSENT, not a success with an empty
  // text.
  XmTextFieldSetString(text, const_cast<char*>(""));
  EXPECT_EQ(readBack(text, SYNTAX_TEXT).result, GUI_ABSENT);
  EXPECT_EQ(readBack(make(xmPushButtonWidgetClass, "b"), SYNTAX_TEXT).result, GUI_CANNOT_READ);
  show();
  EXPECT_EQ(errors.text(), "");
}

TEST_F(WidgetValues, AComboBoxOfRealMediaSortsAfterItsFixedItemAndReadsEachValueBack) {
  PrinterQuery duplex("duplex", kPrinterAttributes);
  ASSERT_TRUE(duplex.ok());
  StandardError errors;
  Widget combo = makeCombo();
  XmString none = XmStringCreateLocalized(const_cast<char*>("None"));
  // Position 0 appends, so in this empty combo box "None" becomes item 1, the fixed item that the
  // last argument of the fill below counts.
  DtComboBoxAddItem(combo, none, 0, False);
  XmStringFree(none);
  ASSERT_EQ(GUI_DPAToComboBox(status(), combo, duplex.query(), duplex.object(), 661, CLASS_PRINTER, 1), GUI_SUCCESS);

  int count = 0;
  AVList media = duplex.values(661, &count);
  ASSERT_GT(count, 1);
  std::vector<std::string> expected;
  for (int i = 0; i < count; ++i) expected.push_back(displayText(media[i]));
  // Sorting comes before "None" is inserted, otherwise "None" would be sorted in among the media
  // names.
  std::sort(expected.begin(), expected.end());
  expected.insert(expected.begin(), "None");
  EXPECT_EQ(comboItems(combo), expected);
  EXPECT_EQ(selectedItem(combo), "None");
  // The drop-down list shows all items up to ten: 4 media and "None" give 5, while 12 media give
  // 13 and are cut to 10.
  EXPECT_EQ(resourceOf<int>(combo, XmNvisibleItemCount), std::min(count + 1, 10));

  // Each item reads back a copy of its own value; the fixed item reads 14.
  for (int position = 2; position <= count + 1; ++position) {
    // Combo positions count from 1 and the vector from 0, so position 2, the first real medium,
    // matches expected[1].
    DtComboBoxSelectPos(combo, position);
    ReadBack back = readBack(combo, SYNTAX_NAME_OR_OID);
    ASSERT_EQ(back.result, GUI_SUCCESS) << position;
    EXPECT_EQ(displayText(back.value.get()), expected[static_cast<size_t>(position - 1)]);
  }
  DtComboBoxSelectPos(combo, 1);
  EXPECT_EQ(readBack(combo, SYNTAX_NAME_OR_OID).result, GUI_FIXED_ITEM);

  // Selecting by value finds every real value, and the printer's first one.
  for (int i = 0; i < count; ++i) {
    // The media array is in the printer's order and the combo box is sorted, so the item has to be
    // found by value and not by index.
    EXPECT_EQ(GUI_AVToComboBoxSetValue(status(), combo, media[i]), GUI_SUCCESS);
    EXPECT_EQ(selectedItem(combo), displayText(media[i]));
  }
  // The index counts from 0 and includes the fixed item. A result of 1 is the first real medium
  // and stands at combo position 2, hence first + 1 below.
  const int first = FindMatchingOID(status(), duplex.query(), duplex.object(), 661, combo);
  ASSERT_GE(first, 1);
  DtComboBoxSelectPos(combo, first + 1);
  EXPECT_EQ(selectedItem(combo), displayText(media[0]));
  Value other(wrap(CC_AVCreateNameOrOID, simpleName("no-such-medium")));
  // A value without a match still gives GUI_SUCCESS, so a caller can't learn from the result that
  // the selection fell back.
  EXPECT_EQ(GUI_AVToComboBoxSetValue(status(), combo, other.get()), GUI_SUCCESS);
  EXPECT_EQ(selectedItem(combo), "None");  // no match: the fixed item
  show();
  widget_test::XDisplayShot("widget_values_media_combo");
  GUI_FreeAVList(status(), media, count);

  // A combo box without fixed items shows the object's own value.
  Widget orientations = makeCombo();
  ASSERT_EQ(GUI_DPAToWidgetType(status(), orientations, duplex.query(), duplex.object(), 685, CLASS_PRINTER),
            GUI_SUCCESS);
  EXPECT_EQ(comboItems(orientations),
            (std::vector<std::string>{"Landscape", "Portrait", "Reverse landscape", "Reverse portrait"}));
  // The items are sorted but the selection follows the printer's own first value, so "Portrait" is
  // chosen although "Landscape" heads the list.
  EXPECT_EQ(GUI_DPAToComboBoxSetValue(status(), orientations, duplex.query(), duplex.object(), 685, CLASS_PRINTER),
            GUI_SUCCESS);
  EXPECT_EQ(selectedItem(orientations), "Portrait");  // the printer's first value
  EXPECT_EQ(GUI_DPAToComboBoxSetValue(status(), orientations, duplex.query(), duplex.object(), 105, CLASS_PRINTER),
            GUI_ABSENT);
  // Frees the record that the fill left in XmNuserData. The widget still holds the old pointer, so
  // nothing may read or select by value in this combo box afterwards.
  GUI_FreeObjectData(status(), static_cast<WidgetValueData*>(resourceOf<XtPointer>(orientations, XmNuserData)));
  // A new combo box has no record yet, and selecting by value needs one.
  EXPECT_EQ(GUI_DPAToComboBoxSetValue(status(), makeCombo(), duplex.query(), duplex.object(), 685, CLASS_PRINTER),
            GUI_NO_STORED_VALUES);

  // A second fill replaces the first; a failed read empties it.
  ASSERT_EQ(GUI_DPAToComboBox(status(), combo, duplex.query(), duplex.object(), 661, CLASS_PRINTER, 1), GUI_SUCCESS);
  // The size equals that of the first fill, media plus "None", so the old items were removed and
  // not added to.
  EXPECT_EQ(comboItems(combo).size(), expected.size());
  EXPECT_EQ(GUI_DPAToComboBox(status(), combo, duplex.query(), duplex.object(), 105, CLASS_PRINTER, 1), GUI_ABSENT);
  EXPECT_EQ(comboItems(combo), std::vector<std::string>{"None"});
  GUI_FreeObjectData(status(), static_cast<WidgetValueData*>(resourceOf<XtPointer>(combo, XmNuserData)));
  EXPECT_EQ(errors.text(), "");
}

TEST_F(WidgetValues, AListOfRealFormatsReadsEachPositionBack) {
  PrinterQuery duplex("duplex", kPrinterAttributes);
  ASSERT_TRUE(duplex.ok());
  // XmCreateScrolledList returns the list itself and not the scrolled window around it, so the
  // result can be filled directly.
  Widget list = XmCreateScrolledList(box, const_cast<char*>("formats"), nullptr, 0);
  XtManageChild(list);
  ASSERT_EQ(GUI_DPAToWidgetType(status(), list, duplex.query(), duplex.object(), 682, CLASS_PRINTER), GUI_SUCCESS);
  int count = 0;
  AVList formats = duplex.values(682, &count);
  ASSERT_GT(count, 1);
  EXPECT_EQ(resourceOf<int>(list, XmNitemCount), count);
  EXPECT_EQ(readBack(list, SYNTAX_DOC_FORMAT).result, GUI_ABSENT);  // nothing selected
  for (int i = 0; i < count; ++i) {
    // List positions start at 1, hence i + 1. False keeps selection callbacks from running. With
    // the default browse policy the new selection replaces the previous one.
    XmListSelectPos(list, i + 1, False);
    ReadBack back = readBack(list, SYNTAX_DOC_FORMAT);
    ASSERT_EQ(back.result, GUI_SUCCESS);
    // Position i + 1 reads back formats[i], so the list keeps the printer's order, unlike the
    // sorted combo box.
    EXPECT_TRUE(sameValue(back.value.get(), formats[i])) << i;
  }
  GUI_FreeAVList(status(), formats, count);
  // A list that shares the record reads the same values.
  Widget twin = XmCreateList(box, const_cast<char*>("twin"), nullptr, 0);
  GUI_CopyWidgetSetup(list, twin);
  EXPECT_EQ(resourceOf<XtPointer>(twin, XmNuserData), resourceOf<XtPointer>(list, XmNuserData));
  // Both lists point to one record. The twin's pointer is cleared first, so the single free below
  // leaves no second widget holding it.
  XtVaSetValues(twin, XmNuserData, nullptr, NULL);
  GUI_FreeObjectData(status(), static_cast<WidgetValueData*>(resourceOf<XtPointer>(list, XmNuserData)));
}

TEST_F(WidgetValues, TogglesSpinBoxesAndRowColumnsFromRealValues) {
  PrinterQuery duplex("duplex", kPrinterAttributes);
  PrinterQuery raw("p1", kPrinterAttributes);
  ASSERT_TRUE(duplex.ok());
  ASSERT_TRUE(raw.ok());
  StandardError errors;

  Widget toggle = make(xmToggleButtonWidgetClass, "enabled");
  EXPECT_EQ(GUI_DPAToWidgetType(status(), toggle, duplex.query(), duplex.object(), 869, CLASS_PRINTER), GUI_SUCCESS);
  EXPECT_TRUE(XmToggleButtonGetState(toggle));
  ReadBack enabled = readBack(toggle, SYNTAX_BOOLEAN);
  EXPECT_EQ(displayText(enabled.value.get()), displayText(Value(boolean(1)).get()));
  // An absent attribute turns the toggle off, whereas a text field keeps what it had.
  EXPECT_EQ(GUI_DPAToToggleButton(status(), toggle, duplex.query(), duplex.object(), 105, CLASS_PRINTER), GUI_ABSENT);
  EXPECT_FALSE(XmToggleButtonGetState(toggle));

  // Maximum copies 9999: a spin box that goes to 99 shows 99, without the
  // warning Motif gives for a position above the maximum.
  Widget copies = makeSpin(99);
  EXPECT_EQ(GUI_DPAToWidgetType(status(), copies, duplex.query(), duplex.object(), 681, CLASS_PRINTER), GUI_SUCCESS);
  EXPECT_EQ(dtw_SpinBoxPosition(copies), 99);
  Widget limit = makeSpin(5);
  // The setup call moves the limit itself: the maximum goes from 5 to the printer's 9999. The call
  // on the other spin box fills in a value and stays within 99.
  EXPECT_EQ(GUI_DPAToSpinBoxSetup(status(), limit, duplex.query(), duplex.object(), 681, CLASS_PRINTER), GUI_SUCCESS);
  EXPECT_EQ(resourceOf<int>(limit, XmNmaximumValue), 9999);
  // 12000 lies above the new maximum and is cut to 9999.
  GUI_AVToSpinBoxSetValue(status(), limit, Value(cardinal(12000)).get());
  EXPECT_EQ(dtw_SpinBoxPosition(limit), 9999);
  GUI_AVToSpinBoxSetValue(status(), limit, Value(cardinal(0)).get());  // below the minimum 1
  EXPECT_EQ(dtw_SpinBoxPosition(limit), 1);
  // Reading back gives the 99 on display, not the 9999 that the printer reported.
  ReadBack shown = readBack(copies, SYNTAX_CARDINAL);
  EXPECT_EQ(displayText(shown.value.get()), "99");

  // Sides and plex row-columns: set up from what each printer supports.
  const struct {
    const PrinterQuery* printer;
    GuiResultCode sidesResult;
    // One entry for each toggle in creation order; the comparison also fails if the number of
    // toggles differs.
    std::vector<bool> sidesSensitive;
    std::vector<bool> plexSensitive;
  } printers[] = {
      {&duplex, GUI_SUCCESS, {true, true}, {true, true, true}},
      {&raw, GUI_CANNOT_READ, {true, true}, {true, true, true}},  // a raw queue names no sides
  };
  for (const auto& row : printers) {
    Widget sides = makeToggles("sides", 2);
    Widget plex = makeToggles("plex", 3);
    EXPECT_EQ(GUI_DPAToRowColSetup(status(), sides, row.printer->query(), row.printer->object(), 678, CLASS_PRINTER),
              row.sidesResult);
    // The result is not checked for plex; the sensitivity of its toggles is compared below.
    GUI_DPAToRowColSetup(status(), plex, row.printer->query(), row.printer->object(), 689, CLASS_PRINTER);
    std::vector<bool> sidesSensitive, plexSensitive;
    for (Widget t : children(sides)) sidesSensitive.push_back(XtIsSensitive(t));
    for (Widget t : children(plex)) plexSensitive.push_back(XtIsSensitive(t));
    EXPECT_EQ(sidesSensitive, row.sidesSensitive);
    EXPECT_EQ(plexSensitive, row.plexSensitive);
  }
  Widget sides = makeToggles("sides", 2);
  Widget plex = makeToggles("plex", 3);
  ASSERT_EQ(GUI_DPAToWidgetType(status(), sides, duplex.query(), duplex.object(), 678, CLASS_PRINTER), GUI_SUCCESS);
  ASSERT_EQ(GUI_DPAToWidgetType(status(), plex, duplex.query(), duplex.object(), 689, CLASS_PRINTER), GUI_SUCCESS);
  for (Widget t : children(plex)) EXPECT_TRUE(XmToggleButtonGetState(t));
  // All three toggles are set, and the first one that is set and sensitive decides: 360 now, and
  // 361 once the first is made insensitive.
  EXPECT_EQ(displayText(readBack(plex, SYNTAX_IDENTIFIER).value.get()), displayText(Value(identifier(360)).get()));
  EXPECT_EQ(displayText(readBack(sides, SYNTAX_SIDES).value.get()), "2");
  XtSetSensitive(children(plex)[0], False);  // only a sensitive toggle counts
  EXPECT_EQ(displayText(readBack(plex, SYNTAX_IDENTIFIER).value.get()), displayText(Value(identifier(361)).get()));
  EXPECT_EQ(readBack(sides, SYNTAX_TEXT).result, GUI_NO_VALUE_MADE);

  // A cardinal in a row-column of toggles: the number is kept.
  Widget counted = makeToggles("counted", 4);
  ASSERT_EQ(GUI_DPAToRowColSetValue(status(), counted, duplex.query(), duplex.object(), 681, CLASS_PRINTER),
            GUI_SUCCESS);
  // 9999 fits none of the four toggles, so they stay off. The number must be kept apart from their
  // state for the read below to return it.
  for (Widget t : children(counted)) EXPECT_FALSE(XmToggleButtonGetState(t));
  EXPECT_EQ(displayText(readBack(counted, SYNTAX_CARDINAL).value.get()), "9999");
  show();
  EXPECT_EQ(errors.text(), "");
}

TEST_F(WidgetValues, ScalesShowRealsTimesAHundredInsideTheirLimits) {
  StandardError errors;
  Widget scale = XtVaCreateManagedWidget("shift", xmScaleWidgetClass, box, XmNorientation, XmHORIZONTAL, XmNminimum,
                                         0, XmNmaximum, 1000, NULL);
  // 2.5 becomes 250. 0.019 gives 1.9 and is cut to 1, not rounded to 2. 20.0 would be 2000 and
  // stops at the maximum 1000, and -3.0 stops at the minimum 0.
  const struct {
    double real;
    int shown;
  } cases[] = {{2.5, 250}, {0.019, 1}, {20.0, 1000}, {-3.0, 0}};
  for (const auto& row : cases) {
    AttrValue* value = nullptr;
    CC_AVCreateReal(status(), &value, row.real);
    GUI_AVToScale(status(), scale, XmNvalue, Value(value).get());
    EXPECT_EQ(resourceOf<int>(scale, XmNvalue), row.shown) << row.real;
  }
  // The last row left the scale at 0, so a known position is set before reading: 250 / 100 = 2.5.
  XtVaSetValues(scale, XmNvalue, 250, NULL);
  ReadBack back = readBack(scale, SYNTAX_REAL);
  double real = 0;
  ASSERT_EQ(CC_AVGetReal(status(), back.value.get(), &real), PS_OK);
  EXPECT_DOUBLE_EQ(real, 2.5);
  // New limits that the value lies outside of move the value too.
  AttrValue* low = nullptr;
  CC_AVCreateReal(status(), &low, 5.0);
  // The resource name selects what is set. A minimum of 5.0 becomes 500, and the value 250 now
  // lies below it and moves up to 500.
  GUI_AVToScale(status(), scale, XmNminimum, Value(low).get());
  EXPECT_EQ(resourceOf<int>(scale, XmNminimum), 500);
  EXPECT_EQ(resourceOf<int>(scale, XmNvalue), 500);
  EXPECT_EQ(errors.text(), "");
}

}  // namespace
