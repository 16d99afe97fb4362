// The in-process domain window of the tests.
#include "domain_window_fixture.h"

#include <Xm/List.h>
#include <Xm/TextF.h>
#include <Xm/ToggleB.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <unordered_set>

#include "TabSet.h"
#include "WorkArea.h"
#include "desktop.h"
#include "gui_desktop.h"
#include "spoolbase.h"
#include "spoolview.h"
#include "spoolview_process.h"
#include "tool_state.h"
#include "window_settings.h"

namespace tavelin::test {

namespace {
// Filled by the handler that showDomainWindow installs, and not emptied here, so a warning raised
// in one test is still listed in the next test of the same program.
std::vector<std::string> warnings;
// True while a wake timer is outstanding. It is shared by all calls of pumpWorkUntil, so a nested
// call reuses the outer call's timer.
bool wakePending = false;
void wake(XtPointer, XtIntervalId*) { wakePending = false; }
}  // namespace

// done() is tested before the deadline, so a condition that already holds succeeds without
// dispatching anything. The deadline is looked at only between events: a callback that runs its
// own event loop can overrun it.
bool pumpWorkUntil(const std::function<bool()>& done, int timeoutMs) {
  XTestApp& a = xTestApp();
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    // Waiting for the timer lets Xt run the work procedures.
    // (one timer at a time, so that expired timers do not starve them).
    if (!wakePending) XtAppAddTimeOut(a.app, 5, wake, nullptr);
    wakePending = true;
    // Handles one event and blocks when there is none; the pending timer limits that block to
    // about 5 ms, after which done() and the deadline are checked again.
    XtAppProcessEvent(a.app, XtIMAll);
  }
  return true;
}

void pumpWorkFor(int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  // The extra second keeps the time-out behind the predicate: for 300 ms the predicate ends the
  // wait, well before the limit of 1300.
  pumpWorkUntil([&] { return std::chrono::steady_clock::now() > end; }, ms + 1000);
}

// Only the first call builds anything; later calls return the same record and their countLimit has
// no effect. The lists may still be loading on return, so callers wait for listsLoaded.
DtbDomainDomainmainInfo* showDomainWindow(int countLimit) {
  DtbDomainDomainmainInfo* record = &dtb_domain_domainmain;
  if (record->initialized) return record;
  XTestApp& a = xTestApp();
  XtAppSetWarningHandler(a.app, [](String message) { warnings.emplace_back(message ? message : ""); });
  dtb_app_resource_rec.countLimit = countLimit;
  // The settings as a first start has them: defaults, the user's own jobs.
  setenv("HOME", freshHome("domain-window").c_str(), 1);
  // Needs the HOME set just above; the copy outlives the temporary string.
  printerDir = strdup((std::string(getenv("HOME")) + "/.dt/.Printers").c_str());
  Domain_RestoreYourSelf();
  Dtb_project_catd = catopen("spoolview.cat", NL_CAT_LOCALE);
  Gui_msg_catd = catopen("tavelin.cat", NL_CAT_LOCALE);
  GuiStatus = STF_CreateList(0);
  NS_Init(0, 10);
  dtb_save_toplevel_widget(a.toplevel);
  domain_initialize_messages();
  dtbDomainDomainmainInfo_clear(record);
  record->domainmain = a.toplevel;
  // The program's own size and pictures.
  XtVaSetValues(a.toplevel, XmNtitle, "Tavelin Printer Information", XmNwidth, 558, XmNheight, 434, nullptr);
  setenv("TAVELIN_PIXMAP_PATH", TAVELIN_PIXMAP_DIR, 1);
  _DtEnvControl(DT_ENV_SET);
  dtb_domain_domainmain_initialize(record, a.toplevel);
  XtPopup(a.toplevel, XtGrabNone);
  XtRealizeWidget(a.toplevel);
  pumpWorkFor(100);
  return record;
}

const std::vector<std::string>& toolkitWarnings() { return warnings; }

// A list without state counts as not loaded, one without a work procedure as loaded. Ask after
// starting a load, since an idle list also gives true.
bool listsLoaded(DtbDomainDomainmainInfo* record) {
  for (int tab : {1, 2}) {
    ObjListPointer* list = domain_listState(record, tab);
    if (!list || list->workProc) return false;
  }
  return true;
}

std::string messageText(DtbDomainDomainmainInfo* record) {
  char* text = XmTextGetString(record->messageArea_textpane);
  std::string result = text ? text : "";
  XtFree(text);
  return result;
}

// Counts lines, not occurrences: "a" in "a\nb a a" gives 2. An empty message area still counts as
// one empty line.
int linesMentioning(DtbDomainDomainmainInfo* record, const std::string& text) {
  const std::string all = messageText(record);
  int count = 0;
  size_t at = 0;
  while (at <= all.size()) {
    size_t end = all.find('\n', at);
    if (end == std::string::npos) end = all.size();
    if (all.substr(at, end - at).find(text) != std::string::npos) ++count;
    at = end + 1;
  }
  return count;
}

Widget tableOf(DtbDomainDomainmainInfo* record, int tab) {
  Widget table = nullptr;
  XtVaGetValues(domain_tablePane(record, tab), XmNuserData, &table, nullptr);
  return table;
}

