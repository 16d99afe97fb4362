// Filling a job window from the print service: the job query and the query
// of its printer, the "Job Not Found" retry, the Properties page, the
// settings pages, the Files page, and the pages and tabs shown.
#include "gui_motif.h"  // before the other X headers

#include <Xm/Text.h>
#include <Xm/TextF.h>
#include <Xm/ToggleB.h>

#include <cstdlib>
#include <string>

#include "GuiIcon.h"
#include "TabSet.h"
#include "busy.h"
#include "domain.h"
#include "dtwidget.h"
#include "gui_look.h"
#include "gui_messages.h"
#include "gui_operations.h"
#include "gui_registry.h"
#include "gui_settings.h"
#include "gui_values.h"
#include "gui_widgets.h"
#include "job.h"
#include "job_private.h"
#include "printreq.h"
#include "spoolview.h"
#include "window_settings.h"

namespace {

// Loads a job window from the print service and spreads the result over its pages. doQueries
// builds one record with the job, its query and, where available, the first printer and a single
// document, and hangs it on the Properties pane as user data. The page fillers read that record
// through job_objectPointer, so job_propertiesRefresh, which replaces it, has to run before them.
// A null record means the load failed, and job_refresh then asks whether to try again.
// job_restoreSettings sets up the whole window and afterwards narrows it to what the document
// count and the privilege allow.
constexpr ObjectClass kJob = 1, kPrinter = 2, kDocument = 15;

// The job's properties and settings, each asked with class 1.
constexpr AttributeIdentifier propsTab[] = {127, 1057, 133, 134, 248, 1059, 165, 166, 244, 245, 1061, 278,
                                            271, 243,  240, 284, 280, 135, 285, 288, 104, 1074, 320, 352,
                                            431, 1072, 349, 429, 355, 451, 353, 430, 363, 364, 359, 508};
// What the job's printer offers.
constexpr AttributeIdentifier printer_settingsTab[] = {685, 681, 655, 667, 663, 678, 689, 672,
                                                       674, 690, 682, 661, 691, 692, 670};
constexpr int kIncludeDocuments = 1050;

StatusList status() { return *GuiStatus; }

// Replaces the window's record. The old one is freed and the user data cleared first, so each
// early return leaves a null record, which callers take as failure. Pointers obtained from
// job_objectPointer before this call are dead afterwards.
void doQueries(DtbJobJobmainInfo* window) {
  JobObjectPointer* old = job_objectPointer(window);
  if (old) job_freeJobObjectPointer(status(), old);
  XtVaSetValues(window->props_controlpane, XmNuserData, nullptr, nullptr);

  Query* query = nullptr;
  if (CreateQuery(&query) != QUERY_SUCCESS || !query) return;
  AddObjectInstanceToQuery(query, window->objectRef);
  for (AttributeIdentifier attribute : propsTab) AddAttributeToQuery(query, kJob, attribute);
  // Asks for the job's documents along with the job. If the value cannot be made, the query is
  // still submitted without this option.
  AttrValue* one = nullptr;
  if (query->head && CC_AVCreateCardinal(status(), &one, 1) == PS_OK)
    CC_SetAttributeType(query->head->request, 0, kIncludeDocuments, one, nullptr);
  SubmitQuery(query);

  ObjectInstance* job = nullptr;
  if (GetObjInstance(query, &job, KIND_JOB) != QUERY_SUCCESS || !job) {
    DestroyQuery(&query);
    return;
  }
  // Zeroed memory matters here: the printer, its query and the document stay null, and the
  // document count 0, unless a later step fills them in.
  auto* record = static_cast<JobObjectPointer*>(std::calloc(1, sizeof(JobObjectPointer)));
  if (!record) {
    API__FreeObjectInstance(status(), job);
    DestroyQuery(&query);
    return;
  }
  // From here on the record owns the query and the job, and job_freeJobObjectPointer releases
  // them.
  record->jobQuery = query;
  record->job = job;
  job->privilege = window->objectRef->privilege;

  ObjectPointer view{query, job};
  if (AttrValue* count = GUI_ExtractValue(status(), &view, 285)) {
    long n = 0;
    if (CC_AVGetCardinal(status(), count, &n) == PS_OK) record->documents = static_cast<int>(n);
    CC_AVDel(status(), count);
  }

  // The document of a one-document job is not fetched. Its identification is put together from the
  // job's own identifier and document number 1, and its server is a copy of the job's. The chain
  // stops at the first step that fails, leaving the document null.
  if (record->documents == 1) {
    AttrValue *inner = nullptr, *documentId = nullptr, *identification = nullptr, *server = nullptr;
    if (CC_AVGetObjIdentification(status(), job->identification, &inner) == PS_OK &&
        CC_AVCreateDocumentId(status(), &documentId, inner, 1) == PS_OK &&
        CC_AVCreateObjIdentification(status(), &identification, documentId) == PS_OK &&
        CC_AVCopy(status(), job->server, &server) == PS_OK) {
      record->document = API__CreateObjectInstance(status(), KIND_DOCUMENT, server, identification,
                                                   window->objectRef->privilege);
      // These two now belong to the new instance. Clearing them keeps the deletes below from
      // freeing them under it.
      identification = server = nullptr;
    }
    CC_AVDel(status(), inner);
    CC_AVDel(status(), documentId);
    CC_AVDel(status(), identification);
    CC_AVDel(status(), server);
  }

  ObjectInstance** printers = nullptr;
  int printerCount = 0;
  GUI_GetAttributeAsObjectInstance(status(), query, job, 244, KIND_LOGICAL_PRINTER, &printers, &printerCount);
  // A job may list several printers, but the choices offered come from the first. If its query
  // fails, the errors are shown and printerQuery stays null, so the pages load without the
  // printer's choices.
  if (printers && printerCount > 0) {
    ObjectPointer* pointer = nullptr;
    const int result = GUI_objQuery(printers[0], printer_settingsTab, &pointer,
                                    static_cast<int>(sizeof printer_settingsTab / sizeof printer_settingsTab[0]));
    if (result != QUERY_SUCCESS || !pointer || !pointer->instance) {
      if (pointer)
        DisplayQueryErrors(pointer->query, window->jobmain, dtb_query_failed_initialize, &dtb_query_failed);
      GUI_FreeObjectPointer(status(), pointer);
    } else {
      // The record takes over the query and the instance, so just the small struct around them is
      // freed.
      record->printerQuery = pointer->query;
      record->printer = pointer->instance;
      std::free(pointer);
    }
  }
  for (int i = 0; i < printerCount; ++i) API__FreeObjectInstance(status(), printers[i]);
  std::free(printers);
  // The record is published last, when it is complete.
  XtVaSetValues(window->props_controlpane, XmNuserData, record, nullptr);
}

// ---- Properties page ------------------------------------------------------------------
void show(JobObjectPointer* p, Widget widget, AttributeIdentifier attribute) {
  // The value is read from the job query, so an attribute shown this way has to be listed in
  // propsTab.
  GUI_DPAToWidgetType(status(), widget, p->jobQuery, p->job, attribute, kJob);
}

// A missing, unreadable or zero period means the job is deleted after printing, and the units
// label is hidden. Otherwise whole hours are shown: 7200 seconds give 2, and 9000 also give 2,
// because the division drops the remainder.
void fillRetention(DtbJobJobmainInfo* w, JobObjectPointer* p) {
  AttrValue* value = nullptr;
  long seconds = 0;
  GUI_QueryToAV(status(), p->jobQuery, p->job, kJob, 243, &value);
  if (value && CC_AVGetDeltaTime(status(), value, &seconds) == PS_OK && seconds != 0) {
    AttrValue* hours = nullptr;
    char* text = nullptr;
    if (CC_AVCreateDeltaTime(status(), &hours, seconds / 3600) == PS_OK) GUI_DPAToText(status(), hours, &text);
    XmString s = XmStringCreateLocalized(const_cast<char*>(text ? text : ""));
    XtVaSetValues(w->retentionPeriodField_label, XmNlabelString, s, nullptr);
    XmStringFree(s);
    std::free(text);
    CC_AVDel(status(), hours);
    XtManageChild(w->retentionPeriodUnits_label);
  } else {
    XmString s = jobui::xmText(100, "delete after print");
    XtVaSetValues(w->retentionPeriodField_label, XmNlabelString, s, nullptr);
    XmStringFree(s);
    XtUnmanageChild(w->retentionPeriodUnits_label);
  }
  CC_AVDel(status(), value);
}

void fillReason(DtbJobJobmainInfo* w, JobObjectPointer* p) {
  // Emptying the field first keeps the reason of an earlier load from surviving when the job has
  // none.
  XmTextFieldSetString(w->reasonText, const_cast<char*>(""));
  show(p, w->reasonText, 288);
  XtVaSetValues(w->reasonText, XmNeditable, False, nullptr);
  GUI_setBackgroundColor(w->reasonText);
  char* reason = XmTextFieldGetString(w->reasonText);
  const bool shown = reason && *reason;
  XtFree(reason);
  // Whether there is a reason is judged from the text that reached the field. Without one, the
  // label below is attached to the job status instead, so the hidden row leaves no gap.
  if (shown) {
    XtManageChild(w->reason_label);
    XtManageChild(w->reasonText);
    XtVaSetValues(w->interveningJobs_label, XmNtopWidget, w->reasonText, nullptr);
  } else {
    XtUnmanageChild(w->reason_label);
    XtUnmanageChild(w->reasonText);
    XtVaSetValues(w->interveningJobs_label, XmNtopWidget, w->jobStatus_label, nullptr);
  }
}

void job_propertiesRefresh(DtbJobJobmainInfo* w) {
  doQueries(w);
  // The record must be fetched after doQueries, which has freed the previous one. On failure the
  // labels keep their earlier contents.
  JobObjectPointer* p = job_objectPointer(w);
  if (!p) return;
  show(p, w->jobNameField_label, 133);
  show(p, w->jobOwnerField_label, 134);
  AttrValue* state = nullptr;
  GUI_QueryToAV(status(), p->jobQuery, p->job, kJob, 248, &state);
  SetDisplayToJobState(w, state);
  CC_AVDel(status(), state);
  show(p, w->reqPrinterField_label, 1061);
  show(p, w->interveningJobsField_label, 278);
  show(p, w->submissionTimeField_label, 271);
  show(p, w->printAfterField_label, 240);
  show(p, w->completionTimeField_label, 284);
  XmTextSetString(w->jobMessage_textpane, const_cast<char*>(""));
  show(p, w->jobMessage_textpane, 280);
  GUI_setBackgroundColor(w->jobMessage_textpane);
  fillRetention(w, p);
  fillReason(w, p);
}

void busy(DtbJobJobmainInfo* w, bool on) {
  // An unrealized shell has no X window to carry the hourglass, so the toplevel widget stands in
  // during the first load.
  Widget shell = XtIsRealized(w->jobmain) ? w->jobmain : dtb_get_toplevel_widget();
  if (!shell) return;
  if (on) _DtTurnOnHourGlass(shell);
  else _DtTurnOffHourGlass(shell);
}

// ---- settings pages ---------------------------------------------------------------------
void clearMarker(DtbJobJobmainInfo* w, Widget marker, bool saveToo) {
  // Save is turned off just when a marker was really up. A marker that was already down leaves
  // Save as it is.
  if (job_markerSet(marker)) {
    job_setMarker(marker, false);
    if (saveToo) XtSetSensitive(w->Save_item, False);
  }
}

void resetWidth(Widget combo) { XtVaSetValues(combo, XmNwidth, 200, nullptr); }

WidgetValueData* comboData(Widget combo) {
  WidgetValueData* data = nullptr;
  XtVaGetValues(combo, XmNuserData, &data, nullptr);
  return data;
}

// Offered values from the printer, then the current value of the object.
void fillCombo(JobObjectPointer* p, Widget combo, AttributeIdentifier offered, ValueSyntax syntax,
               const ObjectInstance* object, ObjectClass objectClass, AttributeIdentifier current) {
  // Without a printer query the list keeps the entries it has. A syntax of 0 means the values need
  // no conversion.
  if (p->printerQuery) {
    GUI_DPAToComboBox(status(), combo, p->printerQuery, p->printer, offered, kPrinter, 1);
    if (syntax) GUI_ConvertDatatypes(status(), comboData(combo), syntax);
  }
  // Position 1 is the fallback. A match result of 3 selects position 4, while 0 needs no action
  // because it would lead to position 1, which is already selected.
  DtComboBoxSelectPos(combo, 1);
  if (object) {
    const int index = FindMatchingOID(status(), p->jobQuery, object, current, combo);
    if (index > 0) DtComboBoxSelectPos(combo, index + 1);
    (void)objectClass;
  }
  resetWidth(combo);
}

// The first results profile's copy count and output bin.
void resultsProfile(JobObjectPointer* p, long* copies, AttrValue** outputBin) {
  // The copy count is written just when the profile holds one, so the caller must preset it. The
  // output bin passes to the caller, who deletes it.
  AttrValue* profile = nullptr;
  GUI_QueryToAV(status(), p->jobQuery, p->job, kJob, 1059, &profile);
  long* count = nullptr;
  if (profile && CC_AVGetResultsProfile(status(), profile, nullptr, nullptr, nullptr, &count, outputBin) == PS_OK &&
      count)
    *copies = *count;
  CC_AVFree(count);
  CC_AVDel(status(), profile);
}

}  // namespace

