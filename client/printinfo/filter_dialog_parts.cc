// The frame that both filter dialogs share: the choice of how to filter
// above the criteria, and the OK, Cancel and Help buttons.
#include "filter_dialog_parts.h"

#include <Xm/DialogS.h>
#include <Xm/Form.h>
#include <Xm/Frame.h>
#include <Xm/PanedW.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>
#include <Xm/TextF.h>

#include <algorithm>

#include "spoolview.h"

namespace filter_parts {

namespace {

constexpr int kFilterSet = 17;
DtbObjectHelpData onItemHelp{nullptr, "spoolview", "iafilter"};

Widget shellOf(Widget w) {
  while (w && !XtIsShell(w)) w = XtParent(w);
  return w;
}

Widget framed(Widget parent, const char* frameName, const char* paneName, Widget above, Widget* pane) {
  Widget frame = XtVaCreateManagedWidget(
      frameName, xmFrameWidgetClass, parent, XmNshadowType, XmSHADOW_ETCHED_IN, XmNleftAttachment, XmATTACH_FORM,
      XmNleftOffset, 10, XmNrightAttachment, XmATTACH_FORM, XmNrightOffset, 10, XmNtopAttachment,
      above ? XmATTACH_WIDGET : XmATTACH_FORM, XmNtopWidget, above, XmNtopOffset, 10, nullptr);
  *pane = XtVaCreateManagedWidget(paneName, xmRowColumnWidgetClass, frame, XmNorientation, XmVERTICAL,
                                  XmNmarginWidth, 10, XmNmarginHeight, 8, XmNspacing, 6, nullptr);
  XtAddCallback(*pane, XmNhelpCallback, dtb_help_dispatch, &onItemHelp);
  return frame;
}

Widget button(Widget panel, const char* name, int number, const char* builtIn, int left) {
  XmString label = catXmString(kFilterSet, number, builtIn);
  Widget b = XtVaCreateManagedWidget(name, xmPushButtonWidgetClass, panel, XmNlabelString, label, XmNtopAttachment,
                                     XmATTACH_FORM, XmNtopOffset, 8, XmNbottomAttachment, XmATTACH_FORM,
                                     XmNbottomOffset, 8, XmNleftAttachment, XmATTACH_POSITION, XmNleftPosition, left,
                                     XmNrightAttachment, XmATTACH_POSITION, XmNrightPosition, left + 24, nullptr);
  XmStringFree(label);
  return b;
}

Widget toggle(Widget parent, const char* name, int number, const char* builtIn) {
  XmString label = catXmString(kFilterSet, number, builtIn);
  Widget t = XtVaCreateManagedWidget(name, xmToggleButtonWidgetClass, parent, XmNlabelString, label, nullptr);
  XmStringFree(label);
  return t;
}

}  // namespace

FilterFrame buildFilterFrame(Widget parent, const FilterTexts& texts, const DtbObjectHelpData* help) {
  FilterFrame f{};
  f.shell = XtVaCreatePopupShell("filter_dialog", xmDialogShellWidgetClass, shellOf(parent), XmNallowShellResize,
                                 True, XmNtitle, catText(kFilterSet, texts.title, texts.titleText),
                                 XmNdeleteResponse, XmDO_NOTHING, nullptr);
  f.shellform = XtVaCreateWidget("filter_dialog_shellform", xmFormWidgetClass, f.shell, XmNautoUnmanage, False,
                                 nullptr);
  f.panedwin = XtVaCreateManagedWidget(
      "filter_dialog_panedwin", xmPanedWindowWidgetClass, f.shellform, XmNtopAttachment, XmATTACH_FORM,
      XmNbottomAttachment, XmATTACH_FORM, XmNleftAttachment, XmATTACH_FORM, XmNrightAttachment, XmATTACH_FORM,
      XmNmarginWidth, 0, XmNmarginHeight, 0, nullptr);
  f.workForm = XtVaCreateManagedWidget("filter_dialog_form", xmFormWidgetClass, f.panedwin, nullptr);

  f.choiceFrame = framed(f.workForm, "choice_frame", "choice_pane", nullptr, &f.choicePane);
  f.choiceRadio = XmCreateRadioBox(f.choicePane, const_cast<char*>("choice_radiobox"), nullptr, 0);
  XtVaSetValues(f.choiceRadio, XmNmarginWidth, 0, XmNmarginHeight, 0, nullptr);
  f.choiceItems[0] = toggle(f.choiceRadio, "choice_none_item", texts.none, texts.noneText);
  f.choiceItems[1] = toggle(f.choiceRadio, "choice_all_item", texts.all, texts.allText);
  f.choiceItems[2] = toggle(f.choiceRadio, "choice_any_item", texts.any, texts.anyText);
  XtManageChild(f.choiceRadio);

  f.selectionFrame = framed(f.workForm, "selection_frame", "selection_pane", f.choiceFrame, &f.selectionPane);
  XtVaSetValues(f.selectionFrame, XmNbottomAttachment, XmATTACH_FORM, XmNbottomOffset, 10, nullptr);
  f.nameBox = addCriterionBox(f.selectionPane, "name_box", "name_toggle", texts.name, texts.nameText, &f.nameToggle);
  f.nameText = XtVaCreateManagedWidget("name_textfield", xmTextFieldWidgetClass, f.nameBox, XmNcolumns, 24,
                                       XmNtopAttachment, XmATTACH_FORM, XmNrightAttachment, XmATTACH_FORM, nullptr);

  f.buttonPanel = XtVaCreateManagedWidget("button_panel", xmFormWidgetClass, f.panedwin, XmNfractionBase, 100,
                                          XmNskipAdjust, True, nullptr);
  XtAddCallback(f.buttonPanel, XmNhelpCallback, dtb_help_dispatch, &onItemHelp);
  f.ok = button(f.buttonPanel, "ok_button", 32, "OK", 6);
  f.cancel = button(f.buttonPanel, "cancel_button", 11, "Cancel", 38);
  f.help = button(f.buttonPanel, "help_button", 12, "Help", 70);
  XtAddCallback(f.help, XmNactivateCallback, dtb_help_dispatch, const_cast<DtbObjectHelpData*>(help));
  XtVaSetValues(f.shellform, XmNdefaultButton, f.ok, XmNcancelButton, f.cancel, nullptr);
  return f;
}

Widget addCriterionBox(Widget selectionPane, const char* boxName, const char* toggleName, int number,
                       const char* builtIn, Widget* toggleOut) {
  Widget box = XtVaCreateManagedWidget(boxName, xmFormWidgetClass, selectionPane, nullptr);
  *toggleOut = toggle(box, toggleName, number, builtIn);
  XtVaSetValues(*toggleOut, XmNtopAttachment, XmATTACH_FORM, XmNleftAttachment, XmATTACH_FORM, nullptr);
  return box;
}

void alignCriteria(const std::vector<Widget>& toggles, const std::vector<Widget>& values) {
  Dimension widest = 0;
  for (Widget t : toggles) {
    Dimension width = 0;
    XtVaGetValues(t, XmNwidth, &width, nullptr);
    widest = std::max(widest, width);
  }
  for (Widget v : values) XtVaSetValues(v, XmNleftAttachment, XmATTACH_FORM, XmNleftOffset, widest + 8, nullptr);
}

Widget addStateToggle(Widget radio, const char* name, int number, const char* builtIn) {
  return toggle(radio, name, number, builtIn);
}

ObjListPointer* listOfWorkForm(Widget workForm) {
  Widget pane = nullptr;
  if (workForm) XtVaGetValues(workForm, XmNuserData, &pane, nullptr);
  ObjListPointer* list = nullptr;
  if (pane) XtVaGetValues(pane, XmNuserData, &list, nullptr);
  return list;
}

void replaceText(char** field, const char* text) {
  std::free(*field);
  *field = text ? strdup(text) : nullptr;
}

void criterionToggled(Widget value, XtPointer callData) {
  auto* change = static_cast<XmToggleButtonCallbackStruct*>(callData);
  const Boolean set = change && change->set ? True : False;
  XtSetSensitive(value, set);
  if (set) XmProcessTraversal(value, XmTRAVERSE_CURRENT);
}

}  // namespace filter_parts
