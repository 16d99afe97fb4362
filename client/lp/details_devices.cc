// The Printer page's devices area: one icon per physical device of the
// chosen printer (a class shows its members), with the device's state,
// loaded once per built dialog at its first popup.
#include "details.h"

#include <Xm/Frame.h>
#include <Xm/Primitive.h>
#include <Xm/ScrolledW.h>
#include <Xm/XmP.h>

#include <cstdlib>

#include "GuiIcon.h"
#include "WorkArea.h"
#include "gui_icon_display.h"
#include "gui_look.h"
#include "gui_query.h"
#include "gui_values.h"
#include "gui_widgets.h"

namespace {

// Queries the physical printers behind the chosen printer and shows each as an icon in a scrolled
// area. details_first_devices hides the area's root entry and calls dtl_getDevices, which runs the
// query, hangs it on the area and lets dtl_buildDevices replace the icons. The area owns the query
// through a small heap block in XmNuserData, and forgetQuery releases both before a reload and
// when the area is destroyed. The icons hold devices taken from that query.
constexpr AttributeIdentifier DeviceAtts[] = {655, 652, 649, 869, 654};
constexpr AttributeIdentifier kPrinterName = 649;

StatusList status() { return *GuiStatus; }

// The one-word block in the area's XmNuserData that holds its query.
Query** storedQuery(Widget area) {
  // Null until a query has succeeded, because the area is created with a null XmNuserData.
  Query** block = nullptr;
  XtVaGetValues(area, XmNuserData, &block, nullptr);
  return block;
}

// The query goes before the block that points to it. Clearing XmNuserData afterwards makes a
// second call harmless, for example when the area is destroyed after a reload whose query failed.
void forgetQuery(Widget area) {
  if (Query** block = storedQuery(area)) {
    if (*block) DestroyQuery(block);
    std::free(block);
  }
  XtVaSetValues(area, XmNuserData, nullptr, nullptr);
}

void areaDestroyed(Widget area, XtPointer, XtPointer) { forgetQuery(area); }

// A picture of the area's colours with its mask; XmUNSPECIFIED_PIXMAP
// when the file cannot be loaded.
void loadPicture(Widget area, const char* file, Pixel foreground, Pixel background, Pixmap* picture, Pixmap* mask) {
  *picture = XmGetPixmap(XtScreen(area), const_cast<char*>(file), foreground, background);
  // A picture without a mask becomes None, which X takes as no clipping; XmUNSPECIFIED_PIXMAP is
  // not a usable mask.
  const Pixmap made = XmeGetMask(XtScreen(area), const_cast<char*>(file));
  *mask = made == XmUNSPECIFIED_PIXMAP ? None : made;
}

void dtl_buildDevices(Widget area) {
  Query** block = storedQuery(area);
  if (!block || !*block) return;
  // The old icons go, last first; the area's own hidden root stays.
  WidgetList children = nullptr;
  Cardinal count = 0;
  XtVaGetValues(area, XmNchildren, &children, XmNnumChildren, &count, nullptr);
  // Going from the end keeps the remaining indexes right if a destroyed child leaves the list at
  // once. The class test is for exactly xmPrimitiveWidgetClass, which spares the root but not the
  // icons.
  for (Cardinal i = count; i-- > 0;)
    if (XtClass(children[i]) != xmPrimitiveWidgetClass) XtDestroyWidget(children[i]);

  Pixel foreground = 0, background = 0;
  XtVaGetValues(area, XmNforeground, &foreground, XmNbackground, &background, nullptr);
  Query* query = *block;
  ObjectInstance* device = nullptr;
  // Each turn starts with a null device, and the loop ends when the call reports something other
  // than GUI_SUCCESS or yields no device.
  while (GetObjInstance(query, &device, KIND_PHYSICAL_PRINTER) == GUI_SUCCESS && device) {
    char* stateFile = nullptr;
    GUI_GetStateIcon(status(), query, device, nullptr, KIND_PHYSICAL_PRINTER, &stateFile);
    // These values stand when there is no state file, so the icon is then created without a state
    // picture.
    Pixmap picture = XmUNSPECIFIED_PIXMAP, pictureMask = None, state = XmUNSPECIFIED_PIXMAP, stateMask = None;
    loadPicture(area, "device.m.pm", foreground, background, &picture, &pictureMask);
    if (stateFile) loadPicture(area, stateFile, foreground, background, &state, &stateMask);
    // The file name belongs to this loop once GUI_GetStateIcon has returned it; freeing null is
    // allowed.
    std::free(stateFile);
    Widget icon = XtVaCreateManagedWidget(
        "icon", iconWidgetClass, area, XmNpixmapPlacement, GuiPIXMAP_TOP, XmNlabelPixmap, picture, XmNiconMask,
        pictureMask, XmNstatePixmap, state, XmNstateIconMask, stateMask, XmNuserData, device, XmNbackground, background,
        XmNisOpened, False, XmNalignment, XmALIGNMENT_BEGINNING, XmNsuperNode, nullptr, XmNtraversalOn, False, XmNfields, nullptr,
        XmNselectColor, background, XmNtextSelectColor, foreground, nullptr);
    // The attribute used here is also in DeviceAtts, so the query has asked for it; removing it
    // there would leave this call without its value.
    GUI_DPAToWidgetType(status(), icon, query, device, kPrinterName, CLASS_PRINTER);
    XtAddCallback(icon, XmNdestroyCallback, destroyIconCallback, nullptr);
    device = nullptr;  // the icon keeps it
  }
}

}  // namespace

