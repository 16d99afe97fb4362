// The tab set: an outer form with a drawing area of hand-drawn tabs (one
// push button per tab carries its label) over a page form.
#include "TabSet.h"

#include <X11/IntrinsicP.h>
#include <Xm/DrawingA.h>
#include <Xm/Form.h>
#include <Xm/PushB.h>

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "xt_resources.h"

namespace {

// Space round a label inside its tab, and the tab's slanted corners.
constexpr int kSlotPadding = 18;
// Left and top offset of a button inside its tab. The same value is added to the label width for
// the button's width, so the button is slightly wider than its text.
constexpr int kButtonInset = 9;
// Added to the tallest label to give the strip height. With a 13 pixel label the strip is 31 high,
// and a button 19 high placed at y 9 ends at 28, which leaves the baseline at the bottom
// uncovered.
constexpr int kTabHeightPadding = 18;

// The records of the tab sets alive now: a widget that is no page form of one
// is answered with nothing.
std::unordered_set<TabWidget*>& liveTabSets() {
  // CreateTabWidget adds a record once it is complete and freeTabSet takes it out. The pointers
  // serve as keys, so an unknown address can be looked up without being dereferenced.
  static std::unordered_set<TabWidget*> sets;
  return sets;
}

// Offsets into the plain TabWidget record, which XtGetSubresources fills as if it were part of a
// widget.
#define TAB_OFFSET(field) XtOffsetOf(TabWidget, field)

// One line per resource.
// clang-format off
XtResource subResources[] = {
    xtResource(XmNlabels, "Labels", XmRXmStringTable, sizeof(XmString*), TAB_OFFSET(labels)),
    xtResource(XmNtabs, "Tabs", XmRInt, sizeof(int), TAB_OFFSET(count), xtImmediate(1)),
    xtResource(XmNtopMargin, "TopMargin", XmRDimension, sizeof(Dimension), TAB_OFFSET(topMargin), xtImmediate(10)),
    xtResource(XmNbottomMargin, "BottomMargin", XmRDimension, sizeof(Dimension), TAB_OFFSET(bottomMargin), xtImmediate(10)),
    xtResource(XmNleftMargin, "LeftMargin", XmRDimension, sizeof(Dimension), TAB_OFFSET(leftMargin), xtImmediate(10)),
    xtResource(XmNrightMargin, "RightMargin", XmRDimension, sizeof(Dimension), TAB_OFFSET(rightMargin), xtImmediate(10)),
    xtResource(XmNjustified, "Justified", XmRBoolean, sizeof(Boolean), TAB_OFFSET(justified), xtImmediate(False)),
};
// clang-format on

XmFontList tabFont(Widget parent, const char* name) {
  // The resource offset is 0 because the variable itself is the base address that
  // XtGetSubresources writes to. The class XmLabel lets font settings meant for labels reach the
  // tabs.
  XmFontList font = nullptr;
  XtResource resource = xtResource(XmNfontList, XmCFontList, XmRFontList, sizeof(XmFontList), 0, XmRString, "fixed");
  XtGetSubresources(parent, &font, const_cast<String>(name), const_cast<String>("XmLabel"), &resource, 1,
                    nullptr, 0);
  return font;
}

// Finds the record through the outer form's userData, which may hold a foreign pointer when the
// widget is not a page form. The membership test must therefore come before the record's pageForm
// field is read.
TabWidget* tabSetOf(Widget pageForm) {
  if (!pageForm || !XtParent(pageForm)) return nullptr;
  XtPointer data = nullptr;
  XtVaGetValues(XtParent(pageForm), XmNuserData, &data, nullptr);
  auto* tabs = static_cast<TabWidget*>(data);
  if (!tabs || !liveTabSets().count(tabs) || tabs->pageForm != pageForm) return nullptr;
  return tabs;
}

// Tab numbers start at 1 while the arrays start at 0. Whether its button is managed is the record
// of a tab being shown; there is no separate flag.
bool isShown(const TabWidget* tabs, int tab) { return XtIsManaged(tabs->buttons[tab - 1]); }

// Label width plus the share given by justifyTabs. The step to the next tab is kSlotPadding more,
// so a 40 pixel label without extra takes 58 pixels.
int tabWidth(const TabWidget* tabs, int tab) {
  return tabs->labelWidths[tab - 1] + tabs->extraWidths[tab - 1];
}

// XtGetGC hands out shared contexts, so the result must not be modified and has to go back through
// XtReleaseGC, as freeTabSet does.
GC lineContext(Widget area, Pixel colour, Dimension thickness) {
  XGCValues values;
  values.foreground = colour;
  values.line_width = thickness;
  return XtGetGC(area, GCForeground | GCLineWidth, &values);
}

// The points are copied because XDrawLines takes a pointer to non-const points, which an
// initializer list cannot give.
void polyline(Widget area, GC gc, std::initializer_list<XPoint> points) {
  std::vector<XPoint> list(points);
  XDrawLines(XtDisplay(area), XtWindow(area), gc, list.data(), static_cast<int>(list.size()),
             CoordModeOrigin);
}

// X coordinates are 16 bits wide; the casts also allow the brace initialisation, which refuses a
// narrowing int.
XPoint pt(int x, int y) { return {static_cast<short>(x), static_cast<short>(y)}; }

// Draws every shown tab; the active one stands out and opens into the page.
void paint(TabWidget* tabs) {
  Widget area = tabs->tabArea;
  // Without a window there is nothing to draw on; the expose callback paints the tabs once the
  // area appears.
  if (!XtIsRealized(area)) return;
  Dimension width = 0;
  XtVaGetValues(area, XmNwidth, &width, nullptr);
  const int H = tabs->tabHeight;
  XClearArea(XtDisplay(area), XtWindow(area), 0, 0, width, H, False);
  // The baseline is drawn over the full width first, and the part under the active tab is painted
  // out at the end.
  XDrawLine(XtDisplay(area), XtWindow(area), tabs->lightGC, 0, H - 1, width, H - 1);

  // The shown tabs in order, for the neighbours of the active one.
  std::vector<int> shown;
  // Hidden tabs drop out here, so with tab 2 hidden, tabs 1 and 3 count as neighbours and close
  // up.
  for (int tab = 1; tab <= tabs->count; ++tab)
    if (isShown(tabs, tab)) shown.push_back(tab);

  int x0 = 0, activeStart = -1;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const int tab = shown[i];
    const int w = tabWidth(tabs, tab);
    // The right edge lies 3 pixels beyond the start of the next tab, so outlines interlock. With
    // x0 = 0 and w = 40, R is 61 and the next tab starts at 58.
    const int R = x0 + w + 21;
    // The button has to follow its outline, since hiding or showing a tab shifts those after it.
    XtMoveWidget(tabs->buttons[tab - 1], static_cast<Position>(x0 + kButtonInset), kButtonInset);
    const bool active = tab == tabs->active;
    const bool leftOfActive = i + 1 < shown.size() && shown[i + 1] == tabs->active;
    const bool rightOfActive = i > 0 && shown[i - 1] == tabs->active;
    if (active) {
      activeStart = x0;
      // The active tab rises to y 1 where the others stop at 6, and its sides run down to H,
      // through the baseline.
      polyline(area, tabs->lightGC, {pt(x0 + 1, H), pt(x0 + 1, 15), pt(x0 + 1, 5), pt(x0 + 5, 1), pt(R - 1, 1)});
      polyline(area, tabs->darkGC, {pt(R - 1, 1), pt(R + 3, 5), pt(R + 3, 15), pt(R + 3, H)});
    } else if (leftOfActive) {
      // No right side is drawn, as the active tab's left side stands there. With x0 = 0 and w = 40
      // the top ends at 58 and the active side is at 59.
      polyline(area, tabs->lightGC,
               {pt(x0 + 5, H - 2), pt(x0 + 5, 15), pt(x0 + 5, 10), pt(x0 + 9, 6), pt(R - 3, 6)});
    } else if (rightOfActive) {
      // The left side is left out for the same reason: the active tab's right side ends at R + 3,
      // or 64 in that example, and this top line starts at 65.
      polyline(area, tabs->lightGC, {pt(x0 + 7, 6), pt(R - 5, 6)});
      polyline(area, tabs->darkGC, {pt(R - 5, 6), pt(R - 1, 10), pt(R - 1, 15), pt(R - 1, H - 2)});
    } else {
      polyline(area, tabs->lightGC,
               {pt(x0 + 5, H - 2), pt(x0 + 5, 15), pt(x0 + 5, 10), pt(x0 + 9, 6), pt(R - 5, 6)});
      polyline(area, tabs->darkGC, {pt(R - 5, 6), pt(R - 1, 10), pt(R - 1, 15), pt(R - 1, H - 2)});
    }
    x0 += w + kSlotPadding;
  }
  // The active tab opens into the page: no baseline under it.
  if (activeStart >= 0) {
    // Erases between the two sides without touching them. For x0 = 0 and w = 40 the line runs from
    // 2 to 63, while the sides stand at 1 and 64.
    const int a = 4 + activeStart;
    const int w = tabWidth(tabs, tabs->active);
    XDrawLine(XtDisplay(area), XtWindow(area), tabs->backgroundGC, a - 2, H - 1, a + w + 19, H - 1);
  }
}

