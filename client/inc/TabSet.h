// The tab set: a notebook of tabs drawn by hand over a page form.  It is a
// small widget tree, not a widget class; its state hangs on the outer form.
#pragma once

#include "xt_headers.h"  // before any other X header

#include <Xm/Xm.h>

#ifdef __cplusplus
extern "C" {
#endif

// Called when the active tab changes: the page form, the client data given
// to CreateTabWidget and the active tab (from 1).
typedef void (*TabCallbackProc)(Widget pageForm, XtPointer clientData, int activeTab);

// Sub-resources read under the tab set's name and the class "TabWidget".
#ifndef XmNlabels
#define XmNlabels ((char*)"labels")
#endif
#define XmNtabs ((char*)"tabs")
#define XmNtopMargin ((char*)"topMargin")
#define XmNbottomMargin ((char*)"bottomMargin")
#define XmNleftMargin ((char*)"leftMargin")
#define XmNrightMargin ((char*)"rightMargin")
#define XmNjustified ((char*)"justified")

// The state of one tab set; allocated by CreateTabWidget, freed when the
// page form is destroyed.
typedef struct {
  XmString* labels;  // the caller's array, not copied
  int count;
  int active;        // from 1
  Widget outerForm;
  Widget tabArea;
  Widget pageForm;
  WidgetList buttons;
  Dimension tabHeight;
  Dimension* labelWidths;
  Dimension* extraWidths;
  Dimension topMargin, bottomMargin, leftMargin, rightMargin;
  GC lightGC;
  GC darkGC;
  GC backgroundGC;
  Boolean justified;
  TabCallbackProc callback;
  XtPointer clientData;
} TabWidget;

// Builds the tab set under parent (arguments go to the outer form and are
// read for the sub-resources "labels", "tabs", the margins and "justified")
// and returns the page form, where the caller puts the pages.  Tab 1 is active.
Widget CreateTabWidget(Widget parent, String name, ArgList args, Cardinal count,
                       TabCallbackProc callback, XtPointer clientData);

// Makes tab (clamped to 1..count; a hidden one means the first shown one)
// active; with notify the callback is called.
void TabSelectTab(Widget pageForm, int tab, Boolean notify);
// The active tab; 0 for a widget that is no page form of a tab set.
int TabGetActiveTab(Widget pageForm);
// Hides or shows a tab.  The only shown tab is never hidden; hiding the
// active tab makes the last other shown tab active without a callback.
void TabUnmanageTab(Widget pageForm, int tab);
void TabManageTab(Widget pageForm, int tab);

#ifdef __cplusplus
}
#endif
