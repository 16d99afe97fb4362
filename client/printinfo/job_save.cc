// Save of a job window: one modify request of exactly the job's changed
// settings, and one per document whose settings changed.  A setting counts
// as changed while its marker is managed.  A request that fails leaves its
// settings marked (and a document's pending entry in place), so that the
// changes stay in the window, are tried again by the next Save and are
// asked about when the window closes.
#include "gui_motif.h"  // before the other X headers

#include <Xm/Text.h>
#include <Xm/ToggleB.h>

#include <cstdlib>
#include <ctime>
#include <vector>

#include "domain.h"
#include "dtwidget.h"
#include "gui_messages.h"
#include "gui_operations.h"
#include "gui_registry.h"
#include "gui_settings.h"
#include "gui_values.h"
#include "gui_widgets.h"
#include "job.h"
#include "printreq.h"
#include "spoolview.h"

namespace {

constexpr ObjectClass kJob = 1, kDocument = 15;
// In a pending entry this format means that the user chose the fixed item; fillDocumentRequest
// turns it into an attribute without a value.
constexpr AttributeIdentifier kAutomaticFormat = 488;

StatusList status() { return *GuiStatus; }

// The markers a request takes; given back when the request fails.
struct TakenMarkers {
  // Holds just the markers that were set when taken, so giveBack cannot mark a setting the user
  // had not changed. Taking a marker also clears it, which makes a second take of the same one do
  // nothing.
  std::vector<Widget> markers;
  void take(Widget marker) {
    if (!job_markerSet(marker)) return;
    job_setMarker(marker, false);
    markers.push_back(marker);
  }
  void giveBack() {
    for (Widget marker : markers) job_setMarker(marker, true);
  }
};

// Recognises the sentinel made by nullName and noFinishing. A value that yields no text at all
// counts as the sentinel too.
bool textIsNull(const AttrValue* value) {
  char* text = nullptr;
  GUI_DPAToText(status(), value, &text);
  const bool none = !text || std::string(text) == "NULL";
  std::free(text);
  return none;
}

// The no-value sentinels of the per-document settings.
AttrValue* nullName() {
  // An entry field that is null means "not changed", so a change to "no value" needs a real value
  // to stand for it. This is that value for names; fillDocumentRequest sends it as null.
  AttrValue* value = nullptr;
  GUI_TextToDPA(status(), "NULL", &value, SYNTAX_NAME_OR_OID);
  return value;
}
AttrValue* automaticFormat() {
  AttrValue* value = nullptr;
  CC_AVCreateDocFormat(status(), &value, kAutomaticFormat, nullptr, nullptr);
  return value;
}
AttrValue* noFinishing() {
  // The name is wrapped twice, first as a name-or-OID and then as a finishing. The two inner
  // values are freed here on success and failure alike, and the result stays null if a step fails.
  AttrValue *name = nullptr, *nameOrOid = nullptr, *value = nullptr;
  if (CC_AVCreateSimpleName(status(), &name, 5, "NULL", 4) == PS_OK &&
      CC_AVCreateNameOrOID(status(), &nameOrOid, name) == PS_OK)
    CC_AVCreateFinishing(status(), &value, 0, nameOrOid);
  CC_AVDel(status(), name);
  CC_AVDel(status(), nameOrOid);
  return value;
}

AttrValue* sentinelFor(ValueSyntax syntax) {
  switch (syntax) {
    case SYNTAX_DOC_FORMAT: return automaticFormat();
    case SYNTAX_FINISHING: return noFinishing();
    default: return nullName();
  }
}

// Null means that the setting was not changed. The fixed item gives the sentinel for its syntax
// instead of the widget's value. With a null list the marker is cleared for good, otherwise it can
// be given back after a failure.
AttrValue* valueIfChanged(Widget widget, Widget marker, ValueSyntax syntax, TakenMarkers* taken) {
  if (!job_markerSet(marker)) return nullptr;
  AttrValue* value = nullptr;
  const int result = GUI_WidgetToDPAType(status(), widget, syntax, &value);
  if (result == GUI_FIXED_ITEM) {
    CC_AVDel(status(), value);
    value = sentinelFor(syntax);
  }
  if (taken) taken->take(marker);
  else job_setMarker(marker, false);
  return value;
}

// Position 0 is the fixed first item; a negative position is treated the same way.
bool fixedItemChosen(Widget combo) { return dtw_ComboBoxSelectedPosition(combo) <= 0; }

// Callers do not free the value after this call, whatever it returns. A value that is built but
// not passed on has to be freed by its owner, as the skipped steps in fillDocumentRequest do.
int replace(RequestHandle request, AttributeIdentifier attribute, ObjectClass objectClass, AttrValue* value,
            ValueSyntax syntax) {
  return ModifyReplaceAttr(request, attribute, objectClass, value, syntax);
}

// A combo-box setting of the job: its fixed item is the attribute without a value.
int comboStep(RequestHandle request, Widget combo, AttributeIdentifier attribute, ValueSyntax syntax) {
  if (fixedItemChosen(combo)) return replace(request, attribute, kJob, nullptr, syntax);
  // A conversion that fails ends with GUI_OPERATION_NOT_MADE, which stops the remaining steps and
  // keeps the request from being submitted.
  AttrValue* value = nullptr;
  if (GUI_WidgetToDPAType(status(), combo, syntax, &value) != GUI_SUCCESS || !value) {
    CC_AVDel(status(), value);
    return GUI_OPERATION_NOT_MADE;
  }
  return replace(request, attribute, kJob, value, syntax);
}

int textStep(RequestHandle request, Widget text, AttributeIdentifier attribute, ValueSyntax syntax) {
  AttrValue* value = nullptr;
  const int result = GUI_WidgetToDPAType(status(), text, syntax, &value);
  if (result == GUI_ABSENT) {
    CC_AVDel(status(), value);
    // An emptied text is the attribute without a value.
    return replace(request, attribute, kJob, nullptr, syntax);
  }
  if (result != GUI_SUCCESS || !value) {
    CC_AVDel(status(), value);
    return GUI_OPERATION_NOT_MADE;
  }
  return replace(request, attribute, kJob, value, syntax);
}

int printAfterStep(RequestHandle request, DtbJobJobmainInfo* w) {
  time_t* cell = job_printAfterCell(w);
  // With the toggle off or no stored time the attribute is sent without a value, which removes an
  // earlier print-after time. The time comes from the cell, not from the text field.
  if (!XmToggleButtonGetState(w->pat_label) || !cell)
    return replace(request, 240, kJob, nullptr, SYNTAX_GENERALIZED_TIME);
  AttrValue* value = nullptr;
  const int made = GUI_PrintAfterValue(status(), *cell, &value);
  if (made != PS_OK) return made;
  return replace(request, 240, kJob, value, SYNTAX_GENERALIZED_TIME);
}

// Copies and output bin travel in one attribute, so both are read from the window even if just one
// was changed; sending one alone would drop the other. The fixed bin item leaves the bin null.
int resultsProfileStep(RequestHandle request, DtbJobJobmainInfo* w) {
  const long copies = dtw_SpinBoxPosition(w->jobCopies_spinbox);
  AttrValue* outputBin = nullptr;
  if (!fixedItemChosen(w->outputBin_combobox)) GUI_WidgetToDPAType(status(), w->outputBin_combobox, 18, &outputBin);
  AttrValue* profile = nullptr;
  const int made = CC_AVCreateResultsProfile(status(), &profile, nullptr, nullptr, nullptr, &copies, outputBin);
  CC_AVDel(status(), outputBin);
  if (made != PS_OK) return made;
  return replace(request, 1059, kJob, profile, SYNTAX_RESULTS_PROFILE);
}

void showSaveFailed(DtbJobJobmainInfo* w, RequestHandle request) {
  GUI_DisplayErrors(w->jobmain, request, dtb_domain_save_failed_initialize, &dtb_domain_save_failed);
}

bool anyDocumentValue(const DocSettings* e) {
  return e->copies || e->sides || e->plex || e->docFormat || e->inputTray || e->finishing || e->numberUp ||
         e->orientation || e->media || e->xShift || e->yShift;
}

// Fills one document's request from its entry (copies of the values: the
// entry keeps them until the request went through).
int fillDocumentRequest(RequestHandle request, const DocSettings* e) {
  // The copies go into the request while the originals stay in the entry, so a failed request can
  // be built again from the same entry.
  auto copy = [](const AttrValue* value) {
    AttrValue* c = nullptr;
    if (value) CC_AVCopy(status(), value, &c);
    return c;
  };
  auto real = [](double number) {
    AttrValue* v = nullptr;
    CC_AVCreateReal(status(), &v, number);
    return v;
  };
  int result = 0;
  // The first failure stops the sending, but the arguments of later steps are still evaluated
  // before the call. Their copies are therefore freed here.
  auto step = [&](AttributeIdentifier attribute, AttrValue* value, ValueSyntax syntax) {
    if (result == 0) result = replace(request, attribute, kDocument, value, syntax);
    else CC_AVDel(status(), value);
  };
  // Sides and plex describe one choice. A change of either sends both, and the one that is null
  // goes out without a value, so no old half is left behind.
  if (e->sides || e->plex) {
    step(349, copy(e->sides), SYNTAX_SIDES);
    step(359, copy(e->plex), SYNTAX_IDENTIFIER);
  }
  if (e->xShift || e->yShift) {
    // With imageShift off, a shift held in the entry goes out as zero: an xShift of 12.5 is sent
    // as 0.0, while the entry keeps its 12.5.
    if (e->xShift) step(363, e->imageShift ? copy(e->xShift) : real(0.0), SYNTAX_REAL);
    if (e->yShift) step(364, e->imageShift ? copy(e->yShift) : real(0.0), SYNTAX_REAL);
  }
  if (e->orientation) step(508, copy(e->orientation), SYNTAX_IDENTIFIER);
  if (e->numberUp) step(355, copy(e->numberUp), SYNTAX_CARDINAL_OR_NAME_OR_OID);
  if (e->docFormat) {
    AttributeIdentifier format = 0;
    AttrValue *second = nullptr, *third = nullptr;
    // The identifier is needed to see the automatic format; the two other parts are handed out as
    // well and have to be freed.
    CC_AVGetDocFormat(status(), e->docFormat, &format, &second, &third);
    CC_AVDel(status(), second);
    CC_AVDel(status(), third);
    step(451, format == kAutomaticFormat ? nullptr : copy(e->docFormat), SYNTAX_DOC_FORMAT);
  }
  if (e->copies) step(352, copy(e->copies), SYNTAX_CARDINAL);
  if (e->inputTray) step(431, textIsNull(e->inputTray) ? nullptr : copy(e->inputTray), SYNTAX_NAME_OR_OID);
  if (e->finishing) {
    AttrValue *nameOrOid = nullptr, *inner = nullptr;
    bool none = false;
    // The sentinel can be hidden two levels down, so the finishing is unwrapped first. An inner
    // value of another type than a simple name is a real choice and is not compared with the text.
    if (CC_AVGetFinishing(status(), e->finishing, &nameOrOid) == PS_OK &&
        CC_AVGetNameOrOID(status(), nameOrOid, &inner) == PS_OK && CC_AVType(inner) == SYNTAX_SIMPLE_NAME)
      none = textIsNull(inner);
    CC_AVDel(status(), nameOrOid);
    CC_AVDel(status(), inner);
    step(1072, none ? nullptr : copy(e->finishing), SYNTAX_FINISHING);
  }
  if (e->media) step(430, textIsNull(e->media) ? nullptr : copy(e->media), SYNTAX_NAME_OR_OID);
  return result;
}

// Clears the values but keeps the document and the link to the next entry. An entry emptied this
// way fails anyDocumentValue, which is how job_settingsApply sees that it was sent.
void freeEntryValues(DocSettings* e) {
  for (AttrValue** field : {&e->copies, &e->sides, &e->plex, &e->docFormat, &e->inputTray, &e->finishing,
                            &e->numberUp, &e->orientation, &e->media, &e->xShift, &e->yShift}) {
    CC_AVDel(status(), *field);
    *field = nullptr;
  }
}

// The entry of a one-document job, from pages 4 to 6.
DocSettings* singleDocumentEntry(DtbJobJobmainInfo* w, const ObjectInstance* document, TakenMarkers* taken) {
  // Zeroed memory makes each field start as "not changed". It must come from the C allocator
  // because job_freeDocSettingPtr releases it with std::free.
  auto* e = static_cast<DocSettings*>(std::calloc(1, sizeof(DocSettings)));
  if (!e) return nullptr;
  API__CopyObjectInstance(status(), &e->document, document);
  if (job_markerSet(w->sidesChanged_line)) {
    GUI_SidesWidgetGetDPAValue(status(), w->sides_radiobox, &e->sides, &e->plex);
    taken->take(w->sidesChanged_line);
  }
  if (job_markerSet(w->orientationChanged_line)) {
    GUI_OrientationWidgetGetValue(status(), w->orientation_group, &e->orientation);
    taken->take(w->orientationChanged_line);
  }
  if (job_markerSet(w->numberUpChanged_line)) {
    GUI_NumberUpWidgetGetValue(status(), w->numberUp_radiobox, &e->numberUp);
    taken->take(w->numberUpChanged_line);
  }
  e->docFormat = valueIfChanged(w->docFormat_combobox, w->docFormatChanged_line, SYNTAX_DOC_FORMAT, taken);
  e->inputTray = valueIfChanged(w->inputTray_combobox, w->inputTrayChanged_line, SYNTAX_NAME_OR_OID, taken);
  e->finishing = valueIfChanged(w->finishing_combobox, w->finishingChanged_line, SYNTAX_FINISHING, taken);
  e->media = valueIfChanged(w->media_combobox, w->mediaChanged_line, SYNTAX_NAME_OR_OID, taken);
  if (job_markerSet(w->shiftChanged_line)) {
    // An insensitive scale is not read, so its field stays null and its attribute is left out of
    // the request.
    if (XtIsSensitive(w->xshift_scale)) GUI_WidgetToDPAType(status(), w->xshift_scale, SYNTAX_REAL, &e->xShift);
    if (XtIsSensitive(w->yshift_scale)) GUI_WidgetToDPAType(status(), w->yshift_scale, SYNTAX_REAL, &e->yShift);
    e->imageShift = XmToggleButtonGetState(w->shift_label) ? 1 : 0;
    taken->take(w->shiftChanged_line);
  }
  return e;
}

}  // namespace

