// The domain window built in the test's own process on Xvfb, against real
// CUPS schedulers: its lists, its message area and its table rows are read
// back from the widgets, while real key and pointer input drives it.
#pragma once

#include "../platform/dtb/x_test_app.h"

#include <Xm/Text.h>

#include <string>
#include <vector>

#include "domain.h"
#include "domain_private.h"
#include "gui_table.h"

namespace tavelin::test {

// Dispatches events, timers and work procedures until done() holds or the
// time-out passed; done()'s result.
bool pumpWorkUntil(const std::function<bool()>& done, int timeoutMs = 20000);
void pumpWorkFor(int ms);

// Builds the domain window on the test application's toplevel once per
// test program (the window is the program's one main window) with the
// given load settings, and shows it.
DtbDomainDomainmainInfo* showDomainWindow(int countLimit = 10);

// The toolkit's warnings since the window was built.
const std::vector<std::string>& toolkitWarnings();

// True once neither list is loading.
bool listsLoaded(DtbDomainDomainmainInfo* record);
// The message area's text and its lines.
std::string messageText(DtbDomainDomainmainInfo* record);
int linesMentioning(DtbDomainDomainmainInfo* record, const std::string& text);
// The first column of every row of the tab's table (the header row left
// out), in display order.
std::vector<std::string> rowNames(DtbDomainDomainmainInfo* record, int tab);
// The row label of the tab whose first and second columns are name and id
// ("" id: any).
Widget rowLabel(DtbDomainDomainmainInfo* record, int tab, const std::string& name, const std::string& id = "");
Widget tableOf(DtbDomainDomainmainInfo* record, int tab);
// The same for any table view (the printer windows' job lists).
std::vector<std::string> rowNames(Widget table);
Widget rowLabel(Widget table, const std::string& name, const std::string& id = "");

// Real key input into the window (xdotool, XTEST), waiting for each key.
void pressKeys(Widget shell, const std::vector<std::string>& keys);
// A real click in the middle of a widget.
void clickWidget(Widget w, int button = 1);
// A real click at a point relative to a widget's origin.
void clickAt(Widget w, int x, int y, int button = 1);

// The record of a dialog of this program whose form's default button has
// the record as the client data of its only activate callback.
template <class Record>
Record* recordOfDialog(Widget form) {
  Widget ok = nullptr;
  XtVaGetValues(form, XmNdefaultButton, &ok, nullptr);
  XtCallbackList callbacks = nullptr;
  if (ok) XtVaGetValues(ok, XmNactivateCallback, &callbacks, nullptr);
  return callbacks ? static_cast<Record*>(callbacks[0].closure) : nullptr;
}
// Clicks a toggle until it has the state.
void setToggle(Widget toggle, bool set);
// Replaces a text field's text by typing with real keys.
void typeInto(Widget field, const std::string& text);
// Clicks the item of a list that reads text; false when no item does.
bool clickListItem(Widget list, const std::string& text);

}  // namespace tavelin::test
