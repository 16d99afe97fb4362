// Modify requests (jobs and their documents: Set-Job-Attributes, Hold-Job,
// Release-Job, CUPS-Move-Job) and set requests (printers: Set-Printer-
// Attributes; initial-value objects: CUPS-Add-Modify-Printer), with what
// was set read back where CUPS may answer success and change nothing.
#include <cstring>
#include <ctime>

#include "ipp_operations_private.h"
#include "ipp_value_tables_private.h"

namespace {

// Turns one modify or set request into the IPP operations that its target needs. ippSubmitModify
// resolves the target, settles the changes and hands over to one handler by object kind. The
// handlers return PS_OK or the code of the first failure, with a condition added to the request;
// operations already sent before a failure are not undone. Where they can, they refuse unsupported
// attributes before sending anything. After a success the object is queried again, so that the
// request carries its state after the change.
const AttrValue* firstValue(const RequestAttribute& attribute) {
  return attribute.values.empty() ? nullptr : attribute.values[0].get();
}

// Adds the error condition and returns its code, so that a handler can refuse and leave in one
// statement. `why` is passed apart from the two values that fill the message: the attribute and
// the object.
int refuseAttribute(PrintRequest& request, const ObjectAddress& object, AttributeIdentifier id, const char* why) {
  requestAddCondition(request, CONDITION_ERROR, PS_UNSUPPORTED, "Attribute %s of %s cannot be changed.", why,
                      valueNameIdentification(object.text()), valueNumber(SYNTAX_IDENTIFIER, id),
                      valueText(SYNTAX_TEXT, object.text()));
  return PS_UNSUPPORTED;
}

}  // namespace

// Turns a local date and time into the UTC time of day that CUPS expects in job-hold-until. There
// are three outcomes: false when the time is too far ahead, true with an empty text when it has
// already come, and true with "HH:MM:SS" otherwise. Callers must test for the empty text, which
// means release and not hold.
bool jobHoldUntilText(const AttrValue& time, std::string* text) {
  struct tm local{};
  // The value holds day, month (from 1), year, hour, minute and second in that order, while struct
  // tm counts months from 0 and years from 1900: month 3 of 2026 becomes 2 and 126.
  local.tm_mday = time.time[0];
  local.tm_mon = time.time[1] - 1;
  local.tm_year = time.time[2] >= 100 ? time.time[2] - 1900 : time.time[2];
  local.tm_hour = time.time[3];
  local.tm_min = time.time[4];
  local.tm_sec = time.time[5];
  // Lets mktime find out whether daylight saving time applies on that date; a fixed 0 would shift
  // summer times by an hour.
  local.tm_isdst = -1;
  time_t when = mktime(&local);
  time_t now = ::time(nullptr);
  if (when <= now) {
    text->clear();
    return true;
  }
  // Only a time of day is sent, so a later date would be lost: 25 hours ahead would read as one
  // hour ahead.
  if (when - now > 24 * 3600) return false;
  struct tm utc{};
  // CUPS reads the time as UTC. In a zone two hours ahead of it, 14:30 local time is sent as
  // "12:30:00".
  gmtime_r(&when, &utc);
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", utc.tm_hour, utc.tm_min, utc.tm_sec);
  *text = buffer;
  return true;
}

