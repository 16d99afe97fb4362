// The IPP transport's own shared pieces: the server list of the name space,
// one kept-alive libcups connection per server, IPP requests and answers,
// and the mapping of IPP statuses onto result codes and conditions.
#pragma once

#include <cups/cups.h>

#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "../request_private.h"
#include "ipp_message_private.h"

// ---- the server list ----------------------------------------------------------
// One entry of the name space: its name, how to reach it, and whether it is
// listed as a supervisor too.
struct ServerEntry {
  std::string name;
  std::string host;  // host name, address, or the absolute path of a local socket
  int port = 631;
  bool supervisor = false;
  bool isSocket() const { return !host.empty() && host[0] == '/'; }
};

// Parses one entry ("name=address", "address", either followed by the word
// "supervisor").  False with a reason in *error when it cannot be used.
// A bare address is named by its host, followed by "_PORT" when the port is
// not 631; a local socket or a loopback host stands for this machine and is
// named by its short host name ("localhost" when it has none).
bool serverEntryParse(std::string_view text, ServerEntry* entry, std::string* error);
// The entries of a list text: separated by commas (the environment) or by
// lines with '#' comments (files).  Entries that cannot be used, and names
// given twice, are reported in *warnings and left out.
std::vector<ServerEntry> serverListParse(std::string_view text, bool lines, std::vector<std::string>* warnings);
// The name space of this process: TAVELIN_SERVERS, else
// $XDG_CONFIG_HOME/tavelin/servers (~/.config when unset), else
// /etc/tavelin/servers, else the server libcups would use.  Read once; the
// warnings of a bad list go to standard error once.
const std::vector<ServerEntry>& serverList();
// Reads the list again (tests change TAVELIN_SERVERS) and drops every kept
// connection.
void serverListReload();
// The entry of that name, or NULL.
const ServerEntry* serverFind(std::string_view name);

// ---- connections and IPP exchanges -------------------------------------------------
// The seconds an exchange with a server may wait before it fails.
int transportTimeoutSeconds();
void transportSetTimeoutSeconds(int seconds);
// The login name sent as requesting-user-name: the real user's (the decimal
// user id when the account has no name).
const std::string& transportUserName();

// What one IPP exchange gave: the answer (NULL when the server could not be
// reached or the exchange broke), its status and status message.  The
// answer stays where it is when the IppAnswer moves, so that objects read
// off it (IppObject) stay good.
struct IppAnswer {
  std::unique_ptr<const IppMessage> response;
  ipp_status_t status = IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
  std::string message;  // the server's status-message, or libcups's text
  bool reached = false;  // an answer came back
  bool sent = false;     // the request went out on a connection (its answer may be lost)
  bool ok() const { return reached && status <= IPP_STATUS_OK_EVENTS_COMPLETE; }
};

// A new request of `operation` with charset, language, the target URI
// (`uriName` "printer-uri" or "job-uri"; empty: none) and the
// requesting-user-name of this process.
ipp_t* ippRequestNew(ipp_op_t operation, const std::string& uri, const char* uriName = "printer-uri");
// Holds an IPP request until it is handed to ippExchange (release()), so
// that every path that returns before sending frees it.
struct IppRequestDeleter {
  void operator()(ipp_t* request) const { ippDelete(request); }
};
using IppRequestPtr = std::unique_ptr<ipp_t, IppRequestDeleter>;

// Sends `request` (consumed) to the server over its kept connection and
// waits at most the time-out.  `resource` is the HTTP path ("/", "/admin/",
// "/jobs/").  With a document file or bytes, they follow the request.
IppAnswer ippExchange(const ServerEntry& server, ipp_t* request, const char* resource = "/");
IppAnswer ippExchangeWithData(const ServerEntry& server, ipp_t* request, const char* resource,
                              const std::string* file, const std::string* bytes);
