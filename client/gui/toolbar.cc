// The tool bar: its buttons with their pictures and places, the view
// buttons' pressed look, and their sensitivity.
#include "gui_toolbar.h"

#include <Xm/Form.h>
#include <Xm/PushB.h>
#include <Xm/ToggleB.h>

#include <string>
#include <vector>

#include "dtb.h"
#include "gui_registry.h"
#include "gui_values.h"
#include "toolbar_private.h"

namespace {

// A table of buttons drives this code: create_Toolbar walks it from left to right, makes a push
// button for each entry that applies and stores the entry's value in the button's XmNuserData.
// That number links a button back to its entry, so no widget pointers are kept: buttonsOf rebuilds
// the list from the form's children and helpTextOf finds the text from the button alone. The two
// refresh functions work on a form that create_Toolbar has filled, and pass over buttons that were
// not made. The view buttons act by setting the toggle widgets handed to create_Toolbar.
struct ButtonSpec {
  ToolbarButton value;
  const char* name;
  const char* picture;
  int gap;  // left offset from the previous button (from the form for the first)
  int helpNumber;
  const char* help;
};

// The order here is the order on the bar. helpNumber is a message number and need not follow it:
// Disconnect stands before Connect but has 9, and Connect has 8.
constexpr ButtonSpec kButtons[] = {
    {TOOLBAR_OPEN, "Opn", "open", 4, 1, "Show Properties"},
    {TOOLBAR_PRINT, "Prn", "print", 1, 2, "Print"},
    {TOOLBAR_PAUSE, "Pse", "pause", 10, 3, "Pause selected object"},
    {TOOLBAR_RESUME, "Rsm", "resume", 1, 4, "Resume selected object"},
    {TOOLBAR_PROMOTE, "Pro", "promote", 10, 5, "Promote selected job"},
    {TOOLBAR_DISABLE, "Dsb", "disable", 10, 6, "Disable selected object"},
    {TOOLBAR_ENABLE, "Ebl", "enable", 1, 7, "Enable selected object"},
    {TOOLBAR_DISCONNECT, "Dcn", "disconn", 10, 9, "Disconnect selected device"},
    {TOOLBAR_CONNECT, "Con", "connect", 1, 8, "Connect device..."},
    {TOOLBAR_CLEAN, "Cln", "clean", 10, 10, "Clean selected object"},
    {TOOLBAR_DELETE, "Del", "delete", 1, 11, "Delete selected object"},
    {TOOLBAR_ICONS, "Icn", "icons", 10, 12, "Icon View"},
    {TOOLBAR_TREE, "Tre", "tree", 1, 13, "Tree View"},
    {TOOLBAR_DETAILS, "Dtl", "details", 1, 14, "Details View"},
    {TOOLBAR_REFRESH, "Ref", "refresh", 1, 15, "Refresh"},
    {TOOLBAR_HELP, "Hlp", "help", 10, 16, "Help"},
};

const ButtonSpec* specOf(int value) {
  for (const ButtonSpec& spec : kButtons)
    if (spec.value == value) return &spec;
  return nullptr;
}

// The tool bar's help texts are tavelin.cat set 3.
constexpr int kToolbarHelpSet = 3;

// The last True makes the toggle call its own value-changed callbacks, so pressing a view button
// has the same effect as choosing the toggle itself.
void setToggle(Widget, XtPointer toggle, XtPointer) {
  if (toggle) XmToggleButtonSetState(static_cast<Widget>(toggle), True, True);
}

Pixmap loadImage(Widget widget, const char* file) {
  // The start value doubles as the failure mark: if the conversion stores nothing, callers see
  // XmUNSPECIFIED_PIXMAP and leave the widget as it was.
  Pixmap pixmap = XmUNSPECIFIED_PIXMAP;
  dtb_cvt_image_file_to_pixmap(widget, file, &pixmap);
  return pixmap;
}

// The bar's push buttons by their value; NULL for a button not made.
std::vector<Widget> buttonsOf(Widget form) {
  // Indexed by button value, not by place on the bar, hence TOOLBAR_HELP + 1 slots.
  std::vector<Widget> buttons(TOOLBAR_HELP + 1, nullptr);
  WidgetList children = nullptr;
  Cardinal count = 0;
  // The children list belongs to the form and must not be freed or changed here.
  XtVaGetValues(form, XmNchildren, &children, XmNnumChildren, &count, nullptr);
  for (Cardinal i = 0; i < count; ++i) {
    if (!XmIsPushButton(children[i])) continue;
    XtPointer value = nullptr;
    XtVaGetValues(children[i], XmNuserData, &value, nullptr);
    const long index = reinterpret_cast<long>(value);
    if (index >= 0 && index <= TOOLBAR_HELP) buttons[index] = children[i];
  }
  return buttons;
}

}  // namespace