// Returns a borrowed pointer, or null when the window, its Properties pane or a loaded record is
// absent. It stays valid until the next doQueries on the same window.
JobObjectPointer* job_objectPointer(DtbJobJobmainInfo* window) {
  JobObjectPointer* record = nullptr;
  if (window && window->props_controlpane) XtVaGetValues(window->props_controlpane, XmNuserData, &record, nullptr);
  return record;
}

// Releases what the record owns and the record itself. The window's user data is not touched, so
// the caller has to clear it, as doQueries does straight after.
void job_freeJobObjectPointer(StatusList list, JobObjectPointer* record) {
  if (!record) return;
  if (record->printerQuery) DestroyQuery(&record->printerQuery);
  API__FreeObjectInstance(list, record->printer);
  if (record->jobQuery) DestroyQuery(&record->jobQuery);
  API__FreeObjectInstance(list, record->job);
  API__FreeObjectInstance(list, record->document);
  std::free(record);
}

void job_jobSettingsRefresh(DtbJobJobmainInfo* w) {
  JobObjectPointer* p = job_objectPointer(w);
  if (!p) return;
  XmTextFieldSetString(w->jobname_textfield, const_cast<char*>(""));
  show(p, w->jobname_textfield, 133);
  // Markers come down after their field is filled, since setting the text runs value-changed
  // callbacks, and a marker raised by one of them would count as an edit by the user.
  clearMarker(w, w->jobNameChanged_line, true);

  // One copy is the default when the job has no readable results profile.
  long copies = 1;
  AttrValue* outputBin = nullptr;
  resultsProfile(p, &copies, &outputBin);
  dtw_SpinBoxSetPosition(w->jobCopies_spinbox, static_cast<int>(copies));

  XmTextSetString(w->jobComment_textpane, const_cast<char*>(""));
  show(p, w->jobComment_textpane, 135);
  clearMarker(w, w->commentChanged_line, true);

  fillCombo(p, w->documentSheets_combobox, 674, 0, p->job, kJob, 166);
  clearMarker(w, w->docSheetsChanged_line, false);

  // fillCombo cannot serve here, because the current bin sits inside the results profile and has
  // no attribute of its own to match. The list is therefore filled first and the extracted value
  // set on it.
  if (p->printerQuery) {
    GUI_DPAToComboBox(status(), w->outputBin_combobox, p->printerQuery, p->printer, 670, kPrinter, 1);
    GUI_ConvertDatatypes(status(), comboData(w->outputBin_combobox), 18);
  }
  DtComboBoxSelectPos(w->outputBin_combobox, 1);
  if (outputBin) GUI_AVToComboBoxSetValue(status(), w->outputBin_combobox, outputBin);
  CC_AVDel(status(), outputBin);
  resetWidth(w->outputBin_combobox);
  clearMarker(w, w->outputBinChanged_line, false);

  fillCombo(p, w->requestedDevice_combobox, 655, 27, p->job, kJob, 245);
  clearMarker(w, w->requestedDeviceChanged_line, false);

  job_printAfterLoad(w);

  GUI_DPAToSpinBoxSetValue(status(), w->retentionPeriod_spinbox, p->jobQuery, p->job, 243, kJob);
}

