// List and query requests: one object, or the jobs, printers, devices,
// queues or initial-value objects of a server, fetched page by page
// (Get-Jobs with limit and first-index, CUPS-Get-Printers with limit and
// first-printer-name), filtered on the server where IPP can and by the
// library where it cannot.
#include <algorithm>
#include <deque>
#include <map>
#include <set>

#include "attribute_registry.h"
#include "ipp_list_fetch_private.h"
#include "ipp_list_private.h"
#include "ipp_operations_private.h"
#include "ipp_value_tables_private.h"

namespace {

// Page size of the printer lists when the caller set no count limit.
constexpr int FULL_PAGE = 500;

// True when CUPS cut the answer at its own cap: some Get-Jobs answers stop
// at 500 jobs with success, and then say so by a `limit` in the operation
// group that the page fills.  Such a page is full whatever was asked.
bool answerCapped(const std::unique_ptr<const IppMessage>& response, size_t objects) {
  const IppAttribute* cap = response ? response->find("limit", IPP_TAG_INTEGER) : nullptr;
  return cap && cap->group == IPP_TAG_OPERATION && objects >= static_cast<size_t>(cap->integer(0));
}

// True when a page is the last of its walk: shorter than asked (`asked` 0:
// no limit was sent) and not cut at the server's cap.
bool lastPage(const std::unique_ptr<const IppMessage>& response, size_t objects, int asked) {
  return !answerCapped(response, objects) && (asked == 0 || objects < static_cast<size_t>(asked));
}

// Where a paged list stands between submits.
struct ListState : TransportState {
  bool started = false;
  bool finished = false;
  size_t delivered = 0;  // objects handed out by the earlier submits
  // jobs
  std::vector<std::string> phases;  // which-jobs values still to walk, in order
  size_t phase = 0;
  int nextIndex = 1;
  std::set<int> handedOut;
  std::set<int> seen;       // job ids the pages of this phase brought
  bool selectHere = false;  // the library, not CUPS, selects state, user and destination
  bool forceDocuments = false;  // a query that must give the job's documents
  bool documentsOnly = false;   // a list of a job's documents: the filter applies to them, not to the job
  bool jobOfDocument = false;   // a list of jobs that names a document: that document's job
  // intervening-jobs (278): job id -> waiting jobs ahead, made once per run.
  bool orderKnown = false;
  std::map<int, long> jobsAhead;
  // printers
  std::string lastName;
  bool firstPage = true;
};

// What IPP selects of the filter, and the rest for the library.
struct Pushdown {
  std::string destination;  // jobs of one destination
  bool myJobs = false;
  std::vector<std::string> whichJobs;  // empty: not-completed, then completed
  bool devicesOnly = false;            // printers only (no classes)
  bool destinationsOnly = false;
  std::string onlyPrinter;  // printers: one destination by name
  std::string parentPrinter;  // devices of one destination (655 contains it)
};

bool isCurrentUser(const AttrValue* value) {
  if (!value) return false;
  if (value->syntax == SYNTAX_DIST_NAME_STRING) {
    bool empty = true;
    for (const ValuePtr& part : value->parts) empty = empty && (!part || part->text.empty());
    if (empty) return true;
  }
  return valueInnerText(value) == transportUserName();
}

// The which-jobs values of a job-state identifier.
std::vector<std::string> whichJobsFor(long state) {
  switch (state) {
    case JOB_STATE_PENDING: return {"pending"};
    case JOB_STATE_HELD:
    case JOB_STATE_PAUSED: return {"pending-held"};
    case JOB_STATE_PRINTING:
    case JOB_STATE_PROCESSING:
    case JOB_STATE_TERMINATING: return {"processing"};
    case JOB_STATE_INTERRUPTED: return {"processing-stopped"};
    case JOB_STATE_CANCELLED: return {"canceled", "aborted"};
    case JOB_STATE_COMPLETED: return {"completed"};
    case JOB_STATE_RETAINED: return {"none"};  // no CUPS job is retained
    default: return {};
  }
}

// True when a job in `jobState` belongs to the which-jobs phase (as CUPS
// selects: completed holds canceled and aborted jobs too).
bool phaseHolds(const std::string& phase, int jobState) {
  static const std::map<std::string, std::pair<int, int>> states = {
      {"not-completed", {IPP_JSTATE_PENDING, IPP_JSTATE_STOPPED}},
      {"completed", {IPP_JSTATE_CANCELED, IPP_JSTATE_COMPLETED}},
      {"pending", {IPP_JSTATE_PENDING, IPP_JSTATE_PENDING}},
      {"pending-held", {IPP_JSTATE_HELD, IPP_JSTATE_HELD}},
      {"processing", {IPP_JSTATE_PROCESSING, IPP_JSTATE_PROCESSING}},
      {"processing-stopped", {IPP_JSTATE_STOPPED, IPP_JSTATE_STOPPED}},
      {"canceled", {IPP_JSTATE_CANCELED, IPP_JSTATE_CANCELED}},
      {"aborted", {IPP_JSTATE_ABORTED, IPP_JSTATE_ABORTED}},
  };
  auto found = states.find(phase);
  return found == states.end() || (jobState >= found->second.first && jobState <= found->second.second);
}

// Walks the top "and" chain; items that IPP selects exactly are taken out
// of `pruned` (a copy of the filter the library then evaluates).
void pushDown(FilterNode& node, ObjectKind listing, Pushdown& push) {
  if (node.combine != FILTER_AND) return;
  auto& items = node.items;
  for (size_t i = 0; i < items.size();) {
    const FilterItem& item = items[i];
    bool taken = false;
    if (item.relation == RELATION_CONTAINS && item.value && item.identifier == ATTR_PRINTER_ASSOCIATED_PRINTERS &&
        (listing == ObjectKind::Destination || listing == ObjectKind::Device) && push.parentPrinter.empty()) {
      push.parentPrinter = valueInnerText(item.value.get());
      taken = !push.parentPrinter.empty();
    } else if (item.relation == RELATION_EQUAL && item.value) {
      std::string text = valueInnerText(item.value.get());
      if (listing == ObjectKind::Job) {
        if (item.identifier == ATTR_PRINTER_NAME_REQUESTED && push.destination.empty() && !text.empty()) {
          push.destination = text;
          taken = true;
        } else if (item.identifier == ATTR_JOB_QUEUE_NAME && push.destination.empty() &&
                   text.size() > SUFFIX_QUEUE.size() && text.ends_with(SUFFIX_QUEUE)) {
          push.destination = text.substr(0, text.size() - SUFFIX_QUEUE.size());
          taken = true;
        } else if (item.identifier == ATTR_JOB_OWNER && isCurrentUser(item.value.get())) {
          push.myJobs = true;
          taken = true;
        } else if (item.identifier == ATTR_CURRENT_JOB_STATE && push.whichJobs.empty() &&
                   item.value->syntax == SYNTAX_IDENTIFIER) {
          push.whichJobs = whichJobsFor(item.value->number);
          taken = !push.whichJobs.empty();
        }
      } else if (listing == ObjectKind::Destination || listing == ObjectKind::Device) {
        if (item.identifier == ATTR_PRINTER_REALIZATION && item.value->syntax == SYNTAX_REALIZATION) {
          (item.value->number ? push.devicesOnly : push.destinationsOnly) = true;
          taken = true;
        } else if (item.identifier == ATTR_PRINTER_NAME && push.onlyPrinter.empty() && !text.empty()) {
          push.onlyPrinter = text;
          taken = false;  // the name is still checked against the kind's name
        }
      }
    }
    if (taken) items.erase(items.begin() + static_cast<long>(i));
    else ++i;
  }
  for (auto& child : node.children) pushDown(*child, listing, push);
}

// The presets brief, verbose and all name no attributes of their own: the
// tables behind brief and verbose are the caller's, and a list caller
// replaces them by their attributes before submitting.  Anything else asked
// to report with one (set, modify, print, ...) is read back whole: one
// object, one request.  "none" asks for no attributes.
bool presetReadsAll(const std::vector<AttributeIdentifier>& requested) {
  static constexpr std::string_view presets[] = {OID_PRESET_BRIEF, OID_PRESET_VERBOSE, OID_PRESET_ALL};
  for (AttributeIdentifier id : requested)
    if (const RegistryEntry* entry = registryFindById(id))
      if (std::find(std::begin(presets), std::end(presets), std::string_view(entry->oid)) != std::end(presets))
        return true;
  return false;
}

// The filter's identifiers, to read besides the requested ones.
void filterIdentifiers(const FilterNode& node, std::vector<AttributeIdentifier>& ids) {
  for (const FilterItem& item : node.items)
    if (std::find(ids.begin(), ids.end(), item.identifier) == ids.end()) ids.push_back(item.identifier);
  for (const auto& child : node.children) filterIdentifiers(*child, ids);
}

// A list run: the request, what is listed, and the attributes to read.
class ListRun {
 public:
  ListRun(PrintRequest& request, const ObjectAddress& target, ObjectKind listing)
      : request_(request), target_(target), listing_(listing) {
    requested_ = requestRequestedAttributes(request);
    if (presetReadsAll(requested_)) requested_.clear();
    if (request.filter) {
      pruned_ = filterClone(*request.filter, nullptr);
      pushDown(*pruned_, listing_, push_);
      filterIdentifiers(*pruned_, readIds_);
    }
    if (!requested_.empty())
      for (AttributeIdentifier id : requested_)
        if (std::find(readIds_.begin(), readIds_.end(), id) == readIds_.end()) readIds_.push_back(id);
    if (requested_.empty()) readIds_.clear();  // everything
    if (listing_ == ObjectKind::Destination && push_.devicesOnly) listing_ = ObjectKind::Device;
    // pdq names the printer whose jobs it lists as a setting of 244.
    if (listing_ == ObjectKind::Job && push_.destination.empty())
      if (const RequestAttribute* printer = requestAttribute(request, CLASS_JOB, ATTR_PRINTER_NAME_REQUESTED);
          printer && !printer->values.empty() && printer->values[0]) {
        const ServerEntry* server = nullptr;
        push_.destination = operandSplit(valueInnerText(printer->values[0].get()), &server);
      }
  }

