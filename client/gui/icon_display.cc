// The scrolled icon display: a WorkArea of GuiIcons, one per object of a
// list pane's query, on the library's selection colour.
#include "gui_motif.h"

#include <Xm/XmP.h>

#include <cstdlib>
#include <string>

#include "GuiIcon.h"
#include "WorkArea.h"
#include "gui_desktop.h"
#include "gui_icon_display.h"
#include "gui_look.h"
#include "gui_query.h"
#include "gui_values.h"
#include "spoolbase.h"
// After the print service headers: Xt has a type named like one of theirs.
#include "desktop.h"
#include "desktop_actions_private.h"

namespace {

// Shows a pane's query as icons and ties the objects' lifetime to the widgets. createIconDisplay
// makes the empty area; update_icon_view destroys the old icons, sorts the query and builds one
// icon for each object it yields. An icon keeps its object in XmNuserData, from where
// destroyIconCallback frees it. The area's own XmNuserData is read by workareaFree as the pane
// record, so neither resource may be used for anything else.
constexpr SortKey kNameSortKey = 1;

// The picture of each kind of object; the state picture lies over it.
constexpr const char* kKindPictures[] = {
    "server.m.pm", "queue.m.pm", "lprint.m.pm", "device.m.pm", "job.m.pm",
    "doc.m.pm",    "job.m.pm",   "doc.m.pm",    "superv.m.pm",
};

// The defaults stand for no picture, and are what an object without a state icon gets.
struct Picture {
  Pixmap pixmap = XmUNSPECIFIED_PIXMAP;
  Pixmap mask = None;
};

// An image file in the area's colours, with its mask.
Picture loadPicture(Widget area, const char* name, Pixel foreground, Pixel background) {
  Picture picture;
  if (!name) return picture;
  picture.pixmap = XmGetPixmap(XtScreen(area), const_cast<char*>(name), foreground, background);
  // Motif knows a mask only for an image it has already loaded, so XmGetPixmap has to run first.
  // An image without a mask keeps None.
  const Pixmap mask = XmeGetMask(XtScreen(area), const_cast<char*>(name));
  if (mask != XmUNSPECIFIED_PIXMAP) picture.mask = mask;
  return picture;
}

// A status list for one call, deleted afterwards.
class CallStatus {
 public:
  CallStatus() : list_(STF_CreateList(0)) {}
  ~CallStatus() {
    if (list_) STF_DeleteList(*list_);
  }
  // A copy would delete the same list a second time.
  CallStatus(const CallStatus&) = delete;
  CallStatus& operator=(const CallStatus&) = delete;
  StatusList get() const { return list_ ? *list_ : nullptr; }

 private:
  StatusList* list_;
};

// Uses the attribute that sorting by name would use for this kind, so the label agrees with that
// sort order. A missing value gives an empty name.
std::string nameOf(StatusList status, Query* query, ObjectInstance* object, ObjectKind kind) {
  ObjectPointer pointer{query, object};
  AttrValue* value = GUI_ExtractValue(status, &pointer, GetSortAttribute(kNameSortKey, kind));
  char* text = nullptr;
  if (value) GUI_DPAToText(status, value, &text);
  std::string name = text ? text : "";
  std::free(text);
  CC_AVDel(status, value);
  return name;
}

void destroyChildIcons(Widget area) {
  WidgetList children = nullptr;
  Cardinal count = 0;
  XtVaGetValues(area, XmNchildren, &children, XmNnumChildren, &count, NULL);
  // Runs from the last child to the first, because destroying a child can close the gap in the
  // array being read; with three children the indices 2, 1, 0 stay valid. Children whose class is
  // exactly xmPrimitiveWidgetClass are kept.
  for (Cardinal i = count; i-- > 0;)
    if (XtClass(children[i]) != xmPrimitiveWidgetClass) XtDestroyWidget(children[i]);
}

// A printer icon travels as its printer file and takes files and buffers.
void registerPrinterIcon(Widget icon, GuiDndCallbackProc dragCallback, GuiDndCallbackProc dropCallback) {
  GuiDragSite* dragSite = nullptr;
  drag_site_register(icon, dragCallback, DtDND_FILENAME_TRANSFER, XmDROP_COPY, False, False, XmUNSPECIFIED_PIXMAP,
                     XmUNSPECIFIED_PIXMAP, &dragSite);
  // The site record must last as long as the icon, so the icon's destroy callback frees it.
  if (dragSite) XtAddCallback(icon, XmNdestroyCallback, destroyDragSiteCallback, dragSite);
  GuiDropSite* dropSite = nullptr;
  drop_site_register(icon, dropCallback, DtDND_FILENAME_TRANSFER | DtDND_BUFFER_TRANSFER, XmDROP_COPY, False, False,
                     &dropSite);
  if (dropSite) XtAddCallback(icon, XmNdestroyCallback, destroyDropSiteCallback, dropSite);
}

}  // namespace