// Sets up the choices from the printer and the values from doc. Either may be missing: without a
// document the controls stay at their defaults.
void job_fillDocumentPages(JobObjectPointer* p, DocumentPageWidgets* d, const ObjectInstance* doc) {
  if (!p || !d) return;
  // Image shift: the printer's ranges, the document's shifts.
  for (int axis = 0; axis < 2; ++axis) {
    Widget scale = axis == 0 ? d->xshift_scale : d->yshift_scale;
    const AttributeIdentifier range = axis == 0 ? 691 : 692, shift = axis == 0 ? 363 : 364;
    // Each axis starts disabled and is enabled once the printer has supplied a readable range for
    // it.
    XtSetSensitive(scale, False);
    RequestHandle request = p->printerQuery ? GetDPAHandle(p->printerQuery, p->printer) : nullptr;
    AttrValue* value = nullptr;
    if (request && CC_FindAttributeType(request, 2, kPrinter, range) == PS_OK &&
        CC_GetValueIncr(request, &value) == PS_OK && value) {
      double low = 0, high = 0;
      if (CC_AVGetRealRange(status(), value, &low, &high) == PS_OK) {
        // The scale works in whole hundredths. A range of -0.5 to 1.5 becomes -50 to 150, and a
        // shift of 1.25 becomes 125.
        XtVaSetValues(scale, XmNminimum, static_cast<int>(low * 100), XmNmaximum, static_cast<int>(high * 100),
                      nullptr);
        XtSetSensitive(scale, True);
        AttrValue* current = nullptr;
        double amount = 0;
        if (doc) GUI_QueryToAV(status(), p->jobQuery, doc, kDocument, shift, &current);
        if (current) CC_AVGetReal(status(), current, &amount);
        CC_AVDel(status(), current);
        int v = static_cast<int>(amount * 100);
        // The shift may lie outside what this printer allows, and a scale's value has to lie
        // within its limits. With a maximum of 150, a shift of 2.0, that is 200, is cut to 150.
        // The limits are set before the value for the same reason.
        v = std::max(static_cast<int>(low * 100), std::min(static_cast<int>(high * 100), v));
        XtVaSetValues(scale, XmNvalue, v, nullptr);
        if (amount != 0) {
          // The last argument suppresses the toggle's callback, so loading a shift does not look
          // like a click.
          XmToggleButtonSetState(d->shift_label, True, False);
          XtSetSensitive(d->imageShift_group, True);
        }
      }
    }
    CC_AVDel(status(), value);
  }
  const bool none = !XtIsSensitive(d->xshift_scale) && !XtIsSensitive(d->yshift_scale);
  XtSetSensitive(d->shift_label, !none);
  if (none) XtSetSensitive(d->imageShift_group, False);

  // Media is kept; the others clear their markers.
  fillCombo(p, d->media_combobox, 661, 0, doc, kDocument, 430);
  fillCombo(p, d->inputTray_combobox, 667, 0, doc, kDocument, 431);
  job_setMarker(d->inputTrayChanged_line, false);
  fillCombo(p, d->finishing_combobox, 663, 46, doc, kDocument, 1072);
  job_setMarker(d->finishingChanged_line, false);

  if (p->printerQuery) GUI_SidesWidgetSetup(status(), d->sides_radiobox, p->printerQuery, p->printer);
  if (doc) GUI_SidesWidgetSetValue(status(), d->sides_radiobox, p->jobQuery, doc);
  job_setMarker(d->sidesChanged_line, false);

  if (p->printerQuery) {
    AVList values = nullptr;
    int count = 0;
    GUI_QueryToAVList(status(), p->printerQuery, p->printer, kPrinter, 690, &values, &count);
    // The current value is set just when the buttons were built from the printer's list. The list
    // is freed in either case.
    const bool setUp = GUI_NumberUpWidgetSetup(status(), d->numberUp_radiobox, values, count) == GUI_SUCCESS;
    GUI_FreeAVList(status(), values, count);
    if (setUp && doc) {
      AttrValue* current = nullptr;
      GUI_QueryToAV(status(), p->jobQuery, doc, kDocument, 355, &current);
      if (current) GUI_NumberUpWidgetSetValue(status(), d->numberUp_radiobox, current);
      CC_AVDel(status(), current);
    }
  }
  job_setMarker(d->numberUpChanged_line, false);

  fillCombo(p, d->docFormat_combobox, 682, 0, doc, kDocument, 451);
  job_setMarker(d->docFormatChanged_line, false);
}

