// Reading the attributes of CUPS jobs, printers, queues, servers and
// initial-value objects off IPP answers: one table row per attribute
// identifier, naming the IPP attributes it needs and how it reads them.
#include <algorithm>
#include <cstring>
#include <functional>

#include "attribute_registry.h"
#include "ipp_operations_private.h"
#include "ipp_transport_private.h"
#include "ipp_value_tables_private.h"

namespace {

using Values = std::vector<ValuePtr>;

// What one table row's reader sees.
struct ReadContext {
  // Both members are references, so a context must not outlive the object and address it was made
  // from; ippReadObject keeps one for the length of its loop.
  const IppObject& ipp;
  const ObjectAddress& address;
};

// Object kinds as bits, for the table's "applies to" column.
constexpr unsigned bit(ObjectKind kind) { return 1u << static_cast<unsigned>(kind); }
constexpr unsigned JOB = bit(ObjectKind::Job);
constexpr unsigned DOCUMENT = bit(ObjectKind::Document);
constexpr unsigned LOGICAL = bit(ObjectKind::Destination);
constexpr unsigned DEVICE = bit(ObjectKind::Device);
// One CUPS destination is shown as two objects, a logical printer and a device. Rows for both use
// this mask; rows that fit the logical side alone use LOGICAL.
constexpr unsigned PRINTERS = LOGICAL | DEVICE;
constexpr unsigned QUEUE = bit(ObjectKind::Queue);
// An address of kind None stands for the server itself, so it shares the server's rows.
constexpr unsigned SERVER = bit(ObjectKind::Server) | bit(ObjectKind::None);
constexpr unsigned INITIAL_JOB = bit(ObjectKind::InitialJob);
constexpr unsigned INITIAL_DOCUMENT = bit(ObjectKind::InitialDocument);

ValuePtr simpleName(const char* text) { return valueSimpleName(text ? text : ""); }
ValuePtr identifier(AttributeIdentifier id) { return valueNumber(SYNTAX_IDENTIFIER, id); }
ValuePtr nameOrOid(ValuePtr inner) { return valueWrap(SYNTAX_NAME_OR_OID, std::move(inner)); }
ValuePtr distName(const std::string& text) {
  return valueWrap(SYNTAX_DIST_NAME_STRING, valueText(SYNTAX_TEXT, text));
}
// Wraps a single value as a reader's result. The value is moved in, where a braced list would have
// to copy it.
Values one(ValuePtr value) {
  Values values;
  values.push_back(std::move(value));
  return values;
}

// The first value of `name`, suffixed "-default" for initial-value objects.
std::string templateName(const ReadContext& context, const char* name) {
  // Gives the name to look up, not a value: "sides" stays "sides" for a job and becomes
  // "sides-default" for an initial-value object. addNames applies the same suffix when the names
  // to ask for are collected, and the two must agree or the reader finds nothing.
  bool initial = context.address.kind == ObjectKind::InitialJob || context.address.kind == ObjectKind::InitialDocument;
  return initial ? std::string(name) + "-default" : std::string(name);
}

// NULL when the answer has no owner; the callers each test for that.
const char* jobOwner(const ReadContext& context) { return context.ipp.string("job-originating-user-name"); }

// ---- readers ---------------------------------------------------------------------------------
Values readJobName(const ReadContext& c) {
  // This is how the readers report a missing attribute: an empty list, which ippReadObject leaves
  // out of the result. A value with empty text would show up as present.
  const char* name = c.ipp.string("job-name");
  return name ? one(simpleName(name)) : Values{};
}
Values readJobOwner(const ReadContext& c) {
  const char* owner = jobOwner(c);
  return owner ? one(distName(owner)) : Values{};
}
Values readJobComment(const ReadContext& c) {
  const char* text = c.ipp.string("job-message-to-operator");
  // An empty message counts as no message.
  return text && *text ? one(valueText(SYNTAX_MESSAGE, text)) : Values{};
}
Values readJobIdentifier(const ReadContext& c) {
  // The number comes from the address that was asked for, not from the answer, so this attribute
  // is there even when the answer is sparse.
  return one(valueText(SYNTAX_JOB_IDENTIFIER, std::to_string(c.address.jobId)));
}
Values readJobState(const ReadContext& c) {
  const IppAttribute* state = c.ipp.find("job-state");
  // Unlike most readers this one does not report absence: a job without a state gets the unknown
  // state.
  if (!state) return one(identifier(JOB_STATE_UNKNOWN));
  int value = state->integer(0);
  AttributeIdentifier id = jobStateIdentifier(value);
  // A job being cancelled while it prints is still "processing" for CUPS, and only the reason
  // "processing-to-stop-point" tells it apart. That reason therefore overrides the state found
  // above, and it is looked for in this state alone.
  if (value == IPP_JSTATE_PROCESSING) {
    for (const IppAttribute* reasons : c.ipp.findAll("job-state-reasons"))
      for (int i = 0; i < reasons->count(); ++i)
        if (std::strcmp(reasons->string(i), "processing-to-stop-point") == 0) id = JOB_STATE_TERMINATING;
  }
  return one(identifier(id));
}
Values readJobStateReasons(const ReadContext& c) {
  Values values;
  const IppAttribute* reasons = c.ipp.find("job-state-reasons");
  const char* hold = c.ipp.string("job-hold-until");
  // job-hold-until is either a keyword or a time: "18:30:00" starts with a digit and gives true,
  // "indefinite" gives false. The cast is needed because isdigit is undefined for negative
  // characters.
  bool timeOfDay = hold && std::isdigit(static_cast<unsigned char>(hold[0]));
  for (int i = 0; reasons && i < reasons->count(); ++i) {
    AttributeIdentifier id = jobReasonIdentifier(reasons->string(i), timeOfDay);
    // A reason with no counterpart gives 0 and is dropped, so the list can be shorter than the one
    // CUPS sent, or empty.
    if (id) values.push_back(identifier(id));
  }
  return values;
}
Values readJobHold(const ReadContext& c) {
  // An initial-value object has no state, so its default hold keyword decides alone: anything but
  // "no-hold" counts as held.
  if (c.address.kind == ObjectKind::InitialJob) {
    const char* hold = c.ipp.string("job-hold-until-default");
    return hold ? one(valueNumber(SYNTAX_BOOLEAN, std::strcmp(hold, "no-hold") != 0)) : Values{};
  }
  const char* hold = c.ipp.string("job-hold-until");
  // Held means held until someone releases it. A held job with "indefinite" gives 1; one with
  // "18:30:00" gives 0, since it waits for a time, which readPrintAfter reports instead.
  bool held = c.ipp.integer("job-state") == IPP_JSTATE_HELD && hold && std::strcmp(hold, "no-hold") != 0 &&
              !std::isdigit(static_cast<unsigned char>(hold[0]));
  return one(valueNumber(SYNTAX_BOOLEAN, held));
}
Values readPrintAfter(const ReadContext& c) {
  const char* hold = c.ipp.string("job-hold-until");
  int hour = 0, minute = 0, second = 0;
  // Hour and minute are required, seconds are optional and stay 0. Keywords such as "indefinite"
  // match no number and leave the attribute absent.
  if (!hold || std::sscanf(hold, "%d:%d:%d", &hour, &minute, &second) < 2) return {};
  // A time of day in UTC: the next such moment from now.
  time_t now = time(nullptr);
  struct tm utc{};
  // Today's date in UTC is the base; the three assignments below replace its time of day. timegm
  // then reads the fields as UTC, where mktime would take them as local time.
  gmtime_r(&now, &utc);
  utc.tm_hour = hour;
  utc.tm_min = minute;
  utc.tm_sec = second;
  time_t when = timegm(&utc);
  // With 18:30 as the hold time, a call at 15:00 UTC gives today's 18:30 and a call at 20:00 UTC
  // gives tomorrow's. A moment equal to now also moves on by a day.
  if (when <= now) when += 24 * 3600;
  return one(valueTime(when));
}
Values readRequestedPrinter(const ReadContext& c) {
  // The destination is taken from the end of the printer's URI, and an empty result means that the
  // attribute is absent.
  std::string destination = ippUriLastSegment(c.ipp.string("job-printer-uri"));
  return destination.empty() ? Values{} : one(simpleName(destination.c_str()));
}
Values readJobQueue(const ReadContext& c) {
  std::string destination = ippUriLastSegment(c.ipp.string("job-printer-uri"));
  // CUPS has no separate queue object. The queue's name is the destination's plus SUFFIX_QUEUE,
  // built the same way in readQueueName, so a change to one has to be made in both.
  return destination.empty() ? Values{} : one(simpleName((destination + std::string(SUFFIX_QUEUE)).c_str()));
}
Values readPrintersAssigned(const ReadContext& c) {
  const char* uri = c.ipp.string("job-printer-uri");
  // CUPS does not say which member of a class prints a class's job.
  if (!uri || std::strstr(uri, "/classes/")) return {};
  std::string destination = ippUriLastSegment(uri);
  // The suffix makes this the name of the device, not of the logical printer that
  // readRequestedPrinter gives for the same URI.
  return destination.empty() ? Values{} : one(simpleName((destination + std::string(SUFFIX_DEVICE)).c_str()));
}
Values readTime(const ReadContext& c, const char* name) {
  const IppAttribute* time = c.ipp.find(name);
  // A job that has not finished carries time-at-completed with a no-value tag, so the tag is
  // checked before the number is believed. Zero and negative times are treated as absent too.
  if (!time || time->tag != IPP_TAG_INTEGER || time->integer(0) <= 0) return {};
  return one(valueTime(time->integer(0)));
}
Values readSubmissionTime(const ReadContext& c) { return readTime(c, "time-at-creation"); }
Values readCompletionTime(const ReadContext& c) { return readTime(c, "time-at-completed"); }
Values readDocumentCount(const ReadContext& c) {
  int count = c.ipp.integer("number-of-documents");
  // When the count is zero, the repeated document-name-supplied attributes are counted instead,
  // one for each named document. Three of them give 3, and none leaves the count at 0.
  if (count == 0) {
    count = static_cast<int>(c.ipp.findAll("document-name-supplied").size());
  }
  return one(valueNumber(SYNTAX_CARDINAL, count));
}
Values readJobOriginator(const ReadContext& c) {
  const char* owner = jobOwner(c);
  return owner ? one(distName(owner)) : Values{};
}
Values readResultsProfile(const ReadContext& c) {
  const IppAttribute* copies = c.ipp.find(templateName(c, "copies"));
  const char* bin = c.ipp.string(templateName(c, "output-bin"));
  // One of the two settings is enough for a profile.
  if (!copies && !bin) return {};
  ValuePtr profile = valueMake(SYNTAX_RESULTS_PROFILE);
  // The parts are found by position. The first three are left empty so that the output bin lands
  // in the fourth, and that one is pushed even when there is no bin.
  profile->parts.push_back(nullptr);
  profile->parts.push_back(nullptr);
  profile->parts.push_back(nullptr);
  profile->parts.push_back(bin ? nameOrOid(outputBinValue(bin)) : nullptr);
  if (copies) {
    // The number of copies travels in `high`, and `hasHigh` says whether there is one, so a
    // profile with just a bin is not read as zero copies.
    profile->high = copies->integer(0);
    profile->hasHigh = true;
  }
  return one(std::move(profile));
}
Values readSides(const ReadContext& c) {
  const char* sides = c.ipp.string(templateName(c, "sides"));
  if (!sides) return {};
  // Both two-sided keywords, long edge and short edge, give 2. The edge is not lost: readPlex
  // reads the same IPP attribute and reports it.
  return one(valueNumber(SYNTAX_SIDES, std::strcmp(sides, "one-sided") == 0 ? 1 : 2));
}
Values readPlex(const ReadContext& c) {
  const char* sides = c.ipp.string(templateName(c, "sides"));
  // No sides, or a keyword without a counterpart, both end as 0 and leave the attribute absent.
  AttributeIdentifier plex = sides ? plexForSides(sides) : 0;
  return plex ? one(identifier(plex)) : Values{};
}
Values readNumberUp(const ReadContext& c) {
  const IppAttribute* up = c.ipp.find(templateName(c, "number-up"));
  // An attribute can be present without a usable number, for example with a no-value tag, so
  // presence alone is not enough.
  if (!up || up->tag != IPP_TAG_INTEGER) return {};
  return one(valueWrap(SYNTAX_CARDINAL_OR_NAME_OR_OID, valueNumber(SYNTAX_CARDINAL, up->integer(0))));
}
Values readOrientation(const ReadContext& c) {
  const IppAttribute* orientation = c.ipp.find(templateName(c, "orientation-requested"));
  // orientation-requested is an IPP enum, not an integer, hence the different tag from
  // readNumberUp.
  AttributeIdentifier id = orientation && orientation->tag == IPP_TAG_ENUM
                               ? orientationIdentifier(orientation->integer(0))
                               : 0;
  return id ? one(identifier(id)) : Values{};
}
Values readMedium(const ReadContext& c) {
  const char* media = c.ipp.string(templateName(c, "media"));
  return media ? one(nameOrOid(mediaValue(media))) : Values{};
}
Values readFinishing(const ReadContext& c) {
  Values values;
  const IppAttribute* finishings = c.ipp.find(templateName(c, "finishings"));
  for (int i = 0; finishings && i < finishings->count(); ++i) {
    int value = finishings->integer(i);
    // "None" says that there is no finishing, so it makes no value. A job with just that entry
    // ends with an empty list and the attribute is absent.
    if (value == IPP_FINISHINGS_NONE) continue;
    ValuePtr finishing = valueMake(SYNTAX_FINISHING);
    // A job's finishing is a structure with the name as its first part, while
    // readFinishingsSupported lists the bare names. The two syntaxes must not be mixed.
    finishing->parts.push_back(nameOrOid(finishingValue(value)));
    values.push_back(std::move(finishing));
  }
  return values;
}
Values readJobSheets(const ReadContext& c) {
  const char* sheets = c.ipp.string(templateName(c, "job-sheets"));
  return sheets ? one(nameOrOid(simpleName(sheets))) : Values{};
}
// The n-th (from 1) value of an attribute that CUPS repeats once per document.
const char* documentValue(const ReadContext& c, const char* name) {
  auto all = c.ipp.findAll(name);
  // Documents count from 1 and the vector from 0: document 3 reads index 2. A number below 1 is
  // taken as the first document, and one past the end gives NULL.
  size_t index = static_cast<size_t>(std::max(c.address.document, 1) - 1);
  return index < all.size() ? all[index]->string(0) : nullptr;
}
Values readDocumentName(const ReadContext& c) {
  const char* name = documentValue(c, "document-name-supplied");
  return name ? one(simpleName(name)) : Values{};
}
// CUPS keeps document-format-supplied only for documents sent with a
// format, but document-format-detected for every one: the supplied formats
// are taken by position only when each document has one.
const char* documentFormat(const ReadContext& c) {
  // At least one document is assumed when the count is missing or zero; otherwise zero formats
  // would be "enough" for zero documents. With 3 documents and 2 supplied formats nobody can tell
  // which document lacks one, so the detected formats are tried, and if those fall short too the
  // answer is NULL.
  const size_t documents = static_cast<size_t>(std::max(c.ipp.integer("number-of-documents"), 1));
  if (c.ipp.findAll("document-format-supplied").size() >= documents) return documentValue(c, "document-format-supplied");
  if (c.ipp.findAll("document-format-detected").size() >= documents) return documentValue(c, "document-format-detected");
  return nullptr;
}
Values readDocumentFormat(const ReadContext& c) {
  // An initial-value document is no document of a job, so it has one default format and nothing to
  // pick by position.
  const char* format = c.address.kind == ObjectKind::InitialDocument ? c.ipp.string("document-format-default")
                                                                      : documentFormat(c);
  // A format that the tables do not know gives 0, and the attribute is then absent rather than
  // wrong.
  AttributeIdentifier id = format ? documentFormatIdentifier(format) : 0;
  return id ? one(valueNumber(SYNTAX_DOC_FORMAT, id)) : Values{};
}

Values readOctets(const ReadContext& c) {
  const IppAttribute* octets = c.ipp.find("job-k-octets");
  if (!octets || octets->tag != IPP_TAG_INTEGER) return {};
  // CUPS counts in units of 1024 octets: 12 becomes 12288. The cast comes before the
  // multiplication because 3000000 units already exceed an int; with a 64-bit long they fit.
  return one(valueNumber(SYNTAX_CARDINAL, static_cast<long>(octets->integer(0)) * 1024));
}
Values readJobCopies(const ReadContext& c) {
  const IppAttribute* copies = c.ipp.find("copies");
  return copies && copies->tag == IPP_TAG_INTEGER ? one(valueNumber(SYNTAX_CARDINAL, copies->integer(0)))
                                                             : Values{};
}
// Taken from the address, which is why the table row asks for no IPP attribute.
Values readDocumentNumber(const ReadContext& c) { return one(valueNumber(SYNTAX_CARDINAL, c.address.document)); }
Values readQueuedCount(const ReadContext& c) {
  const IppAttribute* count = c.ipp.find("queued-job-count");
  return count ? one(valueNumber(SYNTAX_CARDINAL, count->integer(0))) : Values{};
}
// Queues and initial-value objects belong to the destination they are derived from, so its plain
// name, without a suffix, is the associated logical printer.
Values readDestinationName(const ReadContext& c) { return one(distName(c.address.destination)); }
Values readInitialValueName(const ReadContext& c) { return one(simpleName(c.address.text().c_str())); }

// Printers, queues, servers.
Values readPrinterName(const ReadContext& c) {
  // The logical printer keeps the CUPS name and the device adds SUFFIX_DEVICE. Other readers build
  // device names with the same suffix, and references between objects work because of it.
  std::string name = c.address.kind == ObjectKind::Device ? c.address.destination + std::string(SUFFIX_DEVICE)
                                                          : c.address.destination;
  return one(simpleName(name.c_str()));
}
Values readDescriptor(const ReadContext& c) {
  const char* info = c.ipp.string("printer-info");
  // An empty text means that nothing was entered, so it is treated as absent, as are location,
  // model and printer message below.
  return info && *info ? one(valueText(SYNTAX_DESCRIPTOR, info)) : Values{};
}
Values readLocation(const ReadContext& c) {
  const char* location = c.ipp.string("printer-location");
  return location && *location ? one(valueText(SYNTAX_TEXT, location)) : Values{};
}
Values readModel(const ReadContext& c) {
  const char* model = c.ipp.string("printer-make-and-model");
  return model && *model ? one(valueText(SYNTAX_TEXT, model)) : Values{};
}
Values readRealization(const ReadContext& c) {
  // 1 marks the device and 0 the logical printer, the two objects made from one destination.
  return one(valueNumber(SYNTAX_REALIZATION, c.address.kind == ObjectKind::Device ? 1 : 0));
}
Values readPrinterState(const ReadContext& c) {
  std::vector<std::string> reasons;
  if (const IppAttribute* found = c.ipp.find("printer-state-reasons"))
    for (int i = 0; i < found->count(); ++i) reasons.emplace_back(found->string(i));
  // State and reasons are judged together, because the reasons can say more than the few states
  // that IPP has.
  return one(identifier(printerStateIdentifier(c.ipp.integer("printer-state"), reasons)));
}
Values readAssociatedPrinters(const ReadContext& c) {
  Values values;
  // The association runs both ways: a device points to its logical printer, whose name has no
  // suffix, and a logical printer points to its devices.
  if (c.address.kind == ObjectKind::Device) {
    values.push_back(distName(c.address.destination));
    return values;
  }
  const IppAttribute* members = c.ipp.find("member-names");
  // Member names are there for a class. A plain printer has none and is associated with its own
  // device, while a class with members "a" and "b" gives two values, the devices of those two.
  if (!members) {
    values.push_back(distName(c.address.destination + std::string(SUFFIX_DEVICE)));
    return values;
  }
  for (int i = 0; i < members->count(); ++i)
    values.push_back(distName(std::string(members->string(i)) + std::string(SUFFIX_DEVICE)));
  return values;
}
Values readDerived(const ReadContext& c, std::string_view suffix) {
  // These names are made from the destination without asking CUPS, so they exist for each logical
  // printer, whatever defaults it has.
  return one(valueWrap(SYNTAX_DIST_NAME_STRING, valueText(SYNTAX_TEXT, c.address.destination + std::string(suffix))));
}
Values readInitialJob(const ReadContext& c) { return readDerived(c, SUFFIX_INITIAL_JOB); }
Values readInitialDocument(const ReadContext& c) { return readDerived(c, SUFFIX_INITIAL_DOCUMENT); }
Values readAssociatedQueue(const ReadContext& c) {
  return one(nameOrOid(simpleName((c.address.destination + std::string(SUFFIX_QUEUE)).c_str())));
}
Values readPrinterMessage(const ReadContext& c) {
  const char* message = c.ipp.string("printer-state-message");
  return message && *message ? one(valueText(SYNTAX_MESSAGE, message)) : Values{};
}
Values readEnabled(const ReadContext& c) {
  switch (c.address.kind) {
    // Enabled has a different meaning per kind. A device is enabled unless it is stopped; a
    // logical printer or queue is enabled while it accepts jobs. A stopped printer that still
    // accepts jobs therefore gives 0 for the device and 1 for the logical printer.
    case ObjectKind::Device: return one(valueNumber(SYNTAX_BOOLEAN, c.ipp.integer("printer-state") != IPP_PSTATE_STOPPED));
    case ObjectKind::Server:
    case ObjectKind::None: return one(valueNumber(SYNTAX_BOOLEAN, 1));
    default: break;
  }
  const IppAttribute* accepting = c.ipp.find("printer-is-accepting-jobs");
  return accepting ? one(valueNumber(SYNTAX_BOOLEAN, accepting->boolean(0))) : Values{};
}
Values readAssociatedServer(const ReadContext& c) { return one(simpleName(c.address.server->name.c_str())); }
Values readQueueName(const ReadContext& c) {
  return one(simpleName((c.address.destination + std::string(SUFFIX_QUEUE)).c_str()));
}
Values readQueueState(const ReadContext& c) {
  return one(identifier(queueStateIdentifier(c.ipp.integer("printer-state"))));
}
Values readServerName(const ReadContext& c) { return one(simpleName(c.address.server->name.c_str())); }
// No state is read from CUPS here: a server whose object is being built is reported as ready.
Values readServerState(const ReadContext&) { return one(identifier(QUEUE_STATE_READY)); }
Values readServerType(const ReadContext& c) {
  return one(identifier(c.address.server->supervisor ? SERVER_TYPE_SUPERVISOR : SERVER_TYPE_SPOOLER));
}
Values readPrivilege(const ReadContext& c) {
  Values values;
  // Only jobs and documents have an owner. For the other kinds, or when CUPS withholds the name,
  // an empty owner is passed on.
  const char* owner = c.address.kind == ObjectKind::Job || c.address.kind == ObjectKind::Document ? jobOwner(c) : nullptr;
  for (AttributeIdentifier id : privilegeValues(c.address.kind, owner ? owner : "")) values.push_back(identifier(id));
  return values;
}

// Registrations are found by address and not in the IPP answer, so this reader ignores `c.ipp`.
Values readRegistrations(const ReadContext& c) { return registrationsRead(c.address); }

// Supported values of printers.
Values readNames(const ReadContext& c, const char* name, const std::function<ValuePtr(const char*)>& make,
                 const char* skip = nullptr) {
  // Shared by the readers of keyword lists. Entries are dropped when they have no text, when they
  // equal `skip`, or when `make` gives no value, and the others keep the order of the answer.
  Values values;
  const IppAttribute* found = c.ipp.find(name);
  for (int i = 0; found && i < found->count(); ++i) {
    const char* text = found->string(i);
    if (!text || (skip && std::strcmp(text, skip) == 0)) continue;
    if (ValuePtr value = make(text)) values.push_back(std::move(value));
  }
  return values;
}
Values readMediaSupported(const ReadContext& c) {
  return readNames(c, "media-supported", [](const char* text) { return nameOrOid(mediaValue(text)); });
}
Values readTraysSupported(const ReadContext& c) {
  // "auto" leaves the choice of a tray to the printer and names no tray, so it is skipped.
  return readNames(c, "media-source-supported", [](const char* text) { return nameOrOid(inputTrayValue(text)); }, "auto");
}
Values readBinsSupported(const ReadContext& c) {
  // Each bin becomes a value of its own that wraps one name; the bins are not gathered into a
  // single sequence.
  return readNames(c, "output-bin-supported",
                   [](const char* text) { return valueWrap(SYNTAX_NAME_OR_OID_SEQ, nameOrOid(outputBinValue(text))); });
}
Values readSheetsSupported(const ReadContext& c) {
  return readNames(c, "job-sheets-supported", [](const char* text) { return nameOrOid(simpleName(text)); });
}
Values readFormatsSupported(const ReadContext& c) {
  return readNames(c, "document-format-supported", [](const char* text) -> ValuePtr {
    // Formats without an identifier are left out, so the list can be shorter than what CUPS
    // accepts.
    AttributeIdentifier id = documentFormatIdentifier(text);
    return id ? valueNumber(SYNTAX_DOC_FORMAT, id) : nullptr;
  });
}
Values readFinishingsSupported(const ReadContext& c) {
  Values values;
  const IppAttribute* found = c.ipp.find("finishings-supported");
  for (int i = 0; found && i < found->count(); ++i) {
    if (found->integer(i) == IPP_FINISHINGS_NONE) continue;
    values.push_back(nameOrOid(finishingValue(found->integer(i))));
  }
  return values;
}
Values readSidesSupported(const ReadContext& c) {
  Values values;
  // Several keywords fall together here: "one-sided", "two-sided-long-edge" and
  // "two-sided-short-edge" give just the values 1 and 2. The flags keep each from being listed
  // twice. Inside this function `one` is the flag and hides the helper of that name.
  bool one = false, two = false;
  const IppAttribute* found = c.ipp.find("sides-supported");
  for (int i = 0; found && i < found->count(); ++i) {
    bool isOne = std::strcmp(found->string(i), "one-sided") == 0;
    one = one || isOne;
    two = two || !isOne;
  }
  if (one) values.push_back(valueNumber(SYNTAX_SIDES, 1));
  if (two) values.push_back(valueNumber(SYNTAX_SIDES, 2));
  return values;
}
Values readPlexSupported(const ReadContext& c) {
  return readNames(c, "sides-supported", [](const char* text) -> ValuePtr {
    // This keeps the two-sided keywords apart, where readSidesSupported merges them.
    AttributeIdentifier plex = plexForSides(text);
    return plex ? identifier(plex) : nullptr;
  });
}
Values readMaximumCopies(const ReadContext& c) {
  const IppAttribute* copies = c.ipp.find("copies-supported");
  // CUPS gives the copies as a range: 1 to 99 yields 99, and the lower end is not reported. With
  // another tag there is no upper end to read.
  if (!copies || copies->tag != IPP_TAG_RANGE) return {};
  int upper = 0;
  copies->range(0, &upper);
  return one(valueNumber(SYNTAX_CARDINAL, upper));
}
Values readOrientationsSupported(const ReadContext& c) {
  Values values;
  const IppAttribute* found = c.ipp.find("orientation-requested-supported");
  // Orientations with no identifier give 0 and are left out.
  for (int i = 0; found && i < found->count(); ++i)
    if (AttributeIdentifier id = orientationIdentifier(found->integer(i))) values.push_back(identifier(id));
  return values;
}
Values readLayoutsSupported(const ReadContext& c) {
  Values values;
  const IppAttribute* found = c.ipp.find("number-up-supported");
  for (int i = 0; found && i < found->count(); ++i) {
    ValuePtr inner;
    // number-up-supported may hold ranges or single numbers, and the tag covers all of its values.
    // A range 1 to 16 gives one value with 1 as its number and 16 in `high`; the numbers 1, 2 and
    // 4 give three plain values.
    if (found->tag == IPP_TAG_RANGE) {
      int upper = 0;
      int lower = found->range(i, &upper);
      inner = valueNumber(SYNTAX_CARDINAL_RANGE, lower);
      inner->high = upper;
      inner->hasHigh = true;
    } else {
      inner = valueNumber(SYNTAX_CARDINAL, found->integer(i));
    }
    values.push_back(valueWrap(SYNTAX_NUMBERS_UP_SUPPORTED, std::move(inner)));
  }
  return values;
}

// One row per identifier: where it applies, its syntax, the IPP attributes
// it needs (the template ones are named without "-default"), its reader.
struct MappingRow {
  AttributeIdentifier identifier;
  // A mask of kind bits, tested with bit(kind), so one row can serve several kinds.
  unsigned kinds;
  // Stored with the result attribute by ippReadObject. It describes the values that the reader
  // makes, so it has to change together with the reader.
  ValueSyntax syntax;
  // Split at commas with no trimming, so there must be no blanks. An empty text means that the
  // reader needs nothing from IPP. A name that the reader looks up but that is missing here is not
  // listed by ippNamesFor.
  const char* ippNames;  // comma-separated
  // Gives an empty list when the object lacks the attribute.
  Values (*read)(const ReadContext&);
};

// CUPS keeps these settings per job, so the documents of one job all show the same values.
constexpr unsigned JOB_SETTINGS = JOB | DOCUMENT | INITIAL_JOB | INITIAL_DOCUMENT;
constexpr unsigned ALL_OBJECTS = JOB | DOCUMENT | PRINTERS | QUEUE | SERVER | INITIAL_JOB | INITIAL_DOCUMENT;

// findRow takes the first row that matches both identifier and kind. An identifier may therefore
// have several rows, as ATTR_STATE has for queues and servers, as long as their kinds do not
// overlap; a later overlapping row would not be reached. The order of the rows is also the order
// in which attributes are read when none were asked for by name.
const MappingRow mappingTable[] = {
    {ATTR_ASSOCIATED_SERVER, PRINTERS | QUEUE | INITIAL_JOB | INITIAL_DOCUMENT, SYNTAX_SIMPLE_NAME, "",
     readAssociatedServer},
    {ATTR_NOTIFICATION_PROFILE, JOB | PRINTERS | QUEUE | SERVER, SYNTAX_EVENT_HANDLING_PROFILE, "", readRegistrations},
    {ATTR_INT_USER_PRIVILEGE, ALL_OBJECTS, SYNTAX_IDENTIFIER, "job-originating-user-name", readPrivilege},
    // jobs
    {ATTR_JOB_NAME, JOB, SYNTAX_SIMPLE_NAME, "job-name", readJobName},
    {ATTR_JOB_OWNER, JOB, SYNTAX_DIST_NAME_STRING, "job-originating-user-name", readJobOwner},
    {ATTR_JOB_COMMENT, JOB, SYNTAX_MESSAGE, "job-message-to-operator", readJobComment},
    {ATTR_JOB_SHEETS, JOB | INITIAL_JOB, SYNTAX_NAME_OR_OID, "job-sheets", readJobSheets},
    {ATTR_JOB_HOLD, JOB | INITIAL_JOB, SYNTAX_BOOLEAN, "job-state,job-hold-until", readJobHold},
    {ATTR_JOB_PRINT_AFTER, JOB, SYNTAX_GENERALIZED_TIME, "job-hold-until", readPrintAfter},
    {ATTR_PRINTER_NAME_REQUESTED, JOB, SYNTAX_SIMPLE_NAME, "job-printer-uri", readRequestedPrinter},
    {ATTR_CURRENT_JOB_STATE, JOB, SYNTAX_IDENTIFIER, "job-state,job-state-reasons", readJobState},
    {ATTR_SUBMISSION_TIME, JOB, SYNTAX_GENERALIZED_TIME, "time-at-creation", readSubmissionTime},
    {ATTR_COMPLETION_TIME, JOB, SYNTAX_GENERALIZED_TIME, "time-at-completed", readCompletionTime},
    {ATTR_NUMBER_OF_DOCUMENTS, JOB, SYNTAX_CARDINAL, "number-of-documents,document-name-supplied", readDocumentCount},
    {ATTR_JOB_STATE_REASONS, JOB, SYNTAX_IDENTIFIER, "job-state-reasons,job-hold-until", readJobStateReasons},
    {ATTR_JOB_QUEUE_NAME, JOB, SYNTAX_SIMPLE_NAME, "job-printer-uri", readJobQueue},
    {ATTR_JOB_IDENTIFIER, JOB, SYNTAX_JOB_IDENTIFIER, "job-id", readJobIdentifier},
    {ATTR_JOB_ORIGINATOR, JOB, SYNTAX_DIST_NAME_STRING, "job-originating-user-name", readJobOriginator},
    {ATTR_RESULTS_PROFILE, JOB | INITIAL_JOB, SYNTAX_RESULTS_PROFILE, "copies,output-bin", readResultsProfile},
    {ATTR_PRINTERS_ASSIGNED, JOB, SYNTAX_SIMPLE_NAME, "job-printer-uri", readPrintersAssigned},
    {ATTR_JOB_TITLE, JOB, SYNTAX_SIMPLE_NAME, "job-name", readJobName},
    {ATTR_TOTAL_JOB_OCTETS, JOB, SYNTAX_CARDINAL, "job-k-octets", readOctets},
    {ATTR_JOB_COPIES, JOB, SYNTAX_CARDINAL, "copies", readJobCopies},
    {ATTR_DOCUMENT_SEQUENCE_NUMBER, DOCUMENT, SYNTAX_CARDINAL, "", readDocumentNumber},
    {ATTR_ASSOCIATED_LOGICAL_PRINTERS, QUEUE | INITIAL_JOB | INITIAL_DOCUMENT, SYNTAX_DIST_NAME_STRING, "",
     readDestinationName},
    {ATTR_INITIAL_VALUE_JOB_NAME, INITIAL_JOB, SYNTAX_SIMPLE_NAME, "", readInitialValueName},
    {ATTR_INITIAL_VALUE_DOCUMENT_NAME, INITIAL_DOCUMENT, SYNTAX_SIMPLE_NAME, "", readInitialValueName},
    // documents and their settings (a job's settings are its documents')
    {ATTR_DOCUMENT_NAME, DOCUMENT, SYNTAX_SIMPLE_NAME, "document-name-supplied", readDocumentName},
    {ATTR_DOCUMENT_TITLE, DOCUMENT, SYNTAX_SIMPLE_NAME, "document-name-supplied", readDocumentName},
    {ATTR_DOCUMENT_FORMAT, DOCUMENT | INITIAL_DOCUMENT, SYNTAX_DOC_FORMAT,
     "document-format-supplied,document-format-detected,number-of-documents", readDocumentFormat},
    {ATTR_SIDES, JOB_SETTINGS, SYNTAX_SIDES, "sides", readSides},
    {ATTR_PLEX, JOB_SETTINGS, SYNTAX_IDENTIFIER, "sides", readPlex},
    {ATTR_NUMBER_UP, JOB_SETTINGS, SYNTAX_CARDINAL_OR_NAME_OR_OID, "number-up", readNumberUp},
    {ATTR_CONTENT_ORIENTATION, JOB_SETTINGS, SYNTAX_IDENTIFIER, "orientation-requested", readOrientation},
    {ATTR_DEFAULT_MEDIUM, JOB_SETTINGS, SYNTAX_NAME_OR_OID, "media", readMedium},
    {ATTR_FINISHING, JOB_SETTINGS, SYNTAX_FINISHING, "finishings", readFinishing},
    // printers
    {ATTR_DESCRIPTOR, LOGICAL, SYNTAX_DESCRIPTOR, "printer-info", readDescriptor},
    {ATTR_PRINTER_NAME, PRINTERS, SYNTAX_SIMPLE_NAME, "printer-name", readPrinterName},
    {ATTR_PRINTER_LOCATIONS, PRINTERS, SYNTAX_TEXT, "printer-location", readLocation},
    {ATTR_PRINTER_MODEL, PRINTERS, SYNTAX_TEXT, "printer-make-and-model", readModel},
    {ATTR_PRINTER_REALIZATION, PRINTERS, SYNTAX_REALIZATION, "", readRealization},
    {ATTR_PRINTER_STATE, PRINTERS, SYNTAX_IDENTIFIER, "printer-state,printer-state-reasons", readPrinterState},
    {ATTR_PRINTER_ASSOCIATED_PRINTERS, PRINTERS, SYNTAX_DIST_NAME_STRING, "member-names", readAssociatedPrinters},
    {ATTR_PRINTER_INITIAL_VALUE_JOB, LOGICAL, SYNTAX_DIST_NAME_STRING, "", readInitialJob},
    {ATTR_PRINTER_INITIAL_VALUE_DOCUMENT, LOGICAL, SYNTAX_DIST_NAME_STRING, "", readInitialDocument},
    {ATTR_MEDIA_SUPPORTED, PRINTERS, SYNTAX_NAME_OR_OID, "media-supported", readMediaSupported},
    {ATTR_FINISHINGS_SUPPORTED, PRINTERS, SYNTAX_NAME_OR_OID, "finishings-supported", readFinishingsSupported},
    {ATTR_INPUT_TRAYS_SUPPORTED, PRINTERS, SYNTAX_NAME_OR_OID, "media-source-supported", readTraysSupported},
    {ATTR_OUTPUT_BINS_SUPPORTED, PRINTERS, SYNTAX_NAME_OR_OID_SEQ, "output-bin-supported", readBinsSupported},
    {ATTR_JOB_SHEETS_SUPPORTED, PRINTERS, SYNTAX_NAME_OR_OID, "job-sheets-supported", readSheetsSupported},
    {ATTR_SIDES_SUPPORTED, PRINTERS, SYNTAX_SIDES, "sides-supported", readSidesSupported},
    {ATTR_SIDES_READY, PRINTERS, SYNTAX_SIDES, "sides-supported", readSidesSupported},
    {ATTR_MAXIMUM_COPIES_SUPPORTED, PRINTERS, SYNTAX_CARDINAL, "copies-supported", readMaximumCopies},
    {ATTR_DOCUMENT_FORMATS_SUPPORTED, PRINTERS, SYNTAX_DOC_FORMAT, "document-format-supported", readFormatsSupported},
    {ATTR_ORIENTATIONS_SUPPORTED, PRINTERS, SYNTAX_IDENTIFIER, "orientation-requested-supported",
     readOrientationsSupported},
    {ATTR_PLEX_SUPPORTED, PRINTERS, SYNTAX_IDENTIFIER, "sides-supported", readPlexSupported},
    {ATTR_LAYOUTS_SUPPORTED, PRINTERS, SYNTAX_NUMBERS_UP_SUPPORTED, "number-up-supported", readLayoutsSupported},
    {ATTR_ASSOCIATED_QUEUE, PRINTERS, SYNTAX_OBJ_IDENTIFICATION, "", readAssociatedQueue},
    {ATTR_PRINTER_MESSAGE, PRINTERS, SYNTAX_MESSAGE, "printer-state-message", readPrinterMessage},
    {ATTR_ENABLED, PRINTERS | QUEUE | SERVER, SYNTAX_BOOLEAN, "printer-is-accepting-jobs,printer-state", readEnabled},
    // queues
    {ATTR_QUEUE_NAME, QUEUE, SYNTAX_SIMPLE_NAME, "", readQueueName},
    {ATTR_STATE, QUEUE, SYNTAX_IDENTIFIER, "printer-state", readQueueState},
    {ATTR_STATE, SERVER, SYNTAX_IDENTIFIER, "", readServerState},
    {ATTR_QUEUED_JOB_COUNT, QUEUE, SYNTAX_CARDINAL, "queued-job-count", readQueuedCount},
    // servers
    {ATTR_SERVER_NAME, SERVER, SYNTAX_SIMPLE_NAME, "", readServerName},
    {ATTR_SERVER_STATE, SERVER, SYNTAX_IDENTIFIER, "", readServerState},
    {ATTR_SERVER_TYPE, SERVER, SYNTAX_IDENTIFIER, "", readServerType},
};

// NULL means that the attribute has no meaning for this kind or no counterpart in CUPS; both
// callers then pass over it.
const MappingRow* findRow(AttributeIdentifier id, ObjectKind kind) {
  for (const MappingRow& row : mappingTable)
    if (row.identifier == id && (row.kinds & bit(kind))) return &row;
  return nullptr;
}

void addNames(std::vector<std::string>& names, const MappingRow& row, ObjectKind kind) {
  std::string_view list = row.ippNames;
  bool initial = kind == ObjectKind::InitialJob || kind == ObjectKind::InitialDocument;
  // Each turn cuts one name off the front. "job-state,job-hold-until" gives "job-state", then
  // "job-hold-until", and when no comma is left the rest becomes empty and ends the loop. An empty
  // list adds nothing.
  while (!list.empty()) {
    size_t comma = list.find(',');
    std::string name(list.substr(0, comma));
    list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
    // Initial-value objects are read from the printer's defaults, hence the suffix. The document
    // format is the exception: its row names three attributes of a job, and each is replaced by
    // the one default that readDocumentFormat looks up.
    if (initial && row.identifier != ATTR_DOCUMENT_FORMAT) name += "-default";
    else if (initial) name = "document-format-default";
    // Several rows can need the same attribute, as sides and plex both need "sides", and the
    // replaced format names are equal; each name is requested once.
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
}

}  // namespace

const IppAttribute* IppObject::find(std::string_view name) const {
  // The first match wins when a name is repeated. The pointer leads into `attributes`, so it holds
  // as long as the object lives and its list is not changed.
  for (const IppAttribute& attribute : attributes)
    if (attribute.name == name) return &attribute;
  return nullptr;
}

std::vector<const IppAttribute*> IppObject::findAll(std::string_view name) const {
  std::vector<const IppAttribute*> found;
  // The order of the answer is kept, which documentValue depends on to match the n-th entry with
  // the n-th document.
  for (const IppAttribute& attribute : attributes)
    if (attribute.name == name) found.push_back(&attribute);
  return found;
}

const char* IppObject::string(std::string_view name) const {
  const IppAttribute* attribute = find(name);
  // Gives the first value of the first match, so NULL can mean that the attribute is missing.
  return attribute ? attribute->string(0) : nullptr;
}

int IppObject::integer(std::string_view name, int absent) const {
  const IppAttribute* attribute = find(name);
  if (!attribute) return absent;
  ipp_tag_t tag = attribute->tag;
  // The tag is tested because an attribute can be present without a number. With a no-value or
  // text tag the caller gets `absent`, just as if the name were missing.
  return tag == IPP_TAG_INTEGER || tag == IPP_TAG_ENUM ? attribute->integer(0) : absent;
}

std::vector<IppObject> ippAnswerObjects(const IppMessage* response, ipp_tag_t groupTag) {
  std::vector<IppObject> objects;
  // With no response the list is empty, the same as for an answer that holds no matching object.
  if (!response) return objects;
  for (const IppGroup& group : response->groups)
    if (group.tag == groupTag && !group.attributes.empty()) objects.push_back(IppObject{group.attributes});
  return objects;
}

ObjectClass objectKindClass(ObjectKind kind) {
  switch (kind) {
    case ObjectKind::Job: return CLASS_JOB;
    case ObjectKind::Document: return CLASS_DOCUMENT;
    case ObjectKind::Destination:
    // The logical printer and its device share one class; ATTR_PRINTER_REALIZATION tells them
    // apart.
    case ObjectKind::Device: return CLASS_PRINTER;
    case ObjectKind::Queue: return CLASS_QUEUE;
    case ObjectKind::InitialJob: return CLASS_INITIAL_JOB;
    case ObjectKind::InitialDocument: return CLASS_INITIAL_DOCUMENT;
    // Covers Server and None, the two kinds that stand for the server.
    default: return CLASS_SERVER;
  }
}

std::vector<AttributeIdentifier> mappedIdentifiers(ObjectKind kind) {
  std::vector<AttributeIdentifier> identifiers;
  for (const MappingRow& row : mappingTable)
    if (row.kinds & bit(kind)) identifiers.push_back(row.identifier);
  return identifiers;
}

std::vector<std::string> ippNamesFor(ObjectKind kind, const std::vector<AttributeIdentifier>& identifiers) {
  std::vector<std::string> names;
  // An empty list asks for all attributes of the kind. ippReadObject applies the same rule, so
  // what is requested and what is read match.
  const std::vector<AttributeIdentifier> all = identifiers.empty() ? mappedIdentifiers(kind) : identifiers;
  for (AttributeIdentifier id : all)
    if (const MappingRow* row = findRow(id, kind)) addNames(names, *row, kind);
  return names;
}

void resultAdd(ResultObject& object, AttributeIdentifier identifier, ValueSyntax syntax,
               std::vector<ValuePtr> values) {
  RequestAttribute attribute;
  // The class comes from the object, so it must be set before attributes are added;
  // resultObjectFor does that.
  attribute.objectClass = object.objectClass;
  attribute.identifier = identifier;
  attribute.syntax = syntax;
  // The caller gives up its values: they are moved, not copied.
  attribute.values = std::move(values);
  object.attributes.attributes.push_back(std::move(attribute));
}

void ippReadObject(const IppObject& ipp, const ObjectAddress& address,
                   const std::vector<AttributeIdentifier>& identifiers, ResultObject& object) {
  ReadContext context{ipp, address};
  const std::vector<AttributeIdentifier> all = identifiers.empty() ? mappedIdentifiers(address.kind) : identifiers;
  for (AttributeIdentifier id : all) {
    // Attributes that the object already had before this call are kept as well, and not read
    // again.
    if (object.attributes.find(CLASS_ANY, id) >= 0) continue;  // asked twice
    const MappingRow* row = findRow(id, address.kind);
    if (!row) continue;  // no CUPS counterpart: absent
    Values values = row->read(context);
    // An empty list leaves the attribute out altogether, so a caller can tell "absent" from
    // "present but empty".
    if (!values.empty()) resultAdd(object, id, row->syntax, std::move(values));
  }
}

ResultObject resultObjectFor(const ObjectAddress& address) {
  ResultObject object;
  object.objectClass = objectKindClass(address.kind);
  // The address must carry a server, because its name is used here and again in the instance text.
  object.server = valueSimpleName(address.server->name);
  std::string name = address.text();
  switch (address.kind) {
    case ObjectKind::Job: object.identification = valueJobIdentification(address.jobId); break;
    case ObjectKind::Document: {
      ValuePtr document = valueMake(SYNTAX_DOCUMENT_ID);
      // A document is identified by its own number together with its job's identifier: document 2
      // of job 41 has 2 as the number and "41" as the part. The whole is then wrapped as an object
      // identification.
      document->number = address.document;
      document->parts.push_back(valueText(SYNTAX_JOB_IDENTIFIER, std::to_string(address.jobId)));
      object.identification = valueWrap(SYNTAX_OBJ_IDENTIFICATION, std::move(document));
      break;
    }
    case ObjectKind::None:
      // This address names no object below the server, so the server's name is used in place of
      // the address text, and the instance text repeats it on both sides of the colon.
      name = address.server->name;
      object.identification = valueNameIdentification(name);
      break;
    default: object.identification = valueNameIdentification(name); break;
  }
  // DPAGetObjectInstance compares this text exactly when a caller names an object, so its form,
  // server then colon then name, must stay stable.
  object.instanceText = address.server->name + ":" + name;
  return object;
}
