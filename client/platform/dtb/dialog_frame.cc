// The frame of the builder's dialogs: shell, form, paned window, work form
// and button panel, and the panel's buttons.
#include "dtb.h"

#include <Xm/DialogS.h>
#include <Xm/Form.h>
#include <Xm/PanedW.h>
#include <Xm/PushB.h>

#include <string>

// Each widget is the parent of a later one, so the creation order matters. The caller fills
// workForm and buttonPanel, then manages shellform.
DtbDialogFrame dtb_create_dialog_frame(Widget parentShell, const DtbDialogFrameSpec& spec) {
  DtbDialogFrame frame{};
  frame.shell = XtVaCreatePopupShell(spec.shellName, xmDialogShellWidgetClass, parentShell, XmNallowShellResize, True,
                                     XmNtitle, spec.title ? spec.title : "", XmNdeleteResponse, spec.deleteResponse,
                                     NULL);
  // With autoUnmanage left on, pressing a button would take the dialog down before its callback
  // could decide. This form is created unmanaged because managing a dialog shell's child pops it
  // up.
  frame.shellform = XtVaCreateWidget((std::string(spec.shellName) + "_shellform").c_str(), xmFormWidgetClass,
                                     frame.shell, XmNautoUnmanage, False, NULL);
  frame.panedwin = XtVaCreateManagedWidget(
      spec.panedName, xmPanedWindowWidgetClass, frame.shellform, XmNtopAttachment, XmATTACH_FORM, XmNbottomAttachment,
      XmATTACH_FORM, XmNleftAttachment, XmATTACH_FORM, XmNrightAttachment, XmATTACH_FORM, XmNmarginWidth, 0,
      XmNmarginHeight, 0, NULL);
  if (spec.paneSpacing >= 0) XtVaSetValues(frame.panedwin, XmNspacing, spec.paneSpacing, NULL);
  // Panes stack in creation order, so the work form has to come before the button panel.
  frame.workForm = XtVaCreateManagedWidget(spec.formName, xmFormWidgetClass, frame.panedwin, NULL);
  // A fraction base of 100 makes button positions percentages of the panel's width; skipAdjust has
  // the paned window resize the other pane first.
  frame.buttonPanel = XtVaCreateManagedWidget(spec.panelName, xmFormWidgetClass, frame.panedwin, XmNfractionBase, 100,
                                              XmNskipAdjust, True, NULL);
  return frame;
}

// left and right count in the panel's fraction base: 10 and 30 span from 10% to 30% of its width.
// The button copies label, so the caller still frees its own.
Widget dtb_create_panel_button(Widget panel, const char* name, XmString label, int left, int right, int margin) {
  return XtVaCreateManagedWidget(name, xmPushButtonWidgetClass, panel, XmNlabelString, label, XmNtopAttachment,
                                 XmATTACH_FORM, XmNtopOffset, margin, XmNbottomAttachment, XmATTACH_FORM,
                                 XmNbottomOffset, margin, XmNleftAttachment, XmATTACH_POSITION, XmNleftPosition, left,
                                 XmNrightAttachment, XmATTACH_POSITION, XmNrightPosition, right, NULL);
}
