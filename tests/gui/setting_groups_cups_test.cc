// The sides, orientation and number-up groups of a settings window, set up
// from what real printers of the CUPS sandbox support, chosen with the real
// pointer and read back; screenshots of the groups.
#include "printer_widgets.h"
#include "widget_fixture.h"
#include "widget_input.h"

#include <Xm/Form.h>
#include <Xm/Frame.h>
#include <Xm/Label.h>
#include <Xm/RowColumn.h>
#include <Xm/ToggleB.h>

#include <string>
#include <vector>

#include "gui_settings.h"
// After the print service headers: Xt has a type named like one of theirs.
#include "dtb.h"
#include "desktop.h"

// Builds the sides, orientation and number-up groups from plain Motif widgets, passes them lists
// of supported values, and checks which toggles become sensitive, which toggle a given value
// selects and which value a chosen toggle reads back as. Two tests take the lists from sandbox
// printers; the last makes them by hand to reach fallbacks and value forms those printers do not
// give. Setup comes before setting or reading, since it decides what can be chosen and how a
// choice is named. Children are addressed by creation order, so reordering the widgets in
// SettingGroups changes what the test indices mean.
GUI_TEST_GLOBALS

using namespace guitest;
using namespace printer_widgets;

static ::testing::Environment* const sandbox =
    ::testing::AddGlobalTestEnvironment(new tavelin::test::CupsSandbox({"alpha"}));
// Environments are set up in the order of registration and torn down in reverse, so the scheduler
// is started before the display and stopped after it.
static ::testing::Environment* const xDisplay = ::testing::AddGlobalTestEnvironment(new tavelin::test::XDisplay);

namespace {

// The attributes each PrinterQuery asks for. The tests take the orientations from 685 and the
// number-up layouts from 690, while the sides setup receives the whole query and finds its own.
const std::vector<AttributeIdentifier> kSupported = {649, 678, 685, 689, 690};

// Xt returns a pointer to the parent's own child array, which must not be freed and may change as
// children are added; the copy avoids both concerns. Unmanaged children are included, so hidden
// boxes keep their index.
std::vector<Widget> childrenOf(Widget parent) {
  WidgetList list = nullptr;
  Cardinal count = 0;
  XtVaGetValues(parent, XmNchildren, &list, XmNnumChildren, &count, NULL);
  return std::vector<Widget>(list, list + count);
}

XmString text(const char* s) { return XmStringCreateLocalized(const_cast<char*>(s)); }

Widget labelledToggle(Widget parent, const char* name, const char* label) {
  XmString s = text(label);
  Widget toggle = XtVaCreateManagedWidget(name, xmToggleButtonWidgetClass, parent, XmNlabelString, s, NULL);
  // The widget keeps its own copy of the label string, so this one can be freed at once.
  XmStringFree(s);
  return toggle;
}

// A toggle that shows a picture, greyed out by Motif while insensitive.
Widget pictureToggle(Widget parent, const char* name, const char* picture) {
  Widget toggle = XtVaCreateManagedWidget(name, xmToggleButtonWidgetClass, parent, NULL);
  Pixmap pixmap = XmUNSPECIFIED_PIXMAP;
  // The picture is named without a directory; SetUpTestSuite sets the pixmap path before any group
  // is built.
  dtb_cvt_image_file_to_pixmap(toggle, picture, &pixmap);
  dtb_set_label_pixmaps(toggle, pixmap, pixmap);
  return toggle;
}

// Places a titled frame at the left edge of the form when left is null, otherwise 8 units to the
// right of that widget. The groups are chained this way: sides, orientation, number-up.
Widget frame(Widget parent, const char* title, Widget left) {
  Widget made = XtVaCreateManagedWidget(title, xmFrameWidgetClass, parent, XmNtopAttachment, XmATTACH_FORM,
                                        XmNtopOffset, 8, XmNbottomAttachment, XmATTACH_FORM, XmNbottomOffset, 8,
                                        XmNleftAttachment, left ? XmATTACH_WIDGET : XmATTACH_FORM, XmNleftWidget,
                                        left, XmNleftOffset, 8, NULL);
  XmString s = text(title);
  XtVaCreateManagedWidget("title", xmLabelWidgetClass, made, XmNchildType, XmFRAME_TITLE_CHILD, XmNlabelString, s,
                          NULL);
  XmStringFree(s);
  return made;
}

// The three groups as the settings windows build them.
struct SettingGroups {
  Widget form, sides, orientation, numberUp;

