// Filling the "Default Settings" tab: what the printer offers for each
// setting, and what its initial-value job and initial-value document
// preset for new jobs, read with one query each.
#include "gui_motif.h"  // before the other X headers

#include <Xm/Scale.h>
#include <Xm/ToggleB.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "dtwidget.h"
#include "gui_messages.h"
#include "gui_query.h"
#include "gui_settings.h"
#include "gui_widgets.h"
#include "printer.h"
#include "printer_private.h"
#include "printvalue.h"
#include "spoolview.h"

namespace {

// Requested in one query on the printer. The fill functions below read their choices from its
// result by these numbers, and 657 and 658 lead on to the initial-value job and document, so a
// setting that needs another attribute has to have it added here.
constexpr AttributeIdentifier kPrinterAtts[] = {681, 655, 667, 663, 678, 659, 672, 674, 690,
                                                682, 657, 658, 661, 689, 691, 692, 670, 685};
constexpr AttributeIdentifier kIvJobAtts[] = {133, 239, 243, 1059, 165, 166, 245};
constexpr AttributeIdentifier kIvDocAtts[] = {352, 349, 431, 429, 1072, 353, 355, 508, 451, 430, 363, 364, 359};
// Caps the copies box even when the printer reports more, and serves as its maximum when the
// printer gives no usable number.
constexpr int kCopiesLimit = 9999;

// The printer's settings queries, kept on the tab's frame.
struct PrinterObjectPointer {
  // The record owns these queries and instances and releases them in
  // printer_freePrinterObjectPointer; the job and document pairs stay null when the printer names
  // no such object or its query failed.
  Query* printerQuery;
  Query* jobQuery;       // the initial-value job's, or NULL
  Query* documentQuery;  // the initial-value document's, or NULL
  ObjectInstance* printer;
  ObjectInstance* job;
  ObjectInstance* document;
  int copiesPosition;
};

// Accepts null and a partly filled record, since each query and instance is tested by itself. The
// record is released with free because it came from calloc.
void printer_freePrinterObjectPointer(PrinterObjectPointer* p) {
  if (!p) return;
  for (Query** query : {&p->printerQuery, &p->jobQuery, &p->documentQuery})
    if (*query) DestroyQuery(query);
  for (ObjectInstance* instance : {p->printer, p->job, p->document})
    if (instance) API__FreeObjectInstance(*GuiStatus, instance);
  std::free(p);
}

// Null after a failed refresh, because fillInSettingsControlpane clears the frame's user data
// before it queries and sets it again only on success.
PrinterObjectPointer* pointerOf(DtbPrinterPrintermainInfo* r) {
  PrinterObjectPointer* p = nullptr;
  if (r->settings_form) XtVaGetValues(r->settings_form, XmNuserData, &p, nullptr);
  return p;
}

// Has the form of an Xt callback so it can run when the frame is destroyed, and is also called
// directly before each new load. Clearing the user data makes a second call find null instead of a
// freed record.
void freeSettingsPointer(Widget frame, XtPointer, XtPointer) {
  PrinterObjectPointer* p = nullptr;
  XtVaGetValues(frame, XmNuserData, &p, nullptr);
  printer_freePrinterObjectPointer(p);
  XtVaSetValues(frame, XmNuserData, nullptr, nullptr);
}

void showFailure(Query* query, Widget parent) {
  dtb_query_failed_initialize(&dtb_query_failed);
  DisplayQueryErrors(query, parent, dtb_query_failed_initialize, &dtb_query_failed);
}

// Queries the first object that the reference attribute names, of kind,
// into *query and *instance; both stay NULL when there is none or the
// query failed (which is shown).
template <size_t N>
void queryReferenced(PrinterObjectPointer* p, AttributeIdentifier reference, ObjectKind kind,
                     const AttributeIdentifier (&attributes)[N], Widget parent, Query** query,
                     ObjectInstance** instance) {
  ObjectInstance** found = nullptr;
  int count = 0;
  GUI_GetAttributeAsObjectInstance(*GuiStatus, p->printerQuery, p->printer, reference, kind, &found, &count);
  if (count > 0 && found && found[0]) {
    ObjectPointer* pointer = nullptr;
    if (GUI_objQuery(found[0], attributes, &pointer, static_cast<int>(N)) == 1 && pointer && pointer->instance) {
      *query = pointer->query;
      *instance = pointer->instance;
      // Query and instance now belong to the record, so only the small holder around them is
      // freed.
      std::free(pointer);
    } else {
      showFailure(pointer ? pointer->query : nullptr, parent);
      GUI_FreeObjectPointer(*GuiStatus, pointer);
    }
  }
  // The reference list goes in either case, found[0] included; the instance kept above is the one
  // the query returned. With a count of 0 the loop is skipped and free accepts null.
  for (int i = 0; i < count; ++i) API__FreeObjectInstance(*GuiStatus, found[i]);
  std::free(found);
}

void fillInSettingsControlpane(DtbPrinterPrintermainInfo* r) {
  // Dropping the old record first means a failure below leaves the frame without one, and
  // printer_printerRefresh then stops before touching a field.
  freeSettingsPointer(r->settings_form, nullptr, nullptr);
  ObjectPointer* pointer = nullptr;
  if (GUI_objQuery(r->printer, kPrinterAtts, &pointer, static_cast<int>(std::size(kPrinterAtts))) != 1 || !pointer ||
      !pointer->instance) {
    showFailure(pointer ? pointer->query : nullptr, r->settings_form);
    GUI_FreeObjectPointer(*GuiStatus, pointer);
    return;
  }
  // Zeroed memory matters: queryReferenced leaves the job and document members alone when it finds
  // nothing, and null is what later code tests for.
  auto* p = static_cast<PrinterObjectPointer*>(std::calloc(1, sizeof(PrinterObjectPointer)));
  if (!p) {
    GUI_FreeObjectPointer(*GuiStatus, pointer);
    return;
  }
  p->printerQuery = pointer->query;
  p->printer = pointer->instance;
  std::free(pointer);
  // Both calls look up their reference through the printer's query and instance, so these must be
  // in the record already. If either fails, the tab still shows the printer's choices without
  // those presets.
  queryReferenced(p, 657, KIND_INITIAL_JOB, kIvJobAtts, r->settings_form, &p->jobQuery, &p->job);
  queryReferenced(p, 658, KIND_INITIAL_DOCUMENT, kIvDocAtts, r->settings_form, &p->documentQuery, &p->document);
  XtVaSetValues(r->settings_form, XmNuserData, p, nullptr);
}

// ---- one value ------------------------------------------------------------------------

AttrValue* printerValue(PrinterObjectPointer* p, AttributeIdentifier attribute) {
  AttrValue* value = nullptr;
  GUI_QueryToAV(*GuiStatus, p->printerQuery, p->printer, CLASS_PRINTER, attribute, &value);
  return value;
}

AttrValue* jobValue(PrinterObjectPointer* p, AttributeIdentifier attribute) {
  AttrValue* value = nullptr;
  // Without an initial-value job the result is null, so callers need no test of their own for the
  // job.
  if (p->job) GUI_QueryToAV(*GuiStatus, p->jobQuery, p->job, CLASS_INITIAL_JOB, attribute, &value);
  return value;
}

AttrValue* documentValue(PrinterObjectPointer* p, AttributeIdentifier attribute) {
  AttrValue* value = nullptr;
  if (p->document) GUI_QueryToAV(*GuiStatus, p->documentQuery, p->document, CLASS_INITIAL_DOCUMENT, attribute, &value);
  return value;
}

void release(AttrValue* value) {
  if (value) CC_AVDel(*GuiStatus, value);
}

// The copies part or the output-bin part of the initial-value job's
// results profile (new values the caller releases).
void resultsProfile(PrinterObjectPointer* p, long* copies, AttrValue** outputBin) {
  AttrValue* profile = jobValue(p, 1059);
  if (!profile) return;
  AttrValue *first = nullptr, *second = nullptr, *third = nullptr, *bin = nullptr;
  long* count = nullptr;
  if (CC_AVGetResultsProfile(*GuiStatus, profile, &first, &second, &third, &count, &bin) == PS_OK) {
    // The caller's number is left alone when the profile has no count, so a default set beforehand
    // survives.
    if (copies && count) *copies = *count;
    if (outputBin) *outputBin = bin;
    else release(bin);
  }
  release(first);
  release(second);
  release(third);
  std::free(count);
  release(profile);
}

WidgetValueData* comboData(Widget combo) {
  WidgetValueData* data = nullptr;
  XtVaGetValues(combo, XmNuserData, &data, nullptr);
  return data;
}

// The printer's choices after the fixed item.
void fillChoices(PrinterObjectPointer* p, Widget combo, AttributeIdentifier supported) {
  GUI_DPAToComboBox(*GuiStatus, combo, p->printerQuery, p->printer, supported, CLASS_PRINTER, 1);
  XtVaSetValues(combo, XmNwidth, 200, nullptr);
}

// A row whose box offers nothing is shown inactive.
void activeWhenFilled(Widget label, Widget combo) {
  const WidgetValueData* data = comboData(combo);
  const bool filled = data && data->count > 0;
  XtSetSensitive(label, filled);
  XtSetSensitive(combo, filled);
}

void selectJobValue(PrinterObjectPointer* p, Widget combo, AttributeIdentifier attribute) {
  if (!p->job) return;
  const int position = FindMatchingOID(*GuiStatus, p->jobQuery, p->job, attribute, combo);
  // The match is counted from 1 among the printer's choices, while the box has its fixed item
  // first: a match at 3 selects item 4. No match, 0 or below, leaves the selection alone.
  if (position > 0) DtComboBoxSelectPos(combo, position + 1);
}

// The initial-value document's value among the printer's choices; without
// one the fixed first item, which stands for no value ("None", "[Auto
// Detect]", "[Let System Select]"), rather than an empty box.
void selectDocumentValue(PrinterObjectPointer* p, Widget combo, AttributeIdentifier attribute) {
  DtComboBoxSelectPos(combo, 1);
  if (!p->document) return;
  GUI_DPAToComboBoxSetValue(*GuiStatus, combo, p->documentQuery, p->document, attribute, CLASS_INITIAL_DOCUMENT);
}

// ---- the fields ------------------------------------------------------------------------

void fillCopies(DtbPrinterPrintermainInfo* r, PrinterObjectPointer* p) {
  int maximum = kCopiesLimit;
  if (AttrValue* value = printerValue(p, 681)) {
    int supported = 0;
    // A value that is missing, unreadable or less than 1 keeps the limit of 9999; 50 gives 50 and
    // 20000 gives 9999.
    if (GUI_DPAToInteger(*GuiStatus, value, &supported) == 0 && supported >= 1)
      maximum = std::min(supported, kCopiesLimit);
    release(value);
  }
  dtw_SpinBoxSetLimits(r->copies, 1, maximum);
  long copies = 1;
  resultsProfile(p, &copies, nullptr);
  // The preset is fitted to the limits just set: with a maximum of 50, a profile asking for 80
  // copies shows 50, and one asking for 0 shows 1.
  dtw_SpinBoxSetPosition(r->copies, static_cast<int>(std::clamp<long>(copies, 1, maximum)));
  p->copiesPosition = dtw_SpinBoxPosition(r->copies);
}

void fillShift(DtbPrinterPrintermainInfo* r, PrinterObjectPointer* p, Widget scale, AttributeIdentifier range,
               AttributeIdentifier shift) {
  XtSetSensitive(scale, False);
  if (AttrValue* value = printerValue(p, range)) {
    double low = 0, high = 0;
    // Limits are in hundredths, matching the scale's two decimal places: a range of -5.5 to 12.25
    // becomes -550 to 1225. A range that leaves out 0 is not applied, and the scale keeps the
    // limits it had.
    if (CC_AVGetRealRange(*GuiStatus, value, &low, &high) == PS_OK && low <= 0 && high >= 0)
      XtVaSetValues(scale, XmNminimum, static_cast<int>(low * 100), XmNmaximum, static_cast<int>(high * 100), nullptr);
    release(value);
  }
  if (p->document &&
      GUI_DPAToScale(*GuiStatus, scale, p->documentQuery, p->document, shift, CLASS_INITIAL_DOCUMENT) == 1)
    XmToggleButtonSetState(r->shift_toggle, True, False);
}

void fillNumberUp(DtbPrinterPrintermainInfo* r, PrinterObjectPointer* p) {
  AVList values = nullptr;
  int count = 0;
  GUI_QueryToAVList(*GuiStatus, p->printerQuery, p->printer, CLASS_PRINTER, 690, &values, &count);
  const int result = GUI_NumberUpWidgetSetup(*GuiStatus, r->number_up, values, count);
  GUI_FreeAVList(*GuiStatus, values, count);
  if (result != 1) return;
  AttrValue* numberUp = documentValue(p, 355);
  if (numberUp) GUI_NumberUpWidgetSetValue(*GuiStatus, r->number_up, numberUp);
  release(numberUp);
  printer_show(r->number_up_Changed_line, false);
}

void fillConverted(PrinterObjectPointer* p, Widget combo, AttributeIdentifier supported, ValueSyntax syntax) {
  fillChoices(p, combo, supported);
  // Works on the value data that fillChoices just attached to the box, so it has to come second;
  // callers select their preset only after it.
  GUI_ConvertDatatypes(*GuiStatus, comboData(combo), syntax);
}

void fillOutputBin(DtbPrinterPrintermainInfo* r, PrinterObjectPointer* p) {
  fillConverted(p, r->output_bin, 670, SYNTAX_NAME_OR_OID);
  DtComboBoxSelectPos(r->output_bin, 1);
  AttrValue* bin = nullptr;
  resultsProfile(p, nullptr, &bin);
  if (bin) GUI_AVToComboBoxSetValue(*GuiStatus, r->output_bin, bin);
  release(bin);
  printer_show(r->output_bin_Changed_line, false);
}

void fillOrientation(DtbPrinterPrintermainInfo* r, PrinterObjectPointer* p) {
  AVList values = nullptr;
  int count = 0;
  GUI_QueryToAVList(*GuiStatus, p->printerQuery, p->printer, CLASS_PRINTER, 685, &values, &count);
  GUI_OrientationWidgetSetup(*GuiStatus, r->orientation, values, count);
  GUI_FreeAVList(*GuiStatus, values, count);
  AttrValue* orientation = documentValue(p, 508);
  if (orientation) GUI_OrientationWidgetSetValue(*GuiStatus, r->orientation, orientation);
  release(orientation);
  // Has to come last: orientationChanged shows this marker when it is called for a toggle being
  // turned on, and filling in a preset is not a change by the user.
  printer_show(r->orientation_Changed_line, false);
}

}  // namespace

