// The main window's printer: the printer object of the combo box's choice,
// its queries (printerData), the copies limits and preset, the status line,
// a change of printer, and Cancel.
#include "spoolsend.h"

#include "details.h"

#include <Xm/TextF.h>

#include <cstdlib>
#include <string>

#include "dtwidget.h"
#include "gui_messages.h"
#include "gui_values.h"
#include "gui_widgets.h"
#include "printvalue.h"

namespace {

// Keeps the window in step with the printer chosen in the combo box. A choice runs lpinit_printer,
// which stores the new name in the combo box's XmNuserData; do_queries turns that name into
// dtlp_printer_inst and then printerData, and lptool_show_cb sets copies and status line from it.
// The order matters, since each step reads what the one before left. After a failed query
// printerData is null, which the later steps check.
const AttributeIdentifier PrinterAtts[] = {654, 869, 649, 681, 657, 658, 125, 655, 105, 652, 667, 663,
                                           678, 672, 674, 690, 682, 661, 689, 691, 692, 670, 685};
// The lists decide what a query fetches. lpsetup_copies reads 1059 from this one, and the code
// below reads 654, 869, 681, 657 and 658 from PrinterAtts, so those entries must stay.
const AttributeIdentifier ivJobAtts[] = {1059, 133, 239, 243, 165, 166, 245};
const AttributeIdentifier ivDocAtts[] = {352, 349, 451, 431, 430, 355, 1072, 353, 363, 364, 359, 508};

StatusList status() { return *GuiStatus; }

// Print and Details... go on and off together with the queries. lpsetup_printstatus may afterwards
// turn Print alone off.
void setQueryButtons(DtbLptoolMainwindowInfo* record, Boolean sensitive) {
  XtSetSensitive(record->lpprint_button, sensitive);
  XtSetSensitive(record->lpdetails_button, sensitive);
}

// Queries the first object of the printer's reference attribute (657 or
// 658) as an object of `kind`; stores the query and instance on success.
void queryInitialValues(DtbLptoolMainwindowInfo* record, AttributeIdentifier reference, ObjectKind kind,
                        const AttributeIdentifier* attributes, int count, Query** query, ObjectInstance** object) {
  ObjectInstance** found = nullptr;
  int foundCount = 0;
  GUI_GetAttributeAsObjectInstance(status(), printerData->printerQuery, printerData->printer, reference, kind, &found,
                                   &foundCount);
  // Just the first referenced object counts. If there is none, or its query fails, the caller's
  // query and instance stay null.
  if (foundCount > 0 && found[0]) {
    ObjectPointer* pointer = nullptr;
    if (GUI_objQuery(found[0], attributes, &pointer, count) == QUERY_SUCCESS) {
      *query = pointer->query;
      *object = pointer->instance;
      // Query and instance now belong to the caller, so only the holder around them is freed.
      // GUI_FreeObjectPointer is for the failure path, where nothing was handed over.
      std::free(pointer);
    } else {
      if (pointer && pointer->query)
        DisplayQueryErrors(pointer->query, record->lpprinter_combobox, dtb_query_failed_initialize,
                           &dtb_query_failed);
      GUI_FreeObjectPointer(status(), pointer);
    }
  }
  for (int i = 0; i < foundCount; ++i) API__FreeObjectInstance(status(), found[i]);
  std::free(found);
}

}  // namespace

// Unwraps the identification to the simple name inside and turns that into text. The result is
// null if there is nothing to unwrap or that step fails; otherwise the caller releases it with
// std::free.
char* LpObjectName(const ObjectInstance* object) {
  if (!object || !object->identification) return nullptr;
  AttrValue* inner = nullptr;
  if (CC_AVGetObjIdentification(status(), object->identification, &inner) != PS_OK) return nullptr;
  char* name = nullptr;
  GUI_SimpleNameToString(status(), inner, &name);
  CC_AVDel(status(), inner);
  return name;
}

// Frees the record itself too, so the caller has to drop its pointer, as do_queries does.
void printer_freePrinterObjectPointer(StatusList list, PrinterObjectPointer* record) {
  if (!record) return;
  if (record->printerQuery) DestroyQuery(&record->printerQuery);
  if (record->ivJobQuery) DestroyQuery(&record->ivJobQuery);
  if (record->ivDocQuery) DestroyQuery(&record->ivDocQuery);
  API__FreeObjectInstance(list, record->printer);
  API__FreeObjectInstance(list, record->ivJob);
  API__FreeObjectInstance(list, record->ivDoc);
  std::free(record);
}