  // Nothing here destroys the widgets when the struct goes away. They belong to the shell, so a
  // test that builds several sets on one shell must destroy form in between.
  explicit SettingGroups(Widget shell) {
    form = XtVaCreateManagedWidget("settings", xmFormWidgetClass, shell, XmNfractionBase, 100, NULL);
    Widget sidesFrame = frame(form, "Sides", nullptr);
    // Radio boxes are created unmanaged and managed once filled. The toggles have indices 0
    // default, 1 one-sided, 2 two-sided and 3 tumble, which sidesToggle and the expected rows rely
    // on.
    sides = XmCreateRadioBox(sidesFrame, const_cast<char*>("sides"), nullptr, 0);
    labelledToggle(sides, "default", "Printer Default");
    pictureToggle(sides, "oneSided", "simplex.m.pm");
    pictureToggle(sides, "twoSided", "duplex.m.pm");
    pictureToggle(sides, "tumble", "tumble.m.pm");
    XtManageChild(sides);

    Widget orientationFrame = frame(form, "Orientation", sidesFrame);
    orientation = XtVaCreateManagedWidget("orientation", xmRowColumnWidgetClass, orientationFrame, XmNorientation,
                                          XmVERTICAL, NULL);
    // Child 0 of the orientation group. The radio box follows as child 1, and the two reverse
    // boxes, each with one toggle, as children 2 and 3.
    Widget picture = XtVaCreateManagedWidget("picture", xmLabelWidgetClass, orientation, NULL);
    dtb_set_label_from_image_file(picture, "1up.m.pm");
    Widget radio = XmCreateRadioBox(orientation, const_cast<char*>("portraitLandscape"), nullptr, 0);
    labelledToggle(radio, "portrait", "Portrait");
    labelledToggle(radio, "landscape", "Landscape");
    XtManageChild(radio);
    for (const char* name : {"reversePortrait", "reverseLandscape"}) {
      Widget box = XtVaCreateManagedWidget(name, xmRowColumnWidgetClass, orientation, NULL);
      // Both toggles share one widget name; only the parent box tells them apart. Character 7
      // comes right after "reverse": 'P' in reversePortrait, 'L' in reverseLandscape.
      labelledToggle(box, "reverse", name[7] == 'P' ? "Reverse Portrait" : "Reverse Landscape");
    }

    Widget numberFrame = frame(form, "Pages per Sheet", orientationFrame);
    // A radio box of pictures and toggles: not of toggles alone.
    Arg args[3];
    // Left at the radio box's default of True, RowColumn would accept only toggles and refuse the
    // picture labels.
    XtSetArg(args[0], XmNisHomogeneous, False);
    XtSetArg(args[1], XmNorientation, XmHORIZONTAL);
    XtSetArg(args[2], XmNpacking, XmPACK_TIGHT);
    numberUp = XmCreateRadioBox(numberFrame, const_cast<char*>("numberUp"), args, 3);
    labelledToggle(numberUp, "none", "None");
    // After None at index 0, each layout adds a picture and then its toggle: 1 page at 1 and 2, 2
    // pages at 3 and 4, 4 pages at 5 and 6. The first character of the file name doubles as the
    // label.
    for (const char* pages : {"1up.m.pm", "2up.m.pm", "4up.m.pm"}) {
      Widget label = XtVaCreateManagedWidget("picture", xmLabelWidgetClass, numberUp, NULL);
      dtb_set_label_from_image_file(label, pages);
      labelledToggle(numberUp, "pages", std::string(1, pages[0]).c_str());
    }
    XtManageChild(numberUp);
  }
  Widget sidesToggle(int i) const { return childrenOf(sides)[static_cast<size_t>(i)]; }
};

class SettingGroupsTest : public widget_test::WidgetTest {
 protected:
  static void SetUpTestSuite() {
    // Runs once, ahead of the suite's tests, because two of them query the printer "duplex".
    addDuplexPrinter();
    setenv("TAVELIN_PIXMAP_PATH", TAVELIN_PIXMAP_DIR, 1);
    _DtEnvControl(DT_ENV_SET);
  }
  void TearDown() override {
    // Checked in every test of the suite, so a toolkit warning fails a test even when its own
    // expectations hold.
    EXPECT_EQ(warnings(), std::vector<std::string>{});
    WidgetTest::TearDown();
  }
};

std::vector<bool> sensitivity(const std::vector<Widget>& widgets) {
  std::vector<bool> result;
  // XtIsSensitive is also false when an ancestor is insensitive, so this reports what the user
  // could really operate, not just the widget's own setting.
  for (Widget w : widgets) result.push_back(XtIsSensitive(w));
  return result;
}

// Turns an absent value into "-", so that it can stand in a table of expected texts.
std::string textOrNone(const AttrValue* value) { return value ? displayText(value) : "-"; }

struct SidesChoice {
  std::string sides, plex;
};
SidesChoice readSides(Widget box) {
  // Both start as null because reading the default toggle succeeds without giving either value;
  // they then come out as "-".
  AttrValue* sides = nullptr;
  AttrValue* plex = nullptr;
  EXPECT_EQ(GUI_SidesWidgetGetDPAValue(status(), box, &sides, &plex), GUI_SUCCESS);
  SidesChoice choice{textOrNone(sides), textOrNone(plex)};
  CC_AVDel(status(), sides);
  CC_AVDel(status(), plex);
  return choice;
}

TEST_F(SettingGroupsTest, TheGroupsOfRealPrintersAreSensitiveByWhatTheySupport) {
  const struct {
    const char* printer;
    std::vector<bool> sides;     // default, one-sided, two-sided, tumble
    std::vector<bool> numberUp;  // None, then picture and toggle of 1, 2, 4
  } cases[] = {
      {"duplex", {true, true, true, true}, {false, true, true, true, true, true, true}},
      {"pps", {true, true, false, false}, {false, true, true, true, true, true, true}},
      {"p1", {true, false, false, false}, {false, true, true, true, true, true, true}},
  };
  // The printers differ in their sides: duplex offers all four toggles, pps loses tumble, and p1
  // keeps only the default. Number-up is alike for all three, with None insensitive.
  for (const auto& row : cases) {
    PrinterQuery printer(row.printer, kSupported);
    ASSERT_TRUE(printer.ok()) << row.printer;
    SettingGroups groups(shell);
    EXPECT_EQ(GUI_SidesWidgetSetup(status(), groups.sides, printer.query(), printer.object()), GUI_SUCCESS);
    EXPECT_EQ(sensitivity(childrenOf(groups.sides)), row.sides) << row.printer;

    int count = 0;
    AVList orientations = printer.values(685, &count);
    EXPECT_EQ(GUI_OrientationWidgetSetup(status(), groups.orientation, orientations, count), GUI_SUCCESS);
    GUI_FreeAVList(status(), orientations, count);
    const std::vector<Widget> parts = childrenOf(groups.orientation);
    EXPECT_TRUE(XtIsSensitive(parts[0]));  // the picture
    EXPECT_EQ(sensitivity(childrenOf(parts[1])), (std::vector<bool>{true, true}));
    EXPECT_TRUE(XtIsManaged(parts[2]) && XtIsManaged(parts[3]));  // CUPS names both reversed forms
    EXPECT_FALSE(XtIsSensitive(childrenOf(parts[2])[0]));         // until portrait is chosen

    AVList layouts = printer.values(690, &count);
    EXPECT_EQ(GUI_NumberUpWidgetSetup(status(), groups.numberUp, layouts, count), GUI_SUCCESS);
    GUI_FreeAVList(status(), layouts, count);
    EXPECT_EQ(sensitivity(childrenOf(groups.numberUp)), row.numberUp) << row.printer;

    if (std::string(row.printer) != "p1") {
      show();
      widget_test::XDisplayShot(std::string("setting_groups_") + row.printer);
    }
    // The shell serves every row of the table, so the old form must go before the next
    // SettingGroups adds its own.
    XtDestroyWidget(groups.form);
    widget_test::pump(10);
  }
}

TEST_F(SettingGroupsTest, ChoicesMadeWithThePointerReadBackAsSidesAndPlex) {
  PrinterQuery printer("duplex", kSupported);
  ASSERT_TRUE(printer.ok());
  SettingGroups groups(shell);
  GUI_SidesWidgetSetup(status(), groups.sides, printer.query(), printer.object());
  show();
  const struct {
    int toggle;
    const char* sides;
    const char* plex;
  } cases[] = {{3, "2", "Tumble"}, {2, "2", "Duplex"}, {1, "1", "Simplex"}, {0, "-", "-"}};
  // Tumble and two-sided both read back as sides "2", so only the plex separates them. Each click
  // picks a toggle other than the one before, so a click that does nothing cannot pass.
  for (const auto& row : cases) {
    widget_input::click(groups.sidesToggle(row.toggle));
    // Confirms that the click landed, so a mismatch further down points at the reading and not at
    // the pointer.
    ASSERT_TRUE(XmToggleButtonGetState(groups.sidesToggle(row.toggle))) << row.toggle;
    const SidesChoice choice = readSides(groups.sides);
    EXPECT_EQ(choice.sides, row.sides) << row.toggle;
    EXPECT_EQ(choice.plex, row.plex) << row.toggle;
  }

  // Orientation and number-up by the pointer too.
  int count = 0;
  AVList orientations = printer.values(685, &count);
  GUI_OrientationWidgetSetup(status(), groups.orientation, orientations, count);
  GUI_FreeAVList(status(), orientations, count);
  AVList layouts = printer.values(690, &count);
  GUI_NumberUpWidgetSetup(status(), groups.numberUp, layouts, count);
  GUI_FreeAVList(status(), layouts, count);
  const std::vector<Widget> parts = childrenOf(groups.orientation);
  widget_input::click(childrenOf(parts[1])[1]);  // Landscape
  AttrValue* value = nullptr;
  ASSERT_EQ(GUI_OrientationWidgetGetValue(status(), groups.orientation, &value), GUI_SUCCESS);
  EXPECT_EQ(displayText(Value(value).get()), displayText(Value(identifier(510)).get()));
  widget_input::click(childrenOf(groups.numberUp)[4]);  // 2 pages
  ASSERT_EQ(GUI_NumberUpWidgetGetValue(status(), groups.numberUp, &value), GUI_SUCCESS);
  Value twoUp(value);
  AttrValue* inner = nullptr;
  // The value read back is a wrapper that may hold a number or a name; its content has to be taken
  // out before type and text can be compared.
  ASSERT_EQ(CC_AVGetCardinalOrNameOrOID(status(), twoUp.get(), &inner), PS_OK);
  EXPECT_EQ(CC_AVType(inner), SYNTAX_CARDINAL);  // CUPS names the choices as numbers
  EXPECT_EQ(displayText(Value(inner).get()), "2");
}

// Stores the pointers themselves, not copies, so the values belong to the list until it is given
// to GUI_FreeAVList with its count. The extra slot from calloc stays null and ends the array.
AVList made(std::vector<AttrValue*> values) {
  auto* array = static_cast<AVList>(std::calloc(values.size() + 1, sizeof(AttrValue*)));
  for (size_t i = 0; i < values.size(); ++i) array[i] = values[i];
  return array;
}

AttrValue* sidesValue(short n) {
  AttrValue* value = nullptr;
  CC_AVCreateSides(status(), &value, n);
  return value;
}

TEST_F(SettingGroupsTest, ShowingAValueFallsBackWhereThePrinterCannot) {
  SettingGroups groups(shell);
  // Sides 1 and 2, Simplex and Duplex, no Tumble.
  AVList sides = made({sidesValue(1), sidesValue(2)});
  // Identifiers 360, 361 and 362 are Simplex, Duplex and Tumble; leaving out 362 makes the last
  // toggle insensitive.
  AVList plex = made({identifier(360), identifier(361)});
  GUI_AVListToSidesSetup(status(), groups.sides, sides, 2, plex, 2);
  EXPECT_EQ(sensitivity(childrenOf(groups.sides)), (std::vector<bool>{true, true, true, false}));
  const struct {
    short sides;  // 0: no value
    AttributeIdentifier plex;
    int selected;
  } cases[] = {{2, 362, 2}, {2, 361, 2}, {1, 0, 1}, {0, 361, 2}, {0, 362, 0}, {0, 0, 0}, {0, 999, 0}};
  // Sides 2 with Tumble falls back to the two-sided toggle, as Tumble is insensitive. Duplex alone
  // is enough to select two-sided, but Tumble alone, an unknown plex such as 999, or no value at
  // all selects the default.
  for (const auto& row : cases) {
    Value s(row.sides ? sidesValue(row.sides) : nullptr);
    Value p(row.plex ? identifier(row.plex) : nullptr);
    GUI_AVToSidesSetValue(status(), groups.sides, s.get(), p.get());
    // Looks at all four toggles, so a second one left on would fail as well.
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(XmToggleButtonGetState(groups.sidesToggle(i)), i == row.selected) << row.sides << " " << row.plex;
  }
  GUI_FreeAVList(status(), sides, 2);
  GUI_FreeAVList(status(), plex, 2);
  // Two-sided insensitive: showing sides 2 selects the default toggle.
  AVList oneSided = made({sidesValue(1)});
  GUI_AVListToSidesSetup(status(), groups.sides, oneSided, 1, nullptr, 0);
  Value two(sidesValue(2));
  GUI_AVToSidesSetValue(status(), groups.sides, two.get(), nullptr);
  EXPECT_TRUE(XmToggleButtonGetState(groups.sidesToggle(0)));
  GUI_FreeAVList(status(), oneSided, 1);

  // Only portrait and landscape: the reversed forms are hidden, yet 511
  // still sets portrait and the hidden reverse toggle, and reads back.
  AVList plain = made({identifier(509), identifier(510)});
  GUI_OrientationWidgetSetup(status(), groups.orientation, plain, 2);
  GUI_FreeAVList(status(), plain, 2);
  const std::vector<Widget> parts = childrenOf(groups.orientation);
  EXPECT_FALSE(XtIsManaged(parts[2]));
  EXPECT_FALSE(XtIsManaged(parts[3]));
  AttrValue* value = nullptr;
  // Setup chooses nothing by itself, so there is no value to read until one is set.
  EXPECT_EQ(GUI_OrientationWidgetGetValue(status(), groups.orientation, &value), GUI_ABSENT);
  // The order matters: 509 follows 511, so it reads back correctly only if the reverse toggle set
  // for 511 has been cleared. The same goes for 510 after 512.
  for (AttributeIdentifier shown : {511, 509, 512, 510}) {
    Value v(identifier(shown));
    EXPECT_EQ(GUI_OrientationWidgetSetValue(status(), groups.orientation, v.get()), GUI_SUCCESS);
    ASSERT_EQ(GUI_OrientationWidgetGetValue(status(), groups.orientation, &value), GUI_SUCCESS);
    EXPECT_EQ(displayText(Value(value).get()), displayText(v.get())) << shown;
  }
  // The number is a known orientation, but it comes as a cardinal instead of an identifier and
  // must be refused.
  EXPECT_EQ(GUI_OrientationWidgetSetValue(status(), groups.orientation, Value(cardinal(509)).get()), GUI_FAILURE);

  // Number-up as the range 1..4, and as names.
  AVList range = made({nullptr});
  AttrValue* inner = nullptr;
  CC_AVCreateCardinalRange(status(), &inner, 1, 4);
  CC_AVCreateNumbersUpSupported(status(), &range[0], inner);
  // The inner range is released separately from the value wrapped around it, which lives on in the
  // list until that is freed.
  CC_AVDel(status(), inner);
  GUI_NumberUpWidgetSetup(status(), groups.numberUp, range, 1);
  GUI_FreeAVList(status(), range, 1);
  // 1, 2 and 4 all lie within 1..4, so every picture and toggle is sensitive; None is not part of
  // a numeric range.
  EXPECT_EQ(sensitivity(childrenOf(groups.numberUp)),
            (std::vector<bool>{false, true, true, true, true, true, true}));
  for (long pages : {1, 2, 4}) {
    AttrValue* shown = nullptr;
    Value number(cardinal(pages));
    CC_AVCreateCardinalOrNameOrOID(status(), &shown, number.get());
    EXPECT_EQ(GUI_NumberUpWidgetSetValue(status(), groups.numberUp, Value(shown).get()), GUI_SUCCESS);
    ASSERT_EQ(GUI_NumberUpWidgetGetValue(status(), groups.numberUp, &value), GUI_SUCCESS);
    Value back(value);
    CC_AVGetCardinalOrNameOrOID(status(), back.get(), &inner);
    EXPECT_EQ(displayText(Value(inner).get()), std::to_string(pages));
  }
  AVList names = made({nullptr, nullptr});
  // The first name, 126, makes None sensitive, and the second, 357, the picture and toggle for 2
  // pages. The layouts for 1 and 4 pages are not named and turn insensitive.
  for (int i = 0; i < 2; ++i) {
    Value id(identifier(i == 0 ? 126 : 357));
    AttrValue* name = nullptr;
    CC_AVCreateNameOrOID(status(), &name, id.get());
    CC_AVCreateNumbersUpSupported(status(), &names[i], name);
    CC_AVDel(status(), name);
  }
  GUI_NumberUpWidgetSetup(status(), groups.numberUp, names, 2);
  // Freed before any value is read back, so the group cannot depend on this list when it later
  // returns the printer's name.
  GUI_FreeAVList(status(), names, 2);
  EXPECT_EQ(sensitivity(childrenOf(groups.numberUp)),
            (std::vector<bool>{true, false, false, true, true, false, false}));
  // The loop above left 4 pages chosen; a new setup must drop that choice.
  EXPECT_EQ(GUI_NumberUpWidgetGetValue(status(), groups.numberUp, &value), GUI_ABSENT);
  // Passing True for notify runs the toggle's callbacks, as a click would.
  XmToggleButtonSetState(childrenOf(groups.numberUp)[4], True, True);
  ASSERT_EQ(GUI_NumberUpWidgetGetValue(status(), groups.numberUp, &value), GUI_SUCCESS);
  Value back(value);
  ASSERT_EQ(CC_AVGetCardinalOrNameOrOID(status(), back.get(), &inner), PS_OK);
  Value name(inner);
  EXPECT_EQ(CC_AVType(name.get()), SYNTAX_NAME_OR_OID);  // named as the printer named it
  EXPECT_EQ(displayText(name.get()), displayText(Value(identifier(357)).get()));
}

}  // namespace