void job_docSettingsRefresh(DtbJobJobmainInfo* w) {
  JobObjectPointer* p = job_objectPointer(w);
  if (!p) return;
  DocumentPageWidgets pages = job_windowDocumentPages(w);
  // For a job of several documents the record's document is null, so the pages would show the
  // printer's choices with default values.
  job_fillDocumentPages(p, &pages, p->document);
  job_setup_orientation(w);
}

// Orientation has its own loader, since it uses the window's widgets directly and
// job_restoreSettings also calls it for jobs of several documents. Without a document the choices
// are built but no value is set.
void job_setup_orientation(DtbJobJobmainInfo* w) {
  JobObjectPointer* p = job_objectPointer(w);
  if (p && p->printerQuery) {
    AVList values = nullptr;
    int count = 0;
    GUI_QueryToAVList(status(), p->printerQuery, p->printer, kPrinter, 685, &values, &count);
    GUI_OrientationWidgetSetup(status(), w->orientation_group, values, count);
    GUI_FreeAVList(status(), values, count);
  }
  if (p && p->document) {
    AttrValue* current = nullptr;
    GUI_QueryToAV(status(), p->jobQuery, p->document, kDocument, 508, &current);
    if (current) GUI_OrientationWidgetSetValue(status(), w->orientation_group, current);
    CC_AVDel(status(), current);
  }
  job_setMarker(w->orientationChanged_line, false);
}