void exposeTabs(Widget, XtPointer client, XtPointer) { paint(static_cast<TabWidget*>(client)); }

// A justified set spreads its tabs over the whole width of the tab area.
void justifyTabs(Widget area, XtPointer client, XtPointer) {
  auto* tabs = static_cast<TabWidget*>(client);
  // The count test also guards the division by the number of tabs below.
  if (!tabs->justified || tabs->count <= 0) return;
  Dimension width = 0;
  XtVaGetValues(area, XmNwidth, &width, nullptr);
  int sum = 0;
  for (int i = 0; i < tabs->count; ++i) sum += tabs->labelWidths[i] + kSlotPadding;
  if (sum < width - 8) {
    // Shares out what is left after 8 pixels are set aside. Labels of 40, 50 and 60 sum to 204
    // with padding; in a width of 400 the spare is 188, so two tabs get 62 each and the last gets
    // the remainder plus one, 65.
    const int spare = width - (sum + 8);
    const int each = spare / tabs->count;
    for (int i = 0; i < tabs->count - 1; ++i) tabs->extraWidths[i] = static_cast<Dimension>(each);
    tabs->extraWidths[tabs->count - 1] = static_cast<Dimension>(spare - each * (tabs->count - 1) + 1);
  }
  // Keeps the drawing area from resizing itself to fit the buttons that are widened next, which
  // would start another resize.
  XtVaSetValues(area, XmNresizePolicy, XmRESIZE_NONE, nullptr);
  int x = kButtonInset;
  for (int i = 0; i < tabs->count; ++i) {
    XtVaSetValues(tabs->buttons[i], XmNrecomputeSize, False, XmNwidth,
                  static_cast<Dimension>(tabs->labelWidths[i] + tabs->extraWidths[i] + kButtonInset), XmNx,
                  static_cast<Position>(x), nullptr);
    // The same step as in paint, so the buttons and the drawn outlines stay in line.
    x += tabs->labelWidths[i] + tabs->extraWidths[i] + kSlotPadding;
  }
}

