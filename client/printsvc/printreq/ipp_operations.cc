// The operation requests (cancel, clean, delete, disable, enable, pause,
// resume, promote, resubmit, interrupt, shutdown, create) as the IPP
// operations CUPS 2.4 has: one table row per request type and object kind.
#include <cstring>

#include "ipp_list_private.h"
#include "ipp_operations_private.h"
#include "ipp_value_tables_private.h"

namespace {

using Operation = int (*)(PrintRequest&, const ObjectAddress&);

// PS_OK with a state of 0 means that the answer held no job; IPP's job states start at 3, so 0
// matches none of them. On failure the condition has been added and *state is untouched.
int jobState(PrintRequest& request, const ObjectAddress& job, int* state) {
  ipp_t* ipp = ippRequestNew(IPP_OP_GET_JOB_ATTRIBUTES, ippJobUri(*job.server, job.jobId), "job-uri");
  ippAddString(ipp, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "job-state");
  IppAnswer answer = ippExchange(*job.server, ipp);
  if (!answer.ok()) return ippFail(request, answer, "find the job", job.text());
  auto objects = ippAnswerObjects(answer.response, IPP_TAG_JOB);
  *state = objects.empty() ? 0 : objects[0].integer("job-state");
  return PS_OK;
}

// A job operation on the job's URI; extra attributes come from `fill`.
IppAnswer jobExchange(const ObjectAddress& job, ipp_op_t operation, void (*fill)(ipp_t*)) {
  ipp_t* ipp = ippRequestNew(operation, ippJobUri(*job.server, job.jobId), "job-uri");
  // Runs after the job URI is in place, so that a `fill` which adds job attributes puts them
  // behind the operation group, the order IPP requires.
  if (fill) fill(ipp);
  return ippExchange(*job.server, ipp, "/jobs/");
}
int jobOperation(PrintRequest& request, const ObjectAddress& job, ipp_op_t operation, const char* action,
                 void (*fill)(ipp_t*) = nullptr) {
  // Turns a failed answer into a condition straight away. cancelJob uses jobExchange instead where
  // it has to look at the status first.
  IppAnswer answer = jobExchange(job, operation, fill);
  return answer.ok() ? PS_OK : ippFail(request, answer, action, job.text());
}
// With purge-job, Cancel-Job also removes the job from the server's history. Deletes and the
// purging cancels share it.
void purgeJob(ipp_t* ipp) { ippAddBoolean(ipp, IPP_TAG_OPERATION, "purge-job", 1); }

// A printer operation on the destination's URI (queues and devices act on
// their destination).  The message of spoolcmd's option m goes along where
// CUPS keeps it.
int printerOperation(PrintRequest& request, const ObjectAddress& object, ipp_op_t operation, const char* action) {
  // Only the destination goes into the URI, so "pause" on a queue and on its device reach the same
  // CUPS printer.
  ipp_t* ipp = ippRequestNew(operation, ippPrinterUri(*object.server, object.destination));
  // spoolcmd's message (option m, attribute 4008): CUPS keeps it as the
  // printer's state message on pause and reject.
  if (const RequestAttribute* message = requestAttribute(request, CLASS_ANY, 4008);
      message && !message->values.empty() && message->values[0]) {
    std::string text = valueInnerText(message->values[0].get());
    // The same attribute belongs in the operation group for a pause but in the printer group for a
    // reject. The other operations go out without the message.
    if (operation == IPP_OP_PAUSE_PRINTER)
      ippAddString(ipp, IPP_TAG_OPERATION, IPP_TAG_TEXT, "printer-state-message", nullptr, text.c_str());
    else if (operation == IPP_OP_CUPS_REJECT_JOBS)
      ippAddString(ipp, IPP_TAG_PRINTER, IPP_TAG_TEXT, "printer-state-message", nullptr, text.c_str());
  }
  IppAnswer answer = ippExchange(*object.server, ipp, "/admin/");
  return answer.ok() ? PS_OK : ippFail(request, answer, action, object.text());
}

// A cancel with a retention period of 0 (spoolcmd's option r, 4017) keeps
// nothing of the job: CUPS purges it from its history.  Other periods are
// refused before anything is sent (unsupportedSetting).
bool purgesAtOnce(const PrintRequest& request) {
  const RequestAttribute* period = requestAttribute(request, CLASS_ANY, 4017);
  // A missing attribute, an empty list or a null value is not a period of 0: such a cancel stays
  // an ordinary one and keeps the job's history.
  return period && !period->values.empty() && period->values[0] && period->values[0]->number == 0;
}

// CUPS refuses to cancel a finished job again ("not possible"): such a job
// is removed instead.  The state is asked only then, so a cancel of a job
// that waits or prints is one exchange.
int cancelJob(PrintRequest& request, const ObjectAddress& job) {
  if (purgesAtOnce(request)) return jobOperation(request, job, IPP_OP_CANCEL_JOB, "cancel the job", purgeJob);
  IppAnswer answer = jobExchange(job, IPP_OP_CANCEL_JOB, nullptr);
  if (answer.ok()) return PS_OK;
  int state = 0;
  // jobState may add a condition of its own when it fails; this count marks where those begin, so
  // that they can be taken off again.
  const auto told = static_cast<long>(request.conditions.size());
  // The order of the tests matters: the state is fetched only after "not possible". Finished
  // states are canceled (7), aborted (8) and completed (9), so a job that is processing (5), or a
  // state of 0 for no job found, reports the cancel's own failure.
  if (answer.status != IPP_STATUS_ERROR_NOT_POSSIBLE || jobState(request, job, &state) != PS_OK ||
      state < IPP_JSTATE_CANCELED) {
    // The cancel's own failure is the one to tell, not the state's.
    request.conditions.erase(request.conditions.begin() + told, request.conditions.end());
    return ippFail(request, answer, "cancel the job", job.text());
  }
  // The job is finished: the second Cancel-Job carries purge-job and removes it.
  return jobOperation(request, job, IPP_OP_CANCEL_JOB, "cancel the job", purgeJob);
}
// Purges from the start, so unlike cancelJob it needs no look at the job's state.
int deleteJob(PrintRequest& request, const ObjectAddress& job) {
  return jobOperation(request, job, IPP_OP_CANCEL_JOB, "delete the job", purgeJob);
}
int pauseJob(PrintRequest& request, const ObjectAddress& job) {
  return jobOperation(request, job, IPP_OP_HOLD_JOB, "pause the job");
}
int resumeJob(PrintRequest& request, const ObjectAddress& job) {
  return jobOperation(request, job, IPP_OP_RELEASE_JOB, "resume the job");
}
// Asks the state first, because a new priority only matters while the job waits: pending (3) and
// held (4) pass, processing (5) and later states are refused. A held job gets the priority but is
// not released.
int promoteJob(PrintRequest& request, const ObjectAddress& job) {
  int state = 0;
  if (int result = jobState(request, job, &state); result != PS_OK) return result;
  if (state != IPP_JSTATE_PENDING && state != IPP_JSTATE_HELD)
    return transportRefuse(request, job.text(), "Only a job that waits can be promoted; this one is printing or done.",
                           PS_SERVER_ERROR);
  // CUPS has no Promote-Job: the highest priority puts the job first.
  return jobOperation(request, job, IPP_OP_SET_JOB_ATTRIBUTES, "promote the job", [](ipp_t* ipp) {
    // 100 is the top of IPP's range of 1 to 100. Several promoted jobs all get the same value, so
    // the priority does not rank them among themselves.
    ippAddInteger(ipp, IPP_TAG_JOB, IPP_TAG_INTEGER, "job-priority", 100);
  });
}

int cleanDestination(PrintRequest& request, const ObjectAddress& object) {
  return printerOperation(request, object, IPP_OP_PURGE_JOBS, "clean");
}
// Serves the kinds Server and None alike. The failure names the server directly, because
// object.text() is empty for None.
int cleanServer(PrintRequest& request, const ObjectAddress& object) {
  ipp_t* ipp = ippRequestNew(IPP_OP_PURGE_JOBS, ippServerUri(*object.server));
  IppAnswer answer = ippExchange(*object.server, ipp, "/admin/");
  return answer.ok() ? PS_OK : ippFail(request, answer, "clean", object.server->name);
}
// Disable and enable switch whether the destination takes new jobs; pause and resume switch
// whether it prints. Jobs already queued go on printing after a reject.
int rejectJobs(PrintRequest& request, const ObjectAddress& object) {
  return printerOperation(request, object, IPP_OP_CUPS_REJECT_JOBS, "disable");
}
int acceptJobs(PrintRequest& request, const ObjectAddress& object) {
  return printerOperation(request, object, IPP_OP_CUPS_ACCEPT_JOBS, "enable");
}
int pausePrinter(PrintRequest& request, const ObjectAddress& object) {
  return printerOperation(request, object, IPP_OP_PAUSE_PRINTER, "pause");
}
int resumePrinter(PrintRequest& request, const ObjectAddress& object) {
  return printerOperation(request, object, IPP_OP_RESUME_PRINTER, "resume");
}
int deleteDestination(PrintRequest& request, const ObjectAddress& object) {
  return printerOperation(request, object, IPP_OP_CUPS_DELETE_PRINTER, "delete");
}

// Where a resubmit moves to: the first of its targets when it names two
// (the destination, then the object moved), else printer-name-requested
// (244) of the request.
std::string resubmitDestination(const PrintRequest& request, const ServerEntry** server) {
  *server = nullptr;
  // With two targets the first is the place to move to, and its identification is preferred to its
  // operand.
  if (request.targets.size() >= 2) {
    const RequestTarget& first = request.targets.front();
    std::string text = first.identification ? valueInnerText(first.identification.get()) : first.operand;
    // Here the server is given apart from the name, so the name is not split and a colon in it
    // stays part of it.
    if (first.server && first.identification) {
      *server = serverFind(valueInnerText(first.server.get()));
      return text;
    }
    return operandSplit(text, server);
  }
  // Without this attribute the result is empty, which moveTo turns into a refusal.
  const RequestAttribute* named = requestAttribute(request, CLASS_ANY, 244);
  if (!named || named->values.empty()) return {};
  std::string text = valueInnerText(named->values[0].get());
  return operandSplit(text, server);
}

// The common end of a resubmit and of ippMoveJob. Its own checks come before any exchange, so a
// refused move has changed nothing.
int moveTo(PrintRequest& request, const ObjectAddress& object, const std::string& destination,
           const ServerEntry* destinationServer) {
  if (destination.empty())
    return transportRefuse(request, object.text(), "The request names no printer to move to.", PS_BAD_ARGUMENT);
  // Compares the addresses of the entries, not their names, so both pointers must come from the
  // same server list. Null means that the destination named no server and is looked for on the
  // object's own.
  if (destinationServer && destinationServer != object.server)
    return transportRefuse(request, object.text(),
                           "A job can only be moved to a printer of its own server (CUPS-Move-Job works within one "
                           "scheduler).");
  ObjectAddress parsed = objectNameParse(destination);
  // A derived name, such as that of a queue, is reduced to its destination. A name of digits such
  // as "12" parses as a job with an empty destination, so the text itself is used and a printer
  // called 12 can still be the target.
  std::string target = parsed.destination.empty() ? destination : parsed.destination;
  ipp_t* ipp;
  // With a job URI CUPS moves that one job; with a printer URI it moves all jobs of the
  // destination, which is how a queue is resubmitted.
  if (object.kind == ObjectKind::Job) {
    ipp = ippRequestNew(IPP_OP_CUPS_MOVE_JOB, ippJobUri(*object.server, object.jobId), "job-uri");
  } else {
    ipp = ippRequestNew(IPP_OP_CUPS_MOVE_JOB, ippPrinterUri(*object.server, object.destination));
  }
  ippAddString(ipp, IPP_TAG_JOB, IPP_TAG_URI, "job-printer-uri", nullptr,
               ippPrinterUri(*object.server, target).c_str());
  IppAnswer answer = ippExchange(*object.server, ipp, "/jobs/");
  return answer.ok() ? PS_OK : ippFail(request, answer, "move", object.text());
}
int resubmit(PrintRequest& request, const ObjectAddress& object) {
  const ServerEntry* server = nullptr;
  std::string destination = resubmitDestination(request, &server);
  return moveTo(request, object, destination, server);
}

// Checks the members and the name first, then sends one CUPS-Add-Modify-Class. That operation
// would also alter an existing class, so submitOne makes sure beforehand that the name is free.
int createClass(PrintRequest& request, const ObjectAddress& object) {
  // A class from the devices named by 655; a printer needs a device URI
  // that no attribute of the request carries.
  const RequestAttribute* members = requestAttribute(request, CLASS_ANY, 655);
  if (!members || members->values.empty())
    return transportRefuse(request, object.text(),
                           "CUPS needs a device for a new printer, which this request cannot carry; a new class needs "
                           "its member printers (printer-associated-printers).");
  const std::string& name = object.destination;
  bool badName = name.empty() || name.size() > 127;
  // The bytes are read as unsigned: as signed chars, the bytes of UTF-8 letters would be negative,
  // fall below ' ' and be refused as blanks.
  for (unsigned char c : name) badName = badName || c <= ' ' || c == '/' || c == '#' || c == 0x7f;
  if (badName)
    return transportRefuse(request, name,
                           "A printer name may not hold blanks, '/', '#' or control characters, nor exceed 127 bytes.",
                           PS_BAD_ARGUMENT);
  std::vector<std::string> uris;
  // Members may be given by a derived name and are reduced to their destination as in moveTo.
  // Their URIs are built on the server of the new class.
  for (const ValuePtr& value : members->values) {
    ObjectAddress member = objectNameParse(valueInnerText(value.get()));
    std::string printer = member.destination.empty() ? valueInnerText(value.get()) : member.destination;
    uris.push_back(ippPrinterUri(*object.server, printer));
  }
  std::vector<const char*> pointers;
  // A separate loop, because the pointers look into the strings of `uris`: growing that vector can
  // move the strings and leave earlier pointers dangling. `uris` must stay unchanged until
  // ippAddStrings has run.
  for (const std::string& uri : uris) pointers.push_back(uri.c_str());
  char resource[1024];
  std::snprintf(resource, sizeof resource, "/classes/%s", name.c_str());
  ipp_t* ipp = ippRequestNew(IPP_OP_CUPS_ADD_MODIFY_CLASS, "");
  char uri[HTTP_MAX_URI];
  // Classes live under /classes/, so the URI is assembled here and not by ippPrinterUri. The call
  // also encodes special characters of the name. A server reached through a socket has no host or
  // port to give: localhost stands in, and port 0 leaves the port out.
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr,
                   object.server->isSocket() ? "localhost" : object.server->host.c_str(),
                   object.server->isSocket() ? 0 : object.server->port, "/classes/%s", name.c_str());
  ippAddString(ipp, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  ippAddStrings(ipp, IPP_TAG_PRINTER, IPP_TAG_URI, "member-uris", static_cast<int>(pointers.size()), nullptr,
                pointers.data());
  // CUPS creates a class stopped and rejecting jobs unless told otherwise; these two attributes
  // make it usable at once.
  ippAddBoolean(ipp, IPP_TAG_PRINTER, "printer-is-accepting-jobs", 1);
  ippAddInteger(ipp, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-state", IPP_PSTATE_IDLE);
  IppAnswer answer = ippExchange(*object.server, ipp, "/admin/");
  return answer.ok() ? PS_OK : ippFail(request, answer, "create", name);
}

// Links a request type and an object kind to the function that carries it out.
struct OperationRow {
  RequestType type;
  ObjectKind kind;
  Operation run;
};

// submitOne takes the first row that fits, so a pair should appear once. A pair without a row is
// refused, with refusalText giving the reason. None stands for the server itself, which is why
// clean has a row for it.
const OperationRow operationTable[] = {
    {REQUEST_CANCEL, ObjectKind::Job, cancelJob},
    {REQUEST_CLEAN, ObjectKind::Destination, cleanDestination},
    {REQUEST_CLEAN, ObjectKind::Queue, cleanDestination},
    {REQUEST_CLEAN, ObjectKind::Server, cleanServer},
    {REQUEST_CLEAN, ObjectKind::None, cleanServer},
    {REQUEST_CREATE, ObjectKind::Destination, createClass},
    {REQUEST_DELETE, ObjectKind::Job, deleteJob},
    {REQUEST_DELETE, ObjectKind::Destination, deleteDestination},
    {REQUEST_DISABLE, ObjectKind::Destination, rejectJobs},
    {REQUEST_DISABLE, ObjectKind::Queue, rejectJobs},
    {REQUEST_DISABLE, ObjectKind::Device, pausePrinter},
    {REQUEST_ENABLE, ObjectKind::Destination, acceptJobs},
    {REQUEST_ENABLE, ObjectKind::Queue, acceptJobs},
    {REQUEST_ENABLE, ObjectKind::Device, resumePrinter},
    {REQUEST_PAUSE, ObjectKind::Job, pauseJob},
    {REQUEST_PAUSE, ObjectKind::Destination, pausePrinter},
    {REQUEST_PAUSE, ObjectKind::Device, pausePrinter},
    {REQUEST_PAUSE, ObjectKind::Queue, pausePrinter},
    {REQUEST_PROMOTE, ObjectKind::Job, promoteJob},
    {REQUEST_RESUBMIT, ObjectKind::Job, resubmit},
    {REQUEST_RESUBMIT, ObjectKind::Queue, resubmit},
    {REQUEST_RESUME, ObjectKind::Job, resumeJob},
    {REQUEST_RESUME, ObjectKind::Destination, resumePrinter},
    {REQUEST_RESUME, ObjectKind::Device, resumePrinter},
    {REQUEST_RESUME, ObjectKind::Queue, resumePrinter},
};

// Plain words for what CUPS cannot do at all.
const char* refusalText(RequestType type, ObjectKind kind) {
  // These two types are refused whatever the object is, so they are settled before its kind is
  // looked at.
  switch (type) {
    case REQUEST_INTERRUPT:
      return "CUPS 2.4 cannot interrupt a job: it supports neither Cancel-Current-Job nor Suspend-Current-Job.";
    case REQUEST_SHUTDOWN:
      return "CUPS 2.4 cannot shut down a printer or a server over IPP (Shutdown-Printer is not supported).";
    default: break;
  }
  // The hint to go printer by printer fits only the four switching requests; other types fall
  // through to the general text.
  if (kind == ObjectKind::Server || kind == ObjectKind::None) {
    if (type == REQUEST_DISABLE || type == REQUEST_ENABLE || type == REQUEST_PAUSE || type == REQUEST_RESUME)
      return "CUPS has no server-wide switch; disable or pause its printers one by one.";
  }
  if (kind == ObjectKind::Document) return "CUPS cannot act on one document of a job; act on the job.";
  return "CUPS has no such operation for this object.";
}

const char* requestVerb(RequestType type) {
  // Indexed by the value of RequestType, so the words must keep the order of that enumeration, and
  // a new type needs its word at the same place.
  static const char* const verbs[REQUEST_TYPE_COUNT] = {
      "cancel", "clean", "create", "delete", "disable", "enable", "interrupt", "list", "modify",
      "pause", "query", "print", "promote", "resubmit", "resume", "set", "shutdown"};
  // The range is checked first, so a type outside the table gives "act on" instead of a read past
  // its end.
  return type >= 0 && type < REQUEST_TYPE_COUNT ? verbs[type] : "act on";
}

// After an operation the windows read the object's new state off the answer.
void addObjectAfter(PrintRequest& request, const ObjectAddress& object) {
  // A server has no object of its own to read again here.
  if (object.kind == ObjectKind::None || object.kind == ObjectKind::Server) return;
  // The query works on the same request, so the operation's transport state, conditions and result
  // class are set aside first and put back afterwards. Only the object that the query appends to
  // the results is meant to remain.
  std::unique_ptr<TransportState> saved = std::move(request.transportState);
  std::deque<Condition> conditions = std::move(request.conditions);
  ObjectClass savedClass = request.resultClass;
  request.resultClass = objectKindClass(object.kind);
  // The result is ignored on purpose: the operation itself has already succeeded.
  ippQueryObject(request, object);
  request.resultClass = savedClass;
  // A failed re-read does not make the operation fail.
  request.conditions = std::move(conditions);
  request.transportState = std::move(saved);
}

}  // namespace

namespace {

// Settings of the operations that CUPS cannot honour: refused, never
// dropped in silence.
const char* unsupportedSetting(const PrintRequest& request) {
  // A missing setting, an empty one or a null value counts as false, so only settings that really
  // ask for something are refused.
  auto truth = [&](AttributeIdentifier id) {
    const RequestAttribute* setting = requestAttribute(request, CLASS_ANY, id);
    if (!setting || setting->values.empty() || !setting->values[0]) return false;
    const AttrValue& value = *setting->values[0];
    // Named by the value OIDs of true (4202) and false (4201), or a number.
    return value.syntax == SYNTAX_IDENTIFIER ? value.number == 4202 : value.number != 0;
  };
  if (truth(4016)) return "CUPS cannot pause a printer at the end of its current job (no Pause-Printer-After-Current-Job).";
  // A period of 0 passes here and is carried out by cancelJob, which purges the job; a period of
  // 3600 is refused.
  if (truth(4017)) return "CUPS keeps no cancelled job for a retention period; only 0 can be honoured.";
  return nullptr;
}

// A cancel names jobs only: whatever else it names is no job, and the
// condition says how jobs are named.  CUPS's own tools call a job DEST-ID;
// that form gets its server:id spelled out.
int noSuchJob(PrintRequest& request, const ObjectAddress& object) {
  // The text is empty when the request named only a server; its name is shown then.
  const std::string name = object.text().empty() ? object.server->name : object.text();
  std::string detail = "Jobs are named server:id, with the number the server gave the job (such as " +
                       object.server->name + ":12).";
  // Searches for the last dash, since printer names may hold dashes themselves: "lab-2-17" on
  // server s1 gives the hint "s1:17". The part after the dash must be digits and not empty, so
  // "lab-" and "lab-a" keep the general hint.
  if (const size_t dash = name.rfind('-'); object.kind == ObjectKind::Destination && dash != std::string::npos &&
                                           dash + 1 < name.size() &&
                                           name.find_first_not_of("0123456789", dash + 1) == std::string::npos)
    detail = "Jobs are named server:id: the job that CUPS calls " + name + " is " + object.server->name + ":" +
             name.substr(dash + 1) + ".";
  // For None there is no object to identify, so the condition carries no identification.
  requestAddCondition(request, CONDITION_ERROR, PS_NOT_FOUND, "There is no job %s.", detail,
                      object.kind == ObjectKind::None ? nullptr : valueNameIdentification(object.text()),
                      valueText(SYNTAX_TEXT, "\"" + name + "\""));
  return PS_NOT_FOUND;
}

// Handles one object from name to result: resolve it, refuse settings CUPS cannot honour, then run
// the matching row. These refusals come before the operation is sent, so they leave the object as
// it was.
int submitOne(PrintRequest& request) {
  ObjectAddress object;
  if (int result = requestResolve(request, &object); result != PS_OK) return result;
  if (const char* why = unsupportedSetting(request)) return transportRefuse(request, object.text(), why);
  // CUPS-Add-Modify-Class changes a class that exists already instead of failing, so an existing
  // name has to be caught here.
  if (request.type == REQUEST_CREATE && object.kind == ObjectKind::Destination && destinationExists(*object.server, object.destination))
    return transportRefuse(request, object.text(), "A printer or class of that name exists already.", PS_SERVER_ERROR);
  for (const OperationRow& row : operationTable) {
    if (row.type != request.type || row.kind != object.kind) continue;
    int result = row.run(request, object);
    // After a delete there is nothing left to read, and cancel and clean are left out of the
    // re-read as well.
    if (result == PS_OK && request.type != REQUEST_CANCEL && request.type != REQUEST_DELETE &&
        request.type != REQUEST_CLEAN)
      addObjectAfter(request, object);
    return result;
  }
  // Cancel has a row for jobs only, so every other kind ends here and gets the hint on how jobs
  // are named.
  if (request.type == REQUEST_CANCEL) return noSuchJob(request, object);
  requestAddCondition(request, CONDITION_ERROR, PS_UNSUPPORTED, "Cannot %s %s.", refusalText(request.type, object.kind),
                      object.kind == ObjectKind::None ? nullptr : valueNameIdentification(object.text()),
                      valueText(SYNTAX_TEXT, requestVerb(request.type)),
                      valueText(SYNTAX_TEXT, object.text().empty() ? object.server->name : object.text()));
  return PS_UNSUPPORTED;
}

}  // namespace

// Only a promote treats its targets as a list of equals. A resubmit with two targets goes through
// submitOne once, because its first target is the destination.
int ippSubmitOperation(PrintRequest& request) {
  if (request.type != REQUEST_PROMOTE || request.targets.size() < 2) return submitOne(request);
  // Promote names several jobs: each in turn, stopping at the first failure.
  ValuePtr savedServer = valueClone(request.server.get());
  // The loop overwrites server, target and operand for each job; the saved values give the caller
  // its request back.
  ValuePtr savedTarget = std::move(request.target);
  std::string savedOperand = request.operand;
  int result = PS_OK;
  for (const RequestTarget& target : request.targets) {
    // A target without a server gets the request's original one, cloned afresh each time.
    // Otherwise the server that requestResolve stored for the previous job would silently carry
    // over to this one.
    request.server = target.server ? valueClone(target.server.get()) : valueClone(savedServer.get());
    request.target = valueClone(target.identification.get());
    request.operand = target.operand;
    // Jobs promoted before the failure stay promoted; the result is that of the job that failed,
    // and later ones are not tried.
    if ((result = submitOne(request)) != PS_OK) break;
  }
  // Reached after a break too, so the request is restored on failure as well as on success.
  request.server = std::move(savedServer);
  request.target = std::move(savedTarget);
  request.operand = savedOperand;
  return result;
}

// Splits the server off the destination and leaves the checks to moveTo. Unlike a resubmit through
// submitOne, it does not read the job again afterwards.
int ippMoveJob(PrintRequest& request, const ObjectAddress& job, const std::string& destination) {
  const ServerEntry* server = nullptr;
  std::string name = operandSplit(destination, &server);
  return moveTo(request, job, name, server);
}
