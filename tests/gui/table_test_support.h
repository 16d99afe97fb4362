// Helpers of the table view and tool bar tests: the suite's pictures on the
// pixmap path, a table in a form of the test toplevel, the rows in display
// order with their texts, and list loads that add each answer as the list
// windows do.
#pragma once

// GoogleTest first (Xlib macros), then Motif with the object class renamed.
#include <gtest/gtest.h>

#include "gui_motif.h"

#include "../platform/dtb/x_test_app.h"
#include "gui_test_values.h"
#include "query_test_support.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "WorkArea.h"
#include "desktop.h"
#include "dtb.h"
#include "gui_list_load.h"
#include "gui_table.h"

namespace tavelin::test {

// Every toolkit warning of the test program, also written to standard error.
inline std::vector<std::string>& toolkitWarnings() {
  static std::vector<std::string> warnings;
  return warnings;
}
inline void collectToolkitWarnings() {
  static bool done = [] {
    XtAppSetWarningHandler(xTestApp().app, [](String message) {
      toolkitWarnings().emplace_back(message ? message : "");
      std::fprintf(stderr, "toolkit warning: %s\n", message ? message : "");
    });
    return true;
  }();
  (void)done;
}

// One geometry resource of a widget.
template <typename T>
T geometryOf(Widget w, const char* name) {
  T value{};
  XtVaGetValues(w, name, &value, nullptr);
  return value;
}
inline Position xOf(Widget w) { return geometryOf<Position>(w, XmNx); }
inline Position yOf(Widget w) { return geometryOf<Position>(w, XmNy); }
inline Dimension widthOf(Widget w) { return geometryOf<Dimension>(w, XmNwidth); }
inline Dimension heightOf(Widget w) { return geometryOf<Dimension>(w, XmNheight); }

// The suite's own pictures, found as the programs find them; the desktop
// files that listed printers get go to the test's scratch folder.
inline void usePixmapsOfTheSource() {
  static bool done = [] {
    if (const char* scratch = std::getenv("TEST_TMPDIR")) setenv("HOME", scratch, 1);
    setenv("TAVELIN_PIXMAP_PATH", TAVELIN_PIXMAP_DIR, 1);
    _DtEnvControl(DT_ENV_SET);
    return true;
  }();
  (void)done;
}

// What every table test starts with: the suite's pictures, the toolkit's
// warnings collected afresh, and the toplevel known to the desktop layers
// at the given size.
inline void prepareTableTest(Dimension width, Dimension height) {
  usePixmapsOfTheSource();
  collectToolkitWarnings();
  toolkitWarnings().clear();
  dtb_save_toplevel_widget(xTestApp().toplevel);
  XtVaSetValues(xTestApp().toplevel, XmNwidth, width, XmNheight, height, nullptr);
}

// The text of a compound string taken from a widget (the copy is freed).
inline std::string labelText(Widget label) {
  XmString text = nullptr;
  XtVaGetValues(label, XmNlabelString, &text, nullptr);
  std::string result = xmStringText(text);
  if (text) XmStringFree(text);
  return result;
}

inline TableListEntry* entryOf(Widget row) {
  XtPointer entry = nullptr;
  XtVaGetValues(row, XmNuserData, &entry, nullptr);
  return static_cast<TableListEntry*>(entry);
}

// The subnodes of a row (NULL: the table's top-level rows), in order.
inline std::vector<Widget> subrowsOf(Widget table, Widget row) {
  Widget holder = row;
  if (!holder) XtVaGetValues(table, XmNroot, &holder, nullptr);
  WidgetList subnodes = nullptr;
  int count = 0;
  XtVaGetValues(holder, XmNsubNodes, &subnodes, XmNnumberSubNodes, &count, nullptr);
  return std::vector<Widget>(subnodes, subnodes + count);
}

// The label texts of the managed top-level rows in display order.
inline std::vector<std::string> shownRowTexts(Widget table) {
  std::vector<std::string> texts;
  for (Widget row : subrowsOf(table, nullptr))
    if (XtIsManaged(row)) texts.push_back(labelText(TableEntryLabel(entryOf(row))));
  return texts;
}

// One column of the top-level object rows (the header row left out), in order.
inline std::vector<std::string> columnOfRows(Widget table, int column) {
  std::vector<std::string> texts;
  TableData* data = nullptr;
  XtVaGetValues(table, XmNuserData, &data, nullptr);
  for (Widget row : subrowsOf(table, nullptr)) {
    if (row == data->headerRow) continue;
    const char* text = entryOf(row)->strings[column];
    texts.push_back(text ? text : "<none>");
  }
  return texts;
}

// The label of the top-level row whose name column is `name`; NULL if none.
inline Widget labelNamed(Widget table, const std::string& name, Widget under = nullptr) {
  for (Widget row : subrowsOf(table, under)) {
    TableListEntry* entry = entryOf(row);
    if (entry->strings && entry->strings[0] && name == entry->strings[0]) return TableEntryLabel(entry);
  }
  return nullptr;
}

// Loads a class query into the table as a list window does: one submission
// per step with `countLimit` objects at most, each answer added at once;
// at the end the rows still held back are shown, unless told otherwise.
inline int loadIntoTable(Widget table, Query* query, ObjectKind kind, long countLimit, bool showAtEnd = true) {
  struct Step {
    RequestHandle request = nullptr;
  } step;
  ListLoadHandlers handlers{[](void* data, RequestHandle request, ObjectInstance* object) {
                              static_cast<Step*>(data)->request = request;
                              API__FreeObjectInstance(testStatus(), object);
                            },
                            nullptr, &step};
  int answers = 0;
  while (ListLoadStep(query, kind, countLimit, 30, &handlers) == QUERY_SUCCESS) {
    if (step.request) AddNodesToTable(testStatus(), table, step.request, kind);
    step.request = nullptr;
    ++answers;
  }
  if (showAtEnd) ShowAddedTableRows(table);
  return answers;
}

}  // namespace tavelin::test

