// Help > About of the domain window, chosen with real clicks: the About
// dialog with the program's texts, built once, and its More About dialog.
#include "domain_window_fixture.h"

#include <Xm/Label.h>

#include "dialog_warnings.h"
#include "gui_about.h"
#include "spoolview.h"

using namespace tavelin::test;

// Runs against a sandbox with one server, alpha, and reads the dialogs back through widget
// resources and window state. The first test goes through the Help menu and follows one global
// dialog record through showing, hiding and showing again, while a collector gathers toolkit
// warnings until the end. The second test bypasses the menu and builds a dialog directly into a
// record of its own. Because widgets are realized and mapped asynchronously, the menu-driven steps
// pump the event loop until a condition holds before going on.
static ::testing::Environment* const sandbox =
    ::testing::AddGlobalTestEnvironment(new CupsSandbox({"alpha"}, true));

namespace {

std::string labelText(Widget label) {
  XmString string = nullptr;
  XtVaGetValues(label, XmNlabelString, &string, nullptr);
  // Motif hands out a copy of the label string and the unparse allocates its text, so both are
  // released once the text is in the result.
  char* text = string ? static_cast<char*>(XmStringUnparse(string, nullptr, XmCHARSET_TEXT, XmCHARSET_TEXT,
                                                           nullptr, 0, XmOUTPUT_ALL))
                      : nullptr;
  std::string result = text ? text : "";
  XtFree(text);
  XmStringFree(string);
  return result;
}

std::string shellTitle(Widget shell) {
  char* title = nullptr;
  // Unlike the label string, the title comes back as the shell's own pointer, so it must not be
  // freed.
  XtVaGetValues(shell, XmNtitle, &title, nullptr);
  return title ? title : "";
}

bool shownOnScreen(Widget shell) {
  // An unrealized widget has no window, and querying one would raise an X error.
  if (!XtIsRealized(shell)) return false;
  XWindowAttributes attributes{};
  XGetWindowAttributes(XtDisplay(shell), XtWindow(shell), &attributes);
  return attributes.map_state == IsViewable;
}

void chooseAbout(DtbDomainDomainmainInfo* record) {
  clickWidget(record->menubar_Help_item);
  // A failed assertion here returns only from this helper; the calling test carries on.
  ASSERT_TRUE(pumpWorkUntil([&] { return XtIsRealized(record->Help_menu_items[10]) &&
                                         shownOnScreen(XtParent(record->Help_menu)); }, 5000));
  pumpWorkFor(200);  // the menu takes the pointer once it is up
  clickWidget(record->Help_menu_items[10]);
}

}  // namespace

TEST(AboutDialog, ShowsTheProgramsTextsAndIsBuiltOnce) {
  DtbDomainDomainmainInfo* record = showDomainWindow();
  ToolkitWarnings warnings(XtWidgetToApplicationContext(record->domainmain));
  DtbAboutBoxAboutDialogInfo* about = &dtb_about_box_about_dialog;

  chooseAbout(record);
  // The initialized flag is tested first, so the dialog widget is not used before it has been
  // built.
  ASSERT_TRUE(pumpWorkUntil([&] { return about->initialized && shownOnScreen(about->dialog); }, 5000));
  pumpWorkFor(300);
  XDisplay::screenshot("spoolview-about-dialog");
  EXPECT_EQ(shellTitle(about->dialog), "About Tavelin Printer Information");
  EXPECT_EQ(labelText(about->app_name), "Tavelin Printer Information");
  EXPECT_EQ(labelText(about->version), "1.2-06");
  EXPECT_EQ(labelText(about->exe_name), "spoolview");
  EXPECT_EQ(labelText(about->ok_btn), "Close");
  Widget firstShell = about->dialog;

  // More... shows the picture alone; its Close hides it again.
  clickWidget(about->more_btn);
  DtbAboutBoxMoreAboutDialogInfo* more = &dtb_about_box_more_about_dialog;
  ASSERT_TRUE(pumpWorkUntil([&] { return shownOnScreen(more->dialog); }, 5000));
  pumpWorkFor(300);
  XDisplay::screenshot("spoolview-more-about-dialog");
  EXPECT_EQ(shellTitle(more->dialog), "More About Tavelin Printer Information");
  clickWidget(more->by_close_btn);
  EXPECT_TRUE(pumpWorkUntil([&] { return !XtIsManaged(more->dialog_shellform); }, 5000));

  // Close hides the About dialog; the next About shows the same one.
  clickWidget(about->ok_btn);
  ASSERT_TRUE(pumpWorkUntil([&] { return !XtIsManaged(about->dialog_shellform); }, 5000));
  chooseAbout(record);
  ASSERT_TRUE(pumpWorkUntil([&] { return XtIsManaged(about->dialog_shellform) && shownOnScreen(about->dialog); },
                            5000));
  EXPECT_EQ(about->dialog, firstShell);
  clickWidget(about->ok_btn);
  // Handles the events of this last close, so that warnings they raise are collected before the
  // check.
  pumpWorkFor(200);
  EXPECT_EQ(ToolkitWarnings::text(), "");
}

TEST(AboutDialog, WithoutAVersionReadsPreBeta) {
  DtbDomainDomainmainInfo* window = showDomainWindow();
  // A zeroed record separate from the global one, so this build does not depend on the first test.
  DtbAboutBoxAboutDialogInfo record{};
  ASSERT_EQ(dtb_about_box_about_dialog_initialize(&record, window->domainmain, "prog", "Title", nullptr), 0);
  EXPECT_EQ(labelText(record.version), "Pre-beta");
  XtDestroyWidget(record.dialog);
}