// The list of pending document changes hangs on the settings pane's user data, and its head is
// returned without a transfer of ownership. It is null for a null window, for a pane not yet built
// and for an empty list.
DocSettings* job_pendingSettings(DtbJobJobmainInfo* w) {
  DocSettings* head = nullptr;
  if (w && w->settings_controlpane) XtVaGetValues(w->settings_controlpane, XmNuserData, &head, nullptr);
  return head;
}

// Frees the entry passed in and everything linked behind it, so a caller who wants to free a
// single entry must cut its next link first. Null is accepted.
void job_freeDocSettingPtr(StatusList, DocSettings* first) {
  while (first) {
    DocSettings* next = first->next;
    freeEntryValues(first);
    API__FreeObjectInstance(status(), first->document);
    std::free(first);
    first = next;
  }
}

void DeleteStoredSettings(DtbJobJobmainInfo* w) {
  job_freeDocSettingPtr(status(), job_pendingSettings(w));
  // The pointer is reset so that a later job_pendingSettings does not return freed entries.
  if (w && w->settings_controlpane) XtVaSetValues(w->settings_controlpane, XmNuserData, nullptr, nullptr);
}

// Collects the changed job settings in one request and submits it once, so they succeed or fail
// together. Nonzero means that the markers were put back.
int SendJobModifyAttrs(const ObjectInstance* job, DtbJobJobmainInfo* w) {
  if (!job_objectPointer(w)) return 0;
  RequestHandle request = nullptr;
  if (ModifyObject(&request, job) != 0) {
    CC_CloseRequest(&request);
    return 0;
  }
  TakenMarkers taken;
  int result = 0;
  bool changed = false;
  auto run = [&](Widget marker, auto&& fill) {
    // After a failure the later settings are skipped with their markers untouched; giveBack
    // restores the ones taken before it.
    if (result != 0 || !job_markerSet(marker)) return;
    taken.take(marker);
    changed = true;
    result = fill();
  };
  run(w->requestedDeviceChanged_line,
      [&] { return comboStep(request, w->requestedDevice_combobox, 245, SYNTAX_SIMPLE_NAME); });
  run(w->docSheetsChanged_line, [&] { return comboStep(request, w->documentSheets_combobox, 166, SYNTAX_NAME_OR_OID); });
  run(w->retentionPeriodChanged_line, [&] {
    AttrValue* value = nullptr;
    // The spin box counts hours and the attribute seconds: 24 becomes 86400.
    const int made = CC_AVCreateDeltaTime(status(), &value, dtw_SpinBoxPosition(w->retentionPeriod_spinbox) * 3600L);
    return made != PS_OK ? made : replace(request, 243, kJob, value, SYNTAX_DELTA_TIME);
  });
  run(w->jobNameChanged_line, [&] { return textStep(request, w->jobname_textfield, 133, SYNTAX_SIMPLE_NAME); });
  // Two markers lead to one attribute here, which run cannot express; take ignores the one that is
  // not set.
  if (result == 0 && (job_markerSet(w->outputBinChanged_line) || job_markerSet(w->jobCopiesChanged_line))) {
    taken.take(w->outputBinChanged_line);
    taken.take(w->jobCopiesChanged_line);
    changed = true;
    result = resultsProfileStep(request, w);
  }
  run(w->commentChanged_line, [&] { return textStep(request, w->jobComment_textpane, 135, SYNTAX_MESSAGE); });
  run(w->printafterChanged_line, [&] { return printAfterStep(request, w); });
  // With no marker set nothing is submitted, and the opened request is just closed.
  if (changed) {
    if (result == 0) result = CC_SubmitRequest(request);
    if (result != 0) {
      showSaveFailed(w, request);
      taken.giveBack();
    }
  }
  CC_CloseRequest(&request);
  return result;
}