void printer_printerRefresh(DtbPrinterPrintermainInfo* r) {
  if (!r || !r->settings_form) return;
  fillInSettingsControlpane(r);
  PrinterObjectPointer* p = pointerOf(r);
  if (!p) return;
  fillCopies(r, p);
  fillChoices(p, r->job_sheets, 672);
  selectJobValue(p, r->job_sheets, 165);
  fillChoices(p, r->document_sheets, 674);
  selectJobValue(p, r->document_sheets, 166);
  GUI_SidesWidgetSetup(*GuiStatus, r->sides, p->printerQuery, p->printer);
  if (p->document) GUI_SidesWidgetSetValue(*GuiStatus, r->sides, p->documentQuery, p->document);
  printer_show(r->sides_Changed_line, false);
  fillShift(r, p, r->x_shift, 691, 363);
  fillShift(r, p, r->y_shift, 692, 364);
  fillChoices(p, r->media, 661);
  selectDocumentValue(p, r->media, 430);
  fillChoices(p, r->document_format, 682);
  selectDocumentValue(p, r->document_format, 451);
  fillNumberUp(r, p);
  fillChoices(p, r->input_tray, 667);
  selectDocumentValue(p, r->input_tray, 431);
  fillConverted(p, r->finishing, 663, SYNTAX_FINISHING);
  selectDocumentValue(p, r->finishing, 1072);
  fillConverted(p, r->requested_device, 655, SYNTAX_SIMPLE_NAME);
  selectJobValue(p, r->requested_device, 245);
  dtw_SpinBoxSetPosition(r->retention, 0);
  if (p->job) GUI_DPAToWidgetType(*GuiStatus, r->retention, p->jobQuery, p->job, 243, CLASS_INITIAL_JOB);
  fillOutputBin(r, p);
  fillOrientation(r, p);
  // Comes after the fills, since the test is on the count of values they attached to the boxes.
  activeWhenFilled(r->job_sheets_label, r->job_sheets);
  activeWhenFilled(r->document_sheets_label, r->document_sheets);
  activeWhenFilled(r->document_format_label, r->document_format);
}

// One registration serves the frame's whole life, as it frees whatever record is attached at
// destruction; earlier ones were freed by the refreshes.
void printer_watchSettingsPointer(DtbPrinterPrintermainInfo* r) {
  XtAddCallback(r->settings_form, XmNdestroyCallback, freeSettingsPointer, nullptr);
}
