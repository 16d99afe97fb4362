// Form attachments of a dialog's widgets in one call each.
#include "gui_motif.h"

#include <Xm/Form.h>

#include "gui_look.h"

void GUI_AttachToForm(Widget w, int top, int left, int right, int bottom) {
  if (!w) return;
  if (top >= 0) XtVaSetValues(w, XmNtopAttachment, XmATTACH_FORM, XmNtopOffset, top, nullptr);
  if (left >= 0) XtVaSetValues(w, XmNleftAttachment, XmATTACH_FORM, XmNleftOffset, left, nullptr);
  if (right >= 0) XtVaSetValues(w, XmNrightAttachment, XmATTACH_FORM, XmNrightOffset, right, nullptr);
  if (bottom >= 0) XtVaSetValues(w, XmNbottomAttachment, XmATTACH_FORM, XmNbottomOffset, bottom, nullptr);
}

void GUI_AttachBelow(Widget w, Widget above, int offset) {
  if (w && above)
    XtVaSetValues(w, XmNtopAttachment, XmATTACH_WIDGET, XmNtopWidget, above, XmNtopOffset, offset, nullptr);
}

void GUI_AttachBesideField(Widget label, Widget field) {
  if (!label || !field) return;
  XtVaSetValues(label, XmNtopAttachment, XmATTACH_OPPOSITE_WIDGET, XmNtopWidget, field, XmNbottomAttachment,
                XmATTACH_OPPOSITE_WIDGET, XmNbottomWidget, field, XmNleftAttachment, XmATTACH_FORM, nullptr);
  XtVaSetValues(field, XmNleftAttachment, XmATTACH_WIDGET, XmNleftWidget, label, XmNleftOffset, 6, nullptr);
}