// Bytes a TCP socket has moved so far: received, and sent and acknowledged
// by the peer; -1 when the socket cannot tell (a local socket).
long long socketProgress(int fd);
// A stop for the exchanges of one thread (a background list fetch): once
// raised, from any thread, the exchange under way ends at once with an
// error, a connection being made gives up, and every later exchange of
// that thread fails before anything is sent.
class ExchangeStop {
 public:
  void raise();
  bool raised() const { return raised_; }
  // For libcups's connect, which polls it.
  int* connectCancel() { return &connectCancel_; }

 private:
  std::atomic<bool> raised_ = false;
  int connectCancel_ = 0;  // written only through std::atomic_ref
};
// Makes `stop` the stop of the calling thread's exchanges (NULL: none).  A
// thread with a stop never asks for a password: only the program's own
// thread may read the terminal.
void exchangeStopInstall(ExchangeStop* stop);
// Makes what exchanges share (the kept connections, the watchdog) now, so
// that it outlives whatever is registered with atexit from here on.
void exchangePrepareThreads();
// Closes the kept connection of a server (the next exchange reconnects) and
// forgets that it did not answer.
void connectionDrop(const std::string& serverName);

// URIs of a server's objects, with names percent-encoded.
std::string ippServerUri(const ServerEntry& server);
std::string ippPrinterUri(const ServerEntry& server, const std::string& destination);
std::string ippJobUri(const ServerEntry& server, int jobId);
// The last path segment of a URI ("ipp://h/printers/p1" gives "p1"), decoded.
std::string ippUriLastSegment(const char* uri);

// ---- statuses and conditions --------------------------------------------------------
// The result code of an IPP status: 0; -61 refused rights; PS_UNREACHABLE,
// PS_NOT_FOUND, PS_UNSUPPORTED, PS_SERVER_ERROR otherwise.
int ippStatusToResult(ipp_status_t status, bool reached);
// Records the failure of `answer` on the request as a condition about
// `objectText` (a text such as "p1" or "12"; server and object are joined
// by the windows) while doing `action` ("cancel", "list the jobs of");
// returns its result code.
int ippFail(PrintRequest& request, const IppAnswer& answer, const std::string& action,
            const std::string& objectText);
// A refusal by the library itself (nothing was sent): a condition with
// `detail` about `objectText`; returns PS_UNSUPPORTED or `code`.
int transportRefuse(PrintRequest& request, const std::string& objectText, const std::string& detail,
                    int code = PS_UNSUPPORTED);

// ---- small value makers (the library's value record, value_private.h) --------------
ValuePtr valueSimpleName(const std::string& text);
ValuePtr valueText(ValueSyntax syntax, const std::string& text);
ValuePtr valueNumber(ValueSyntax syntax, long number);
ValuePtr valueWrap(ValueSyntax syntax, ValuePtr inner);
ValuePtr valueJobIdentification(int jobId);
ValuePtr valueNameIdentification(const std::string& name);
// Local-time fields of a Unix time.
ValuePtr valueTime(time_t when);
// The inner text of a SimpleName, Text, JobIdentifier or (wrapped in an
// ObjIdentification, NameOrOID or DistNameString) one of these.
std::string valueInnerText(const AttrValue* value);

// Event delivery methods as the registrations use them.
inline constexpr int DELIVERY_SCREEN = 140;
inline constexpr int DELIVERY_EMAIL = 141;

// ---- objects as the transport addresses them ------------------------------------------
enum class ObjectKind {
  None,             // nothing named: the server itself
  Server,
  Destination,      // a CUPS printer or class: a logical printer
  Device,           // "P/device": the device of CUPS printer P
  Queue,            // "D/queue"
  InitialJob,       // "D/initial-job"
  InitialDocument,  // "D/initial-document"
  Job,              // a CUPS job id
  Document,         // job id and document number
};

// One addressed object: its server, kind, destination or job.
struct ObjectAddress {
  const ServerEntry* server = nullptr;
  ObjectKind kind = ObjectKind::None;
  std::string destination;  // Destination, Device, Queue, Initial*
  int jobId = 0;            // Job, Document
  int document = 0;         // Document
  // The object's name as windows and operands show it ("p1/queue", "12").
  std::string text() const;
};