// Sends one request per entry and goes on after a failure. The result is that of the last entry
// sent, so for a longer list job_settingsApply looks at what the entries still hold instead.
int SendDocModifyAttrs(const ObjectInstance*, DocSettings* first, DtbJobJobmainInfo* w) {
  int result = 0;
  for (DocSettings* e = first; e; e = e->next) {
    if (!anyDocumentValue(e)) continue;
    RequestHandle request = nullptr;
    result = ModifyObject(&request, e->document);
    if (result == 0) result = fillDocumentRequest(request, e);
    if (result == 0) result = CC_SubmitRequest(request);
    if (result != 0) {
      showSaveFailed(w, request);
    } else {
      // The entry's document survives this, and the dialog lookup below still needs it.
      freeEntryValues(e);  // sent: nothing of it is pending any more
    }
    CC_CloseRequest(&request);
    // A dialog whose changes went out has nothing left to show.
    if (auto* dialog = static_cast<DtbJobDocDialogInfo*>(GetPopupData(status(), e->document)))
      if (result == 0 && dialog->dtb_job_doc_dialog) XtDestroyWidget(dialog->dtb_job_doc_dialog);
  }
  return result;
}

// Serves the Save item and, with a null widget, the Save answer of the closing question. In the
// second case the window is not refreshed, since it is about to be destroyed.
void job_settingsApply(Widget widget, XtPointer window, XtPointer) {
  auto* w = static_cast<DtbJobJobmainInfo*>(window);
  bool failed = SendJobModifyAttrs(w->objectRef, w) != 0;
  JobObjectPointer* p = job_objectPointer(w);
  if (!p) return;
  // A job with one document is edited on the job window's own pages, so its entry is built on the
  // spot; otherwise the changes come from the pending list.
  if (p->documents != 1) {
    if (DocSettings* pending = job_pendingSettings(w)) {
      SendDocModifyAttrs(w->objectRef, pending, w);
      // Entries that went through are emptied; what failed stays pending.
      DocSettings* kept = nullptr;
      // Tail points at the link to fill next, which keeps the order without a special case for the
      // first entry. If A and C were sent and B failed, kept ends up as B alone.
      DocSettings** tail = &kept;
      for (DocSettings* e = pending; e;) {
        DocSettings* next = e->next;
        // Cut before the entry is judged: job_freeDocSettingPtr would otherwise free the rest of
        // the list, and a kept entry could still point at a freed one.
        e->next = nullptr;
        if (anyDocumentValue(e)) {
          *tail = e;
          tail = &e->next;
          failed = true;
        } else {
          job_freeDocSettingPtr(status(), e);
        }
        e = next;
      }
      XtVaSetValues(w->settings_controlpane, XmNuserData, kept, nullptr);
    }
  } else if (p->document) {
    TakenMarkers taken;
    DocSettings* entry = singleDocumentEntry(w, p->document, &taken);
    if (entry && anyDocumentValue(entry) && SendDocModifyAttrs(w->objectRef, entry, w) != 0) {
      taken.giveBack();
      failed = true;
    }
    // The entry goes even after a failure. The widgets still show the values and the markers are
    // back, so the next Save builds it anew.
    job_freeDocSettingPtr(status(), entry);
  }
  // A failed save keeps the user's values in the window rather than
  // reloading the server's over them.
  if (widget && !failed) job_refresh(widget, w);
  // The closing question is asked only while this item is sensitive, so a failed save has to leave
  // it on.
  XtSetSensitive(w->Save_item, failed ? True : False);
}