// Reports the tab in active, so callers must set that field first. A set created without a
// callback is simply silent.
void notify(TabWidget* tabs) {
  if (tabs->callback) tabs->callback(tabs->pageForm, tabs->clientData, tabs->active);
}

// The button's userData holds its tab number, put there at creation. Pressing the active tab
// neither repaints nor calls back, and active changes before notify so that the callback reads the
// new tab from TabGetActiveTab.
void tabPressed(Widget button, XtPointer client, XtPointer) {
  auto* tabs = static_cast<TabWidget*>(client);
  XtPointer data = nullptr;
  XtVaGetValues(button, XmNuserData, &data, nullptr);
  const int tab = static_cast<int>(reinterpret_cast<long>(data));
  if (tab == tabs->active) return;
  tabs->active = tab;
  paint(tabs);
  notify(tabs);
}

// Runs as the page form's destroy callback, so the record lives as long as that form. It leaves
// the live set first, which makes later lookups answer with nothing.
void freeTabSet(Widget pageForm, XtPointer client, XtPointer) {
  auto* tabs = static_cast<TabWidget*>(client);
  liveTabSets().erase(tabs);
  XtFree(reinterpret_cast<char*>(tabs->labelWidths));
  XtFree(reinterpret_cast<char*>(tabs->extraWidths));
  for (GC gc : {tabs->lightGC, tabs->darkGC, tabs->backgroundGC}) XtReleaseGC(pageForm, gc);
  XtFree(reinterpret_cast<char*>(tabs->buttons));
  // If the page form alone was destroyed, the rest of the set goes with it. If destruction came
  // from a parent, these widgets are already marked and are left to it.
  if (!tabs->tabArea->core.being_destroyed) XtDestroyWidget(tabs->tabArea);
  if (!tabs->outerForm->core.being_destroyed) XtDestroyWidget(tabs->outerForm);
  XtFree(reinterpret_cast<char*>(tabs));
}

}  // namespace

