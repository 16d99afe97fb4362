// Pictures from image files on GuiIcons, and a label recreated as an icon.
#include "gui_motif.h"

#include <Xm/Form.h>
#include <Xm/XmP.h>

#include "GuiIcon.h"
#include "dtb.h"
#include "gui_look.h"

namespace {

// Puts pictures from image files on icon widgets and swaps a label widget for an icon in the same
// place. loadPicture turns a file name into a pixmap and mask pair, which SetIconGraphic sets as
// the label picture and SetIconState as the state picture. GUI_RecreateLabelAsIcon reads the old
// label's placement, destroys it, creates the icon from those values and then calls
// SetIconGraphic; the caller's widget variable ends up holding the icon.
struct Picture {
  Pixmap pixmap = XmUNSPECIFIED_PIXMAP;
  Pixmap mask = XmUNSPECIFIED_PIXMAP;
};

Picture loadPicture(Widget widget, const char* imageFile) {
  Picture picture;
  if (!widget || !imageFile) return picture;
  dtb_cvt_image_file_to_pixmap(widget, imageFile, &picture.pixmap);
  picture.mask = XmeGetMask(XtScreen(widget), const_cast<char*>(imageFile));
  // A mask of None draws the whole pixmap, whereas XmUNSPECIFIED_PIXMAP is only a marker and no
  // real pixmap. The early return above skips this step, so without a file name both members stay
  // XmUNSPECIFIED_PIXMAP.
  if (picture.mask == XmUNSPECIFIED_PIXMAP) picture.mask = None;
  return picture;
}

}  // namespace

void SetIconGraphic(Widget icon, const char* imageFile) {
  if (!icon) return;
  const Picture picture = loadPicture(icon, imageFile);
  XtVaSetValues(icon, XmNlabelPixmap, picture.pixmap, XmNiconMask, picture.mask, NULL);
}

void SetIconState(Widget icon, const char* imageFile) {
  if (!icon) return;
  const Picture picture = loadPicture(icon, imageFile);
  XtVaSetValues(icon, XmNstatePixmap, picture.pixmap, XmNstateIconMask, picture.mask, NULL);
}

void GUI_RecreateLabelAsIcon(Widget* label, const char* imageFile) {
  if (!label || !*label) return;
  Widget old = *label;
  Widget parent = XtParent(old);
  // Where the label stood in its form, taken over by the icon.
  unsigned char attachments[4] = {XmATTACH_NONE, XmATTACH_NONE, XmATTACH_NONE, XmATTACH_NONE};
  // XtVaGetValues writes each value in the resource's own size, so the variable types must match
  // the resources: unsigned char, int, Widget, Position and Dimension.
  int offsets[4] = {0, 0, 0, 0};
  int positions[4] = {0, 0, 0, 0};
  Widget attached[4] = {nullptr, nullptr, nullptr, nullptr};
  Position x = 0, y = 0;
  Dimension width = 0, height = 0;
  const bool inForm = XmIsForm(parent);
  if (inForm)
    XtVaGetValues(old, XmNtopAttachment, &attachments[0], XmNbottomAttachment, &attachments[1],
                  XmNleftAttachment, &attachments[2], XmNrightAttachment, &attachments[3], XmNtopOffset,
                  &offsets[0], XmNbottomOffset, &offsets[1], XmNleftOffset, &offsets[2], XmNrightOffset,
                  &offsets[3], XmNtopWidget, &attached[0], XmNbottomWidget, &attached[1], XmNleftWidget,
                  &attached[2], XmNrightWidget, &attached[3], XmNtopPosition, &positions[0],
                  XmNbottomPosition, &positions[1], XmNleftPosition, &positions[2], XmNrightPosition,
                  &positions[3], NULL);
  XtVaGetValues(old, XmNx, &x, XmNy, &y, XmNwidth, &width, XmNheight, &height, NULL);
  XtDestroyWidget(old);

  // At most 27 entries are used: four for each of the four sides, four for the geometry and seven
  // fixed settings.
  Arg args[40];
  Cardinal n = 0;
  // XtSetArg is a macro that evaluates its first argument twice, so n is advanced in a statement
  // of its own.
  const auto set = [&](const char* name, XtArgVal value) { XtSetArg(args[n], const_cast<char*>(name), value); ++n; };
  if (inForm) {
    // Index 0 to 3 means top, bottom, left, right in these tables and in the arrays read above;
    // the orders must stay the same.
    const char* attachmentNames[4] = {XmNtopAttachment, XmNbottomAttachment, XmNleftAttachment, XmNrightAttachment};
    const char* offsetNames[4] = {XmNtopOffset, XmNbottomOffset, XmNleftOffset, XmNrightOffset};
    const char* widgetNames[4] = {XmNtopWidget, XmNbottomWidget, XmNleftWidget, XmNrightWidget};
    const char* positionNames[4] = {XmNtopPosition, XmNbottomPosition, XmNleftPosition, XmNrightPosition};
    for (int side = 0; side < 4; ++side) {
      set(attachmentNames[side], attachments[side]);
      set(offsetNames[side], offsets[side]);
      set(positionNames[side], positions[side]);
      // The old label is gone: an attachment to it would dangle.
      if (attached[side] && attached[side] != old) set(widgetNames[side], reinterpret_cast<XtArgVal>(attached[side]));
    }
  }
  set(XmNx, x);
  set(XmNy, y);
  if (width > 0) set(XmNwidth, width);
  if (height > 0) set(XmNheight, height);
  set(XmNhighlightThickness, 0);
  set(XmNtraversalOn, False);
  set(XmNpixmapPlacement, GuiPIXMAP_LEFT);
  set(XmNshrinkOutline, False);
  set(XmNstateGravity, GuiSOUTHEAST_GRAVITY);
  set(XmNalignment, XmALIGNMENT_CENTER);
  XmString noText = XmStringCreateLocalized(const_cast<char*>(""));
  set(XmNlabelString, reinterpret_cast<XtArgVal>(noText));
  // The argument list still points to noText here, so the string is freed only after the widget
  // exists.
  Widget icon = XtCreateWidget("obj_pic", iconWidgetClass, parent, args, n);
  XmStringFree(noText);
  SetIconGraphic(icon, imageFile);
  XtManageChild(icon);
  *label = icon;
}