const char* toolbar::helpTextOf(Widget button) {
  XtPointer value = nullptr;
  XtVaGetValues(button, XmNuserData, &value, nullptr);
  const ButtonSpec* spec = specOf(static_cast<int>(reinterpret_cast<long>(value)));
  if (!spec) return "invalid button";
  // catgets returns the table's English text when the catalog or the message can't be read, so
  // help works without a catalog.
  return catgets(Gui_msg_catd, kToolbarHelpSet, spec->helpNumber, const_cast<char*>(spec->help));
}

void addPixmapToWidget(Widget widget, const char* file) {
  Pixmap pixmap = loadImage(widget, file);
  // The label type changes only together with a loaded picture; without one the button keeps
  // showing its text.
  if (pixmap != XmUNSPECIFIED_PIXMAP) XtVaSetValues(widget, XmNlabelType, XmPIXMAP, XmNlabelPixmap, pixmap, nullptr);
}

void addArmPixmapToWidget(Widget widget, const char* file) {
  Pixmap pixmap = loadImage(widget, file);
  if (pixmap != XmUNSPECIFIED_PIXMAP) XtVaSetValues(widget, XmNarmPixmap, pixmap, nullptr);
}

void addInsensitivePixmapToWidget(Widget widget, const char* file) {
  Pixmap pixmap = loadImage(widget, file);
  if (pixmap != XmUNSPECIFIED_PIXMAP) XtVaSetValues(widget, XmNlabelInsensitivePixmap, pixmap, nullptr);
}

void create_Toolbar(Widget form, XtCallbackProc open, XtCallbackProc print, XtCallbackProc enable,
                    XtCallbackProc disable, XtCallbackProc pause, XtCallbackProc resume, XtCallbackProc connect,
                    XtCallbackProc disconnect, XtCallbackProc clean, XtCallbackProc deleteCallback,
                    XtCallbackProc promote, XtCallbackProc refresh, XtCallbackProc help, XtPointer clientData,
                    Widget iconsToggle, Widget treeToggle, Widget detailsToggle, Boolean withDeviceButtons) {
  if (!form) return;
  toolbar::createBubbleHelp(form);
  // Looked up by spec.value, so this order must follow the numeric values of ToolbarButton. A new
  // button needs its callback at the matching index, wherever it stands in kButtons.
  const XtCallbackProc callbacks[] = {open,       print,  pause,        resume,  promote, disable,
                                      enable,     disconnect, connect,  clean,   deleteCallback,
                                      setToggle,  setToggle,  setToggle, refresh, help};
  const Widget toggles[] = {iconsToggle, treeToggle, detailsToggle};
  Widget previous = nullptr;
  for (const ButtonSpec& spec : kButtons) {
    const bool deviceButton =
        spec.value == TOOLBAR_DISCONNECT || spec.value == TOOLBAR_CONNECT || spec.value == TOOLBAR_CLEAN;
    if (deviceButton && !withDeviceButtons) continue;
    // A skipped entry leaves previous alone, so the next button attaches to the last one made:
    // without a tree toggle, Details sits 1 from Icons.
    if (spec.value == TOOLBAR_TREE && !treeToggle) continue;
    Widget button = XtVaCreateManagedWidget(
        spec.name, xmPushButtonWidgetClass, form, XmNuserData, static_cast<XtPointer>(reinterpret_cast<void*>(
                                                                   static_cast<long>(spec.value))),
        XmNtopAttachment, XmATTACH_FORM, XmNtopOffset, 3, XmNbottomAttachment, XmATTACH_NONE, XmNrightAttachment, XmATTACH_NONE,
        XmNleftAttachment, previous ? XmATTACH_WIDGET : XmATTACH_FORM, XmNleftWidget, previous, XmNleftOffset,
        spec.gap, XmNrecomputeSize, True, XmNalignment, XmALIGNMENT_CENTER, nullptr);
    // Three files per button: "open" gives open.s.pm for the normal look, open-s.s.pm while
    // pressed and open-i.s.pm while insensitive.
    const std::string base = spec.picture;
    addPixmapToWidget(button, (base + ".s.pm").c_str());
    addArmPixmapToWidget(button, (base + "-s.s.pm").c_str());
    addInsensitivePixmapToWidget(button, (base + "-i.s.pm").c_str());
    XtAddCallback(button, XmNactivateCallback, toolbar::removeBubbleHelpCallback, form);
    XtCallbackProc callback = callbacks[spec.value];
    XtPointer data = clientData;
    // View buttons get their toggle as client data in place of the caller's. The subtraction needs
    // the three view values to be consecutive: TOOLBAR_DETAILS gives toggles[2]. Without a toggle,
    // the Icons or Details button is still made but has no action.
    if (spec.value >= TOOLBAR_ICONS && spec.value <= TOOLBAR_DETAILS) {
      data = toggles[spec.value - TOOLBAR_ICONS];
      if (!data) callback = nullptr;
    }
    if (callback) XtAddCallback(button, XmNactivateCallback, callback, data);
    toolbar::addBubbleHelp(form, button);
    previous = button;
  }
}

