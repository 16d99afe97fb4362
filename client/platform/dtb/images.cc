// Images from files along the pixmap search path, on labels, buttons,
// toggles and as window-manager icons.
#include "dtb.h"

#include <Xm/XmP.h>

// An image name becomes a pixmap in the colours and depth of the widget that will show it, and is
// then installed as a label or as a shell's icon. Failures return -1 before any resource is set,
// so the widget keeps its old look.
int dtb_cvt_image_file_to_pixmap(Widget widget, const char* name, Pixmap* pixmap_out) {
  if (pixmap_out) *pixmap_out = XmUNSPECIFIED_PIXMAP;
  if (!widget || !name || !*name || !pixmap_out) return -1;
  // A gadget is not a real widget, so the colours and depth come from the nearest ancestor that is
  // one.
  Widget colours = widget;
  while (colours && !XtIsWidget(colours)) colours = XtParent(colours);
  // Screen defaults stand in for what the widget cannot supply; a shell, for example, is asked for
  // its background and depth but not for a foreground.
  Pixel foreground = BlackPixelOfScreen(XtScreen(widget));
  Pixel background = WhitePixelOfScreen(XtScreen(widget));
  int depth = DefaultDepthOfScreen(XtScreen(widget));
  if (XmIsPrimitive(colours) || XmIsManager(colours))
    XtVaGetValues(colours, XmNforeground, &foreground, XmNbackground, &background, NULL);
  else if (colours)
    XtVaGetValues(colours, XmNbackground, &background, NULL);
  if (colours) XtVaGetValues(colours, XmNdepth, &depth, NULL);
  // The name goes to Motif unchanged, so XmeGetMask(screen, name) finds the
  // same cache entry.
  Pixmap pixmap = XmGetPixmapByDepth(XtScreen(widget), const_cast<char*>(name), foreground,
                                     background, depth);
  if (pixmap == XmUNSPECIFIED_PIXMAP) return -1;
  *pixmap_out = pixmap;
  return 0;
}

int dtb_set_label_pixmaps(Widget widget, Pixmap label, Pixmap insensitive) {
  if (!widget) return -1;
  if (insensitive == XmUNSPECIFIED_PIXMAP)
    XtVaSetValues(widget, XmNlabelType, XmPIXMAP, XmNlabelPixmap, label, NULL);
  else
    XtVaSetValues(widget, XmNlabelType, XmPIXMAP, XmNlabelPixmap, label,
                  XmNlabelInsensitivePixmap, insensitive, NULL);
  return 0;
}

int dtb_set_label_from_image_file(Widget widget, const char* name) {
  Pixmap pixmap = XmUNSPECIFIED_PIXMAP;
  if (dtb_cvt_image_file_to_pixmap(widget, name, &pixmap) != 0) return -1;
  if (XtIsShell(widget)) {
    // The mask is looked up by name, so this has to follow the conversion that loaded the image.
    Pixmap mask = XmeGetMask(XtScreen(widget), const_cast<char*>(name));
    if (mask != XmUNSPECIFIED_PIXMAP)
      XtVaSetValues(widget, XmNiconPixmap, pixmap, XmNiconMask, mask, NULL);
    else
      XtVaSetValues(widget, XmNiconPixmap, pixmap, NULL);
    return 0;
  }
  return dtb_set_label_pixmaps(widget, pixmap, XmUNSPECIFIED_PIXMAP);
}