  ObjectKind listing() const { return listing_; }
  const Pushdown& push() const { return push_; }

  // Keeps the object when it passes the filter; drops attributes that were
  // read only for the filter.
  bool keep(ResultObject& object) {
    if (pruned_) {
      std::swap(request_.filter, pruned_);
      bool matches = requestFilterMatches(request_, object);
      std::swap(request_.filter, pruned_);
      if (!matches) return false;
    }
    if (!requested_.empty()) {
      auto& attributes = object.attributes.attributes;
      std::erase_if(attributes, [&](const RequestAttribute& attribute) {
        return std::find(requested_.begin(), requested_.end(), attribute.identifier) == requested_.end();
      });
    }
    return true;
  }

  ResultObject read(const IppObject& ipp, const ObjectAddress& address) {
    ResultObject object = resultObjectFor(address);
    ippReadObject(ipp, address, readIds_, object);
    return object;
  }

  std::vector<std::string> ippNames(ObjectKind kind) const { return ippNamesFor(kind, readIds_); }
  bool wants(AttributeIdentifier id) const {
    return readIds_.empty() || std::find(readIds_.begin(), readIds_.end(), id) != readIds_.end();
  }

 private:
  PrintRequest& request_;
  ObjectAddress target_;
  ObjectKind listing_;
  std::vector<AttributeIdentifier> requested_;
  std::vector<AttributeIdentifier> readIds_;
  std::unique_ptr<FilterNode> pruned_;
  Pushdown push_;
};

void addRequestedAttributes(ipp_t* request, std::vector<std::string> names, std::initializer_list<const char*> always) {
  for (const char* name : always)
    if (std::find(names.begin(), names.end(), name) == names.end()) names.emplace_back(name);
  std::vector<const char*> pointers;
  for (const std::string& name : names) pointers.push_back(name.c_str());
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", static_cast<int>(pointers.size()),
                nullptr, pointers.data());
}