namespace tavelin::test {

// Moves the real pointer to (x, y) of the screen.  xdotool's --sync waits
// for a motion that never comes when the pointer is there already.
inline void movePointer(XdoTool& xdo, int x, int y) {
  Display* display = xTestApp().display;
  Window root = 0, child = 0;
  int rootX = -1, rootY = -1, winX = 0, winY = 0;
  unsigned int mask = 0;
  XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &winX, &winY, &mask);
  if (rootX == x && rootY == y) return;
  xdo.start({"mousemove", "--sync", std::to_string(x), std::to_string(y)});
  xdo.reap();
}

// The screen position of a point of w (its middle by default).
inline std::pair<int, int> screenPoint(Widget w, int dx = 0, int dy = 0) {
  Position x = 0, y = 0;
  Dimension width = 0, height = 0;
  XtVaGetValues(w, XmNwidth, &width, XmNheight, &height, nullptr);
  XtTranslateCoords(w, static_cast<Position>(width / 2 + dx), static_cast<Position>(height / 2 + dy), &x, &y);
  return {x, y};
}

// A click of the real pointer in the middle of w, with Ctrl held when asked.
inline void pointerClick(XdoTool& xdo, Widget w, bool withCtrl = false) {
  const auto [x, y] = screenPoint(w);
  movePointer(xdo, x, y);
  if (withCtrl) xdo.start({"keydown", "ctrl", "click", "1", "keyup", "ctrl"});
  else xdo.start({"click", "1"});
  xdo.reap();
  pumpFor(60);
}

// The label of the job row whose Job Id column is "server:id"; NULL if none.
inline Widget jobLabel(Widget table, const std::string& server, int id) {
  const std::string jobId = server + ":" + std::to_string(id);
  for (Widget row : subrowsOf(table, nullptr)) {
    TableListEntry* entry = entryOf(row);
    if (entry->strings && entry->strings[1] && jobId == entry->strings[1]) return TableEntryLabel(entry);
  }
  return nullptr;
}

// The current state (248) of a job read afresh; -1 when it cannot be read.
inline int serverJobState(const std::string& server, int id) {
  OwnedInstance job(jobInstance(server, id));
  const AttributeIdentifier state[] = {248};
  ObjectPointer* pointer = nullptr;
  int identifier = -1;
  if (GUI_objQuery(job.get(), state, &pointer, 1) == QUERY_SUCCESS)
    identifier = identifierOf(GetDPAHandle(pointer->query, pointer->instance), 248);
  GUI_FreeObjectPointer(testStatus(), pointer);
  return identifier;
}

}  // namespace tavelin::test
