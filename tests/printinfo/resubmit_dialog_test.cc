// Selected > Resubmit To... of the domain window with real clicks: the job
// moves to the printer chosen in "Choose New Printer" (checked on the
// server); a printer of another server is refused with the library's text.
#include "domain_window_fixture.h"

#include <Xm/List.h>
#include <Xm/TextF.h>
#include <cups/cups.h>

#include "TabSet.h"
#include "dialog_warnings.h"
#include "gui_messages.h"
#include "gui_operations.h"
#include "gui_registry.h"
#include "printvalue.h"
#include "resubmit_dialog.h"
#include "sandbox_jobs.h"
#include "spoolview.h"

using namespace tavelin::test;

// Drives a domain window inside the test's own process, so each wait has to pump the toolkit's
// work for clicks to take effect. Both tests create a job on p1 of alpha and take its row from
// selectJob. The first goes on through the menu and the dialog, then asks the server where the job
// is. The second hands a target built in code straight to GUI_Resubmit and reads the refusal from
// the message area.
static ::testing::Environment* const sandbox =
    ::testing::AddGlobalTestEnvironment(new CupsSandbox({"alpha", "beta"}, true));

namespace {

constexpr int kJobs = 2;

// IsViewable needs the window and its ancestors mapped, so an item of a menu that is not posted
// does not count. A widget has no window before it is realized, hence the check first.
bool shownOnScreen(Widget w) {
  if (!w || !XtIsRealized(w)) return false;
  XWindowAttributes attributes{};
  XGetWindowAttributes(XtDisplay(w), XtWindow(w), &attributes);
  return attributes.map_state == IsViewable;
}

Widget selectJob(DtbDomainDomainmainInfo* record, const std::string& name, const std::string& id) {
  EXPECT_TRUE(pumpWorkUntil([&] { return listsLoaded(record) && rowLabel(record, kJobs, name, id); }));
  // A click that lands while the tab change still settles selects nothing:
  // click again until the row is the selection.
  Widget label = nullptr;
  for (int attempt = 0; attempt < 3; ++attempt) {
    pumpWorkFor(300);
    // Looked up again on each try, so the click goes to the row as it stands after the pause; a
    // null ends the tries and is returned.
    label = rowLabel(record, kJobs, name, id);
    if (!label) break;
    clickWidget(label);
    if (pumpWorkUntil([&] { return ItemIsSelected(record->Selected_menu, label) == 1; }, 2000)) break;
  }
  return label;
}

void chooseResubmit(DtbDomainDomainmainInfo* record) {
  clickWidget(record->menubar_Selected_item);
  // A failed ASSERT leaves only this helper; the test goes on and fails at its own wait for the
  // dialog.
  ASSERT_TRUE(pumpWorkUntil([&] { return shownOnScreen(record->Selected_menu_items[SEL_RESUBMIT]); }, 5000));
  pumpWorkFor(200);  // the menu takes the pointer once it is up
  clickWidget(record->Selected_menu_items[SEL_RESUBMIT]);
}

}  // namespace