Widget createIconDisplay(Widget parent, ArgList args, Cardinal count) {
  if (!parent) return nullptr;
  Colormap colormap = 0;
  Pixel background = 0;
  XtVaGetValues(parent, XmNcolormap, &colormap, XmNbackground, &background, NULL);
  // Starts as the background, so the variable holds a usable colour before XmGetColors fills in
  // the select colour.
  Pixel select = background;
  XmGetColors(XtScreen(parent), colormap, background, nullptr, nullptr, nullptr, &select);

  Arg thickness[1];
  XtSetArg(thickness[0], XmNlineThickness, 2);
  // Xt joins the two lists without dropping duplicates, which is why the result has count + 1
  // entries. It is a new allocation, freed once the area exists.
  ArgList merged = XtMergeArgLists(args, count, thickness, 1);
  Widget area = GuiCreateScrolledWorkArea(parent, const_cast<char*>("workArea"), merged, count + 1);
  XtFree(reinterpret_cast<char*>(merged));
  XtVaSetValues(area, XmNbackground, select, NULL);
  // The parent gets the same colour, so space that the area does not cover does not stand out.
  XtVaSetValues(XtParent(area), XmNbackground, select, NULL);
  XtManageChild(area);
  return area;
}

void destroyIconCallback(Widget icon, XtPointer /*clientData*/, XtPointer /*callData*/) {
  XtPointer object = nullptr;
  XtVaGetValues(icon, XmNuserData, &object, NULL);
  if (!object) return;
  CallStatus status;
  API__FreeObjectInstance(status.get(), static_cast<ObjectInstance*>(object));
  // Cleared so that a second call finds null and does not free the object again.
  XtVaSetValues(icon, XmNuserData, nullptr, NULL);
}

void workareaFree(Widget area, XtPointer /*clientData*/, XtPointer /*callData*/) {
  XtPointer pane = nullptr;
  XtVaGetValues(area, XmNuserData, &pane, NULL);
  if (!pane) return;
  CallStatus status;
  // This also destroys the query held by the pane record, so no other code may still be using
  // either.
  GUI_FreeObjListPointer(status.get(), static_cast<ObjListPointer*>(pane));
  XtVaSetValues(area, XmNuserData, nullptr, NULL);
}

void destroyDragSiteCallback(Widget, XtPointer site, XtPointer) { XtFree(static_cast<char*>(site)); }
void destroyDropSiteCallback(Widget widget, XtPointer site, XtPointer callData) {
  destroyDragSiteCallback(widget, site, callData);
}