// Reads the resources, measures the labels, builds the widgets and then the contexts. The returned
// widget is the page form, not the outer form; the other tab functions expect this same widget.
Widget CreateTabWidget(Widget parent, String name, ArgList args, Cardinal count,
                       TabCallbackProc callback, XtPointer clientData) {
  auto* tabs = reinterpret_cast<TabWidget*>(XtCalloc(1, sizeof(TabWidget)));
  const char* setName = name ? name : "tabWidget";
  XtGetSubresources(parent, tabs, const_cast<String>(setName), const_cast<String>("TabWidget"), subResources,
                    XtNumber(subResources), args, count);
  // Without a label for each tab there is nothing to show but one empty tab.
  if (tabs->count < 1 || !tabs->labels) tabs->count = tabs->labels ? 1 : 0;
  tabs->active = 1;
  tabs->callback = callback;
  tabs->clientData = clientData;
  XmFontList font = tabFont(parent, setName);

  // At least one element is allocated, so a set without tabs still has arrays to free.
  tabs->labelWidths = reinterpret_cast<Dimension*>(XtCalloc(std::max(tabs->count, 1), sizeof(Dimension)));
  tabs->extraWidths = reinterpret_cast<Dimension*>(XtCalloc(std::max(tabs->count, 1), sizeof(Dimension)));
  Dimension tallest = 0;
  for (int i = 0; i < tabs->count; ++i) {
    Dimension w = 0, h = 0;
    if (tabs->labels[i]) XmStringExtent(font, tabs->labels[i], &w, &h);
    tabs->labelWidths[i] = w;
    tallest = std::max(tallest, h);
  }
  tabs->tabHeight = static_cast<Dimension>(tallest + kTabHeightPadding);

  // The caller's arguments configure the outer form too. The set's own values follow them and so
  // win, which matters for userData because tabSetOf depends on it.
  std::vector<Arg> outerArgs(args, args + (args ? count : 0));
  Arg fixed[6];
  XtSetArg(fixed[0], XmNborderWidth, 0);
  XtSetArg(fixed[1], XmNmarginWidth, 0);
  XtSetArg(fixed[2], XmNmarginHeight, 0);
  XtSetArg(fixed[3], XmNshadowThickness, 0);
  XtSetArg(fixed[4], XmNallowOverlap, True);
  XtSetArg(fixed[5], XmNuserData, tabs);
  outerArgs.insert(outerArgs.end(), fixed, fixed + 6);
  tabs->outerForm = XtCreateWidget("outerForm", xmFormWidgetClass, parent, outerArgs.data(),
                                   static_cast<Cardinal>(outerArgs.size()));

  // The bottom edge is tied to the top of the form with a negative offset, which fixes the height.
  // With a top margin of 10 and a tab height of 31 the offset is -41, so the area spans 10 to 41.
  tabs->tabArea = XtVaCreateWidget(
      "tabArea", xmDrawingAreaWidgetClass, tabs->outerForm, XmNborderWidth, 0, XmNmarginWidth, 0,
      XmNmarginHeight, 0, XmNshadowThickness, 2, XmNtopAttachment, XmATTACH_FORM, XmNtopOffset,
      tabs->topMargin, XmNbottomAttachment, XmATTACH_OPPOSITE_FORM, XmNbottomOffset,
      -(tabs->tabHeight + tabs->topMargin), XmNleftAttachment, XmATTACH_FORM, XmNleftOffset,
      tabs->leftMargin, XmNrightAttachment, XmATTACH_FORM, XmNrightOffset, tabs->rightMargin, nullptr);
  XtAddCallback(tabs->tabArea, XmNexposeCallback, exposeTabs, tabs);
  XtAddCallback(tabs->tabArea, XmNresizeCallback, justifyTabs, tabs);

  tabs->buttons = reinterpret_cast<WidgetList>(XtCalloc(std::max(tabs->count, 1), sizeof(Widget)));
  int x = kButtonInset;
  for (int i = 0; i < tabs->count; ++i) {
    tabs->buttons[i] = XtVaCreateManagedWidget(
        "label", xmPushButtonWidgetClass, tabs->tabArea, XmNlabelString, tabs->labels[i], XmNfontList, font,
        XmNrecomputeSize, False, XmNx, x, XmNy, kButtonInset, XmNwidth, tabs->labelWidths[i] + kButtonInset,
        XmNheight, tallest + 6, XmNshadowThickness, 0, XmNuserData, reinterpret_cast<XtPointer>(long{i + 1}),
        nullptr);
    XtAddCallback(tabs->buttons[i], XmNactivateCallback, tabPressed, tabs);
    x += tabs->labelWidths[i] + kSlotPadding;
  }

  // The top offset of -2 equals the shadow thickness, so the page's upper edge overlaps the
  // baseline of the tabs.
  tabs->pageForm = XtVaCreateWidget(
      "innerForm", xmFormWidgetClass, tabs->outerForm, XmNborderWidth, 0, XmNmarginWidth, 10,
      XmNmarginHeight, 10, XmNshadowType, XmSHADOW_OUT, XmNshadowThickness, 2, XmNtopAttachment,
      XmATTACH_WIDGET, XmNtopWidget, tabs->tabArea, XmNtopOffset, -2, XmNbottomAttachment, XmATTACH_FORM,
      XmNbottomOffset, tabs->bottomMargin, XmNleftAttachment, XmATTACH_FORM, XmNleftOffset, tabs->leftMargin,
      XmNrightAttachment, XmATTACH_FORM, XmNrightOffset, tabs->rightMargin, nullptr);
  XtAddCallback(tabs->pageForm, XmNdestroyCallback, freeTabSet, tabs);

  Pixel top = 0, bottom = 0, background = 0;
  Dimension thickness = 0;
  // The colours are read back from the created area, so the lines match the shadows that Motif
  // worked out for it.
  XtVaGetValues(tabs->tabArea, XmNtopShadowColor, &top, XmNbottomShadowColor, &bottom, XmNbackground,
                &background, XmNshadowThickness, &thickness, nullptr);
  tabs->lightGC = lineContext(tabs->tabArea, top, thickness);
  tabs->darkGC = lineContext(tabs->tabArea, bottom, thickness);
  tabs->backgroundGC = lineContext(tabs->tabArea, background, thickness);
  liveTabSets().insert(tabs);

  // The children are managed before the outer form, which can then lay them out together.
  XtManageChild(tabs->pageForm);
  XtManageChild(tabs->tabArea);
  XtManageChild(tabs->outerForm);
  return tabs->pageForm;
}