Widget details_build_devices(DtbDetailsDtlDialogInfo* r, Widget page) {
  r->physicalDevice_controlpane_frame = XtVaCreateManagedWidget(
      "physicalDevice_controlpane_frame", xmFrameWidgetClass, page, XmNshadowType, XmSHADOW_IN, nullptr);
  // The icons lie on the select colour of the frame's background.
  Colormap colormap = 0;
  Pixel background = 0, foreground = 0;
  XtVaGetValues(r->physicalDevice_controlpane_frame, XmNcolormap, &colormap, XmNbackground, &background,
                XmNforeground, &foreground, nullptr);
  // Starts as the plain background; XmGetColors then replaces it with the select colour, and the
  // nulls decline the other colours.
  Pixel select = background;
  XmGetColors(XtScreen(page), colormap, background, nullptr, nullptr, nullptr, &select);
  // The null XmNuserData tells storedQuery that nothing has been loaded yet.
  Arg args[] = {{const_cast<char*>(XmNmarginWidth), 5},
                {const_cast<char*>(XmNalignment), XmALIGNMENT_BEGINNING},
                {const_cast<char*>(XmNbackground), static_cast<XtArgVal>(select)},
                {const_cast<char*>(XmNforeground), static_cast<XtArgVal>(foreground)},
                {const_cast<char*>(XmNuserData), 0}};
  r->devices = GuiCreateScrolledWorkArea(r->physicalDevice_controlpane_frame, const_cast<char*>("devices"), args,
                                         XtNumber(args));
  Widget window = XtParent(XtParent(r->devices));  // the area sits in the scrolled window's clip window
  XtVaSetValues(window, XmNbackground, select, XmNheight, 110, XmNwidth, 300, nullptr);
  // The clip window has a background of its own, which would show wherever the icons' area does
  // not cover it.
  Widget clip = nullptr;
  XtVaGetValues(window, XmNclipWindow, &clip, nullptr);
  if (clip) XtVaSetValues(clip, XmNbackground, select, nullptr);
  XtManageChild(r->devices);
  // Ties the query's life to the area, so destroying the dialog releases it without a separate
  // call.
  XtAddCallback(r->devices, XmNdestroyCallback, areaDestroyed, nullptr);
  return r->physicalDevice_controlpane_frame;
}

// Does nothing without an area or a chosen printer. The previous query is released first, so the
// area holds one query at a time, and after a failure it holds none.
void dtl_getDevices(DtbDetailsDtlDialogInfo* r) {
  Widget area = r->devices;
  if (!area || !printerData || !printerData->printer) return;
  forgetQuery(area);
  Query* query = nullptr;
  const int realization = 1;  // the physical printers of the printer
  if (GUI_classQuery(status(), CLASS_PRINTER, printerData->printer, &realization, DeviceAtts,
                     static_cast<int>(std::size(DeviceAtts)), nullptr, &query) != GUI_SUCCESS) {
    // A failed call may still have handed back a query, which has to be released here because the
    // area never gets it.
    if (query) DestroyQuery(&query);  // no icons, no message
    return;
  }
  // From here the area owns both the block and the query; if the block cannot be allocated, the
  // query is released at once.
  auto* block = static_cast<Query**>(std::malloc(sizeof(Query*)));
  if (!block) {
    DestroyQuery(&query);
    return;
  }
  *block = query;
  XtVaSetValues(area, XmNuserData, block, nullptr);
  dtl_buildDevices(area);
}

void details_first_devices(DtbDetailsDtlDialogInfo* r) {
  if (!r->devices) return;
  WidgetList children = nullptr;
  Cardinal count = 0;
  XtVaGetValues(r->devices, XmNchildren, &children, XmNnumChildren, &count, nullptr);
  // The root is the first child, so this must precede loading; the count is checked because the
  // list may be empty.
  if (count > 0 && XtIsManaged(children[0])) XtUnmanageChild(children[0]);
  dtl_getDevices(r);
}
