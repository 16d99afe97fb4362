// Inside the filter dialogs: the parts both dialogs build alike and the
// behaviour they share, written once for both record types.
#pragma once

#include "gui_motif.h"  // before the other X headers

#include <Xm/TextF.h>
#include <Xm/ToggleB.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "dtb.h"
#include "filter_dialogs.h"
#include "gui_filters.h"

namespace filter_parts {

// Catalogue numbers (set 17) of the texts that differ between the dialogs.
struct FilterTexts {
  int title;
  const char* titleText;
  int none, all, any;
  const char *noneText, *allText, *anyText;
  int name;
  const char* nameText;
};

// The widgets both dialogs have, down to the name field.
struct FilterFrame {
  Widget shell, shellform, panedwin, workForm, buttonPanel;
  Widget choiceFrame, choicePane, selectionFrame, selectionPane, choiceRadio;
  Widget choiceItems[3];
  Widget nameBox, nameToggle, nameText;
  Widget ok, cancel, help;
};

// Builds the frame under parent's shell; the dialog adds its own boxes to
// the selection pane after the name box.
FilterFrame buildFilterFrame(Widget parent, const FilterTexts& texts, const DtbObjectHelpData* help);
// A box of the selection pane: a toggle, and the widget to its right made
// by the caller.
Widget addCriterionBox(Widget selectionPane, const char* boxName, const char* toggleName, int number,
                       const char* builtIn, Widget* toggle);
// Lines up the widgets right of the criteria toggles on one edge.
void alignCriteria(const std::vector<Widget>& toggles, const std::vector<Widget>& values);
// A state toggle in the state radio box.
Widget addStateToggle(Widget radio, const char* name, int number, const char* builtIn);

// The list of the dialog's pane, or NULL.
ObjListPointer* listOfWorkForm(Widget workForm);

using StateToggles = std::vector<std::pair<Widget, int>>;

template <class Record>
void fillDialog(Record* r, const StateToggles& states, Widget ownerToggle) {
  ObjListPointer* list = listOfWorkForm(r->work_form);
  const FilterSettings* settings = list ? list->settings : nullptr;
  if (!settings) return;
  const int choice = settings->flags & 7;
  Widget choiceItem = choice == FILTER_FLAG_ALL   ? r->choice_all_item
                      : choice == FILTER_FLAG_ANY ? r->choice_any_item
                                                  : r->choice_none_item;
  XmToggleButtonSetState(choiceItem, True, True);
  XmToggleButtonSetState(r->name_toggle, (settings->flags & FILTER_FLAG_NAME) ? True : False, True);
  XmTextFieldSetString(r->name_textfield, const_cast<char*>(settings->namePattern ? settings->namePattern : ""));
  XmToggleButtonSetState(r->status_toggle, (settings->flags & FILTER_FLAG_STATE) ? True : False, True);
  for (const auto& [toggle, selector] : states)
    if (selector == settings->state) XmToggleButtonSetState(toggle, True, True);
  if (ownerToggle) XmToggleButtonSetState(ownerToggle, (settings->flags & FILTER_FLAG_OWNER) ? True : False, True);
}

void replaceText(char** field, const char* text);

template <class Record>
void applyDialog(Record* r, const StateToggles& states, Widget ownerToggle) {
  ObjListPointer* list = listOfWorkForm(r->work_form);
  if (list && !list->settings) list->settings = GUI_CreateFilterSettings(0, nullptr, 0, nullptr);
  if (list && list->settings) {
    FilterSettings* settings = list->settings;
    int flags = FILTER_FLAG_NONE;
    if (XmToggleButtonGetState(r->choice_all_item)) flags = FILTER_FLAG_ALL;
    if (XmToggleButtonGetState(r->choice_any_item)) flags = FILTER_FLAG_ANY;
    if (flags != FILTER_FLAG_NONE) {
      if (XmToggleButtonGetState(r->name_toggle)) flags |= FILTER_FLAG_NAME;
      // The pattern is kept even while unused, so that the dialog shows it again.
      char* typed = XmTextFieldGetString(r->name_textfield);
      replaceText(&settings->namePattern, typed && *typed ? typed : nullptr);
      XtFree(typed);
      if (XmToggleButtonGetState(r->status_toggle)) flags |= FILTER_FLAG_STATE;
      for (const auto& [toggle, selector] : states)
        if (XmToggleButtonGetState(toggle)) settings->state = selector;
      if (ownerToggle && XmToggleButtonGetState(ownerToggle)) {
        flags |= FILTER_FLAG_OWNER;
        replaceText(&settings->owner, ":");
      }
    }
    settings->flags = flags;
  }
  XtUnmanageChild(r->dialog_shellform);
}

template <class Record>
void cancelDialog(Record* r) {
  if (ObjListPointer* list = listOfWorkForm(r->work_form)) list->filterDialog = nullptr;
  XtUnmanageChild(r->dialog_shellform);
  // Nothing refers to a cancelled dialog: it goes with its record.
  XtDestroyWidget(r->dialog);
}

template <class Record>
void choiceChanged(Record* r, Widget toggle, XtPointer callData) {
  auto* change = static_cast<XmToggleButtonCallbackStruct*>(callData);
  if (!change || !change->set) return;
  const bool filtering = toggle != r->choice_none_item;
  XtSetSensitive(r->selection_frame, filtering ? True : False);
  if (filtering) XmProcessTraversal(r->selection_pane, XmTRAVERSE_CURRENT);
}

// A criterion toggle: its value widget follows it, and takes the focus
// when it becomes usable.
void criterionToggled(Widget value, XtPointer callData);

template <class Record>
void freeRecord(Widget, XtPointer data, XtPointer) {
  std::unique_ptr<Record> owned(static_cast<Record*>(data));
}

template <class Record>
Widget openDialog(Widget parent, Widget listPane, int (*initialize)(Record*, Widget)) {
  auto owned = std::make_unique<Record>();
  if (initialize(owned.get(), parent) != 0 || !owned->dialog) return nullptr;
  Record* r = owned.release();
  XtAddCallback(r->dialog, XmNdestroyCallback, freeRecord<Record>, r);
  XtVaSetValues(r->work_form, XmNuserData, listPane, nullptr);
  XtManageChild(r->dialog_shellform);
  return r->dialog_shellform;
}

// The callbacks of one dialog's record type.
struct FilterCallbacks {
  XtCallbackProc choice, name, status, ok, cancel, prepare;
};

// The Name and Status criteria set as a new dialog shows them, the value
// widgets lined up right of the toggles, the callbacks connected; the
// record is initialised.
template <class Record>
void finishDialog(Record* r, Widget stateValue, const FilterCallbacks& c) {
  XmToggleButtonSetState(r->name_toggle, True, False);
  XmToggleButtonSetState(r->status_toggle, True, False);
  alignCriteria({r->name_toggle, r->status_toggle}, {r->name_textfield, stateValue});
  for (Widget item : {r->choice_none_item, r->choice_all_item, r->choice_any_item})
    XtAddCallback(item, XmNvalueChangedCallback, c.choice, r);
  XtAddCallback(r->name_toggle, XmNvalueChangedCallback, c.name, r);
  XtAddCallback(r->status_toggle, XmNvalueChangedCallback, c.status, r);
  XtAddCallback(r->ok_button, XmNactivateCallback, c.ok, r);
  XtAddCallback(r->cancel_button, XmNactivateCallback, c.cancel, r);
  XtAddCallback(r->dialog, XmNpopupCallback, c.prepare, r);
  r->initialized = True;
}

// Copies the frame's widgets into a record of either dialog.
template <class Record>
void takeFrame(Record* r, const FilterFrame& f) {
  r->dialog = f.shell;
  r->dialog_shellform = f.shellform;
  r->panedwin = f.panedwin;
  r->work_form = f.workForm;
  r->button_panel = f.buttonPanel;
  r->choice_frame = f.choiceFrame;
  r->choice_pane = f.choicePane;
  r->selection_frame = f.selectionFrame;
  r->selection_pane = f.selectionPane;
  r->choice_radiobox = f.choiceRadio;
  r->choice_none_item = f.choiceItems[0];
  r->choice_all_item = f.choiceItems[1];
  r->choice_any_item = f.choiceItems[2];
  r->name_box = f.nameBox;
  r->name_toggle = f.nameToggle;
  r->name_textfield = f.nameText;
  r->ok_button = f.ok;
  r->cancel_button = f.cancel;
  r->help_button = f.help;
}

}  // namespace filter_parts