void update_icon_view(StatusList status, Widget area, ObjListPointer* pane, ObjectKind kind,
                      XtCallbackProc singleClick, XtPointer singleClickData, XtCallbackProc doubleClick,
                      XtPointer doubleClickData, GuiDndCallbackProc dragCallback, GuiDndCallbackProc dropCallback) {
  if (!area) return;
  // Comes before the pane check, so a null pane or one without a query leaves the area empty.
  destroyChildIcons(area);
  if (!pane || !pane->query) return;
  Pixel background = 0, foreground = 0;
  XtVaGetValues(area, XmNbackground, &background, XmNforeground, &foreground, NULL);
  Query* query = pane->query;
  // The sort must precede the loop, which fetches the objects in sorted order.
  SortQuery(query, pane->sortKey, kind);
  // Keeps the area from redrawing for every new icon. An early return added below would have to
  // enable redisplay again.
  GuiWorkAreaDisableRedisplay(area);

  bool actionsWritten = false;
  for (ObjectInstance* object = nullptr; GetSortObjInstance(query, &object) == QUERY_SUCCESS; object = nullptr) {
    char* stateName = nullptr;
    GUI_GetStateIcon(status, query, object, nullptr, kind, &stateName);
    const Picture state = loadPicture(area, stateName, foreground, background);
    // The kind is an index into kKindPictures; one outside the range gets no kind picture instead
    // of reading past the table.
    const bool knownKind = kind >= KIND_SERVER && kind <= KIND_SUPERVISOR;
    const Picture picture =
        loadPicture(area, knownKind ? kKindPictures[kind] : nullptr, foreground, background);
    const std::string name = nameOf(status, query, object, kind);
    XmString label = XmStringCreateLocalized(const_cast<char*>(name.c_str()));
    // The loop body fills 16 of the 18 slots, so a third additional resource needs a larger array.
    Arg args[18];
    Cardinal n = 0;
    XtSetArg(args[n], XmNbackground, background); ++n;
    // From here the icon owns the object, and destroyIconCallback releases it; the loop must not
    // free it.
    XtSetArg(args[n], XmNuserData, object); ++n;
    XtSetArg(args[n], XmNlabelString, label); ++n;
    XtSetArg(args[n], XmNlabelPixmap, picture.pixmap); ++n;
    XtSetArg(args[n], XmNiconMask, picture.mask); ++n;
    XtSetArg(args[n], XmNstatePixmap, state.pixmap); ++n;
    XtSetArg(args[n], XmNstateIconMask, state.mask); ++n;
    XtSetArg(args[n], XmNpixmapPlacement, GuiPIXMAP_TOP); ++n;
    XtSetArg(args[n], XmNalignment, XmALIGNMENT_CENTER); ++n;
    XtSetArg(args[n], XmNisOpened, False); ++n;
    XtSetArg(args[n], XmNsuperNode, nullptr); ++n;
    XtSetArg(args[n], XmNfields, nullptr); ++n;
    XtSetArg(args[n], XmNselectColorPersistent, True); ++n;
    // Selected icons swap the two colours: the foreground becomes the fill and the background the
    // text colour.
    XtSetArg(args[n], XmNselectColor, foreground); ++n;
    XtSetArg(args[n], XmNtextSelectColor, background); ++n;
    XtSetArg(args[n], XmNshrinkOutline, kind != KIND_LOGICAL_PRINTER); ++n;
    Widget icon = XtCreateManagedWidget("icon", iconWidgetClass, area, args, n);
    XmStringFree(label);
    std::free(stateName);
    if (doubleClick) XtAddCallback(icon, XmNdoubleClickCallback, doubleClick, doubleClickData);
    if (singleClick) XtAddCallback(icon, XmNsingleClickCallback, singleClick, singleClickData);
    // Added whether or not click callbacks were given, since without it the object would outlive
    // its icon.
    XtAddCallback(icon, XmNdestroyCallback, destroyIconCallback, nullptr);
    if (kind == KIND_LOGICAL_PRINTER) {
      // Set when at least one printer reports written files and never reset in the loop. Ten
      // printers with two successes still cause a single reload.
      if (guiWritePrinterActions(name)) actionsWritten = true;
      registerPrinterIcon(icon, dragCallback, dropCallback);
    }
  }
  // One reload for all the printers that got new files.
  if (actionsWritten) guiReloadActions();
  GuiWorkAreaEnableRedisplay(area);
}
