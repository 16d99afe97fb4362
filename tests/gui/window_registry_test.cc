// The open-window registry, the notification lines of message areas and the
// selection lists of menus with the list windows' click rule, on Xvfb.
#include "table_test_support.h"

#include <Xm/PushB.h>
#include <Xm/RowColumn.h>
#include <Xm/Separator.h>
#include <Xm/Text.h>

#include "GuiIcon.h"
#include "gui_registry.h"

// Checks the registry of open windows, the message lines sent to their text areas and the
// selection kept for a popup menu. Windows are registered under an object instance and looked up
// by comparing instances, so an equal copy finds the same entry. A notification goes to the
// message areas of registered windows and to one main area set apart from them. Registry and main
// area outlive a single test, so the X fixture empties both before its widgets go.
GUI_TEST_GLOBALS

using namespace tavelin::test;

namespace {

OwnedInstance printer(const std::string& name) { return OwnedInstance(namedInstance("alpha", name, KIND_LOGICAL_PRINTER)); }

TEST(WindowRegistryTest, WindowsAreFoundByTheirObjectUntilTheyGo) {
  OwnedInstance lp1 = printer("lp1"), lp2 = printer("lp2");
  OwnedInstance job7(jobInstance("alpha", 7)), job8(jobInstance("alpha", 8));
  // The registry hands back the pointer it was given, so the addresses of plain integers can stand
  // for windows here.
  int first = 1, second = 2, jobWindow7 = 7, jobWindow8 = 8;
  // With no matching object the result is null and not an empty array.
  EXPECT_EQ(ListActiveObjects(KIND_JOB), nullptr);
  EXPECT_EQ(GetFirstPopup(), nullptr);

  AddActivePopup(testStatus(), lp1.get(), &first, nullptr, 2);
  AddActivePopup(testStatus(), job7.get(), &jobWindow7, nullptr, 4);
  AddActivePopup(testStatus(), job8.get(), &jobWindow8, nullptr, 4);
  // The second opening of lp1 finds the first window.
  OwnedInstance lp1Again = printer("lp1");
  // lp1Again is a separate instance with the same name, which shows that the lookup compares
  // contents and not addresses.
  EXPECT_EQ(GetPopupData(testStatus(), lp1Again.get()), &first);
  EXPECT_EQ(IsActivePopup(testStatus(), lp1Again.get()), 1);
  EXPECT_EQ(IsActivePopup(testStatus(), lp2.get()), 0);
  EXPECT_EQ(ActiveCount(), 3);

  // The array ends with a null pointer and belongs to the caller. std::free releases the array
  // alone; its instances are not freed here.
  ObjectInstance** jobs = ListActiveObjects(KIND_JOB);
  ASSERT_NE(jobs, nullptr);
  EXPECT_EQ(API__CompareObjectInstance(testStatus(), jobs[0], job8.get()), 0) << "newest first";
  EXPECT_EQ(API__CompareObjectInstance(testStatus(), jobs[1], job7.get()), 0);
  EXPECT_EQ(jobs[2], nullptr);
  std::free(jobs);
  EXPECT_EQ(API__CompareObjectInstance(testStatus(), GetFirstPopup(), job8.get()), 0);

  DeleteActivePopup(testStatus(), lp1Again.get());
  EXPECT_EQ(GetPopupData(testStatus(), lp1.get()), nullptr);
  DeleteActivePopup(testStatus(), lp2.get());  // not registered: nothing
  // Three entries less lp1 leave the two jobs; deleting the unregistered lp2 changed nothing.
  EXPECT_EQ(ActiveCount(), 2);
  (void)second;
  DeleteAllPopups(testStatus());
  EXPECT_EQ(ActiveCount(), 0);
  EXPECT_EQ(GetFirstPopup(), nullptr);
}

class RegistryXTest : public XFormTest {
 protected:
  void SetUp() override {
    XFormTest::SetUp();
    collectToolkitWarnings();
    // The warnings collect in one shared list, so those of an earlier test are dropped before this
    // one starts.
    toolkitWarnings().clear();
  }
  void TearDown() override {
    // The registry and the main area still point to text widgets of the form. They are emptied
    // before the base class takes the form down, or a later notification would reach destroyed
    // widgets.
    DeleteAllPopups(testStatus());
    CaptureMainNotifWidget(nullptr);
    XFormTest::TearDown();
  }
  Widget textArea(const char* name) {
    return XtVaCreateManagedWidget(name, xmTextWidgetClass, form, XmNeditMode, XmMULTI_LINE_EDIT, XmNrows, 4,
                                   nullptr);
  }
  static std::string textOf(Widget area) {
    char* text = XmTextGetString(area);
    std::string result = text;
    XtFree(text);
    return result;
  }
};

TEST_F(RegistryXTest, TheThirtyThirdNotificationDropsTheOldest) {
  Widget jobArea = textArea("jobArea");
  Widget mainArea = textArea("mainArea");
  OwnedInstance job(jobInstance("alpha", 3));
  AddActivePopup(testStatus(), job.get(), this, jobArea, 4);
  CaptureMainNotifWidget(mainArea);
  for (int i = 1; i <= 32; ++i) NotifyActivePopups(("event " + std::to_string(i)).c_str());
  std::string lines32;
  for (int i = 1; i <= 32; ++i) {
    // Newlines stand between lines and not after the last one, so 32 lines hold 31 of them. The
    // count after event 33 relies on this.
    if (i > 1) lines32 += '\n';
    lines32 += "event ";
    lines32 += std::to_string(i);
  }
  EXPECT_EQ(textOf(jobArea), lines32);
  EXPECT_EQ(textOf(mainArea), lines32);

  NotifyActivePopups("event 33");
  for (Widget area : {jobArea, mainArea}) {
    const std::string text = textOf(area);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 31);
    // rfind with position 0 tests the start of the text. The newline in the pattern keeps "event
    // 20" from passing as "event 2".
    EXPECT_EQ(text.rfind("event 2\n", 0), 0u) << "the oldest line went";
    // "\nevent 33" is 9 characters long, so the last 9 must be exactly the new line.
    EXPECT_EQ(text.substr(text.size() - 9), "\nevent 33");
  }
  EXPECT_TRUE(toolkitWarnings().empty());
}

