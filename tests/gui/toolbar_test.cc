// The tool bar on Xvfb: its buttons and places, the sensitivity that follows
// a selection made with the real pointer, the view buttons, and the bubble
// help that appears when the pointer rests on a button.
#include "table_test_support.h"

#include <X11/Shell.h>
#include <Xm/Form.h>
#include <Xm/Label.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>
#include <Xm/Separator.h>
#include <Xm/ToggleB.h>

#include <map>

#include "GuiIcon.h"
#include "gui_registry.h"
#include "gui_toolbar.h"

// Each test builds on the fixture's form, empty bar, view toggles and popup menu, calls makeBar
// once and, where something must be seen or clicked, show. The tests then act either by moving and
// clicking the real pointer or by calling the refresh functions directly. Results are read back
// from widget resources such as position, sensitivity and background, and from the map of presses
// that the shared callback fills. The bubble help tests add waiting times, because the help
// depends on how long the pointer rests.
GUI_TEST_GLOBALS

using namespace tavelin::test;

namespace {

// Keyed by widget name, so buttons and view toggles are counted side by side. It stands outside
// the fixture because an Xt callback is a plain function; SetUp empties it. Reading a name that
// was never pressed gives 0.
std::map<std::string, int> pressed;
void countPress(Widget button, XtPointer, XtPointer) { ++pressed[XtName(button)]; }

class ToolbarTest : public XFormTest {
 public:
  void SetUp() override {
    XFormTest::SetUp();
    usePixmapsOfTheSource();
    collectToolkitWarnings();
    // Cleared before the bar is created, so the checks for no warnings at the end of a test cover
    // the making of the widgets too.
    toolkitWarnings().clear();
    pressed.clear();
    XtVaSetValues(xTestApp().toplevel, XmNwidth, 760, XmNheight, 200, XmNx, 0, XmNy, 0, nullptr);
    bar = XtVaCreateManagedWidget("toolbar", xmFormWidgetClass, form, XmNtopAttachment, XmATTACH_FORM,
                                  XmNleftAttachment, XmATTACH_FORM, XmNrightAttachment, XmATTACH_FORM, nullptr);
    // Created but not managed: the toggles in it keep their state and run their callbacks without
    // being shown. Their order gives the indices used below: 0 Icons, 1 Tree, 2 Details.
    viewMenu = XtVaCreateWidget("viewMenu", xmRowColumnWidgetClass, form, nullptr);
    for (const char* name : {"Icons", "Tree", "Details"}) {
      Widget toggle = XtVaCreateManagedWidget(name, xmToggleButtonWidgetClass, viewMenu, nullptr);
      XtAddCallback(toggle, XmNvalueChangedCallback, countPress, nullptr);
      toggles.push_back(toggle);
    }
    menu = XmCreatePopupMenu(form, const_cast<char*>("selected"), nullptr, 0);
    for (const char* name : {"Properties", "sep", "Print", "Pause", "Resume", "Disable", "Enable", "Clean",
                             "Delete", "Connect", "Disconnect"}) {
      // The name is compared as a std::string because == on two char pointers would compare
      // addresses.
      Widget item = XtVaCreateManagedWidget(name, std::string(name) == "sep" ? xmSeparatorWidgetClass
                                                                             : xmPushButtonWidgetClass,
                                            menu, nullptr);
      items[name] = item;
    }
  }
  // Null when the bar has no child of that name, which the tests use to prove that a button was
  // not made.
  Widget button(const char* name) const { return XtNameToWidget(bar, name); }
  // One callback serves all the window's handlers, since countPress tells the buttons apart by
  // name. Without the tree a null toggle is passed in its place.
  void makeBar(bool withDevices, bool withTree) {
    create_Toolbar(bar, countPress, countPress, countPress, countPress, countPress, countPress, countPress,
                   countPress, countPress, countPress, countPress, countPress, countPress, nullptr, toggles[0],
                   withTree ? toggles[1] : nullptr, toggles[2], withDevices);
  }
  // Not const, because items[...] on a map may insert. A misspelt name would therefore pass a null
  // widget instead of failing here.
  void refresh(Boolean promote, Boolean print, PrivilegeBits bits) {
    refreshToolBarActions(bar, menu, items["Properties"], items["Print"], items["Pause"], items["Resume"],
                          items["Disable"], items["Enable"], items["Clean"], items["Delete"], items["Connect"],
                          items["Disconnect"], toggles[0], toggles[1], toggles[2], promote, print, bits);
  }
  Widget bar = nullptr, viewMenu = nullptr, menu = nullptr;
  std::vector<Widget> toggles;
  std::map<std::string, Widget> items;
};

// Walks the bar from left to right, where right is the edge of the button before. Opn is expected
// at 0 + 4 = 4; if it is 24 wide, right becomes 28 and Prn must stand at 28 + 1 = 29.
TEST_F(ToolbarTest, ButtonsStandInTableOrderAtTheirGaps) {
  makeBar(true, true);
  show();
  const char* order[] = {"Opn", "Prn", "Pse", "Rsm", "Pro", "Dsb", "Ebl", "Dcn",
                         "Con", "Cln", "Del", "Icn", "Tre", "Dtl", "Ref", "Hlp"};
  // Runs parallel to order: gaps[i] is the space to the left of order[i], so a new button needs an
  // entry at the same index in both arrays.
  const int gaps[] = {4, 1, 10, 1, 10, 10, 1, 10, 1, 10, 1, 10, 1, 1, 1, 10};
  int right = 0;
  for (size_t i = 0; i < std::size(order); ++i) {
    SCOPED_TRACE(order[i]);
    Widget b = button(order[i]);
    // An ASSERT, because the reads below need a real widget.
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(yOf(b), 3);
    EXPECT_EQ(xOf(b), right + gaps[i]);
    Dimension width = 0, height = 0;
    XtVaGetValues(b, XmNwidth, &width, XmNheight, &height, nullptr);
    EXPECT_GE(width, 24) << "the whole picture shows";
    EXPECT_GE(height, 24);
    right = xOf(b) + width;
  }
  Dimension barWidth = 0;
  XtVaGetValues(bar, XmNwidth, &barWidth, nullptr);
  EXPECT_LE(right, barWidth) << "the bar holds every button";
  XDisplay::screenshot("toolbar_all_buttons");
  EXPECT_TRUE(toolkitWarnings().empty());
}

TEST_F(ToolbarTest, WithoutDeviceButtonsAndTreeTheNextButtonAttachesToTheLastMade) {
  makeBar(false, false);
  show();
  for (const char* absent : {"Dcn", "Con", "Cln", "Tre"}) EXPECT_EQ(button(absent), nullptr) << absent;
  Widget left = nullptr;
  // In the full bar Cln stands before Del and Tre before Dtl. With those gone the left attachment
  // must name the last button that was really made, not a missing one.
  XtVaGetValues(button("Del"), XmNleftWidget, &left, nullptr);
  EXPECT_EQ(left, button("Ebl"));
  XtVaGetValues(button("Dtl"), XmNleftWidget, &left, nullptr);
  EXPECT_EQ(left, button("Icn"));
}

TEST_F(ToolbarTest, SensitivityFollowsTheSelectionMadeWithThePointer) {
  makeBar(true, true);
  std::vector<Widget> icons;
  for (int i = 0; i < 2; ++i) {
    // The icons hang below the bar at x 20 and 20 + 120 = 140, far enough apart to be clicked
    // separately.
    Widget icon = XtVaCreateManagedWidget(("object" + std::to_string(i)).c_str(), iconWidgetClass, form,
                                          XmNtopAttachment, XmATTACH_WIDGET, XmNtopWidget, bar, XmNtopOffset, 20,
                                          XmNleftAttachment, XmATTACH_FORM, XmNleftOffset, 20 + 120 * i, nullptr);
    XmString label = XmStringCreateLocalized(const_cast<char*>(i ? "second" : "first"));
    XtVaSetValues(icon, XmNlabelString, label, nullptr);
    XmStringFree(label);
    // A lambda without captures converts to an Xt callback; the fixture comes in as client data.
    // The selection must be updated before refresh, which works out the sensitivity from what the
    // menu holds as selected.
    XtAddCallback(icon, XmNsingleClickCallback, [](Widget w, XtPointer test, XtPointer call) {
      auto* self = static_cast<ToolbarTest*>(test);
      SetNewSelectedTableItem(self->menu, w, IconExtendedSelect(static_cast<GuiIconCallbackStruct*>(call)));
      self->refresh(False, False, 2 | 1);
    }, this);
    icons.push_back(icon);
  }
  show();
  // No click has happened yet, so this call sets the sensitivity that the first step checks for an
  // empty selection.
  refresh(False, False, 3);

  struct Step {
    int click;   // icon clicked, -1 none
    bool ctrl;
    std::map<std::string, bool> sensitive;
  };
  // The steps build on each other: nothing selected, the first icon, both, the first again after a
  // second Ctrl click takes the other away, and nothing after a plain click on the sole selected
  // icon. Inserting or reordering a step changes what the later ones start from.
  const Step steps[] = {
      {-1, false, {{"Opn", false}, {"Prn", false}, {"Pse", false}, {"Ebl", false}, {"Con", true}, {"Del", false}}},
      {0, false, {{"Opn", true}, {"Prn", true}, {"Pse", true}, {"Rsm", true}, {"Dsb", true}, {"Cln", true},
                  {"Pro", false}, {"Dcn", false}, {"Del", false}, {"Con", true}, {"Icn", true}}},
      {1, true, {{"Opn", false}, {"Prn", false}, {"Pse", true}, {"Ebl", true}, {"Con", true}}},
      {1, true, {{"Opn", true}, {"Prn", true}}},
      {0, false, {{"Opn", false}, {"Pse", false}, {"Con", true}}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE("click " + std::to_string(step.click) + (step.ctrl ? " with Ctrl" : ""));
    pumpFor(400);  // no double click: every click stands alone
    if (step.click >= 0) pointerClick(xdo, icons[step.click], step.ctrl);
    // Buttons that a step does not list are not checked in it.
    for (const auto& [name, sensitive] : step.sensitive) EXPECT_EQ(XtIsSensitive(button(name.c_str())), sensitive) << name;
  }
  // Two selected: Print only with the print flag; the owner may delete.
  pumpFor(400);
  // The last step left nothing selected, so this plain click selects the first icon and the Ctrl
  // click adds the second.
  pointerClick(xdo, icons[0]);
  pointerClick(xdo, icons[1], true);
  ASSERT_EQ(SelectedItemCount(menu), 2);
  // Replaces the sensitivity that the click callback has just set with False flags and bits 3. The
  // selection stays the same for the calls below, so the differences come from the arguments
  // alone.
  refresh(True, True, 8);
  EXPECT_TRUE(XtIsSensitive(button("Prn")));
  EXPECT_TRUE(XtIsSensitive(button("Del")));
  EXPECT_FALSE(XtIsSensitive(button("Pro"))) << "promote needs the operator";
  refresh(True, False, 2);
  EXPECT_TRUE(XtIsSensitive(button("Pro")));
  EXPECT_FALSE(XtIsSensitive(button("Prn")));
  // An unmanaged menu item counts as none.
  XtUnmanageChild(items["Connect"]);
  // Con was sensitive in each step above, whatever was selected, so it is the unmanaged item that
  // turns it off here.
  refresh(False, False, 2);
  EXPECT_FALSE(XtIsSensitive(button("Con")));
  XDisplay::screenshot("toolbar_two_selected");
  EXPECT_TRUE(toolkitWarnings().empty());
}

TEST_F(ToolbarTest, ViewButtonsSetTheirTogglesAndShowTheActiveView) {
  makeBar(false, true);
  show();
  // The click has to reach the toggle and run its value-changed callback, which counts under the
  // toggle's name. The click on Pse further down is the counterpart: an ordinary button counts
  // under its own.
  pointerClick(xdo, button("Dtl"));
  EXPECT_TRUE(XmToggleButtonGetState(toggles[2]));
  EXPECT_EQ(pressed["Details"], 1) << "the toggle's own handler ran";
  EXPECT_EQ(pressed["Dtl"], 0) << "the view buttons call no window callback";
  pointerClick(xdo, button("Pse"));
  EXPECT_EQ(pressed["Pse"], 1);

  refreshToolBarViews(bar, False, False, True);
  Pixel normal = 0, armed = 0, other = 0;
  XtVaGetValues(button("Icn"), XmNbackground, &normal, nullptr);
  XtVaGetValues(button("Dtl"), XmNbackground, &armed, nullptr);
  // Opn is no view button, so its background serves as the colour of a button that is not active.
  XtVaGetValues(button("Opn"), XmNbackground, &other, nullptr);
  EXPECT_EQ(normal, other);
  EXPECT_NE(armed, other) << "the active view looks pressed";
  pumpFor(50);
  XDisplay::screenshot("toolbar_details_active");
}

class BubbleHelpTest : public ToolbarTest {
 protected:
  Widget helpShell() const { return XtNameToWidget(bar, "helpShell"); }
  // The dotted path leads from the shell through its frame to the label that holds the text.
  std::string helpText() const { return labelText(XtNameToWidget(bar, "helpShell.helpFrame.bubbleHelp")); }
  void pointTo(Widget w, int dx = 0) {
    const auto [x, y] = screenPoint(w, dx);
    movePointer(xdo, x, y);
  }
  // The pointer away from the bar before it is shown.
  void SetUp() override {
    ToolbarTest::SetUp();
    // Far below the 200 pixel high window, so no button is entered before a test moves the pointer
    // there itself.
    movePointer(xdo, 5, 1000);
  }
};

TEST_F(BubbleHelpTest, HelpAppearsAfterThePointerRestsAndNotWhenItMovesOn) {
  makeBar(true, true);
  show();
  pointTo(button("Pse"));
  pumpFor(250);
  EXPECT_FALSE(isViewable(helpShell())) << "not before half a second";
  // Together with the 250 ms before, the pointer has now rested 750 ms, well past the half second.
  pumpFor(500);
  ASSERT_TRUE(isViewable(helpShell()));
  EXPECT_EQ(helpText(), "Pause selected object");
  Position x = 0, y = 0, buttonX = 0, buttonY = 0;
  XtVaGetValues(helpShell(), XmNx, &x, XmNy, &y, nullptr);
  // The shell's position is in screen coordinates, so the button's origin is translated to the
  // screen before the two are compared.
  XtTranslateCoords(button("Pse"), 0, 0, &buttonX, &buttonY);
  EXPECT_GT(y, buttonY) << "under the pointer";
  XDisplay::screenshot("toolbar_bubble_help");

  // Off the button within half a second: no help at all.
  pointTo(button("Dcn"));
  pumpFor(200);
  EXPECT_FALSE(isViewable(helpShell()));
  // The text already belongs to the new button while the shell is still hidden, so a right text
  // alone does not prove that help is showing.
  EXPECT_EQ(helpText(), "Disconnect selected device");
  pointTo(button("Con"));
  pumpFor(200);
  // The buttons begin 3 pixels below the bar's top, so a point 2 pixels above the button is still
  // inside the bar: the pointer leaves the button but not the bar.
  movePointer(xdo, screenPoint(button("Con")).first,
              screenPoint(button("Con"), 0, -(heightOf(button("Con")) / 2 + 2)).second);  // onto the bar above it
  // Long enough for a timer that was not cancelled on leaving to bring up the help.
  pumpFor(700);
  EXPECT_FALSE(isViewable(helpShell()));
  pointTo(button("Con"));
  pumpFor(750);
  EXPECT_EQ(helpText(), "Connect device...");
  EXPECT_TRUE(isViewable(helpShell()));
  pointerClick(xdo, button("Con"));
  EXPECT_FALSE(isViewable(helpShell())) << "pressing the button removes the help";
  EXPECT_TRUE(toolkitWarnings().empty());
}

TEST_F(BubbleHelpTest, HelpNearTheScreenEdgesStaysOnTheScreen) {
  // A window as large as the screen with the bar in its bottom right corner.
  Screen* screen = XtScreen(xTestApp().toplevel);
  XtVaSetValues(xTestApp().toplevel, XmNwidth, WidthOfScreen(screen), XmNheight, HeightOfScreen(screen), nullptr);
  // The bar is moved from the top left to the bottom right before it gets its buttons, so Hlp, the
  // last one, ends up near the corner.
  XtVaSetValues(bar, XmNtopAttachment, XmATTACH_NONE, XmNleftAttachment, XmATTACH_NONE, XmNbottomAttachment,
                XmATTACH_FORM, XmNrightAttachment, XmATTACH_FORM, nullptr);
  makeBar(true, true);
  show();
  pumpFor(100);
  pointTo(button("Hlp"));
  pumpFor(750);
  ASSERT_TRUE(isViewable(helpShell()));
  EXPECT_EQ(helpText(), "Help");
  Position x = 0, y = 0;
  Dimension width = 0, height = 0;
  XtVaGetValues(helpShell(), XmNx, &x, XmNy, &y, XmNwidth, &width, XmNheight, &height, nullptr);
  const int pointerY = screenPoint(button("Hlp")).second;
  // The right edge must meet the screen's edge exactly: help 60 wide on a screen of 1280 would
  // stand at x 1220.
  EXPECT_EQ(x + width, WidthOfScreen(screen)) << "shifted left onto the screen";
  EXPECT_EQ(y + height, pointerY - 5) << "shown above the pointer near the bottom";
  XDisplay::screenshot("toolbar_bubble_help_at_the_edge");
  // The toplevel comes from xTestApp, not from this fixture. A failed ASSERT above skips this
  // line, but SetUp sets the same size for the next toolbar test.
  XtVaSetValues(xTestApp().toplevel, XmNwidth, 760, XmNheight, 200, nullptr);
}

}  // namespace