// Numbers out of range are clamped: with three tabs, 0 becomes 1 and 9 becomes 3. A hidden tab
// gives way to the first shown one. Unlike a press, selecting the tab that is already active still
// notifies if asked.
void TabSelectTab(Widget pageForm, int tab, Boolean notifyCaller) {
  TabWidget* tabs = tabSetOf(pageForm);
  if (!tabs || tabs->count == 0) return;
  tab = std::clamp(tab, 1, tabs->count);
  if (!isShown(tabs, tab)) {
    for (int t = 1; t <= tabs->count; ++t)
      if (isShown(tabs, t)) {
        tab = t;
        break;
      }
  }
  tabs->active = tab;
  if (XtIsRealized(pageForm)) paint(tabs);
  if (notifyCaller) notify(tabs);
}

// Returns 0 for a widget that is no live page form; tab numbers start at 1.
int TabGetActiveTab(Widget pageForm) {
  TabWidget* tabs = tabSetOf(pageForm);
  return tabs ? tabs->active : 0;
}

// Hiding the active tab passes its place to the highest numbered tab still shown: of 1, 2 and 3,
// hiding 3 activates 2, and hiding 1 activates 3. The callback is not called, so the caller must
// switch the page contents itself.
void TabUnmanageTab(Widget pageForm, int tab) {
  TabWidget* tabs = tabSetOf(pageForm);
  if (!tabs || tab < 1 || tab > tabs->count) return;
  int lastOther = 0;
  for (int t = 1; t <= tabs->count; ++t)
    if (t != tab && isShown(tabs, t)) lastOther = t;
  if (lastOther == 0) return;  // the only shown tab stays
  if (tab == tabs->active) tabs->active = lastOther;
  XtUnmanageChild(tabs->buttons[tab - 1]);
  if (XtIsRealized(pageForm)) paint(tabs);
}

// Shows the tab again without making it active; the repaint moves the later tabs along.
void TabManageTab(Widget pageForm, int tab) {
  TabWidget* tabs = tabSetOf(pageForm);
  if (!tabs || tab < 1 || tab > tabs->count) return;
  XtManageChild(tabs->buttons[tab - 1]);
  if (XtIsRealized(pageForm)) paint(tabs);
}