ObjectAddress addressOf(const ServerEntry* server, ObjectKind kind, std::string destination, int jobId = 0) {
  ObjectAddress address;
  address.server = server;
  address.kind = kind;
  address.destination = std::move(destination);
  address.jobId = jobId;
  return address;
}

// The jobs ahead of each waiting job on its destination, in CUPS's order
// of not-completed jobs (priority, then id): pending and printing ones.
void learnQueueOrder(const ServerEntry& server, ListState& state) {
  if (state.orderKnown) return;
  state.orderKnown = true;
  std::map<std::string, long> waiting;  // per destination, so far
  std::set<int> seen;
  const char* names[] = {"job-id", "job-state", "job-printer-uri"};
  for (int first = 1;;) {
    ipp_t* ipp = ippRequestNew(IPP_OP_GET_JOBS, ippServerUri(server));
    if (first > 1) ippAddInteger(ipp, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "first-index", first);
    ippAddStrings(ipp, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr, names);
    IppAnswer answer = ippExchange(server, ipp);
    auto objects = ippAnswerObjects(answer.response, IPP_TAG_JOB);
    if (!answer.ok() || objects.empty()) return;
    const bool last = lastPage(answer.response, objects.size(), 0);
    first += static_cast<int>(objects.size());
    size_t fresh = 0;
    for (const IppObject& job : objects) {
      // A server that answers with the same jobs again ends the walk.
      if (!seen.insert(job.integer("job-id")).second) continue;
      ++fresh;
      int jobState = job.integer("job-state");
      if (jobState != IPP_JSTATE_PENDING && jobState != IPP_JSTATE_PROCESSING) continue;
      long& ahead = waiting[ippUriLastSegment(job.string("job-printer-uri"))];
      if (jobState == IPP_JSTATE_PENDING) state.jobsAhead[job.integer("job-id")] = ahead;
      ++ahead;
    }
    if (fresh == 0 || last) return;
  }
}

void addJobsAhead(ResultObject& object, const ListState& state, int jobId) {
  if (auto found = state.jobsAhead.find(jobId); found != state.jobsAhead.end()) {
    std::vector<ValuePtr> values;
    values.push_back(valueNumber(SYNTAX_CARDINAL, found->second));
    resultAdd(object, ATTR_INTERVENING_JOBS, SYNTAX_CARDINAL, std::move(values));
  }
}

// Documents of a job follow it as objects of class 15; those that the
// filter selects when `filtered`.
void addDocuments(PrintRequest& request, ListRun& run, const IppObject& ipp, const ObjectAddress& job,
                  bool filtered = false) {
  int count = ipp.integer("number-of-documents");
  count = std::max<int>(count, static_cast<int>(ipp.findAll("document-name-supplied").size()));
  for (int n = 1; n <= count; ++n) {
    ObjectAddress document = job;
    document.kind = ObjectKind::Document;
    document.document = n;
    ResultObject object = run.read(ipp, document);
    if (!filtered || run.keep(object)) request.results.push_back(std::move(object));
  }
}

bool includeDocuments(const PrintRequest& request) {
  if (const RequestAttribute* include = requestAttribute(request, CLASS_REQUEST, ATTR_INCLUDE_DOCUMENTS))
    return !include->values.empty() && include->values[0] && include->values[0]->number > 0;
  if (const RegistryEntry* entry = registryFindByOid(OID_INCLUDE_DOCUMENTS); entry && entry->identifier)
    if (const RequestAttribute* include = requestAttribute(request, CLASS_ANY, entry->identifier))
      return !include->values.empty() && include->values[0] && valueInnerText(include->values[0].get()).starts_with("1");
  return false;
}