// Replaces dtlp_printer_inst. It is cleared first, so that a name which can't be built or has no
// server leaves null for do_queries to find.
void lpsetup_printerinst(const char* printerName) {
  API__FreeObjectInstance(status(), dtlp_printer_inst);
  dtlp_printer_inst = nullptr;
  AttrValue* name = nullptr;
  AttrValue* identification = nullptr;
  if (CC_AVCreateSimpleName(status(), &name, CODE_SET_DEFAULT, printerName,
                            static_cast<uint16_t>(std::string(printerName).size())) != PS_OK)
    return;
  if (CC_AVCreateObjIdentification(status(), &identification, name) == PS_OK) {
    if (AttrValue* server = LookupServerName(identification, CLASS_PRINTER)) {
      AttrValue* copy = nullptr;
      // The instance gets a copy because identification is deleted below.
      CC_AVCopy(status(), identification, &copy);
      dtlp_printer_inst = API__CreateObjectInstance(status(), KIND_LOGICAL_PRINTER, server, copy, 0);
    }
  }
  CC_AVDel(status(), identification);
  CC_AVDel(status(), name);
}

// Returns 1 on success, 4 if no printer is chosen, 3 if the name leads to no printer object, and
// otherwise the failed query's own result. With 4 the former printerData and the buttons stay as
// they were.
int do_queries(DtbLptoolMainwindowInfo* record) {
  Widget combo = record->lpprinter_combobox;
  XtPointer remembered = nullptr;
  XtVaGetValues(combo, XmNuserData, &remembered, nullptr);
  if (!XtIsSensitive(combo) || dtw_ComboBoxSelectedPosition(combo) < 0 || !remembered) return 4;

  lpsetup_printerinst(static_cast<const char*>(remembered));
  printer_freePrinterObjectPointer(status(), printerData);
  printerData = nullptr;
  if (!dtlp_printer_inst) {
    setQueryButtons(record, False);
    return 3;
  }
  ObjectPointer* pointer = nullptr;
  const int result = GUI_objQuery(dtlp_printer_inst, PrinterAtts, &pointer, XtNumber(PrinterAtts));
  if (result != QUERY_SUCCESS) {
    GUI_FreeObjectPointer(status(), pointer);
    setQueryButtons(record, False);
    return result;
  }
  // calloc leaves the initial job and document null, which is how lpsetup_copies sees that the
  // printer has none.
  printerData = static_cast<PrinterObjectPointer*>(std::calloc(1, sizeof(PrinterObjectPointer)));
  printerData->printerQuery = pointer->query;
  printerData->printer = pointer->instance;
  std::free(pointer);
  // The printer's own query is enough for the buttons; the initial values fetched next are
  // optional and don't turn them off again.
  setQueryButtons(record, True);

  queryInitialValues(record, 657, KIND_INITIAL_JOB, ivJobAtts, XtNumber(ivJobAtts), &printerData->ivJobQuery,
                     &printerData->ivJob);
  queryInitialValues(record, 658, KIND_INITIAL_DOCUMENT, ivDocAtts, XtNumber(ivDocAtts), &printerData->ivDocQuery,
                     &printerData->ivDoc);
  return 1;
}

void lpsetup_copies(Widget spinBox) {
  if (!printerData) return;
  // The printer's maximum, when it tells one (shown as the position, which
  // stays within 9999); 9999 otherwise.
  dtw_SpinBoxSetLimits(spinBox, 1, 9999);
  // The converter writes the printer's value into the spin box as its position, and reading the
  // position back gives the maximum: a printer that tells 50 ends with a range of 1 to 50.
  if (GUI_DPAToWidgetType(status(), spinBox, printerData->printerQuery, printerData->printer, 681, CLASS_PRINTER) ==
      GUI_SUCCESS)
    dtw_SpinBoxSetMaximum(spinBox, dtw_SpinBoxPosition(spinBox));

  // The position may still be the maximum from the step above, so it goes back to 1 before a
  // preset is looked for.
  dtw_SpinBoxSetPosition(spinBox, 1);
  // A number of copies from the resources goes before the printer's preset; 0 means that none was
  // given.
  if (dtb_app_resource_rec.copies != 0) {
    dtw_SpinBoxSetPosition(spinBox, dtb_app_resource_rec.copies);
    return;
  }
  if (!printerData->ivJob) return;
  AttrValue* profile = nullptr;
  GUI_QueryToAV(status(), printerData->ivJobQuery, printerData->ivJob, CLASS_ANY, 1059, &profile);
  long* copies = nullptr;
  if (profile && CC_AVGetResultsProfile(status(), profile, nullptr, nullptr, nullptr, &copies, nullptr) == PS_OK &&
      copies)
    dtw_SpinBoxSetPosition(spinBox, static_cast<int>(*copies));
  CC_AVFree(copies);
  CC_AVDel(status(), profile);
}

