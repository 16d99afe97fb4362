// Form attachments of a dialog's widgets in one call each, and a dialog's
// tab set filling its form.
#include "gui_motif.h"

#include <Xm/Form.h>

#include "TabSet.h"
#include "gui_look.h"

// Turns offsets and neighbouring widgets into XmForm constraint resources. The widgets passed in
// must be children of a form, and a neighbour must belong to the same one. Each attachment call
// sets only the sides it names, so several calls can be combined on one widget.
void GUI_AttachToForm(Widget w, int top, int left, int right, int bottom) {
  if (!w) return;
  // A negative offset leaves its side alone: 0, -1, 8, -1 pins the top at 0 and the right edge at
  // 8, and keeps earlier left and bottom attachments.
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
  // The label takes its top and bottom from the field, so the field needs a vertical position from
  // elsewhere.
  XtVaSetValues(label, XmNtopAttachment, XmATTACH_OPPOSITE_WIDGET, XmNtopWidget, field, XmNbottomAttachment,
                XmATTACH_OPPOSITE_WIDGET, XmNbottomWidget, field, XmNleftAttachment, XmATTACH_FORM, nullptr);
  XtVaSetValues(field, XmNleftAttachment, XmATTACH_WIDGET, XmNleftWidget, label, XmNleftOffset, 6, nullptr);
}

Widget GUI_CreateDialogTabs(Widget form, const char* name, XmString* labels, int count, TabCallbackProc callback,
                            XtPointer data) {
  Arg args[] = {
      {XmNlabels, reinterpret_cast<XtArgVal>(labels)}, {XmNtabs, count},
      {XmNtopAttachment, XmATTACH_FORM},               {XmNbottomAttachment, XmATTACH_FORM},
      {XmNleftAttachment, XmATTACH_FORM},              {XmNrightAttachment, XmATTACH_FORM},
      {XmNtopOffset, 8},                               {XmNleftOffset, 8},
      {XmNrightOffset, 8},                             {XmNbottomOffset, 4},
  };
  return CreateTabWidget(form, const_cast<String>(name), args, XtNumber(args), callback, data);
}
