// The widgets that spoolsend's windows and dialogs make alike.
#include "lp_widgets.h"

#include <Xm/Label.h>
#include <Xm/PushB.h>
#include <Xm/ToggleB.h>
#include <Xm/XmP.h>

#include "GuiIcon.h"
#include "WorkArea.h"
#include "dtwidget.h"
#include "gui_look.h"
#include "gui_values.h"
#include "gui_widgets.h"

namespace {

// Makes the labels, buttons, pictures, combo boxes and file icons that the windows share. Widgets
// with text go through one helper that looks up the catalogue message, with the English text
// passed alongside it. Combo boxes start with one fixed entry and own the value data later hung on
// their XmNuserData, which a destroy callback releases. File icons take their colours from the
// area they are placed in.
Widget textWidget(WidgetClass widgetClass, Widget parent, const char* name, int set, int number,
                  const char* english) {
  return GUI_CreateTextWidget(widgetClass, parent, name, LpXmText(set, number, english));
}

// Whatever fills a combo box must store a WidgetValueData in XmNuserData and leave it to the
// widget, since it is freed here. The pointer is cleared afterwards so that nothing can reach the
// freed data through it.
void freeComboValues(Widget combo, XtPointer, XtPointer) {
  XtPointer data = nullptr;
  XtVaGetValues(combo, XmNuserData, &data, nullptr);
  GUI_FreeObjectData(*GuiStatus, static_cast<WidgetValueData*>(data));
  XtVaSetValues(combo, XmNuserData, nullptr, nullptr);
}

}  // namespace

Widget LpLabel(Widget parent, const char* name, int set, int number, const char* english) {
  Widget made = textWidget(xmLabelWidgetClass, parent, name, set, number, english);
  // End alignment shows only when the label is wider than its text, as in a column of labels given
  // one common width.
  XtVaSetValues(made, XmNalignment, XmALIGNMENT_END, nullptr);
  return made;
}

Widget LpToggle(Widget parent, const char* name, int set, int number, const char* english) {
  return textWidget(xmToggleButtonWidgetClass, parent, name, set, number, english);
}

Widget LpPushButton(Widget parent, const char* name, int set, int number, const char* english) {
  return textWidget(xmPushButtonWidgetClass, parent, name, set, number, english);
}

Widget LpPicture(Widget parent, const char* name, const char* file) {
  // The label is created first because the image is then loaded into an existing widget.
  Widget made = XtVaCreateManagedWidget(name, xmLabelWidgetClass, parent, nullptr);
  dtb_set_label_from_image_file(made, file);
  return made;
}

Widget LpComboBox(Widget parent, const char* name, int set, int fixedNumber, const char* fixedEnglish) {
  Arg args[] = {{const_cast<char*>(XmNcomboBoxType), DtDROP_DOWN_LIST}, {const_cast<char*>(XmNwidth), 200}};
  Widget combo = DtCreateComboBox(parent, const_cast<char*>(name), args, XtNumber(args));
  XmString fixed = LpXmText(set, fixedNumber, fixedEnglish);
  // Position 0 means the end of the list. In the new, empty list the fixed entry thus becomes
  // position 1, ahead of the values appended later.
  DtComboBoxAddItem(combo, fixed, 0, False);
  XmStringFree(fixed);
  XtManageChild(combo);
  XtAddCallback(combo, XmNdestroyCallback, freeComboValues, nullptr);
  return combo;
}

Widget LpFileIcon(Widget area, const char* name, const char* picture, XtPointer userData) {
  Pixel foreground = 0, background = 0;
  // The picture is drawn in the area's own colours, so these must be read before the pixmap is
  // made.
  XtVaGetValues(area, XmNforeground, &foreground, XmNbackground, &background, nullptr);
  Pixmap pixmap = XmGetPixmap(XtScreen(area), const_cast<char*>(picture), foreground, background);
  Pixmap mask = XmeGetMask(XtScreen(area), const_cast<char*>(picture));
  XmString text = XmStringCreateLocalized(const_cast<char*>(name));
  Arg args[] = {{const_cast<char*>(XmNlabelString), reinterpret_cast<XtArgVal>(text)},
                {const_cast<char*>(XmNlabelPixmap), static_cast<XtArgVal>(pixmap)},
                {const_cast<char*>(XmNiconMask), static_cast<XtArgVal>(mask == XmUNSPECIFIED_PIXMAP ? None : mask)},
                {const_cast<char*>(XmNforeground), static_cast<XtArgVal>(foreground)},
                {const_cast<char*>(XmNbackground), static_cast<XtArgVal>(background)},
                {const_cast<char*>(XmNpixmapPlacement), GuiPIXMAP_LEFT},
                {const_cast<char*>(XmNalignment), XmALIGNMENT_BEGINNING},
                {const_cast<char*>(XmNselectColor), static_cast<XtArgVal>(foreground)},
                {const_cast<char*>(XmNtextSelectColor), static_cast<XtArgVal>(background)},
                {const_cast<char*>(XmNselectColorPersistent), True},
                {const_cast<char*>(XmNshrinkOutline), False},
                {const_cast<char*>(XmNfields), 0},
                {const_cast<char*>(XmNisOpened), False},
                {const_cast<char*>(XmNsuperNode), 0},
                {const_cast<char*>(XmNorientation), XmHORIZONTAL},
                {const_cast<char*>(XmNuserData), reinterpret_cast<XtArgVal>(userData)}};
  // Each icon widget is called "icon", whatever name holds, since name is just the text shown. The
  // userData pointer is stored as it is, so what it points to must outlive the icon.
  Widget icon = XtCreateManagedWidget("icon", iconWidgetClass, area, args, XtNumber(args));
  XmStringFree(text);
  return icon;
}
