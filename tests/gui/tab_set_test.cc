// The tab set on Xvfb: selection rules, pressing tabs, hiding and showing
// them, justification, the drawn tabs read back from the screen, and pages
// switched by the caller's callback.
#include "widget_fixture.h"

#include <Xm/Form.h>
#include <Xm/Label.h>

#include <string>
#include <vector>

#include "TabSet.h"

// Builds a tab set, drives it through the Tab calls or its buttons' callbacks, and reads the
// result back from three places: the TabWidget record hanging on the outer form, the CallbackLog,
// and the pixels on the screen. The set reports a newly active tab to the log, which then manages
// the matching page, so a test can see both the number and its effect. Tabs count from 1 in the
// calls and from 0 in the record's arrays. Tests pump events before they rely on layout or drawing
// that follows a change.
static ::testing::Environment* const xDisplay =
    ::testing::AddGlobalTestEnvironment(new tavelin::test::XDisplay);

namespace {

using widget_test::pump;

struct CallbackLog {
  std::vector<int> tabs;
  std::vector<Widget> pages;  // shown one at a time, like the windows do

  // The client pointer is the fixture's log, given to CreateTabWidget. With no pages stored it
  // only notes the number.
  static void record(Widget, XtPointer client, int active) {
    auto* log = static_cast<CallbackLog*>(client);
    log->tabs.push_back(active);
    for (std::size_t i = 0; i < log->pages.size(); ++i) {
      // Tab 2 manages pages[1] and unmanages pages[0] and pages[2].
      if (static_cast<int>(i) + 1 == active) XtManageChild(log->pages[i]);
      else XtUnmanageChild(log->pages[i]);
    }
  }
};

class TabSetTest : public widget_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    for (const char* text : {"Printers", "Submitted Jobs", "Devices"})
      labels.push_back(XmStringCreateLocalized(const_cast<char*>(text)));
  }
  // The strings are freed after the base teardown, so they outlive whatever it still does with
  // widgets.
  void TearDown() override {
    WidgetTest::TearDown();
    for (XmString label : labels) XmStringFree(label);
  }

  // Returns the inner form, which is what the Tab calls take; extra arguments go after the default
  // ones.
  Widget makeTabs(std::vector<Arg> extra = {}) {
    std::vector<Arg> args = {{XmNlabels, reinterpret_cast<XtArgVal>(labels.data())},
                             {XmNtabs, static_cast<XtArgVal>(labels.size())},
                             {XmNwidth, 420},
                             {XmNheight, 200}};
    args.insert(args.end(), extra.begin(), extra.end());
    Widget page = CreateTabWidget(shell, const_cast<String>("tabs"), args.data(), args.size(),
                                  CallbackLog::record, &log);
    for (XmString label : labels) {
      // Pages are created unmanaged, so the form does not show all three at once.
      Widget content = XtVaCreateWidget("content", xmLabelWidgetClass, page, XmNlabelString, label,
                                        XmNtopAttachment, XmATTACH_FORM, XmNleftAttachment,
                                        XmATTACH_FORM, nullptr);
      log.pages.push_back(content);
    }
    // Tab 1 is active from the start without a callback, so its page has to be shown by hand.
    XtManageChild(log.pages[0]);
    return page;
  }

  // The record is kept in the user data of the page's parent, not of the page itself.
  static TabWidget* record(Widget page) {
    XtPointer data = nullptr;
    XtVaGetValues(XtParent(page), XmNuserData, &data, nullptr);
    return static_cast<TabWidget*>(data);
  }

  // Runs the button's activate callbacks directly, with no pointer event and null call data; tab
  // must lie between 1 and the count.
  static void press(Widget page, int tab) {
    XtCallCallbacks(record(page)->buttons[tab - 1], XmNactivateCallback, nullptr);
  }

  std::vector<XmString> labels;
  CallbackLog log;
};

