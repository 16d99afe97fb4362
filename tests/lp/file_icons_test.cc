// The icons of the files to print rebuilt from the files field: one per
// entry in the field's order, the former ones gone.
#include <gtest/gtest.h>

#include "gui_motif.h"  // before the other X headers

#include <Xm/Label.h>
#include <Xm/TextF.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "WorkArea.h"
#include "gui_test_values.h"
#include "spoolsend.h"
#include "widget_fixture.h"

namespace {

// Puts text into the files field, has GetDocs rebuild the work area from it and compares the
// labels read back with the expected names. The field reaches GetDocs through the global
// dtb_lptool_mainwindow, so SetUp fills in that member before a test calls it. makeLabel is the
// callback that turns an entry into a widget, and icons() reads the result through the work area's
// root.
static ::testing::Environment* const xDisplay = ::testing::AddGlobalTestEnvironment(new tavelin::test::XDisplay);

// An icon maker: a label named after the entry.
int makeLabel(char* name, void* workArea) {
  XmString text = XmStringCreateLocalized(name);
  // The label keeps its own copy of the string, so text can be freed right after the creation.
  XtVaCreateManagedWidget("icon", xmLabelWidgetClass, static_cast<Widget>(workArea), XmNlabelString, text, nullptr);
  XmStringFree(text);
  return 0;
}

class FileIcons : public widget_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    GuiStatus = guitest::statusHandle();
    dtb_lptool_mainwindow.lpfiles_textfield =
        XtVaCreateManagedWidget("lpfiles_textfield", xmTextFieldWidgetClass, shell, nullptr);
    workArea = GuiCreateWorkArea(shell, const_cast<char*>("workArea"), nullptr, 0);
  }
  void TearDown() override {
    // The global outlives the fixture and must not keep pointing at this test's field.
    dtb_lptool_mainwindow.lpfiles_textfield = nullptr;
    WidgetTest::TearDown();
  }

  std::vector<std::string> icons() {
    Widget root = nullptr;
    XtVaGetValues(workArea, XmNroot, &root, nullptr);
    WidgetList subnodes = nullptr;
    int count = 0;
    XtVaGetValues(root, XmNsubNodes, &subnodes, XmNnumberSubNodes, &count, nullptr);
    std::vector<std::string> labels;
    for (int i = 0; i < count; ++i) {
      XmString text = nullptr;
      // Motif hands out a copy of the label string, which the caller frees; plain stays null when
      // no text is extracted and then counts as "".
      XtVaGetValues(subnodes[i], XmNlabelString, &text, nullptr);
      char* plain = nullptr;
      XmStringGetLtoR(text, const_cast<char*>(XmFONTLIST_DEFAULT_TAG), &plain);
      labels.emplace_back(plain ? plain : "");
      XtFree(plain);
      XmStringFree(text);
    }
    return labels;
  }

  Widget workArea = nullptr;
};

TEST_F(FileIcons, EachEntryBecomesAnIconInTheFieldsOrder) {
  char* here = getcwd(nullptr, 0);
  const std::string cwd = here;
  std::free(here);
  // Runs of blanks yield no icons, "-" stays as it is, and "two" gets the current directory in
  // front.
  XmTextFieldSetString(dtb_lptool_mainwindow.lpfiles_textfield, const_cast<char*>("  /b/one   - two  "));
  GetDocs(workArea, makeLabel);
  EXPECT_EQ(icons(), (std::vector<std::string>{"/b/one", "-", cwd + "/two"}));

  // A new filling replaces the former icons.
  XmTextFieldSetString(dtb_lptool_mainwindow.lpfiles_textfield, const_cast<char*>("/c"));
  GetDocs(workArea, makeLabel);
  EXPECT_EQ(icons(), std::vector<std::string>{"/c"});

  XmTextFieldSetString(dtb_lptool_mainwindow.lpfiles_textfield, const_cast<char*>(""));
  GetDocs(workArea, makeLabel);
  EXPECT_EQ(icons(), std::vector<std::string>{});
  EXPECT_EQ(warnings(), std::vector<std::string>{});
}

}  // namespace