// The derived names of a destination's objects.
inline constexpr std::string_view SUFFIX_DEVICE = "/device";
inline constexpr std::string_view SUFFIX_QUEUE = "/queue";
inline constexpr std::string_view SUFFIX_INITIAL_JOB = "/initial-job";
inline constexpr std::string_view SUFFIX_INITIAL_DOCUMENT = "/initial-document";

// Reads an object name (no server part): "12", "12.2", "p1", "p1/queue", ...
// A bare name is a destination unless `serverNamed` and it names the server.
ObjectAddress objectNameParse(const std::string& name);
// Splits an operand "server:object" when the text before the first colon
// names a server of the name space; otherwise the server stays NULL.
std::string operandSplit(const std::string& operand, const ServerEntry** server);
// Resolves the request's server, target and operand into an address.
// Fails with a condition (and returns its code) when the server is unknown,
// or a job is named without its server in a name space of several servers.
// A destination without server is looked for on each server in turn.
int requestResolve(PrintRequest& request, ObjectAddress* address);
// CUPS takes printer and class names of at most 127 characters; a longer
// one would not fit the request's URI.  PS_OK, or a refusal that says so.
inline constexpr size_t MAX_DESTINATION_NAME = 127;
int destinationNameCheck(PrintRequest& request, const std::string& name);
// True when `name` is a destination on `server` (Get-Printer-Attributes).
bool destinationExists(const ServerEntry& server, const std::string& name);

// ---- reading IPP objects into result objects ---------------------------------------------
// The attributes of one object of an IPP answer (one job or printer group),
// good while the answer is.
struct IppObject {
  std::span<const IppAttribute> attributes;
  const IppAttribute* find(std::string_view name) const;
  std::vector<const IppAttribute*> findAll(std::string_view name) const;
  const char* string(std::string_view name) const;  // NULL when absent
  int integer(std::string_view name, int absent = 0) const;
};
// Splits an answer into its objects of `groupTag` (job or printer groups).
std::vector<IppObject> ippAnswerObjects(const IppMessage* response, ipp_tag_t groupTag);
inline std::vector<IppObject> ippAnswerObjects(const std::unique_ptr<const IppMessage>& response, ipp_tag_t groupTag) {
  return ippAnswerObjects(response.get(), groupTag);
}

// The class of the result objects an address kind gives.
ObjectClass objectKindClass(ObjectKind kind);
// The IPP attributes (requested-attributes) needed to read `identifiers` of
// objects of `kind`; empty identifiers: every attribute the library maps.
std::vector<std::string> ippNamesFor(ObjectKind kind, const std::vector<AttributeIdentifier>& identifiers);
// Every identifier the library maps for objects of `kind`.
std::vector<AttributeIdentifier> mappedIdentifiers(ObjectKind kind);
// Fills `object` with the identifiers read off `ipp` (those it lacks stay
// absent); `address` names the object (server, kind, destination, job).
void ippReadObject(const IppObject& ipp, const ObjectAddress& address,
                   const std::vector<AttributeIdentifier>& identifiers, ResultObject& object);
// A result object with class, server, identification and instance text set.
ResultObject resultObjectFor(const ObjectAddress& address);
// Adds an attribute with values to a result object.
void resultAdd(ResultObject& object, AttributeIdentifier identifier, ValueSyntax syntax,
               std::vector<ValuePtr> values);

// ---- privileges ------------------------------------------------------------------------
// True when the user of this process administers CUPS servers: root, or a
// member of one of the system groups (lpadmin, as Debian's CUPS has it).
bool userIsAdministrator();
// The privilege values (127) of an object: owner (1047), administrator
// (1046), anyone (1044); `owner` is the job's owner ("" when unknown or
// not a job).
std::vector<AttributeIdentifier> privilegeValues(ObjectKind kind, const std::string& owner);