// A server's associated printers (874): the device of each of its CUPS
// printers (classes have none), read page by page by name only.
int addServerDevices(PrintRequest& request, const ServerEntry& server, ResultObject& object) {
  std::vector<ValuePtr> devices;
  std::string lastName;
  for (bool firstPage = true;; firstPage = false) {
    ipp_t* ipp = ippRequestNew(IPP_OP_CUPS_GET_PRINTERS, "");
    // first-printer-name is inclusive: one more, and the repeat dropped.
    ippAddInteger(ipp, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "limit", firstPage ? FULL_PAGE : FULL_PAGE + 1);
    if (!firstPage)
      ippAddString(ipp, IPP_TAG_OPERATION, IPP_TAG_NAME, "first-printer-name", nullptr, lastName.c_str());
    ippAddInteger(ipp, IPP_TAG_OPERATION, IPP_TAG_ENUM, "printer-type", 0);
    ippAddInteger(ipp, IPP_TAG_OPERATION, IPP_TAG_ENUM, "printer-type-mask", CUPS_PRINTER_CLASS);
    ippAddString(ipp, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-name");
    IppAnswer answer = ippExchange(server, ipp);
    if (!answer.ok() && answer.status != IPP_STATUS_ERROR_NOT_FOUND)
      return ippFail(request, answer, "list the printers of", server.name);
    size_t fresh = 0;
    auto objects = ippAnswerObjects(answer.response, IPP_TAG_PRINTER);
    for (const IppObject& found : objects) {
      const char* name = found.string("printer-name");
      if (!name) continue;
      // Names that do not move on: the repeat, or a restart from the top.
      if (!firstPage && strcasecmp(name, lastName.c_str()) <= 0) continue;
      ++fresh;
      lastName = name;
      devices.push_back(valueWrap(SYNTAX_DIST_NAME_STRING, valueText(SYNTAX_TEXT, lastName + std::string(SUFFIX_DEVICE))));
    }
    if (fresh == 0 || lastPage(answer.response, objects.size(), firstPage ? FULL_PAGE : FULL_PAGE + 1)) break;
  }
  if (!devices.empty()) resultAdd(object, ATTR_SERVER_ASSOCIATED_PRINTERS, SYNTAX_DIST_NAME_STRING, std::move(devices));
  return PS_OK;
}

// ---- one object --------------------------------------------------------------------
int queryOne(PrintRequest& request, const ObjectAddress& target, ListState& state) {
  if (state.started) return PS_NOTHING_LEFT;
  state.started = true;
  ListRun run(request, target, target.kind);
  const ServerEntry& server = *target.server;
  if (target.kind == ObjectKind::None || target.kind == ObjectKind::Server) {
    // A server object: it must answer to be listed.
    ipp_t* probe = ippRequestNew(IPP_OP_CUPS_GET_PRINTERS, "");
    ippAddInteger(probe, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "limit", 1);
    ippAddString(probe, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-name");
    IppAnswer answer = ippExchange(server, probe);
    if (!answer.ok() && answer.status != IPP_STATUS_ERROR_NOT_FOUND)
      return ippFail(request, answer, "query the server", server.name);
    ObjectAddress address = addressOf(&server, ObjectKind::Server, "");
    ResultObject object = run.read(IppObject{}, address);
    object.identification = valueNameIdentification(server.name);
    object.instanceText = server.name + ":" + server.name;
    if (run.wants(ATTR_SERVER_ASSOCIATED_PRINTERS))
      if (int result = addServerDevices(request, server, object); result != PS_OK) return result;
    if (run.keep(object)) request.results.push_back(std::move(object));
    return PS_OK;
  }
  if (target.kind == ObjectKind::Job || target.kind == ObjectKind::Document) {
    ipp_t* ipp = ippRequestNew(IPP_OP_GET_JOB_ATTRIBUTES, ippJobUri(server, target.jobId), "job-uri");
    ObjectKind readKind = target.kind;
    std::vector<std::string> names = run.ippNames(ObjectKind::Job);
    for (const std::string& name : run.ippNames(ObjectKind::Document)) names.push_back(name);
    addRequestedAttributes(ipp, names, {"job-id", "job-originating-user-name", "number-of-documents",
                                        "document-name-supplied"});
    IppAnswer answer = ippExchange(server, ipp);
    if (!answer.ok()) return ippFail(request, answer, "query the job", target.text());
    auto objects = ippAnswerObjects(answer.response, IPP_TAG_JOB);
    if (objects.empty()) return ippFail(request, answer, "query the job", target.text());
    ObjectAddress job = addressOf(&server, ObjectKind::Job, "", target.jobId);
    if (readKind == ObjectKind::Document) {
      int count = std::max(objects[0].integer("number-of-documents"),
                           static_cast<int>(objects[0].findAll("document-name-supplied").size()));
      if (target.document < 1 || target.document > count)
        return transportRefuse(request, target.text(),
                               "Job " + std::to_string(target.jobId) + " has no document " +
                                   std::to_string(target.document) + ".",
                               PS_NOT_FOUND);
      if (!state.jobOfDocument) {
        ResultObject object = run.read(objects[0], target);
        request.results.push_back(std::move(object));
        return PS_OK;
      }
    }
    if (state.documentsOnly) {
      addDocuments(request, run, objects[0], job, true);
      return PS_OK;
    }
    ResultObject object = run.read(objects[0], job);
    if (run.wants(ATTR_INTERVENING_JOBS)) {
      learnQueueOrder(server, state);
      addJobsAhead(object, state, target.jobId);
    }
    if (run.keep(object)) {
      request.results.push_back(std::move(object));
      if (state.forceDocuments || includeDocuments(request)) addDocuments(request, run, objects[0], job);
    }
    return PS_OK;
  }
  // Printers, devices, queues and initial-value objects read their destination.
  ipp_t* ipp = ippRequestNew(IPP_OP_GET_PRINTER_ATTRIBUTES, ippPrinterUri(server, target.destination));
  addRequestedAttributes(ipp, run.ippNames(target.kind), {"printer-name", "printer-type"});
  IppAnswer answer = ippExchange(server, ipp);
  if (!answer.ok()) return ippFail(request, answer, "query", target.text());
  auto objects = ippAnswerObjects(answer.response, IPP_TAG_PRINTER);
  if (objects.empty()) return ippFail(request, answer, "query", target.text());
  // A class has no device.
  if (target.kind == ObjectKind::Device && (objects[0].integer("printer-type") & CUPS_PRINTER_CLASS))
    return transportRefuse(request, target.text(), target.destination + " is a class: it has no device of its own.",
                           PS_NOT_FOUND);
  ResultObject object = run.read(objects[0], target);
  if (run.keep(object)) request.results.push_back(std::move(object));
  return PS_OK;
}

// ---- jobs ------------------------------------------------------------------------------
// What a job walk asks for and where.
struct JobWalk {
  const ServerEntry& server;
  std::string destination;  // empty: every destination of the server
  bool documents = false;   // the jobs' documents follow them
  std::vector<std::string> names;
};

// Hands out one job of an answer unless it was handed out already (a job
// may move up a page while the list is walked) or the filter drops it.
// True when it was kept.
bool handOutJob(PrintRequest& request, ListRun& run, ListState& state, const JobWalk& walk, const IppObject& found) {
  int jobId = found.integer("job-id");
  if (jobId <= 0 || !state.handedOut.insert(jobId).second) return false;
  ObjectAddress job = addressOf(&walk.server, ObjectKind::Job, "", jobId);
  ResultObject object = run.read(found, job);
  if (run.wants(ATTR_INTERVENING_JOBS)) {
    learnQueueOrder(walk.server, state);
    addJobsAhead(object, state, jobId);
  }
  if (!run.keep(object)) return false;
  request.results.push_back(std::move(object));
  if (walk.documents) addDocuments(request, run, found, job);
  return true;
}

int failJobList(PrintRequest& request, const IppAnswer& answer, const JobWalk& walk) {
  return ippFail(request, answer, "list the jobs of", walk.destination.empty() ? walk.server.name : walk.destination);
}

// Both phases of a list without a count limit in one request: every job
// (which-jobs all), put in the orders CUPS gives the two phases:
// not-completed by priority, high first, then job id; completed by the
// time of completion, newest first, then job id.  False in *done when
// CUPS capped the answer (more than 500 jobs and an attribute it reads
// from the job files, job-priority among them): the phases then walk the
// list as usual, and what came here is dropped unread.
int fetchBothPhasesAtOnce(PrintRequest& request, ListRun& run, ListState& state, const JobWalk& walk, bool myJobs,
                          bool* done) {
  *done = false;
  ipp_t* ipp = ippRequestNew(IPP_OP_GET_JOBS, walk.destination.empty() ? ippServerUri(walk.server)
                                                                       : ippPrinterUri(walk.server, walk.destination));
  ippAddString(ipp, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
  if (myJobs) ippAddBoolean(ipp, IPP_TAG_OPERATION, "my-jobs", 1);
  addRequestedAttributes(ipp, walk.names, {"job-id", "job-state", "job-priority", "time-at-completed"});
  IppAnswer answer = ippExchange(walk.server, ipp);
  if (!answer.ok()) return failJobList(request, answer, walk);
  auto objects = ippAnswerObjects(answer.response, IPP_TAG_JOB);
  if (answerCapped(answer.response, objects.size())) return PS_OK;
  // Each job's keys are read once, not at every comparison.
  struct Keyed {
    const IppObject* job;
    bool finished;
    int priority, completed, id;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(objects.size());
  for (const IppObject& job : objects)
    keyed.push_back({&job, job.integer("job-state") >= IPP_JSTATE_CANCELED, job.integer("job-priority"),
                     job.integer("time-at-completed"), job.integer("job-id")});
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    if (a.finished != b.finished) return !a.finished;
    if (!a.finished && a.priority != b.priority) return a.priority > b.priority;
    if (a.finished && a.completed != b.completed) return a.completed > b.completed;
    return a.id < b.id;
  });
  for (const Keyed& found : keyed) handOutJob(request, run, state, walk, *found.job);
  *done = true;
  return PS_OK;
}

// Fetches pages until `wanted` objects passed the filter (0: all) or the
// list ends.  Returns PS_OK, or a failure (results fetched so far stay).
int fetchJobs(PrintRequest& request, ListRun& run, const ObjectAddress& target, ListState& state, size_t wanted,
              bool* ended) {
  const ServerEntry& server = *target.server;
  const Pushdown& push = run.push();
  const bool firstSubmit = !state.started;
  if (!state.started) {
    state.started = true;
    state.phases = push.whichJobs.empty() ? std::vector<std::string>{"not-completed", "completed"} : push.whichJobs;
  }
  JobWalk walk{server,
               target.kind == ObjectKind::Destination || target.kind == ObjectKind::Queue ? target.destination
                                                                                          : push.destination,
               includeDocuments(request),
               run.ippNames(ObjectKind::Job)};
  if (int result = destinationNameCheck(request, walk.destination); result != PS_OK) return result;
  if (walk.documents)
    for (const std::string& name : run.ippNames(ObjectKind::Document)) walk.names.push_back(name);
  if (firstSubmit && wanted == 0 && push.whichJobs.empty()) {
    bool done = false;
    if (int result = fetchBothPhasesAtOnce(request, run, state, walk, push.myJobs, &done); result != PS_OK)
      return result;
    if (done) {
      *ended = true;
      return PS_OK;
    }
  }
  const std::string& destination = walk.destination;
  // CUPS counts first-index over a wider list than it answers from: over
  // all jobs for which-jobs completed, over all active jobs for a single
  // state, and over all jobs of the phase for my-jobs or a printer URI.
  // Such pages can repeat jobs already listed.  When a whole page brings
  // nothing new, the phase is walked again from the top over every job of
  // the server (which-jobs all, where first-index counts exactly what
  // comes) and the library selects state, user and destination itself; a
  // full page with nothing new then ends the list.  A page shorter than
  // asked, and not cut at CUPS's cap, is the last of its phase: CUPS stops
  // short of the limit only at the end of the list.
  size_t kept = 0;
  auto nextPhase = [&state] {
    ++state.phase;
    state.nextIndex = 1;
    state.seen.clear();
    state.selectHere = false;
  };
  while (state.phase < state.phases.size()) {
    if (state.phases[state.phase] == "none") {  // a state no CUPS job has
      ++state.phase;
      continue;
    }
    const bool selectHere = state.selectHere;
    // Without a count limit no limit is sent: CUPS then answers the whole
    // phase, or says where it capped the answer.
    const int limit = wanted ? static_cast<int>(wanted - kept) : 0;
    ipp_t* ipp = ippRequestNew(IPP_OP_GET_JOBS, destination.empty() || selectHere ? ippServerUri(server)
                                                                                   : ippPrinterUri(server, destination));
    ippAddString(ipp, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr,
                 selectHere ? "all" : state.phases[state.phase].c_str());
    if (push.myJobs && !selectHere) ippAddBoolean(ipp, IPP_TAG_OPERATION, "my-jobs", 1);
    if (limit > 0) ippAddInteger(ipp, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "limit", limit);
    if (state.nextIndex > 1) ippAddInteger(ipp, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "first-index", state.nextIndex);
    if (selectHere)
      addRequestedAttributes(ipp, walk.names, {"job-id", "job-state", "job-printer-uri", "job-originating-user-name"});
    else addRequestedAttributes(ipp, walk.names, {"job-id"});
    IppAnswer answer = ippExchange(server, ipp);
    if (!answer.ok()) return failJobList(request, answer, walk);
    auto objects = ippAnswerObjects(answer.response, IPP_TAG_JOB);
    if (objects.empty()) {
      nextPhase();
      continue;
    }
    const bool last = lastPage(answer.response, objects.size(), limit);
    state.nextIndex += static_cast<int>(objects.size());
    size_t fresh = 0;
    for (const IppObject& found : objects) {
      if (state.seen.insert(found.integer("job-id")).second) ++fresh;
      if (selectHere) {
        if (!phaseHolds(state.phases[state.phase], found.integer("job-state"))) continue;
        const char* owner = found.string("job-originating-user-name");
        if (push.myJobs && (!owner || transportUserName() != owner)) continue;
        if (!destination.empty() &&
            strcasecmp(ippUriLastSegment(found.string("job-printer-uri")).c_str(), destination.c_str()) != 0)
          continue;
      }
      if (handOutJob(request, run, state, walk, found)) ++kept;
    }
    if (last) {
      nextPhase();
      if (wanted && kept >= wanted) return PS_OK;
      continue;
    }
    if (fresh == 0 && !state.selectHere) {
      state.selectHere = true;
      state.nextIndex = 1;
      state.seen.clear();
      continue;
    }
    // A page of jobs that were all seen already does not move the list on:
    // a server that answers so would be asked for ever.
    if (fresh == 0) {
      std::string objectText = destination.empty() ? server.name : destination;
      requestAddCondition(request, CONDITION_ERROR, PS_SERVER_ERROR,
                          "Cannot %s %s: the server answers with the same jobs again and again.",
                          "Server " + server.name + ": a page of " + std::to_string(objects.size()) +
                              " jobs that were all listed before; the list ends there.",
                          valueNameIdentification(objectText), valueText(SYNTAX_TEXT, "list the jobs of"),
                          valueText(SYNTAX_TEXT, objectText));
      return PS_SERVER_ERROR;
    }
    if (wanted && kept >= wanted) return PS_OK;
  }
  *ended = true;
  return PS_OK;
}

// ---- printers, devices, queues ---------------------------------------------------------
int fetchPrinters(PrintRequest& request, ListRun& run, const ObjectAddress& target, ListState& state, size_t wanted,
                  bool* ended) {
  const ServerEntry& server = *target.server;
  ObjectKind kind = run.listing();
  size_t kept = 0;
  while (true) {
    int limit = wanted ? static_cast<int>(std::min<size_t>(wanted - kept, FULL_PAGE)) : FULL_PAGE;
    // first-printer-name is inclusive: ask one more and drop the repeat.
    if (!state.firstPage) ++limit;
    ipp_t* ipp = ippRequestNew(IPP_OP_CUPS_GET_PRINTERS, "");
    ippAddInteger(ipp, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "limit", limit);
    if (!state.firstPage)
      ippAddString(ipp, IPP_TAG_OPERATION, IPP_TAG_NAME, "first-printer-name", nullptr, state.lastName.c_str());
    if (kind == ObjectKind::Device) {
      ippAddInteger(ipp, IPP_TAG_OPERATION, IPP_TAG_ENUM, "printer-type", 0);
      ippAddInteger(ipp, IPP_TAG_OPERATION, IPP_TAG_ENUM, "printer-type-mask", CUPS_PRINTER_CLASS);
    }
    addRequestedAttributes(ipp, run.ippNames(kind), {"printer-name"});
    IppAnswer answer = ippExchange(server, ipp);
    if (!answer.ok() && answer.status != IPP_STATUS_ERROR_NOT_FOUND)
      return ippFail(request, answer, "list the printers of", server.name);
    auto objects = ippAnswerObjects(answer.response, IPP_TAG_PRINTER);
    bool repeatDropped = false;
    size_t fresh = 0;
    for (const IppObject& found : objects) {
      const char* name = found.string("printer-name");
      if (!name) continue;
      if (!state.firstPage && !repeatDropped) {
        repeatDropped = true;
        // An unknown start name restarts the list from the top: stop when
        // names go backwards (the printer was deleted meanwhile).
        if (strcasecmp(name, state.lastName.c_str()) == 0) continue;
        if (strcasecmp(name, state.lastName.c_str()) < 0) break;
      }
      ++fresh;
      state.lastName = name;
      ObjectAddress address = addressOf(&server, kind, name);
      ResultObject object = run.read(found, address);
      if (!run.keep(object)) continue;
      request.results.push_back(std::move(object));
      ++kept;
    }
    state.firstPage = false;
    if (fresh == 0 || lastPage(answer.response, objects.size(), limit)) {
      *ended = true;
      return PS_OK;
    }
    if (wanted && kept >= wanted) return PS_OK;
  }
}

// The devices of one destination: a printer's own, a class's members'.
int fetchDevicesOf(PrintRequest& request, ListRun& run, const ServerEntry& server, const std::string& parent) {
  ipp_t* ipp = ippRequestNew(IPP_OP_GET_PRINTER_ATTRIBUTES, ippPrinterUri(server, parent));
  ippAddString(ipp, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "member-names");
  IppAnswer answer = ippExchange(server, ipp);
  if (!answer.ok()) return ippFail(request, answer, "list the devices of", parent);
  std::vector<std::string> printers;
  auto objects = ippAnswerObjects(answer.response, IPP_TAG_PRINTER);
  if (const IppAttribute* members = objects.empty() ? nullptr : objects[0].find("member-names"))
    for (int i = 0; i < members->count(); ++i) printers.emplace_back(members->string(i));
  else
    printers.push_back(parent);
  for (const std::string& printer : printers) {
    ipp_t* query = ippRequestNew(IPP_OP_GET_PRINTER_ATTRIBUTES, ippPrinterUri(server, printer));
    addRequestedAttributes(query, run.ippNames(ObjectKind::Device), {"printer-name"});
    IppAnswer device = ippExchange(server, query);
    if (!device.ok()) return ippFail(request, device, "query the device of", printer);
    auto found = ippAnswerObjects(device.response, IPP_TAG_PRINTER);
    if (found.empty()) continue;
    ResultObject object = run.read(found[0], addressOf(&server, ObjectKind::Device, printer));
    if (run.keep(object)) request.results.push_back(std::move(object));
  }
  return PS_OK;
}

// What a list addressed to `target` lists, by the request's result class.
ObjectKind listingFor(const PrintRequest& request, const ObjectAddress& target, ObjectClass resultClass) {
  switch (resultClass) {
    case CLASS_JOB: return ObjectKind::Job;
    case CLASS_DOCUMENT: return ObjectKind::Document;
    case CLASS_PRINTER: return target.kind == ObjectKind::Device ? ObjectKind::Device : ObjectKind::Destination;
    case CLASS_QUEUE: return ObjectKind::Queue;
    case CLASS_SERVER: return ObjectKind::Server;
    case CLASS_INITIAL_JOB: return ObjectKind::InitialJob;
    case CLASS_INITIAL_DOCUMENT: return ObjectKind::InitialDocument;
    default: break;
  }
  (void)request;
  return target.kind == ObjectKind::None ? ObjectKind::Job : target.kind;
}

}  // namespace

int ippQueryObject(PrintRequest& request, const ObjectAddress& object) {
  ListState state;
  return queryOne(request, object, state);
}

int ippQueryJob(PrintRequest& request, const ObjectAddress& job, bool documents) {
  ListState state;
  state.forceDocuments = documents;
  return queryOne(request, job, state);
}

ObjectClass requestListClass(const PrintRequest& request, const ObjectAddress& target) {
  if (request.resultClass != CLASS_REQUEST) return request.resultClass;
  // spoolcmd names the class with a setting whose value is the class's OID.
  if (const RegistryEntry* setting = registryFindByOid(OID_OBJECT_CLASS); setting && setting->identifier) {
    if (const RequestAttribute* named = requestAttribute(request, CLASS_ANY, setting->identifier);
        named && !named->values.empty() && named->values[0]) {
      const AttrValue& value = *named->values[0];
      const RegistryEntry* entry = nullptr;
      if (value.syntax == SYNTAX_IDENTIFIER || value.syntax == SYNTAX_ATTRIBUTE_REFERENCE)
        entry = registryFindById(static_cast<AttributeIdentifier>(value.number));
      if (!entry && !value.text.empty()) entry = registryFind(value.text);
      if (entry) {
        std::string_view oid = entry->oid;
        int arc = std::atoi(std::string(oid.substr(oid.rfind('.') + 1)).c_str());
        if (arc > 0) return arc;
      }
    }
  }
  if (target.kind == ObjectKind::None || target.kind == ObjectKind::Server) return CLASS_JOB;
  return objectKindClass(target.kind);
}

namespace {

// The listed objects among the results (a job's documents ride along).
size_t listedObjects(const PrintRequest& request) {
  return static_cast<size_t>(std::count_if(request.results.begin(), request.results.end(),
                                           [](const ResultObject& o) { return o.objectClass != CLASS_DOCUMENT; }));
}

// A list that failed after some of its objects came says that it is
// incomplete, in the words of its last condition.
constexpr std::string_view INCOMPLETE_NOTE = " The list is incomplete:";
void markIncomplete(PrintRequest& request, size_t listed) {
  if (listed == 0 || request.conditions.empty()) return;
  request.conditions.back().format += std::string(INCOMPLETE_NOTE) + " it holds only the " + std::to_string(listed) +
                                      " objects that came before.";
}

int submitListOnServer(PrintRequest& request) {
  ObjectAddress target;
  if (int result = requestResolve(request, &target); result != PS_OK) return result;
  if (!request.transportState || !dynamic_cast<ListState*>(request.transportState.get()))
    request.transportState = std::make_unique<ListState>();
  auto& state = static_cast<ListState&>(*request.transportState);
  if (state.finished) return PS_NOTHING_LEFT;

  ObjectClass resultClass = requestListClass(request, target);
  ObjectKind listing = listingFor(request, target, resultClass);
  bool one = target.kind == listing || (listing == ObjectKind::Document && target.kind == ObjectKind::Job) ||
             listing == ObjectKind::Server ||
             (listing == ObjectKind::Job && target.kind == ObjectKind::Document) ||
             (target.kind != ObjectKind::None && listing != ObjectKind::Job &&
              (listing == ObjectKind::InitialJob || listing == ObjectKind::InitialDocument));
  if (listing == ObjectKind::Device && target.kind == ObjectKind::Destination) one = false;
  if (one) {
    ObjectAddress object = target;
    if (listing == ObjectKind::InitialJob || listing == ObjectKind::InitialDocument ||
        (listing == ObjectKind::Queue && target.kind == ObjectKind::Destination)) {
      object.kind = listing;
    }
    if (listing == ObjectKind::Server) object.kind = ObjectKind::Server;
    if (listing == ObjectKind::Document && target.kind == ObjectKind::Job) {
      // The documents of a job: the job's query with its documents.
      object.kind = ObjectKind::Job;
      state.documentsOnly = true;
    }
    // A list of jobs that names a document lists the document's job.
    if (listing == ObjectKind::Job && target.kind == ObjectKind::Document) state.jobOfDocument = true;
    int result = queryOne(request, object, state);
    if (result != PS_OK) state.finished = true;
    return result;
  }
  if (target.kind == ObjectKind::Job || target.kind == ObjectKind::Document)
    return transportRefuse(request, target.text(), "A job holds no printers, queues or servers to list.", PS_NOT_FOUND);

  bool firstSubmit = !state.started;
  ListRun run(request, target, listing);
  size_t wanted = static_cast<size_t>(std::max<long>(requestCountLimit(request), 0));
  bool ended = false;
  int result = PS_OK;
  if (listing == ObjectKind::Job) {
    result = fetchJobs(request, run, target, state, wanted, &ended);
  } else if (listing == ObjectKind::Destination || listing == ObjectKind::Device || listing == ObjectKind::Queue ||
             listing == ObjectKind::InitialJob || listing == ObjectKind::InitialDocument) {
    state.started = true;
    // A printer list filtered to physical printers lists devices
    // (run.listing()), and then still only those of the named parent.
    if (run.listing() == ObjectKind::Device &&
        (target.kind == ObjectKind::Destination || !run.push().parentPrinter.empty())) {
      std::string parent = target.kind == ObjectKind::Destination ? target.destination : run.push().parentPrinter;
      result = fetchDevicesOf(request, run, *target.server, parent);
      ended = true;
    } else {
      result = fetchPrinters(request, run, target, state, wanted, &ended);
    }
  } else {
    return transportRefuse(request, target.text(), "Objects of this class cannot be listed.", PS_UNSUPPORTED);
  }
  if (result != PS_OK) {
    state.finished = true;
    markIncomplete(request, state.delivered + listedObjects(request));
    return result;
  }
  if (ended) state.finished = true;
  state.delivered += listedObjects(request);
  // The first submit answers 0 even without objects; a later one that
  // brought nothing says the list is done.
  if (!firstSubmit && request.results.empty()) return PS_NOTHING_LEFT;
  return PS_OK;
}

// A list that names no server and no object (pdls without operands) walks
// every server of the name space in turn.  The servers are all asked at
// once, each by a fetch of its own, and their answers handed out server
// after server.  A server that fails is passed over so that the others
// still answer; once every server had its turn, the walk fails with one
// condition per server that failed, each on one line with its reason.
struct AllServersState : TransportState {
  size_t index = 0;
  bool started = false;
  std::vector<std::unique_ptr<ListFetch>> fetches;  // per server, in name-space order
  std::deque<Condition> failures;
  int failure = PS_OK;  // the first failure's code
};

// A condition folded into one line: the detail (the server's words, or
// libcups's) goes into the message.
Condition oneLine(Condition condition) {
  std::string reason = condition.detail;
  if (const std::string prefix = "Server "; reason.starts_with(prefix))
    if (size_t colon = reason.find(": "); colon != std::string::npos) reason.erase(0, colon + 2);
  if (!reason.empty()) {
    std::string escaped;
    for (char c : reason) {
      escaped += c;
      if (c == '%') escaped += '%';
    }
    // After the failure's own sentence, before a note on what it left out.
    size_t at = std::min(condition.format.find(INCOMPLETE_NOTE), condition.format.size());
    if (at > 0 && condition.format[at - 1] == '.') --at;
    condition.format.insert(at, " (" + escaped + ")");
  }
  condition.detail.clear();
  condition.severity = CONDITION_ERROR;
  return condition;
}

// The server that a printer-name-requested filter item names ("alpha:p1").
const ServerEntry* filterServer(const FilterNode* node) {
  if (!node || node->combine != FILTER_AND) return nullptr;
  for (const FilterItem& item : node->items) {
    if ((item.identifier == ATTR_PRINTER_NAME_REQUESTED || item.identifier == ATTR_JOB_QUEUE_NAME) &&
        item.relation == RELATION_EQUAL && item.value) {
      const ServerEntry* server = nullptr;
      operandSplit(valueInnerText(item.value.get()), &server);
      if (server) return server;
    }
  }
  return nullptr;
}

}  // namespace

int ippSubmitList(PrintRequest& request) {
  if (auto* fetching = dynamic_cast<FetchState*>(request.transportState.get())) return fetching->fetch->take(request);
  bool unaddressed = !request.server && !request.target && request.operand.empty();
  if (unaddressed) {
    const ServerEntry* named = filterServer(request.filter.get());
    if (const RequestAttribute* printer = requestAttribute(request, CLASS_JOB, ATTR_PRINTER_NAME_REQUESTED);
        !named && printer && !printer->values.empty() && printer->values[0])
      operandSplit(valueInnerText(printer->values[0].get()), &named);
    if (named) request.server = valueSimpleName(named->name);
  }
  if (!unaddressed || request.server || serverList().size() < 2) return submitListOnServer(request);
  if (!request.transportState || !dynamic_cast<AllServersState*>(request.transportState.get()))
    request.transportState = std::make_unique<AllServersState>();
  auto& state = static_cast<AllServersState&>(*request.transportState);
  bool first = !state.started;
  const auto& servers = serverList();
  if (!state.started) {
    state.started = true;
    for (const ServerEntry& server : servers) state.fetches.push_back(listFetchStart(request, valueSimpleName(server.name)));
  }
  while (state.index < state.fetches.size()) {
    int result = state.fetches[state.index]->take(request);
    if (result == PS_OK && !request.results.empty()) return PS_OK;
    if (result < 0) {
      if (result != PS_NOT_ALLOWED) {  // a list the user may not see is skipped, as the windows do
        for (Condition& condition : request.conditions) state.failures.push_back(oneLine(std::move(condition)));
        if (state.failure == PS_OK) state.failure = result;
      }
      request.conditions.clear();
    }
    state.fetches[state.index++].reset();
    // What the failed server gave before it failed is still handed out.
    if (result < 0 && !request.results.empty()) return PS_OK;
  }
  if (state.failure != PS_OK) {
    for (Condition& condition : state.failures) request.conditions.push_back(std::move(condition));
    state.failures.clear();
    int failure = state.failure;
    state.failure = PS_OK;
    return failure;
  }
  return first ? PS_OK : PS_NOTHING_LEFT;
}