TEST(ResubmitDialog, MovesTheSelectedJobToTheChosenPrinter) {
  const int id = makeHeldJob("alpha", "p1", "moving");
  ASSERT_GT(id, 0);
  const std::string rowId = "alpha:" + std::to_string(id);
  DtbDomainDomainmainInfo* record = showDomainWindow();
  ToolkitWarnings warnings(XtWidgetToApplicationContext(record->domainmain));
  clickAt(record->tabs, 118, -12);
  ASSERT_EQ(TabGetActiveTab(record->tabs), kJobs);
  ASSERT_NE(selectJob(record, "moving", rowId), nullptr);

  chooseResubmit(record);
  DtbResubmitResubmitDialogInfo* r = &dtb_resubmit_resubmit_dialog;
  // initialized is tested first, so the dialog widget in the global record is not looked at before
  // the dialog is set up.
  const bool shown = pumpWorkUntil([&] { return r->initialized && shownOnScreen(r->dialog); }, 10000);
  if (!shown) XDisplay::screenshot("spoolview-resubmit-not-shown");
  ASSERT_TRUE(shown) << messageText(record);
  pumpWorkFor(300);
  char* from = XmTextFieldGetString(r->from_name_textfield);
  EXPECT_STREQ(from, std::to_string(id).c_str());
  XtFree(from);
  // No printer is chosen yet; the wait after the click on p2 checks the other half.
  EXPECT_FALSE(XtIsSensitive(r->ok_button));

  XDisplay::screenshot("spoolview-resubmit-dialog");
  ASSERT_TRUE(clickListItem(r->printer_list, "p2"));
  ASSERT_TRUE(pumpWorkUntil([&] { return XtIsSensitive(r->ok_button) == True; }, 5000));
  XDisplay::screenshot("spoolview-resubmit-dialog-chosen");
  clickWidget(r->ok_button);

  EXPECT_TRUE(pumpWorkUntil([&] { return jobPrinterUri("alpha", "p1", id).ends_with("/printers/p2"); }, 10000))
      << jobPrinterUri("alpha", "p1", id);
  EXPECT_TRUE(pumpWorkUntil([&] { return !r->initialized; }, 5000));
  EXPECT_EQ(messageText(record), "");
  EXPECT_EQ(ToolkitWarnings::text(), "");
}

TEST(ResubmitDialog, APrinterOfAnotherServerIsRefusedWithTheLibrarysMessage) {
  const int id = makeHeldJob("alpha", "p1", "staying");
  ASSERT_GT(id, 0);
  DtbDomainDomainmainInfo* record = showDomainWindow();
  const std::string rowId = "alpha:" + std::to_string(id);
  // F10 enters the menu bar, two Rights reach the third menu, Down posts it at its first item, and
  // Up wraps round to the last, which Return picks.
  pressKeys(record->domainmain, {"F10", "Right", "Right", "Down", "Up", "Return"});
  Widget row = selectJob(record, "staying", rowId);
  ASSERT_NE(row, nullptr);
  ObjectInstance* job = nullptr;
  // The row carries its job object as user data; the test only borrows it, while target is its own
  // to free.
  XtVaGetValues(row, XmNuserData, &job, nullptr);
  ASSERT_NE(job, nullptr);

  // The printer p2 of beta as the target of the job of alpha.
  AttrValue* server = nullptr;
  AttrValue* name = nullptr;
  AttrValue* identification = nullptr;
  // The lengths 4 and 2 count the letters of beta and p2 without the closing null.
  ASSERT_EQ(CC_AVCreateSimpleName(*GuiStatus, &server, 5, "beta", 4), PS_OK);
  ASSERT_EQ(CC_AVCreateSimpleName(*GuiStatus, &name, 5, "p2", 2), PS_OK);
  ASSERT_EQ(CC_AVCreateObjIdentification(*GuiStatus, &identification, name), PS_OK);
  CC_AVDel(*GuiStatus, name);
  ObjectInstance* target = API__CreateObjectInstance(*GuiStatus, KIND_LOGICAL_PRINTER, server, identification, 0);
  ASSERT_NE(target, nullptr);
  RequestHandle request = nullptr;
  // The refused call must still hand back a request, as the message is read from it; it is closed
  // only after the text is displayed.
  EXPECT_NE(GUI_Resubmit(*GuiStatus, target, job, &request), 0);
  ASSERT_NE(request, nullptr);
  GUI_DisplayErrorInField(record->messageArea_textpane, request);
  CC_CloseRequest(&request);
  API__FreeObjectInstance(*GuiStatus, target);
  EXPECT_NE(messageText(record).find("can only be moved to a printer of its own server"), std::string::npos)
      << messageText(record);
  EXPECT_TRUE(jobPrinterUri("alpha", "p1", id).ends_with("/printers/p1")) << jobPrinterUri("alpha", "p1", id);
}