namespace {
void destroyShell(XtPointer shell, XtIntervalId*) { XtDestroyWidget(static_cast<Widget>(shell)); }
}  // namespace

// Returns false when there is no window or when it is about to be destroyed, and the caller must
// then leave it alone. After true, the record is present.
bool job_refresh(Widget widget, DtbJobJobmainInfo* w) {
  if (!w) return false;
  busy(w, true);
  job_propertiesRefresh(w);
  busy(w, false);
  // The hourglass is off while the question is up. The second action runs the queries again, and
  // any other answer closes the window.
  while (!job_objectPointer(w)) {
    job_initialize_messages();
    dtb_domain_job_not_found_message_initialize(&dtb_domain_job_not_found_message);
    const int answer = dtb_show_modal_message(w->jobmain, &dtb_domain_job_not_found_message, nullptr, nullptr, nullptr);
    if (answer != DTB_ANSWER_ACTION2) {
      // Destroyed once the callers up the stack are done with the record.
      XtPopdown(w->jobmain);
      XtAppAddTimeOut(XtWidgetToApplicationContext(w->jobmain), 0, destroyShell, w->jobmain);
      return false;
    }
    busy(w, true);
    job_propertiesRefresh(w);
    busy(w, false);
  }
  job_jobSettingsRefresh(w);
  // A null widget leaves the document part to the caller, and job_restoreSettings relies on this
  // because it also adjusts tabs and buttons there.
  if (widget) {
    JobObjectPointer* p = job_objectPointer(w);
    if (p->documents != 1) job_getDocs(w);
    else job_docSettingsRefresh(w);
  }
  return true;
}