// Composes the line from name, " is " and state. For a printer lp1 with the state text idle it
// reads "lp1 is idle", or "lp1 is Disabled, idle" when disabled, or "lp1 is not responding"
// without a state.
void lpsetup_printstatus(DtbLptoolMainwindowInfo* record, Widget statusLine) {
  const std::string is = LpText(3, 128, " is ");
  const std::string disabled = catgets(Gui_msg_catd, 2, 1, "Disabled, ");
  XtPointer remembered = nullptr;
  XtVaGetValues(record->lpprinter_combobox, XmNuserData, &remembered, nullptr);
  if (!remembered) {
    WriteToTextPane(statusLine, "");
    return;
  }
  const std::string name = static_cast<const char*>(remembered);
  AttrValue* state = nullptr;
  AttrValue* enabled = nullptr;
  if (printerData) {
    GUI_QueryToAV(status(), printerData->printerQuery, printerData->printer, CLASS_ANY, 654, &state);
    GUI_QueryToAV(status(), printerData->printerQuery, printerData->printer, CLASS_ANY, 869, &enabled);
  }
  std::string line;
  char* stateText = nullptr;
  if (state && GUI_DPAToText(status(), state, &stateText) == PS_OK && stateText) {
    // A printer that doesn't tell attribute 869 counts as enabled.
    int truth = 1;
    if (enabled) CC_AVGetBoolean(status(), enabled, &truth);
    if (!truth) {
      line = name + is + disabled + stateText;
      XtSetSensitive(record->lpprint_button, False);
    } else {
      line = name + is + stateText;
      XtSetSensitive(record->lpprint_button, True);
    }
  } else {
    line = name + is + LpText(2, 6, "not responding");
  }
  std::free(stateText);
  CC_AVDel(status(), state);
  CC_AVDel(status(), enabled);
  WriteToTextPane(statusLine, line.c_str());
}

// Serves as the shell's popup callback and is also called directly by lpinit_printer, so it works
// from the record alone.
void lptool_show_cb(Widget, XtPointer clientData, XtPointer) {
  auto* record = static_cast<DtbLptoolMainwindowInfo*>(clientData);
  lpsetup_copies(record->lpcopies_spinbox);
  lpsetup_printstatus(record, record->lpmessage_textpane);
}

void lpinit_printer(Widget comboBox, XtPointer clientData, XtPointer) {
  auto* record = static_cast<DtbLptoolMainwindowInfo*>(clientData);
  // Gets pending drawing to the display before the queries hold up the event loop; False keeps the
  // queued events.
  XSync(XtDisplay(comboBox), False);
  XtPointer remembered = nullptr;
  XtVaGetValues(comboBox, XmNuserData, &remembered, nullptr);

  if (subHandle || SavedList) {
    // Answer 2 is No. The combo box already shows the new choice by then, so the remembered
    // printer is selected again, and its name is still in place because it is replaced further
    // down.
    if (dtb_show_modal_message(comboBox, &dtb_lptool_confirm_message, nullptr, nullptr, nullptr) == 2) {
      if (remembered) {
        XmString item = XmStringCreateLocalized(static_cast<char*>(remembered));
        DtComboBoxSelectItem(comboBox, item);
        XmStringFree(item);
      }
      return;
    }
  }
  XmString selected = nullptr;
  XtVaGetValues(comboBox, XmNselectedItem, &selected, nullptr);
  char* text = nullptr;
  // The combo box hands out a copy of its selected item.
  if (selected) XmStringGetLtoR(selected, const_cast<char*>(XmFONTLIST_DEFAULT_TAG), &text);
  XmStringFree(selected);
  // The old name may be freed here and not earlier, since the way back above still uses it. The
  // new text also comes from the Xt heap, so the next choice can free it likewise.
  XtFree(static_cast<char*>(remembered));
  XtVaSetValues(comboBox, XmNuserData, text, nullptr);  // the combo box owns the text now

  DeleteStoredSettings();
  details_forget();
  // Reads the printer's name from XmNuserData, so it must follow the line that stores it, and it
  // must precede lptool_show_cb, which shows what the queries found.
  do_queries(record);
  lptool_show_cb(record->mainwindow, record, nullptr);
  if (subHandle) CC_CloseRequest(&subHandle);
  subHandle = nullptr;
}

// Handles both the Cancel button and the window manager's close. With files and job name both
// empty it leaves without asking; a job name alone is enough to bring up the question, where 1 is
// Yes.
void lpcancel(Widget widget, XtPointer clientData, XtPointer) {
  auto* record = static_cast<DtbLptoolMainwindowInfo*>(clientData);
  char* files = XmTextFieldGetString(record->lpfiles_textfield);
  char* job = XmTextFieldGetString(record->lpjobName_textfield);
  const bool empty = (!files || !*files) && (!job || !*job);
  XtFree(files);
  XtFree(job);
  if (empty || dtb_show_modal_message(widget, &dtb_lptool_cancel_message, nullptr, nullptr, nullptr) == 1) {
    XtPopdown(record->mainwindow);
    ExitApp(0);
  }
}