namespace {

int holdJob(PrintRequest& request, const ObjectAddress& job, const std::string& until) {
  ipp_t* ipp = ippRequestNew(IPP_OP_HOLD_JOB, ippJobUri(*job.server, job.jobId), "job-uri");
  // With an empty `until` the attribute is left out, and the hold has no end time set by this
  // request.
  if (!until.empty()) ippAddString(ipp, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-hold-until", nullptr, until.c_str());
  IppAnswer answer = ippExchange(*job.server, ipp, "/jobs/");
  return answer.ok() ? PS_OK : ippFail(request, answer, "hold the job", job.text());
}

// Releasing can be repeated without error: the server's not-possible answer counts as success.
// `reached` is tested too, so that this status counts only when the server was really asked.
int releaseJob(PrintRequest& request, const ObjectAddress& job) {
  ipp_t* ipp = ippRequestNew(IPP_OP_RELEASE_JOB, ippJobUri(*job.server, job.jobId), "job-uri");
  IppAnswer answer = ippExchange(*job.server, ipp, "/jobs/");
  // A job that is not held needs no release.
  if (answer.status == IPP_STATUS_ERROR_NOT_POSSIBLE && answer.reached) return PS_OK;
  return answer.ok() ? PS_OK : ippFail(request, answer, "release the job", job.text());
}

// The job's destination and its document count.
bool jobFacts(PrintRequest& request, const ObjectAddress& job, std::string* destination, int* documents, int* result) {
  ipp_t* ipp = ippRequestNew(IPP_OP_GET_JOB_ATTRIBUTES, ippJobUri(*job.server, job.jobId), "job-uri");
  // Two sources give the document count and the larger one wins: a number-of-documents of 1 with
  // two supplied names counts as 2.
  const char* names[] = {"job-printer-uri", "number-of-documents", "document-name-supplied"};
  ippAddStrings(ipp, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr, names);
  IppAnswer answer = ippExchange(*job.server, ipp);
  if (!answer.ok()) {
    *result = ippFail(request, answer, "modify the job", job.text());
    return false;
  }
  auto objects = ippAnswerObjects(answer.response, IPP_TAG_JOB);
  // A successful answer that holds no job object is a failure too, as there is nothing to read the
  // facts from.
  if (objects.empty()) {
    *result = ippFail(request, answer, "modify the job", job.text());
    return false;
  }
  *destination = ippUriLastSegment(objects[0].string("job-printer-uri"));
  *documents = std::max(objects[0].integer("number-of-documents"),
                        static_cast<int>(objects[0].findAll("document-name-supplied").size()));
  return true;
}

// Works in stages: check a document target, sort the attributes into settings and special ones,
// refuse what has no counterpart, send all settings in one Set-Job-Attributes, then carry out the
// special ones one by one. The refusals by identifier come before the first change, so an
// unsupported attribute leaves the job as it was.
int modifyJob(PrintRequest& request, const ObjectAddress& object) {
  // A document is changed through its job, so the copy addresses the job, while `object` keeps the
  // kind that was asked for.
  ObjectAddress job = object;
  job.kind = ObjectKind::Job;
  std::string destination;
  int documents = 0, result = PS_OK;
  // The job's destination and documents are asked only where they count:
  // a document's settings are the job's only when it is the job's only
  // document, and settings are checked against what the destination
  // supports.  A hold, a release or a move alone needs neither.
  bool factsKnown = false;
  // Asks the server until it has answered once, and then reuses the facts. On failure `result`
  // holds the code that the caller returns.
  auto learnFacts = [&] {
    factsKnown = factsKnown || jobFacts(request, job, &destination, &documents, &result);
    return factsKnown;
  };
  if (object.kind == ObjectKind::Document) {
    if (!learnFacts()) return result;
    if (documents > 1)
      return transportRefuse(request, object.text(),
                             "CUPS keeps one set of settings per job; one document of a job of several documents "
                             "cannot have settings of its own.");
  }

  // Settings of the job and of its (only) document become the job's.
  std::vector<const RequestAttribute*> settings, special;
  for (const RequestAttribute& attribute : request.attributes.attributes) {
    // Attributes of other classes are passed over without an error.
    if (attribute.objectClass != CLASS_JOB && attribute.objectClass != CLASS_DOCUMENT) continue;
    if (jobTemplateHandles(attribute.identifier)) {
      // This must come before the push: jobTemplateHandles accepts 165, so it would otherwise be
      // sent with the settings.
      if (attribute.identifier == 165)
        return refuseAttribute(request, job, 165, "CUPS cannot change the banner sheets of a job.");
      settings.push_back(&attribute);
    } else {
      special.push_back(&attribute);
    }
  }
  // Nothing is sent when one of the settings is refused.
  std::erase_if(special, [](const RequestAttribute* attribute) { return jobSettingIsNeutral(*attribute); });
  // Neutral values are gone by now, so an attribute without a counterpart is refused only if it
  // asks for something. The identifiers let through here must match the cases of the second switch
  // below; one missing there would be accepted and silently do nothing.
  for (const RequestAttribute* attribute : special) {
    switch (attribute->identifier) {
      case 239: case 240: case 244: case 123: break;
      default: return refuseAttribute(request, job, attribute->identifier, "CUPS has no counterpart of it, or it is read-only.");
    }
  }
  if (!settings.empty()) {
    if (!learnFacts()) return result;
    PrinterCapabilities capabilities;
    IppAnswer failure;
    // Without a known destination there is nothing to fetch, and jobTemplateAdd gets a null
    // capabilities pointer below.
    if (!destination.empty() && !printerCapabilitiesFetch(*job.server, destination, &capabilities, &failure))
      return ippFail(request, failure, "modify the job", job.text());
    // The smart pointer frees the request if jobTemplateAdd refuses. Once it is complete,
    // release() hands it to ippExchange, as the other calls do with their plain pointers.
    IppRequestPtr ipp(ippRequestNew(IPP_OP_SET_JOB_ATTRIBUTES, ippJobUri(*job.server, job.jobId), "job-uri"));
    if (int refused = jobTemplateAdd(request, settings, ipp.get(), IPP_TAG_JOB,
                                     destination.empty() ? nullptr : &capabilities, true, job.text(), nullptr);
        refused != PS_OK)
      return refused;
    IppAnswer answer = ippExchange(*job.server, ipp.release(), "/jobs/");
    if (!answer.ok()) return ippFail(request, answer, "modify the job", job.text());
  }
  // These run in the order of the request, after the settings. The first one to fail ends the loop
  // and the later ones are not tried.
  for (const RequestAttribute* attribute : special) {
    const AttrValue* value = firstValue(*attribute);
    switch (attribute->identifier) {
      case 239:
        // A nonzero number holds the job without an end time; zero or no value at all releases it.
        result = value && value->number ? holdJob(request, job, "") : releaseJob(request, job);
        break;
      case 240: {
        // An attribute without values takes the hold away.
        if (!value) {
          result = releaseJob(request, job);
          break;
        }
        std::string until;
        if (!jobHoldUntilText(*value, &until))
          return transportRefuse(request, job.text(),
                                 "CUPS can hold a job until a time of day within the next 24 hours only.",
                                 PS_SERVER_ERROR);
        // Set-Job-Attributes leaves a stale job-hold-until: Hold-Job updates it.
        result = until.empty() ? releaseJob(request, job) : holdJob(request, job, until);
        break;
      }
      case 244:
        // A move without a destination value changes nothing and counts as done.
        result = value ? ippMoveJob(request, job, valueInnerText(value)) : PS_OK;
        break;
      case 123: result = subscriptionsApply(request, job, *attribute); break;
    }
    if (result != PS_OK) return result;
  }
  return PS_OK;
}

// Reads back one printer attribute's first text after a set.
std::string printerText(const ServerEntry& server, const std::string& destination, const char* name) {
  // Asks for the one attribute only, after the set, so that the caller compares what the server
  // now holds and not what it was sent.
  ipp_t* ipp = ippRequestNew(IPP_OP_GET_PRINTER_ATTRIBUTES, ippPrinterUri(server, destination));
  ippAddString(ipp, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, name);
  IppAnswer answer = ippExchange(server, ipp);
  auto objects = ippAnswerObjects(answer.response, IPP_TAG_PRINTER);
  const char* text = objects.empty() ? nullptr : objects[0].string(name);
  // An attribute that the server does not list reads as an empty text, which equals what
  // setPrinter sends for a removal.
  return text ? text : "";
}

// Each attribute is its own exchange, followed by its own read-back. Attributes are handled in
// request order, so when the third is refused the first two are already changed.
int setPrinter(PrintRequest& request, const ObjectAddress& object) {
  for (const RequestAttribute& attribute : request.attributes.attributes) {
    if (attribute.objectClass == CLASS_REQUEST) continue;
    if (attribute.identifier == 123) {
      if (int result = subscriptionsApply(request, object, attribute); result != PS_OK) return result;
      continue;
    }
    const char* ippName = nullptr;
    // The attribute and the object kind decide together: 105 is set on a destination only, 650 on
    // a destination or a device. A 105 on a device therefore leaves ippName null and is refused.
    if (attribute.identifier == 105 && object.kind == ObjectKind::Destination) ippName = "printer-info";
    else if (attribute.identifier == 650 && (object.kind == ObjectKind::Destination || object.kind == ObjectKind::Device))
      ippName = "printer-location";
    if (!ippName)
      return refuseAttribute(request, object, attribute.identifier, "CUPS cannot set it on this object.");
    const AttrValue* value = firstValue(attribute);
    // Removal and a missing value both become an empty text. The attribute is still sent, so that
    // the old text is overwritten.
    std::string text = value && attribute.operation != MODIFY_REMOVE ? valueInnerText(value) : std::string();
    ipp_t* ipp = ippRequestNew(IPP_OP_SET_PRINTER_ATTRIBUTES, ippPrinterUri(*object.server, object.destination));
    ippAddString(ipp, IPP_TAG_PRINTER, IPP_TAG_TEXT, ippName, nullptr, text.c_str());
    IppAnswer answer = ippExchange(*object.server, ipp, "/admin/");
    if (!answer.ok()) return ippFail(request, answer, "set", object.text());
    // CUPS answers success for what it ignores: check.
    if (printerText(*object.server, object.destination, ippName) != text)
      return transportRefuse(request, object.text(), std::string("The server accepted ") + ippName +
                                                         " but did not change it.", PS_SERVER_ERROR);
  }
  return PS_OK;
}

// Sets the defaults of a destination. Every setting is checked first, then all go out in one
// request, and then the server's values are compared with the ones sent. A single refused setting
// means that none is sent.
int setInitialValues(PrintRequest& request, const ObjectAddress& object) {
  std::vector<const RequestAttribute*> settings, unhandled;
  // Settings of the job and document classes are taken as well as the initial-value ones; here
  // both mean a default.
  for (const RequestAttribute& attribute : request.attributes.attributes)
    if (attribute.objectClass == CLASS_INITIAL_JOB || attribute.objectClass == CLASS_INITIAL_DOCUMENT ||
        attribute.objectClass == CLASS_JOB || attribute.objectClass == CLASS_DOCUMENT)
      settings.push_back(&attribute);
  PrinterCapabilities capabilities;
  IppAnswer failure;
  if (!printerCapabilitiesFetch(*object.server, object.destination, &capabilities, &failure))
    return ippFail(request, failure, "set", object.text());
  IppRequestPtr ipp(ippRequestNew(IPP_OP_CUPS_ADD_MODIFY_PRINTER, ippPrinterUri(*object.server, object.destination)));
  std::vector<const RequestAttribute*> handled;
  for (const RequestAttribute* setting : settings) {
    // CUPS has no default job name or comment.
    if (setting->identifier == 133 || setting->identifier == 135 || !jobTemplateHandles(setting->identifier)) {
      // 239 is not a job template attribute, but it does have a default in CUPS. It is kept here
      // and added by hand further down.
      if (setting->identifier == 239) {
        handled.push_back(setting);
        continue;
      }
      return refuseAttribute(request, object, setting->identifier, "CUPS keeps no default of it.");
    }
    handled.push_back(setting);
  }
  std::vector<const RequestAttribute*> templates;
  // jobTemplateAdd gets the list without 239.
  for (const RequestAttribute* setting : handled)
    if (setting->identifier != 239) templates.push_back(setting);
  if (int refused =
          jobTemplateAdd(request, templates, ipp.get(), IPP_TAG_PRINTER, &capabilities, true, object.text(), nullptr);
      refused != PS_OK)
    return refused;
  for (const RequestAttribute* setting : handled)
    if (setting->identifier == 239) {
      const AttrValue* value = firstValue(*setting);
      // A hold by default is "indefinite", since a default has no end time here; zero or no value
      // gives "no-hold".
      ippAddString(ipp.get(), IPP_TAG_PRINTER, IPP_TAG_NAME, "job-hold-until-default", nullptr,
                   value && value->number ? "indefinite" : "no-hold");
    }
  // Remember what was asked, to check it came back.
  std::vector<std::pair<std::string, std::string>> expected;
  // This must happen before release() gives the request away. The values are kept as text, because
  // the answer comes back in another form and only the texts can be compared. The buffer size
  // equals the default limit of ippMessageAttributeText, so a long value is cut at the same 1023
  // bytes on both sides.
  for (ipp_attribute_t* attribute = ippFirstAttribute(ipp.get()); attribute; attribute = ippNextAttribute(ipp.get())) {
    // Leaves out the operation attributes, such as the charset and the printer URI, which are no
    // defaults to check.
    if (ippGetGroupTag(attribute) != IPP_TAG_PRINTER) continue;
    char buffer[1024];
    ippAttributeString(attribute, buffer, sizeof buffer);
    expected.emplace_back(ippGetName(attribute), buffer);
  }
  IppAnswer answer = ippExchange(*object.server, ipp.release(), "/admin/");
  if (!answer.ok()) return ippFail(request, answer, "set the defaults of", object.destination);
  // Read back: a default CUPS took but did not keep fails.
  IppRequestPtr check(ippRequestNew(IPP_OP_GET_PRINTER_ATTRIBUTES, ippPrinterUri(*object.server, object.destination)));
  std::vector<const char*> names;
  // The pointers lead into the strings of `expected`, which must stay unchanged until the names
  // have been added to the request.
  for (const auto& [name, value] : expected) names.push_back(name.c_str());
  // With nothing sent in the printer group there is nothing to compare, and `check` is freed
  // unsent.
  if (!names.empty()) {
    ippAddStrings(check.get(), IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  static_cast<int>(names.size()), nullptr, names.data());
    IppAnswer readBack = ippExchange(*object.server, check.release());
    auto objects = ippAnswerObjects(readBack.response, IPP_TAG_PRINTER);
    for (const auto& [name, value] : expected) {
      const IppAttribute* found = objects.empty() ? nullptr : objects[0].find(name);  // the first occurrence is the set one
      const std::string kept = found ? ippMessageAttributeText(*found) : std::string();
      // The texts must be equal to the letter: if "two-sided-long-edge" was sent and "one-sided"
      // comes back, the request fails, although the server had reported success. The first
      // difference ends the check.
      if (value != kept)
        return transportRefuse(request, object.text(),
                               "The server accepted " + name + " = " + value + " but keeps " +
                                   (found ? kept : std::string("no value")) + ".",
                               PS_SERVER_ERROR);
    }
  }
  return PS_OK;
}

// The only attribute accepted here is 123; any other, apart from those of the request class, is
// refused. Each 123 is applied as it is met, so a refusal further on does not take it back.
int setServerOrQueue(PrintRequest& request, const ObjectAddress& object) {
  for (const RequestAttribute& attribute : request.attributes.attributes) {
    if (attribute.objectClass == CLASS_REQUEST) continue;
    if (attribute.identifier != 123)
      return refuseAttribute(request, object, attribute.identifier, "CUPS cannot set it on this object.");
    if (int result = subscriptionsApply(request, object, attribute); result != PS_OK) return result;
  }
  return PS_OK;
}

}  // namespace

int ippSubmitModify(PrintRequest& request) {
  ObjectAddress object;
  if (int result = requestResolve(request, &object); result != PS_OK) return result;
  // This runs before the dispatch, so that the handlers work on the settled changes; a failure
  // here means that none of them runs.
  int result = ippSettleOneValueChanges(request, object);
  if (result != PS_OK) return result;
  switch (object.kind) {
    case ObjectKind::Job:
    case ObjectKind::Document: result = modifyJob(request, object); break;
    case ObjectKind::Destination:
    case ObjectKind::Device: result = setPrinter(request, object); break;
    case ObjectKind::InitialJob:
    case ObjectKind::InitialDocument: result = setInitialValues(request, object); break;
    case ObjectKind::Queue:
    case ObjectKind::Server:
    case ObjectKind::None: result = setServerOrQueue(request, object); break;
  }
  if (result == PS_OK) {
    ObjectAddress after = object;
    // The settings of a document went to its job, so the job is what is read again.
    if (after.kind == ObjectKind::Document) after.kind = ObjectKind::Job;
    // A server, or a request without an object, has no single object to read back.
    if (after.kind != ObjectKind::None && after.kind != ObjectKind::Server) {
      // The query works on the same request and may add conditions of its own. Those of the modify
      // are set aside and put back, and the query's result is ignored, so a failed query does not
      // turn a change that was made into an error.
      std::deque<Condition> conditions = std::move(request.conditions);
      ippQueryObject(request, after);
      request.conditions = std::move(conditions);
    }
  }
  return result;
}