void job_category_selected_cb(Widget button, XtPointer window, XtPointer) {
  auto* w = static_cast<DtbJobJobmainInfo*>(window);
  Widget shown = nullptr;
  XtVaGetValues(w->settings_group, XmNuserData, &shown, nullptr);
  // The group's user data remembers the pressed button. Its shadow is reset before the new one is
  // set, so choosing the same button again still ends with thickness 3.
  if (shown) XtVaSetValues(shown, XmNshadowThickness, 2, nullptr);
  Widget pages[6] = {w->description_controlpane, w->results_controlpane, w->controls_controlpane,
                     w->image_controlpane,       w->layout_controlpane,  w->output_controlpane};
  for (Widget page : pages) XtUnmanageChild(page);
  long category = 1;
  XtVaGetValues(button, XmNuserData, &category, nullptr);
  // Categories count from 1, so 4 shows pages[3], the image page. A number outside 1 to 6 leaves
  // all six pages hidden.
  if (category >= 1 && category <= 6) XtManageChild(pages[category - 1]);
  // The shown category's button looks pressed in.
  XtVaSetValues(button, XmNshadowThickness, 3, nullptr);
  Pixel armed = 0;
  XtVaGetValues(button, XmNarmColor, &armed, nullptr);
  // The old button gets the group's colour back, unless it is the one just pressed, which must
  // keep its armed colour.
  if (shown && shown != button) {
    Pixel normal = 0;
    XtVaGetValues(w->settings_group, XmNbackground, &normal, nullptr);
    XtVaSetValues(shown, XmNbackground, normal, nullptr);
  }
  XtVaSetValues(button, XmNbackground, armed, nullptr);
  XtVaSetValues(w->settings_group, XmNuserData, button, nullptr);
}