TEST_F(RegistryXTest, AWindowWithoutMessageAreaIsSkipped) {
  Widget mainArea = textArea("mainArea");
  OwnedInstance job(jobInstance("alpha", 4));
  AddActivePopup(testStatus(), job.get(), this, nullptr, 4);
  CaptureMainNotifWidget(mainArea);
  // Capturing starts just before the call, so the text compared is what this one notification
  // prints.
  testing::internal::CaptureStdout();
  NotifyActivePopups("printer p1 stopped");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Cannot send notification - NULL list\n");
  EXPECT_EQ(textOf(mainArea), "printer p1 stopped");
}

// The click rule on icons of a popup menu with items before and after its separator.
TEST_F(RegistryXTest, ClicksFollowTheSelectionRuleAndTheMenuFollowsTheSelection) {
  Widget menu = XmCreatePopupMenu(form, const_cast<char*>("popup"), nullptr, 0);
  Widget before = XtVaCreateManagedWidget("View", xmPushButtonWidgetClass, menu, nullptr);
  XtVaCreateManagedWidget("sep", xmSeparatorWidgetClass, menu, nullptr);
  Widget after = XtVaCreateManagedWidget("Pause", xmPushButtonWidgetClass, menu, nullptr);
  std::vector<Widget> icons;
  for (int i = 0; i < 3; ++i)
    icons.push_back(XtVaCreateManagedWidget(("icon" + std::to_string(i)).c_str(), iconWidgetClass, form, nullptr));

  struct Click {
    int icon;
    bool extend;
    std::vector<int> selected;  // in selection order
  };
  // The clicks build on one another. With Ctrl a click adds an icon or takes it out again: {0, 1,
  // 2} becomes {0, 2}. A plain click replaces the selection, and on the sole selected icon it
  // clears it.
  const Click clicks[] = {
      {0, false, {0}},        {1, true, {0, 1}}, {2, true, {0, 1, 2}}, {1, true, {0, 2}},
      {2, false, {2}},        {2, false, {}},    {1, false, {1}},      {0, false, {0}},
  };
  for (const Click& click : clicks) {
    SCOPED_TRACE("click on " + std::to_string(click.icon) + (click.extend ? " with Ctrl" : ""));
    SetNewSelectedTableItem(menu, icons[click.icon], click.extend);
    EXPECT_EQ(SelectedItemCount(menu), static_cast<int>(click.selected.size()));
    for (int i = 0; i < 3; ++i) {
      const bool expected = std::count(click.selected.begin(), click.selected.end(), i) > 0;
      EXPECT_EQ(ItemIsSelected(menu, icons[i]), expected ? 1 : 0) << i;
      EXPECT_EQ(IconIsSelected(icons[i]), expected) << i;
    }
    // The last entry in selection order counts: after icon 1 leaves {0, 1, 2} the last one is icon
    // 2.
    EXPECT_EQ(GetLastSelectedWidget(menu), click.selected.empty() ? nullptr : icons[click.selected.back()]);
    // This call sets the sensitivity of the items after the separator, so it has to come before
    // the two checks below.
    EXPECT_EQ(SetSensitivityOnPopup(menu), click.selected.empty() ? 0 : 1);
    EXPECT_EQ(XtIsSensitive(after), !click.selected.empty());
    EXPECT_TRUE(XtIsSensitive(before)) << "items before the separator keep their state";
  }
  // Icon 0 is still selected from the last click. This one call empties the selection, resets the
  // icon and disables "Pause" without a further SetSensitivityOnPopup.
  UnsetSelectedIcon(menu);
  EXPECT_EQ(SelectedItemCount(menu), 0);
  EXPECT_FALSE(IconIsSelected(icons[0]));
  EXPECT_FALSE(XtIsSensitive(after));
  EXPECT_TRUE(toolkitWarnings().empty());
}

TEST_F(RegistryXTest, TheIconDisplayHoldsOneSelectedIcon) {
  Widget menu = XmCreatePopupMenu(form, const_cast<char*>("popup"), nullptr, 0);
  Widget a = XtVaCreateManagedWidget("a", iconWidgetClass, form, nullptr);
  Widget b = XtVaCreateManagedWidget("b", iconWidgetClass, form, nullptr);
  // The menu's XmNuserData holds the selected icon itself, or null when there is none.
  auto held = [&] {
    Widget w = nullptr;
    XtVaGetValues(menu, XmNuserData, &w, nullptr);
    return w;
  };
  // The icon's own state is set first, because SetNewSelectedIcon acts on it: a selected icon is
  // taken as the new one, and an unselected one is released if it is the one held.
  IconSetSelected(a, True);
  SetNewSelectedIcon(menu, a);
  EXPECT_EQ(held(), a);
  IconSetSelected(b, True);
  // Taking b also deselects a, so at most one of the two looks selected.
  SetNewSelectedIcon(menu, b);
  EXPECT_EQ(held(), b);
  EXPECT_FALSE(IconIsSelected(a));
  IconSetSelected(a, False);
  SetNewSelectedIcon(menu, a);  // not the one held
  EXPECT_EQ(held(), b);
  IconSetSelected(b, False);
  SetNewSelectedIcon(menu, b);
  EXPECT_EQ(held(), nullptr);
}

}  // namespace
