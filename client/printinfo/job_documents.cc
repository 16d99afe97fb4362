// The Files page of a job of several documents: one icon per document, the
// selection of the Selected and Files menus, and Properties.
#include "gui_motif.h"  // before the other X headers

#include <Xm/PushB.h>

#include <cstdlib>
#include <vector>

#include "GuiIcon.h"
#include "WorkArea.h"
#include "gui_icon_display.h"
#include "gui_look.h"
#include "gui_query.h"
#include "gui_registry.h"
#include "gui_selected_operations.h"
#include "gui_strings.h"
#include "gui_values.h"
#include "job.h"
#include "printreq.h"
#include "spoolview.h"

namespace {

// Rebuilds the icons of the Files page from the job's query and keeps the two popup menus in step
// with them. job_getDocs hooks up the menus once, drops the icons of the previous load, then walks
// the query and hands each document it finds to an icon as user data. A click puts the same
// selection into both menus, and the popup check later reads the object back from the selected
// icon. The job's record must be loaded first, and w must outlive the icons, whose callbacks hold
// it.
constexpr ObjectClass kDocument = 15;

// A call without call data counts as a plain click, not an extended one. Both menus receive the
// same icon, which lets one handler serve either of them.
void PDDocsIconArmCallback(Widget icon, XtPointer window, XtPointer callData) {
  auto* w = static_cast<DtbJobJobmainInfo*>(window);
  const Boolean extend = callData && IconExtendedSelect(static_cast<GuiIconCallbackStruct*>(callData));
  SetNewSelectedTableItem(w->files_menu, icon, extend);
  SetNewSelectedTableItem(w->Selected_menu, icon, extend);
}

void job_selectedPopupCheck(Widget shell, XtPointer, XtPointer) {
  WidgetList children = nullptr;
  Cardinal count = 0;
  XtVaGetValues(shell, XmNchildren, &children, XmNnumChildren, &count, nullptr);
  if (count == 0) return;
  Widget menu = children[0];
  if (!SetSensitivityOnPopup(menu)) return;
  Widget last = GetLastSelectedWidget(menu);
  ObjectInstance* instance = nullptr;
  if (last) XtVaGetValues(last, XmNuserData, &instance, nullptr);
  // With nothing selected, instance stays null and the buttons go grey. Two or more selected icons
  // also turn them off, and so does a privilege without the bit of value 1.
  const bool one = SelectedItemCount(menu) == 1 && instance && (instance->privilege & 1);
  WidgetList items = nullptr;
  Cardinal itemCount = 0;
  XtVaGetValues(menu, XmNchildren, &items, XmNnumChildren, &itemCount, nullptr);
  for (Cardinal i = 0; i < itemCount; ++i)
    if (XmIsPushButton(items[i])) XtSetSensitive(items[i], one);
}

// Both Properties items lead here, yet the Selected menu's item is passed on in either case. That
// works because the two menus hold the same selection.
void job_selmenu_props(Widget, XtPointer window, XtPointer) {
  openItem(static_cast<DtbJobJobmainInfo*>(window)->Selected_Properties_item);
}

Widget workAreaOf(DtbJobJobmainInfo* w) {
  Widget workArea = nullptr;
  XtVaGetValues(w->files_controlpane, XmNuserData, &workArea, nullptr);
  return workArea;
}

void CreateDocumentIcon(ObjectInstance* document, const char* text, Widget workArea, DtbJobJobmainInfo* w) {
  Pixel background = 0, foreground = 0;
  XtVaGetValues(workArea, XmNbackground, &background, XmNforeground, &foreground, nullptr);
  XmString label = XmStringCreateLocalized(const_cast<char*>(text));
  // The select colours swap the work area's foreground and background, so a selected icon appears
  // inverted. The icon is created unmanaged and managed last, so the work area lays it out with
  // its graphic already in place.
  Widget icon = XtVaCreateWidget("icon", iconWidgetClass, workArea, XmNlabelString, label, XmNpixmapPlacement, 2,
                                 XmNuserData, document, XmNbackground, background, XmNtextSelectColor, background,
                                 XmNselectColor, foreground, XmNselectColorPersistent, True, XmNshrinkOutline,
                                 False, XmNisOpened, False, XmNsuperNode, nullptr, nullptr);
  XmStringFree(label);
  SetIconGraphic(icon, "doc.m.pm");
  XtAddCallback(icon, XmNdoubleClickCallback, PDDocsIconActivateCallback, w);
  XtAddCallback(icon, XmNsingleClickCallback, PDDocsIconArmCallback, w);
  XtAddCallback(icon, XmNdestroyCallback, destroyIconCallback, nullptr);
  XtManageChild(icon);
}

}  // namespace