TEST_F(TabSetTest, BuildsTheTreeWithTabOneActive) {
  Widget page = makeTabs();
  show();
  TabWidget* tabs = record(page);
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(std::string(XtName(page)), "innerForm");
  EXPECT_EQ(std::string(XtName(XtParent(page))), "outerForm");
  EXPECT_EQ(std::string(XtName(tabs->tabArea)), "tabArea");
  EXPECT_EQ(tabs->count, 3);
  EXPECT_EQ(TabGetActiveTab(page), 1);
  EXPECT_EQ(widget_test::heightOf(tabs->tabArea), tabs->tabHeight);
  // Buttons stand in slots of label width + 18 from x 9.
  int x = 9;
  // If the first label were 50 wide, the second button would have to stand at 9 + 50 + 18 = 77.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(widget_test::xOf(tabs->buttons[i]), x) << "tab " << i + 1;
    x += tabs->labelWidths[i] + 18;
  }
}

struct SelectCase {
  int asked;
  bool hideSecond;
  int expected;
};

TEST_F(TabSetTest, SelectClampsAndAvoidsHiddenTabs) {
  Widget page = makeTabs();
  show();
  // The cases share one page, so order matters: a hidden tab 2 stays hidden, which is why that
  // case comes last. It starts from active tab 3 and still has to end on 1, not stay on 3.
  const SelectCase cases[] = {
      {2, false, 2}, {0, false, 1}, {-4, false, 1}, {3, false, 3}, {9, false, 3}, {2, true, 1},
  };
  for (const auto& c : cases) {
    if (c.hideSecond) TabUnmanageTab(page, 2);
    TabSelectTab(page, c.asked, False);
    EXPECT_EQ(TabGetActiveTab(page), c.expected) << "asked " << c.asked;
  }
  EXPECT_TRUE(log.tabs.empty()) << "no callback without notify";
  TabSelectTab(page, 3, True);
  EXPECT_EQ(log.tabs, std::vector<int>{3});
}

TEST_F(TabSetTest, PressingATabSwitchesThePage) {
  Widget page = makeTabs();
  show();
  press(page, 2);
  pump();
  EXPECT_EQ(TabGetActiveTab(page), 2);
  EXPECT_EQ(log.tabs, std::vector<int>{2});
  // The set itself manages no page; this shows that the callback ran with the right number.
  EXPECT_TRUE(XtIsManaged(log.pages[1]));
  EXPECT_FALSE(XtIsManaged(log.pages[0]));
  widget_test::XDisplayShot("tab_set_second_tab");
  press(page, 2);  // the active tab: nothing
  EXPECT_EQ(log.tabs.size(), 1u);
}

TEST_F(TabSetTest, HidingTheActiveTabActivatesTheLastOtherShownTab) {
  Widget page = makeTabs();
  show();
  TabSelectTab(page, 1, False);
  TabUnmanageTab(page, 1);
  // Tab 2 is nearer, yet the last shown tab is chosen.
  EXPECT_EQ(TabGetActiveTab(page), 3);
  EXPECT_TRUE(log.tabs.empty()) << "hiding calls nothing";
  TabUnmanageTab(page, 3);
  EXPECT_EQ(TabGetActiveTab(page), 2);
  TabUnmanageTab(page, 2);  // the only shown tab stays
  EXPECT_TRUE(XtIsManaged(record(page)->buttons[1]));
  TabUnmanageTab(page, 7);  // ignored
  TabManageTab(page, 1);
  EXPECT_TRUE(XtIsManaged(record(page)->buttons[0]));
  pump();
  EXPECT_EQ(widget_test::xOf(record(page)->buttons[0]), 9) << "shown tabs close up from the left";
}

TEST_F(TabSetTest, ActiveTabOpensIntoThePage) {
  Widget page = makeTabs();
  show();
  TabSelectTab(page, 2, False);
  pump();
  TabWidget* tabs = record(page);
  // Colours are read from the widget, since pixel values depend on the display's colormap.
  Pixel light = 0, background = 0;
  XtVaGetValues(tabs->tabArea, XmNtopShadowColor, &light, XmNbackground, &background, nullptr);
  widget_test::Pixels pixels(tabs->tabArea);
  // Rows count from 0, so an area 30 high has its baseline in row 29.
  const int baseline = tabs->tabHeight - 1;
  const int secondMiddle = widget_test::xOf(tabs->buttons[1]) + tabs->labelWidths[1] / 2;
  const int firstMiddle = widget_test::xOf(tabs->buttons[0]) + tabs->labelWidths[0] / 2;
  EXPECT_EQ(pixels.at(secondMiddle, baseline), background) << "no baseline under the active tab";
  EXPECT_EQ(pixels.at(firstMiddle, baseline), light) << "baseline under the others";
  EXPECT_EQ(pixels.at(secondMiddle, 1), light) << "the active tab's top edge stands higher";
  EXPECT_EQ(pixels.at(firstMiddle, 6), light) << "the others' top edge";
}