// Gives a button a lasting pressed or released look using the colors of reference, which must
// itself have the normal look. The button's own colors can't serve as the source, because an
// earlier call may already have changed them.
void armButton(Widget button, Widget reference, Boolean armed) {
  if (!button || !reference) return;
  Colormap colormap = 0;
  Pixel background = 0, topShadow = 0, bottomShadow = 0;
  XtVaGetValues(reference, XmNcolormap, &colormap, XmNbackground, &background, XmNtopShadowColor, &topShadow,
                XmNbottomShadowColor, &bottomShadow, nullptr);
  Pixel foreground = 0, top = 0, bottom = 0, select = 0;
  // Only the select color is used from this result; the shadows come from the reference widget.
  XmGetColors(XtScreen(reference), colormap, background, &foreground, &top, &bottom, &select);
  // Swapping the top and bottom shadows makes the button look sunken; the other branch puts the
  // normal colors back.
  if (armed)
    XtVaSetValues(button, XmNbackground, select, XmNtopShadowColor, bottomShadow, XmNbottomShadowColor, topShadow,
                  nullptr);
  else
    XtVaSetValues(button, XmNbackground, background, XmNtopShadowColor, topShadow, XmNbottomShadowColor,
                  bottomShadow, nullptr);
}

void refreshToolBarViews(Widget form, Boolean iconsOn, Boolean treeOn, Boolean detailsOn) {
  if (!form) return;
  const std::vector<Widget> buttons = buttonsOf(form);
  Widget reference = nullptr;
  // The reference is the lowest-valued button outside the view group, since armButton never
  // recolors those. If there is none, the pictures still change but the colors stay.
  for (int value = 0; value <= TOOLBAR_HELP && !reference; ++value)
    if (buttons[value] && (value < TOOLBAR_ICONS || value > TOOLBAR_DETAILS)) reference = buttons[value];
  const Boolean on[] = {iconsOn, treeOn, detailsOn};
  for (int value = TOOLBAR_ICONS; value <= TOOLBAR_DETAILS; ++value) {
    Widget button = buttons[value];
    if (!button) continue;
    const bool armed = on[value - TOOLBAR_ICONS];
    const std::string base = specOf(value)->picture;
    // A view that is on shows its pressed picture as the normal label: Details on gives
    // details-s.s.pm, off gives details.s.pm.
    addPixmapToWidget(button, (base + (armed ? "-s.s.pm" : ".s.pm")).c_str());
    armButton(button, reference, armed);
  }
}

void refreshToolBarActions(Widget form, Widget selectedMenu, Widget openItem, Widget printItem, Widget pauseItem,
                           Widget resumeItem, Widget disableItem, Widget enableItem, Widget cleanItem,
                           Widget deleteItem, Widget connectItem, Widget disconnectItem, Widget iconsItem,
                           Widget treeItem, Widget detailsItem, Boolean promoteFlag, Boolean printFlag,
                           PrivilegeBits privilegeBits) {
  if (!form) return;
  // Without a menu the selection counts as empty, which turns off every rule that needs a selected
  // item.
  const int n = selectedMenu ? SelectedItemCount(selectedMenu) : 0;
  auto managed = [](Widget item) { return item && XtIsManaged(item); };
  // One bit per right, freely combined: 10 is 2 + 8, so operate and own hold while view and
  // administer don't.
  const bool view = privilegeBits & 1, operate = privilegeBits & 2, administer = privilegeBits & 4,
             own = privilegeBits & 8;
  const bool some = n >= 1;
  struct Rule {
    ToolbarButton button;
    bool sensitive;
  };
  // A managed menu item stands for an action that is on offer, so buttons follow the menus. Two
  // selected items with bits 8 allow Pause, Resume and Delete if their items are managed, but not
  // Open, which needs exactly one item and bit 1. printFlag enables Print whatever the selection,
  // and Promote uses promoteFlag in place of a menu item. Refresh and Help have no rule, so their
  // sensitivity is left alone.
  const Rule rules[] = {
      {TOOLBAR_OPEN, n == 1 && view && managed(openItem)},
      {TOOLBAR_PRINT, (n == 1 && view && managed(printItem)) || printFlag},
      {TOOLBAR_PAUSE, some && (operate || own) && managed(pauseItem)},
      {TOOLBAR_RESUME, some && (operate || own) && managed(resumeItem)},
      {TOOLBAR_PROMOTE, some && operate && promoteFlag},
      {TOOLBAR_DISABLE, some && operate && managed(disableItem)},
      {TOOLBAR_ENABLE, some && operate && managed(enableItem)},
      {TOOLBAR_DISCONNECT, some && administer && managed(disconnectItem)},
      {TOOLBAR_CONNECT, managed(connectItem)},
      {TOOLBAR_CLEAN, some && operate && managed(cleanItem)},
      {TOOLBAR_DELETE, some && (administer || own) && managed(deleteItem)},
      {TOOLBAR_ICONS, managed(iconsItem)},
      {TOOLBAR_TREE, managed(treeItem)},
      {TOOLBAR_DETAILS, managed(detailsItem)},
  };
  const std::vector<Widget> buttons = buttonsOf(form);
  for (const Rule& rule : rules)
    if (buttons[rule.button]) XtSetSensitive(buttons[rule.button], rule.sensitive);
}