void job_getDocs(DtbJobJobmainInfo* w) {
  JobObjectPointer* p = job_objectPointer(w);
  if (!p) return;
  Widget workArea = workAreaOf(w);
  if (!workArea) return;
  // Xt does not drop duplicate callbacks, so a second registration on a later load would run each
  // handler twice. The first item stands for all four registrations.
  if (XtHasCallbacks(w->Selected_Properties_item, XmNactivateCallback) != XtCallbackHasSome) {
    XtAddCallback(w->Selected_Properties_item, XmNactivateCallback, job_selmenu_props, w);
    XtAddCallback(w->files_Properties_item, XmNactivateCallback, job_selmenu_props, w);
    XtAddCallback(XtParent(w->Selected_menu), XmNpopupCallback, job_selectedPopupCheck, w);
    XtAddCallback(XtParent(w->files_menu), XmNpopupCallback, job_selectedPopupCheck, w);
  }
  // A count that could not be read is 0 and is treated like several documents. The menus let go of
  // their icons before those are destroyed.
  if (p->documents != 1) {
    UnsetSelectedIcon(w->files_menu);
    UnsetSelectedIcon(w->Selected_menu);
    WidgetList children = nullptr;
    Cardinal count = 0;
    XtVaGetValues(workArea, XmNchildren, &children, XmNnumChildren, &count, nullptr);
    // XmNchildren yields the work area's own array, which can shrink as children are destroyed, so
    // the loop runs over a copy.
    std::vector<Widget> old(children, children + count);
    for (Widget child : old)
      if (XtClass(child) == iconWidgetClass) XtDestroyWidget(child);
    XtVaSetValues(w->files_menu, XmNuserData, nullptr, nullptr);
    XtVaSetValues(w->Selected_menu, XmNuserData, nullptr, nullptr);
  }
  RequestHandle request = GetDPAHandle(p->jobQuery, p->job);
  ResetQuery(p->jobQuery);
  ObjectInstance* object = nullptr;
  while (GetObjInstance(p->jobQuery, &object, KIND_DOCUMENT) == QUERY_SUCCESS && object) {
    ObjectClass objectClass = 0;
    if (!p->jobQuery->cursor || CC_GetObjectClass(p->jobQuery->cursor->request, &objectClass) != PS_OK ||
        objectClass != kDocument) {
      API__FreeObjectInstance(*GuiStatus, object);
      object = nullptr;
      continue;
    }
    object->objectClass = kDocument;
    // Documents take over the job's privilege, which is what the popup check tests later.
    object->privilege = w->objectRef->privilege;
    AttrValue* name = nullptr;
    char* text = nullptr;
    if (GUI_DPAToAV(*GuiStatus, request, object, kDocument, 2, 320, &name) == PS_OK && name)
      GUI_DPAToText(*GuiStatus, name, &text);
    // Without a usable attribute 320 the identification serves as the label, and failing that an
    // empty string.
    if (!text) GUI_DPAToText(*GuiStatus, object->identification, &text);
    CC_AVDel(*GuiStatus, name);
    CreateDocumentIcon(object, text ? text : "", workArea, w);
    std::free(text);
    // The instance is not freed here because the icon keeps the pointer. Clearing it makes the
    // next fetch start from null.
    object = nullptr;
  }
  ResetQuery(p->jobQuery);
}