namespace {

// Joins two sources: the entry list on the table's parent tells which widgets are data rows, and
// the tree's subnodes give their order. A row must be in both to be returned.
std::vector<TableListEntry*> rows(Widget table) {
  std::vector<TableListEntry*> result;
  TableData* data = nullptr;
  TableListEntry* entry = nullptr;
  if (!table) return result;
  XtVaGetValues(table, XmNuserData, &data, nullptr);
  XtVaGetValues(XtParent(table), XmNuserData, &entry, nullptr);
  std::unordered_set<Widget> listed;
  for (; entry; entry = entry->next)
    if (!data || entry->row != data->headerRow) listed.insert(entry->row);
  // Display order: the order of the top-level rows in the table's tree.
  Widget root = nullptr;
  WidgetList subnodes = nullptr;
  int count = 0;
  XtVaGetValues(table, XmNroot, &root, nullptr);
  if (root) XtVaGetValues(root, XmNsubNodes, &subnodes, XmNnumberSubNodes, &count, nullptr);
  for (int i = 0; i < count; ++i)
    if (listed.count(subnodes[i])) {
      TableListEntry* row = nullptr;
      XtVaGetValues(subnodes[i], XmNuserData, &row, nullptr);
      result.push_back(row);
    }
  return result;
}

// A column that is absent or null reads as "".
std::string column(const TableListEntry* entry, int n) {
  return entry->stringCount > n && entry->strings[n] ? entry->strings[n] : "";
}

}  // namespace

std::vector<std::string> rowNames(Widget table) {
  std::vector<std::string> names;
  for (TableListEntry* entry : rows(table)) names.push_back(column(entry, 0));
  return names;
}

// The first match in display order, or null. A reload can make the row anew, so look the label up
// again after one.
Widget rowLabel(Widget table, const std::string& name, const std::string& id) {
  for (TableListEntry* entry : rows(table))
    if (column(entry, 0) == name && (id.empty() || column(entry, 1) == id)) return TableEntryLabel(entry);
  return nullptr;
}

std::vector<std::string> rowNames(DtbDomainDomainmainInfo* record, int tab) { return rowNames(tableOf(record, tab)); }

Widget rowLabel(DtbDomainDomainmainInfo* record, int tab, const std::string& name, const std::string& id) {
  return rowLabel(tableOf(record, tab), name, id);
}

// The keys go to whichever window has the focus, hence windowfocus first. The pause after each key
// lets a menu open before the next key arrives.
void pressKeys(Widget shell, const std::vector<std::string>& keys) {
  commandOutput({"xdotool", "windowfocus", "--sync", std::to_string(XtWindow(shell))});
  for (const std::string& key : keys) {
    commandOutput({"xdotool", "key", key});
    pumpWorkFor(120);
  }
}

void clickWidget(Widget w, int button) {
  Position x = 0, y = 0;
  Dimension width = 0, height = 0;
  XtVaGetValues(w, XmNwidth, &width, XmNheight, &height, nullptr);
  XtTranslateCoords(w, static_cast<Position>(width / 2), static_cast<Position>(height / 2), &x, &y);
  commandOutput({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y), "click",
                 std::to_string(button)});
  pumpWorkFor(150);
}

// The offsets may be negative: (118, -12) on the tabs' work area hits a point 12 pixels above its
// origin.
void clickAt(Widget w, int dx, int dy, int button) {
  Position x = 0, y = 0;
  XtTranslateCoords(w, static_cast<Position>(dx), static_cast<Position>(dy), &x, &y);
  commandOutput({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y), "click",
                 std::to_string(button)});
  pumpWorkFor(300);
}

void setToggle(Widget toggle, bool set) {
  if ((XmToggleButtonGetState(toggle) == True) != set) clickWidget(toggle);
  pumpWorkFor(100);
}

void typeInto(Widget field, const std::string& text) {
  clickWidget(field);
  pumpWorkFor(100);
  std::vector<std::string> keys;
  char* old = XmTextFieldGetString(field);
  for (size_t i = 0; old && old[i]; ++i) keys.emplace_back("BackSpace");
  XtFree(old);
  // xdotool takes key names, so "p-1" is sent as p, minus, 1.
  for (char c : text) keys.emplace_back(c == '-' ? "minus" : std::string(1, c));
  // The field's grandparent is the window that gets the focus, so it must have a window of its
  // own.
  pressKeys(XtParent(XtParent(field)), keys);
}

bool clickListItem(Widget list, const std::string& text) {
  XmStringTable items = nullptr;
  int count = 0;
  XtVaGetValues(list, XmNitems, &items, XmNitemCount, &count, nullptr);
  // List positions start at 1, the items array at 0.
  for (int position = 1; position <= count; ++position) {
    if (xmStringText(items[position - 1]) != text) continue;
    Position x = 0, y = 0;
    Dimension width = 0, height = 0;
    // Motif gives no bounds for an item scrolled out of view, so that also returns false.
    if (!XmListPosToBounds(list, position, &x, &y, &width, &height)) return false;
    clickAt(list, x + 10, y + height / 2);
    return true;
  }
  return false;
}

}  // namespace tavelin::test