void job_tabCB(Widget, XtPointer window, int tab) {
  auto* w = static_cast<DtbJobJobmainInfo*>(window);
  Widget pages[3] = {w->props_controlpane, w->settings_controlpane_frame, XtParent(w->files_controlpane)};
  // Tabs count from 1 and the array from 0, so tab 3 keeps pages[2], the Files page. The other
  // pages are hidden before the chosen one is managed.
  for (int i = 0; i < 3; ++i)
    if (i != tab - 1) XtUnmanageChild(pages[i]);
  if (tab >= 1 && tab <= 3) XtManageChild(pages[tab - 1]);
  // Changing pages drops the document selection, so neither menu acts on an icon the user may no
  // longer see.
  UnsetSelectedIcon(w->Selected_menu);
  UnsetSelectedIcon(w->files_menu);
}

void job_restoreSettings(Widget, XtPointer window, XtPointer) {
  auto* w = static_cast<DtbJobJobmainInfo*>(window);
  GUI_setBackgroundColor(w->messageArea_textpane);
  TabSelectTab(w->layers, JobDefaultTab, True);
  if (!JobStatusWindow) XmToggleButtonSetState(w->Status_Window_item, False, True);
  // Gets the pending drawing to the server before the queries keep the program busy.
  XSync(XtDisplay(w->jobmain), False);
  // On false the shell may already be waiting for its destruction, so nothing more is done to it.
  if (!job_refresh(nullptr, w)) return;
  JobObjectPointer* p = job_objectPointer(w);
  if (p) {
    // The image, layout and output pages describe one document, so their buttons go when there are
    // several. A single document needs no Files page, so tab 3 goes instead.
    if (p->documents != 1) {
      job_getDocs(w);
      XtUnmanageChild(w->image_button);
      XtUnmanageChild(w->layout_button);
      XtUnmanageChild(w->output_button);
    } else {
      job_docSettingsRefresh(w);
      TabUnmanageTab(w->layers, 3);
    }
  }
  const int privilege = w->objectRef->privilege;
  // These steps just take rights away. Promoting needs the operator privilege, while pausing and
  // cancelling are also open to the owner.
  if (!(privilege & PRIVILEGE_OPERATE)) XtSetSensitive(w->Promote_item, False);
  if (!(privilege & (PRIVILEGE_OPERATE | PRIVILEGE_OWNER))) {
    XtSetSensitive(w->Pause_item, False);
    XtSetSensitive(w->Cancel_item, False);
    job_disableFeatures(w);
  }
  job_category_selected_cb(w->descr_button, w, nullptr);
  job_setup_orientation(w);
  // Comes last, so that a Save turned on while the pages were being filled does not remain.
  XtSetSensitive(w->Save_item, False);
}
