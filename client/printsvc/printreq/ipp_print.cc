// Print requests: one CUPS job of the request's documents (Print-Job for
// one, Create-Job and Send-Document for several), content from a named file
// or from pushed bytes.  CUPS keeps no per-document settings, so documents
// whose settings differ are refused before anything is sent.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "attribute_registry.h"
#include "ipp_list_private.h"
#include "ipp_operations_private.h"
#include "ipp_value_tables_private.h"

namespace {

// Document-level identifiers that are not job template settings.
bool isDocumentOwn(AttributeIdentifier id) {
  // These settings never enter the job's settings from a document. Name, format and copy count are
  // read from the document's settings directly instead, so an identifier added here must have such
  // a reader or it is silently dropped.
  return id == ATTR_DOCUMENT_NAME || id == ATTR_DOCUMENT_FILE_NAME || id == ATTR_DOCUMENT_FORMAT ||
         id == ATTR_TRANSFER_METHOD || id == ATTR_COPY_COUNT;
}

// The separator goes in front of a name once the text holds something, so "attribute 5" and
// "attribute 9" give "attribute 5, attribute 9" with no trailing comma.
std::string joinNames(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

// The identifiers whose values differ between documents (320, 321 and the
// content are each document's own and may differ).
std::vector<std::string> differingSettings(const PrintRequest& request) {
  // Names are collected without duplicates; an empty result means that the documents may share one
  // job. With fewer than two documents there is nothing to compare.
  std::vector<std::string> names;
  if (request.documents.size() < 2) return names;
  auto settingsOf = [&](const RequestDocument& document) {
    // Document format and copy count stay in the comparison although isDocumentOwn lists them: the
    // copy count is later read from the first document alone and applied to the whole job.
    std::vector<const RequestAttribute*> kept;
    for (const RequestAttribute* setting : requestDocumentSettings(request, document))
      if (setting->identifier != ATTR_DOCUMENT_NAME && setting->identifier != ATTR_DOCUMENT_FILE_NAME &&
          setting->identifier != ATTR_TRANSFER_METHOD)
        kept.push_back(setting);
    return kept;
  };
  // The first document is the yardstick: if each later one equals it, they all equal each other,
  // so no further pairs need comparing.
  auto first = settingsOf(request.documents[0]);
  // Values are compared by position, so the same values in another order count as different. A
  // null value equals only another null, and valueCompare is never handed one.
  auto same = [](const RequestAttribute* a, const RequestAttribute* b) {
    if (a->values.size() != b->values.size()) return false;
    for (size_t i = 0; i < a->values.size(); ++i) {
      if (!a->values[i] || !b->values[i]) {
        if (a->values[i] != b->values[i]) return false;
        continue;
      }
      if (valueCompare(*a->values[i], *b->values[i]) != 0) return false;
    }
    return true;
  };
  for (size_t d = 1; d < request.documents.size(); ++d) {
    auto other = settingsOf(request.documents[d]);
    // Looks up each setting of xs in ys and records those that are missing or unequal. If ys holds
    // an identifier twice, the last one is compared.
    auto check = [&](const std::vector<const RequestAttribute*>& xs, const std::vector<const RequestAttribute*>& ys) {
      for (const RequestAttribute* x : xs) {
        const RequestAttribute* match = nullptr;
        for (const RequestAttribute* y : ys)
          if (y->identifier == x->identifier) match = y;
        if (!match || !same(x, match)) {
          std::string name = "attribute " + std::to_string(x->identifier);
          // Both directions and several documents can report the same identifier, and the message
          // should name it once.
          if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
        }
      }
    };
    // Both directions are needed: the first call misses a setting that only the later document
    // has, and the second call finds it.
    check(first, other);
    check(other, first);
  }
  return names;
}

// Returns the first match, or null when there is none. The pointer is borrowed from the request's
// settings, not owned by the caller.
const RequestAttribute* findIn(const std::vector<const RequestAttribute*>& settings, AttributeIdentifier id) {
  for (const RequestAttribute* setting : settings)
    if (setting->identifier == id) return setting;
  return nullptr;
}

// A document's name: its document-name (320), else its file's name.
std::string documentName(const RequestDocument& document, const std::vector<const RequestAttribute*>& settings) {
  if (const RequestAttribute* named = findIn(settings, ATTR_DOCUMENT_NAME); named && !named->values.empty())
    return valueInnerText(named->values[0].get());
  // For "/tmp/a.ps" rfind gives 4 and the name starts at 5, "a.ps". Without a slash, npos + 1
  // wraps to 0 and the whole text is kept. Pushed bytes with no document name give an empty name,
  // which the callers leave out of the request.
  if (!document.contentFile.empty()) return document.contentFile.substr(document.contentFile.rfind('/') + 1);
  return {};
}

// Operation attributes of one document: its name and format (its own
// document-format, else the request's default-document-format, 4018).
int addDocumentAttributes(PrintRequest& request, ipp_t* ipp, const RequestDocument& document,
                          const std::vector<const RequestAttribute*>& settings, const PrinterCapabilities& capabilities,
                          const std::string& objectText) {
  if (std::string name = documentName(document, settings); !name.empty())
    ippAddString(ipp, IPP_TAG_OPERATION, IPP_TAG_NAME, "document-name", nullptr, name.c_str());
  const RequestAttribute* format = findIn(settings, ATTR_DOCUMENT_FORMAT);
  // A format attribute without a usable value counts as absent, so the request's default still
  // applies.
  if (!format || format->values.empty() || !format->values[0])
    format = requestAttribute(request, CLASS_ANY, ATTR_DEFAULT_DOCUMENT_FORMAT);
  if (format && !format->values.empty() && format->values[0]) {
    auto id = static_cast<AttributeIdentifier>(format->values[0]->number);
    // For the automatic format no document-format is sent, which leaves the server to work out the
    // type. The same happens when neither the document nor the request gives a format.
    if (id != DOCUMENT_FORMAT_AUTOMATIC) {
      // The type must appear literally in the printer's list. A printer that reports no list
      // therefore accepts no explicit format here, and the document is refused before it is sent.
      std::string mime = documentFormatMime(id);
      bool supported = false;
      if (const IppAttribute* list = capabilities.printer.find("document-format-supported"))
        for (int i = 0; i < list->count(); ++i) supported = supported || mime == list->string(i);
      if (mime.empty() || !supported)
        return transportRefuse(request, objectText,
                               mime.empty() ? "CUPS knows no document format for this printer language."
                                            : "The printer does not accept documents of type " + mime + ".",
                               PS_SERVER_ERROR);
      ippAddString(ipp, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr, mime.c_str());
    }
  }
  return PS_OK;
}

// Resolves a printer named as "name" or "server:name"; false with *result
// and a condition when it names none.
bool resolvePrinterName(PrintRequest& request, const std::string& text, ObjectAddress* destination, int* result) {
  // requestResolve reads its object from the request, so the name is put in as the target for the
  // call. The caller's target and operand are moved aside first and restored on success and
  // failure alike.
  const ServerEntry* server = nullptr;
  std::string name = operandSplit(text, &server);
  ValuePtr savedTarget = std::move(request.target);
  std::string savedOperand = std::move(request.operand);
  // Unlike the target, the server is not put back: once the text names one, the request stays on
  // it, and later failure messages quote it.
  if (server) request.server = valueSimpleName(server->name);
  request.target = valueNameIdentification(name);
  *result = requestResolve(request, destination);
  request.target = std::move(savedTarget);
  request.operand = std::move(savedOperand);
  return *result == PS_OK && destination->kind == ObjectKind::Destination;
}

// The CUPS default destination of the request's server, else of the first
// server of the name space that has one ("" when none has).  Servers that do
// not answer are passed over: the message for no printer names them all.
std::string defaultDestination(const PrintRequest& request, const ServerEntry** server) {
  std::vector<const ServerEntry*> candidates;
  // A server named in the request is the sole candidate. If it is not known the list stays empty
  // and the result is "", with no search of the others.
  if (request.server) {
    if (const ServerEntry* named = serverFind(valueInnerText(request.server.get()))) candidates.push_back(named);
  } else {
    for (const ServerEntry& entry : serverList()) candidates.push_back(&entry);
  }
  for (const ServerEntry* candidate : candidates) {
    ipp_t* ipp = ippRequestNew(IPP_OP_CUPS_GET_DEFAULT, "");
    ippAddString(ipp, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-name");
    IppAnswer answer = ippExchange(*candidate, ipp);
    if (!answer.ok()) continue;
    auto objects = ippAnswerObjects(answer.response, IPP_TAG_PRINTER);
    // An answer without a printer, or with an empty name, is passed over like a server that did
    // not answer.
    if (const char* name = objects.empty() ? nullptr : objects[0].string("printer-name"); name && *name) {
      *server = candidate;
      return name;
    }
  }
  return {};
}

// Where the job goes: the target destination, else printer-name-requested
// (244), else the printer of PDPRINTER, else of LPDEST, else the CUPS
// default destination.
bool printDestination(PrintRequest& request, ObjectAddress* destination, int* result) {
  if (request.target || !request.operand.empty()) {
    // A target that does not resolve ends the search. Falling back to a default here would print
    // on a printer the caller did not ask for.
    if ((*result = requestResolve(request, destination)) != PS_OK) return false;
    // A queue is accepted as the destination of the same name. A target of any other kind, such as
    // a server, falls through to the choices below.
    if (destination->kind == ObjectKind::Queue) destination->kind = ObjectKind::Destination;
    if (destination->kind == ObjectKind::Destination) return true;
  }
  const RequestAttribute* named = requestAttribute(request, CLASS_ANY, ATTR_PRINTER_NAME_REQUESTED);
  if (named && !named->values.empty())
    return resolvePrinterName(request, valueInnerText(named->values[0].get()), destination, result);
  // A variable set to the empty string counts as not set. The first one with a value decides, even
  // if that value then fails to resolve.
  for (const char* variable : {"PDPRINTER", "LPDEST"})
    if (const char* value = std::getenv(variable); value && *value)
      return resolvePrinterName(request, value, destination, result);
  const ServerEntry* server = nullptr;
  // The server's name is put in front, giving "server:name", so that the lookup stays on the
  // server that gave the default. The pointer is set whenever the name is not empty.
  if (std::string name = defaultDestination(request, &server); !name.empty())
    return resolvePrinterName(request, server->name + ":" + name, destination, result);
  *result = requestFail(request, PS_BAD_ARGUMENT, "The print request names no printer.",
                        "No printer was named, PDPRINTER and LPDEST are not set, and no server of the name space "
                        "has a default destination.");
  return false;
}

// PS_OK means that the exchange was made, not that the server accepted the document: the caller
// must still look at *answer. The request message is owned here, so a refusal before sending frees
// it. A named file takes precedence over pushed bytes.
int sendDocument(PrintRequest& request, const ServerEntry& server, IppRequestPtr ipp, const RequestDocument& document,
                 const std::string& objectText, IppAnswer* answer) {
  if (!document.contentFile.empty()) {
    if (access(document.contentFile.c_str(), R_OK) != 0) {
      // Saved at once, because building the message text may itself change errno.
      int error = errno;
      return transportRefuse(request, objectText,
                             "Cannot read the file " + document.contentFile + ": " + std::strerror(error) + ".",
                             PS_BAD_ARGUMENT);
    }
    // A directory, FIFO or device (/dev/zero) is no document: it would
    // fail late, block, or stream without end.
    if (struct stat info {}; stat(document.contentFile.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
      // stat follows symbolic links, so a link to a regular file passes this test.
      return transportRefuse(request, objectText,
                             "Cannot print " + document.contentFile + ": it is not a regular file.", PS_BAD_ARGUMENT);
    }
    *answer = ippExchangeWithData(server, ipp.release(), "/", &document.contentFile, nullptr);
  } else {
    *answer = ippExchangeWithData(server, ipp.release(), "/", nullptr, &document.content);
  }
  return PS_OK;
}

}  // namespace

// Works in stages: check the request, find the printer, build the job message, send it, then
// register for events and read the job back. Refusals while the message is being built leave no
// job behind; once a multi-document job exists, a failure has to cancel it.
int ippSubmitPrint(PrintRequest& request) {
  if (request.documents.empty())
    return transportRefuse(request, "", "The print request holds no document.", PS_BAD_ARGUMENT);
  // Only an explicit 0 is refused; a missing attribute or a null value passes as complete.
  if (const RequestAttribute* complete = requestAttribute(request, CLASS_ANY, ATTR_PRINT_COMPLETE);
      complete && !complete->values.empty() && complete->values[0] && complete->values[0]->number == 0)
    return transportRefuse(request, "", "A job must be submitted with all its documents.", PS_UNSUPPORTED);
  // Pushed content must have been ended by the caller, since a partial document would otherwise be
  // printed. Documents that name a file are checked when they are sent.
  for (const RequestDocument& document : request.documents)
    if (document.contentFile.empty() && !document.contentEnded)
      return transportRefuse(request, "", "Document " + std::to_string(document.number) + " has no content yet.",
                             PS_BAD_STATE);

  ObjectAddress destination;
  int result = PS_OK;
  if (!printDestination(request, &destination, &result)) return result;
  const ServerEntry& server = *destination.server;
  std::string objectText = destination.destination;
  // Refused before anything reaches the server, naming the printer.
  if (auto differing = differingSettings(request); !differing.empty())
    return transportRefuse(request, objectText,
                           "CUPS keeps one set of settings per job; the documents of this job cannot have different " +
                               joinNames(differing) + ".");
  if ((result = ippRefuseExtraValues(request, objectText)) != PS_OK) return result;

  PrinterCapabilities capabilities;
  IppAnswer failure;
  if (!printerCapabilitiesFetch(server, destination.destination, &capabilities, &failure))
    return ippFail(request, failure, "print on", objectText);

  // The job's settings: its own, and those of its documents (all alike).
  std::vector<const RequestAttribute*> jobSettings, unhandled;
  // The first document can speak for all of them because differingSettings has just refused any
  // job whose documents disagree.
  std::vector<const RequestAttribute*> documentSettings = requestDocumentSettings(request, request.documents[0]);
  // The job's own settings go in first, so that the loop after this one skips a document setting
  // with the same identifier: on a conflict the job's value wins.
  for (const RequestAttribute& attribute : request.attributes.attributes)
    if (attribute.objectClass == CLASS_JOB) jobSettings.push_back(&attribute);
  for (const RequestAttribute* setting : documentSettings)
    if (!isDocumentOwn(setting->identifier) && !findIn(jobSettings, setting->identifier)) jobSettings.push_back(setting);

  // Copies: the job's count times the documents' copy count (352).
  long copyFactor = 1;
  // A missing count, or one of 0 or less, becomes 1, so the factor never reduces the job's copies.
  if (const RequestAttribute* count = findIn(documentSettings, ATTR_COPY_COUNT);
      count && !count->values.empty() && count->values[0])
    copyFactor = std::max<long>(count->values[0]->number, 1);

  bool single = request.documents.size() == 1;
  // Print-Job carries the document in the same request, while Create-Job makes an empty job that
  // the loop further down fills. The owning pointer frees the message on each early return before
  // it is sent.
  IppRequestPtr create(
      ippRequestNew(single ? IPP_OP_PRINT_JOB : IPP_OP_CREATE_JOB, ippPrinterUri(server, destination.destination)));
  // The job's name: its title, else its first document's name.
  const RequestAttribute* name = findIn(jobSettings, ATTR_JOB_NAME);
  // The job name is preferred to the title. If the attribute chosen has no values, the first
  // document's name is used.
  if (!name) name = findIn(jobSettings, ATTR_JOB_TITLE);
  std::string jobName = name && !name->values.empty() ? valueInnerText(name->values[0].get())
                                                      : documentName(request.documents[0], documentSettings);
  if (!jobName.empty())
    ippAddString(create.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, jobName.c_str());
  // Must come before the job template: IPP wants the operation attributes ahead of the job group.
  // With several documents these attributes go into each Send-Document instead.
  if (single) {
    if ((result = addDocumentAttributes(request, create.get(), request.documents[0], documentSettings, capabilities,
                                        objectText)) != PS_OK) {
      return result;
    }
  }
  // Name and title have already been sent as job-name, so they are kept out of the template.
  std::vector<const RequestAttribute*> templates;
  for (const RequestAttribute* setting : jobSettings)
    if (setting->identifier != ATTR_JOB_NAME && setting->identifier != ATTR_JOB_TITLE) templates.push_back(setting);
  if ((result = jobTemplateAdd(request, templates, create.get(), IPP_TAG_JOB, &capabilities, false, objectText,
                               &unhandled)) != PS_OK) {
    return result;
  }
  // Must follow jobTemplateAdd, which may have written copies. Job copies of 2 with a document
  // count of 3 give 6; with no copies attribute, 1 times 3 adds one of 3.
  if (copyFactor > 1) {
    ipp_attribute_t* copies = ippFindAttribute(create.get(), "copies", IPP_TAG_INTEGER);
    long total = (copies ? ippGetInteger(copies, 0) : 1) * copyFactor;
    if (copies) ippSetInteger(create.get(), &copies, 0, static_cast<int>(total));
    else ippAddInteger(create.get(), IPP_TAG_JOB, IPP_TAG_INTEGER, "copies", static_cast<int>(total));
  }
  // Print-time hold: job-hold (239) and print-after (240).
  for (const RequestAttribute* setting : unhandled) {
    // Settings the template step left over are each mapped here, left to another step, or refused.
    // Null values are possible, hence the tests below.
    const AttrValue* value = setting->values.empty() ? nullptr : setting->values[0].get();
    if (setting->identifier == ATTR_JOB_HOLD && value && value->number) {
      ippAddString(create.get(), IPP_TAG_JOB, IPP_TAG_KEYWORD, "job-hold-until", nullptr, "indefinite");
    } else if (setting->identifier == ATTR_JOB_PRINT_AFTER && value) {
      std::string until;
      if (!jobHoldUntilText(*value, &until)) {
        return transportRefuse(request, objectText,
                               "CUPS can hold a job until a time of day within the next 24 hours only.", PS_SERVER_ERROR);
      }
      // An empty text with a successful conversion means that no hold is needed, so nothing is
      // added.
      if (!until.empty())
        ippAddString(create.get(), IPP_TAG_JOB, IPP_TAG_NAME, "job-hold-until", nullptr, until.c_str());
    } else if (setting->identifier != ATTR_NOTIFICATION_PROFILE && setting->identifier != ATTR_PRINTER_NAME_REQUESTED &&
               setting->identifier != ATTR_PRINT_COMPLETE && setting->identifier != ATTR_REQUESTED_ATTRIBUTES &&
               setting->identifier != ATTR_JOB_HOLD && !jobSettingIsNeutral(*setting)) {
      // Reached by a setting that has no counterpart, is not handled elsewhere in this function
      // and is not neutral. Printing without it would quietly ignore what was asked, so the whole
      // request is refused while no job exists yet.
      requestAddCondition(request, CONDITION_ERROR, PS_UNSUPPORTED, "Attribute %s cannot be kept by %s.",
                          "CUPS has no counterpart of it.", nullptr, valueNumber(SYNTAX_IDENTIFIER, setting->identifier),
                          valueText(SYNTAX_TEXT, server.name));
      return PS_UNSUPPORTED;
    }
  }

  IppAnswer answer;
  if (single) {
    if ((result = sendDocument(request, server, std::move(create), request.documents[0], objectText, &answer)) != PS_OK)
      return result;
  } else {
    // release hands the message over to the exchange, so create must not be used after this.
    answer = ippExchange(server, create.release());
  }
  int jobId = 0;
  if (answer.sent && !answer.reached) {
    // Sent, but no answer came back: the job may have arrived all the same.
    jobId = lostAnswerJob(request, server, destination.destination, serverClock(capabilities), answer);
    // Reporting a plain failure for a job that did arrive would invite a second print, so the
    // lookup comes first and the request fails only if it finds no job.
    if (jobId <= 0) return PS_UNREACHABLE;
  } else {
    if (!answer.ok()) return ippFail(request, answer, "print on", objectText);
    const IppAttribute* idAttribute = answer.response->find("job-id", IPP_TAG_INTEGER);
    // A missing job-id becomes 0, which the check below turns into a refusal.
    jobId = idAttribute ? idAttribute->integer(0) : 0;
  }
  if (jobId <= 0) return transportRefuse(request, objectText, "The server made no job.", PS_SERVER_ERROR);
  ObjectAddress job;
  job.server = &server;
  job.kind = ObjectKind::Job;
  job.jobId = jobId;

  if (!single) {
    // Documents are sent in request order, one at a time. Failures leave the loop by break rather
    // than return, so that the unfinished job is cancelled below.
    for (size_t i = 0; i < request.documents.size(); ++i) {
      const RequestDocument& document = request.documents[i];
      IppRequestPtr send(ippRequestNew(IPP_OP_SEND_DOCUMENT, ippPrinterUri(server, destination.destination)));
      ippAddInteger(send.get(), IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", jobId);
      auto settings = requestDocumentSettings(request, document);
      if ((result = addDocumentAttributes(request, send.get(), document, settings, capabilities, objectText)) !=
          PS_OK) {
        break;
      }
      // True for the final document alone: with three documents, i is 2 and 3 equals 3. It tells
      // the server that the job is complete.
      ippAddBoolean(send.get(), IPP_TAG_OPERATION, "last-document", i + 1 == request.documents.size());
      IppAnswer sent;
      if ((result = sendDocument(request, server, std::move(send), document, objectText, &sent)) != PS_OK) break;
      if (!sent.ok()) {
        result = ippFail(request, sent, "send a document of", job.text());
        break;
      }
    }
    if (result != PS_OK) {
      // A job without all its documents would print after CUPS's time-out.
      ipp_t* cancel = ippRequestNew(IPP_OP_CANCEL_JOB, ippJobUri(server, jobId), "job-uri");
      // Asks the server to remove the job's files and record as well. The answer to the cancel is
      // ignored, so the caller gets the error that caused it.
      ippAddBoolean(cancel, IPP_TAG_OPERATION, "purge-job", 1);
      ippExchange(server, cancel, "/jobs/");
      return result;
    }
  }

  // Registrations, once the job exists.  The job stands whatever they meet:
  // a registration that cannot be made is told as a warning, so that a
  // caller never takes the printed job for a failed print and sends it again.
  for (const RequestAttribute* setting : unhandled) {
    if (setting->identifier != ATTR_NOTIFICATION_PROFILE) continue;
    // Marks where this registration's conditions begin. With two already present, only those from
    // index 2 on are lowered to warnings, and earlier ones keep their severity.
    const size_t before = request.conditions.size();
    if (subscriptionsApply(request, job, *setting) != PS_OK)
      for (size_t i = before; i < request.conditions.size(); ++i) request.conditions[i].severity = CONDITION_WARNING;
  }
  // The conditions so far are set aside during the query and its own are appended after them,
  // which keeps them in order. The query's result is not returned, because the job already exists.
  std::deque<Condition> conditions = std::move(request.conditions);
  ippQueryJob(request, job, true);
  for (Condition& condition : request.conditions) conditions.push_back(std::move(condition));
  request.conditions = std::move(conditions);
  return PS_OK;
}