TEST_F(TabSetTest, JustifiedTabsShareTheWidthAndTheLastTakesTheRest) {
  Widget page = makeTabs({{XmNjustified, True}});
  show();
  TabWidget* tabs = record(page);
  const int width = widget_test::widthOf(tabs->tabArea);
  int sum = 0;
  for (int i = 0; i < 3; ++i) sum += tabs->labelWidths[i] + 18;
  // Without spare room the shares worked out below would mean nothing.
  ASSERT_LT(sum, width - 8);
  const int each = (width - (sum + 8)) / 3;
  EXPECT_EQ(tabs->extraWidths[0], each);
  EXPECT_EQ(tabs->extraWidths[1], each);
  // In an area 400 wide with a sum of 300, 92 are left: the first two tabs get 30 each and the
  // last 92 - 60 + 1 = 33.
  EXPECT_EQ(tabs->extraWidths[2], width - (sum + 8) - 2 * each + 1);
  EXPECT_EQ(widget_test::widthOf(tabs->buttons[2]), tabs->labelWidths[2] + tabs->extraWidths[2] + 9);
  widget_test::XDisplayShot("tab_set_justified");
}

TEST_F(TabSetTest, SubResourcesComeFromTheResourceDatabase) {
  XrmDatabase database = XtDatabase(widget_test::display());
  // The lines must be in the database before the set is created, because resources are looked up
  // at creation. The unusual name keeps them away from the sets of other tests.
  XrmPutLineResource(&database, "*fromDatabase.labels: First,Second");
  XrmPutLineResource(&database, "*fromDatabase.tabs: 2");
  XrmPutLineResource(&database, "*fromDatabase.leftMargin: 30");
  XrmPutLineResource(&database, "*fromDatabase.justified: True");
  Widget page = CreateTabWidget(shell, const_cast<String>("fromDatabase"), nullptr, 0, nullptr, nullptr);
  show();
  TabWidget* tabs = record(page);
  EXPECT_EQ(tabs->count, 2);
  EXPECT_EQ(tabs->leftMargin, 30);
  EXPECT_EQ(tabs->justified, True);
  EXPECT_EQ(widget_test::xOf(tabs->tabArea), 30);
  EXPECT_EQ(widget_test::xOf(page), 30);
  EXPECT_EQ(tabs->topMargin, 10) << "defaults for the rest";
  press(page, 2);  // no callback given: nothing to call
  EXPECT_EQ(TabGetActiveTab(page), 2);
}

TEST_F(TabSetTest, OtherWidgetsAreNoTabSet) {
  Widget form = XtCreateManagedWidget("form", xmFormWidgetClass, shell, nullptr, 0);
  Widget child = XtCreateManagedWidget("child", xmFormWidgetClass, form, nullptr, 0);
  // Tabs count from 1, so 0 is free to mean that there is no tab set.
  EXPECT_EQ(TabGetActiveTab(child), 0);
  TabSelectTab(child, 1, True);
  TabUnmanageTab(child, 1);
  TabManageTab(nullptr, 1);
  EXPECT_TRUE(log.tabs.empty());
}

TEST_F(TabSetTest, DestroyingThePageFormTakesTheWholeSetAway) {
  Widget page = makeTabs();
  show();
  Widget outer = XtParent(page);
  bool outerGone = false;
  // The flag is a local variable, so the widget must be gone before the test returns; the pump
  // lets a deferred destruction finish.
  XtAddCallback(outer, XmNdestroyCallback,
                [](Widget, XtPointer flag, XtPointer) { *static_cast<bool*>(flag) = true; }, &outerGone);
  XtDestroyWidget(page);
  pump();
  EXPECT_TRUE(outerGone);
}

}  // namespace
