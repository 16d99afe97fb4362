// The frame that both filter dialogs share: the choice of how to filter
// above the criteria, and the OK, Cancel and Help buttons.
#include "filter_dialog_parts.h"

#include <Xm/Form.h>
#include <Xm/Frame.h>
#include <Xm/RowColumn.h>
#include <Xm/TextF.h>

#include <algorithm>

#include "dialog_frame.h"
#include "spoolview.h"

namespace filter_parts {

namespace {

constexpr int kFilterSet = 17;
// Each help callback gets the address of this object as client data, so it has to outlive the
// dialogs; static storage ensures that.
DtbObjectHelpData onItemHelp{nullptr, "spoolview", "iafilter"};

Widget framed(Widget parent, const char* frameName, const char* paneName, Widget above, Widget* pane) {
  // The attachments are constraints of a Form, so parent must be one. With above null the frame
  // hangs from the form's top edge, and XmNtopWidget is then ignored.
  Widget frame = XtVaCreateManagedWidget(
      frameName, xmFrameWidgetClass, parent, XmNshadowType, XmSHADOW_ETCHED_IN, XmNleftAttachment, XmATTACH_FORM,
      XmNleftOffset, 10, XmNrightAttachment, XmATTACH_FORM, XmNrightOffset, 10, XmNtopAttachment,
      above ? XmATTACH_WIDGET : XmATTACH_FORM, XmNtopWidget, above, XmNtopOffset, 10, nullptr);
  *pane = XtVaCreateManagedWidget(paneName, xmRowColumnWidgetClass, frame, XmNorientation, XmVERTICAL,
                                  XmNmarginWidth, 10, XmNmarginHeight, 8, XmNspacing, 6, nullptr);
  // Motif passes a help request up to the nearest ancestor with a help callback, so one callback
  // here also serves the toggles inside the pane.
  XtAddCallback(*pane, XmNhelpCallback, dtb_help_dispatch, &onItemHelp);
  return frame;
}

Widget toggle(Widget parent, const char* name, int number, const char* builtIn) {
  XmString label = catXmString(kFilterSet, number, builtIn);
  Widget t = XtVaCreateManagedWidget(name, xmToggleButtonWidgetClass, parent, XmNlabelString, label, nullptr);
  // The widget copies its label string, so this copy can be released at once.
  XmStringFree(label);
  return t;
}

}  // namespace

FilterFrame buildFilterFrame(Widget parent, const FilterTexts& texts, const DtbObjectHelpData* help) {
  FilterFrame f{};
  const DtbDialogFrame frame =
      makeDialogFrame(parent, "filter_dialog", catText(kFilterSet, texts.title, texts.titleText));
  f.shell = frame.shell;
  f.shellform = frame.shellform;
  f.panedwin = frame.panedwin;
  f.workForm = frame.workForm;
  f.buttonPanel = frame.buttonPanel;

  f.choiceFrame = framed(f.workForm, "choice_frame", "choice_pane", nullptr, &f.choicePane);
  // The radio box is created unmanaged and is managed after its three toggles exist, so it is laid
  // out once with its final contents.
  f.choiceRadio = XmCreateRadioBox(f.choicePane, const_cast<char*>("choice_radiobox"), nullptr, 0);
  XtVaSetValues(f.choiceRadio, XmNmarginWidth, 0, XmNmarginHeight, 0, nullptr);
  // takeFrame reads these by index, so the order none, all, any must stay.
  f.choiceItems[0] = toggle(f.choiceRadio, "choice_none_item", texts.none, texts.noneText);
  f.choiceItems[1] = toggle(f.choiceRadio, "choice_all_item", texts.all, texts.allText);
  f.choiceItems[2] = toggle(f.choiceRadio, "choice_any_item", texts.any, texts.anyText);
  XtManageChild(f.choiceRadio);

  f.selectionFrame = framed(f.workForm, "selection_frame", "selection_pane", f.choiceFrame, &f.selectionPane);
  // Tied to the bottom as well, this frame takes up the height left below the choice frame.
  XtVaSetValues(f.selectionFrame, XmNbottomAttachment, XmATTACH_FORM, XmNbottomOffset, 10, nullptr);
  // The pane stacks its children in order of creation, so Name stays above the boxes a dialog adds
  // later.
  f.nameBox = addCriterionBox(f.selectionPane, "name_box", "name_toggle", texts.name, texts.nameText, &f.nameToggle);
  f.nameText = XtVaCreateManagedWidget("name_textfield", xmTextFieldWidgetClass, f.nameBox, XmNcolumns, 24,
                                       XmNtopAttachment, XmATTACH_FORM, XmNrightAttachment, XmATTACH_FORM, nullptr);

  const DialogButtons buttons =
      makeDialogButtons(frame, kFilterSet, {32, 11, 12}, &onItemHelp, const_cast<DtbObjectHelpData*>(help));
  f.ok = buttons.ok;
  f.cancel = buttons.cancel;
  f.help = buttons.help;
  return f;
}

Widget addCriterionBox(Widget selectionPane, const char* boxName, const char* toggleName, int number,
                       const char* builtIn, Widget* toggleOut) {
  Widget box = XtVaCreateManagedWidget(boxName, xmFormWidgetClass, selectionPane, nullptr);
  *toggleOut = toggle(box, toggleName, number, builtIn);
  XtVaSetValues(*toggleOut, XmNtopAttachment, XmATTACH_FORM, XmNleftAttachment, XmATTACH_FORM, nullptr);
  return box;
}

// The values must be children of Forms. With toggles 70 and 96 wide, each value starts at 96 + 8 =
// 104; with no toggles it starts at 8.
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

// Follows two user data links: openDialog stores the list pane on the work form, and the pane
// holds the list. A null at either step gives null.
ObjListPointer* listOfWorkForm(Widget workForm) {
  Widget pane = nullptr;
  if (workForm) XtVaGetValues(workForm, XmNuserData, &pane, nullptr);
  ObjListPointer* list = nullptr;
  if (pane) XtVaGetValues(pane, XmNuserData, &list, nullptr);
  return list;
}

// The old text is freed before the new one is copied, so text must not point into it, and *field
// must be null or come from malloc.
void replaceText(char** field, const char* text) {
  std::free(*field);
  *field = text ? strdup(text) : nullptr;
}

void criterionToggled(Widget value, XtPointer callData) {
  auto* change = static_cast<XmToggleButtonCallbackStruct*>(callData);
  const Boolean set = change && change->set ? True : False;
  // Sensitivity comes first because Motif refuses the focus to an insensitive widget.
  XtSetSensitive(value, set);
  if (set) XmProcessTraversal(value, XmTRAVERSE_CURRENT);
}

}  // namespace filter_parts
