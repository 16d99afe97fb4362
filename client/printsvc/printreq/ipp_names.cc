// How operands and identifications name objects: server:name, server:id, an
// id alone in a one-server name space, and the derived names DEST/queue,
// PRINTER/device, DEST/initial-job and DEST/initial-document.
#include <cctype>

#include "ipp_transport_private.h"

namespace {

// The limit of nine digits keeps std::stoi in range: 999999999 fits an int, while a ten-digit text
// might not. A longer number is therefore read as a destination name. Empty text is refused too,
// so "12." and ".3" are not documents.
bool allDigits(std::string_view text) {
  if (text.empty() || text.size() > 9) return false;
  // isdigit is undefined for negative values, which a plain char can hold for bytes above 0x7f;
  // hence the cast.
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// The size comparison is strict, so a name that is nothing but a suffix does not match, and what
// objectNameParse leaves after cutting the suffix is never empty.
bool endsWith(const std::string& text, std::string_view suffix) {
  return text.size() > suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

struct SuffixRow {
  std::string_view suffix;
  ObjectKind kind;
};
// Read in both directions: objectNameParse cuts the suffix to find the kind, and
// ObjectAddress::text appends it again. A kind added here works both ways.
constexpr SuffixRow suffixTable[] = {
    {SUFFIX_DEVICE, ObjectKind::Device},
    {SUFFIX_QUEUE, ObjectKind::Queue},
    {SUFFIX_INITIAL_JOB, ObjectKind::InitialJob},
    {SUFFIX_INITIAL_DOCUMENT, ObjectKind::InitialDocument},
};

}  // namespace

// Gives the name without its server, so job 12 is "12" on whichever server it lives. The result is
// empty for None, and callers that need something to show fall back to the server's name.
std::string ObjectAddress::text() const {
  switch (kind) {
    case ObjectKind::None: return {};
    case ObjectKind::Server: return server ? server->name : std::string();
    case ObjectKind::Destination: return destination;
    case ObjectKind::Job: return std::to_string(jobId);
    case ObjectKind::Document: return std::to_string(jobId) + "." + std::to_string(document);
    default: break;
  }
  for (const SuffixRow& row : suffixTable)
    if (row.kind == kind) return destination + std::string(row.suffix);
  return destination;
}

// Goes by the form of the name alone and asks no server: "12" is a job, "12.3" is document 3 of
// job 12, a known suffix gives a derived object, and anything else is a destination. The server
// field is left for requestResolve to fill.
ObjectAddress objectNameParse(const std::string& name) {
  ObjectAddress address;
  if (name.empty()) return address;
  if (allDigits(name)) {
    address.kind = ObjectKind::Job;
    address.jobId = std::stoi(name);
    return address;
  }
  // Only the first dot counts: in "12.3.4" the rest "3.4" is not all digits, so the name ends up
  // as a destination.
  if (size_t dot = name.find('.'); dot != std::string::npos && allDigits(name.substr(0, dot)) &&
                                   allDigits(name.substr(dot + 1))) {
    address.kind = ObjectKind::Document;
    address.jobId = std::stoi(name.substr(0, dot));
    address.document = std::stoi(name.substr(dot + 1));
    return address;
  }
  // CUPS refuses '/' in destination names, so a suffix is never part of one.
  for (const SuffixRow& row : suffixTable) {
    if (endsWith(name, row.suffix)) {
      address.kind = row.kind;
      address.destination = name.substr(0, name.size() - row.suffix.size());
      return address;
    }
  }
  address.kind = ObjectKind::Destination;
  address.destination = name;
  return address;
}

// Cuts at the first colon, so with a known server "s1" the operand "s1:a:b" gives "a:b". A null
// *server means that the operand named none, and the text comes back whole.
std::string operandSplit(const std::string& operand, const ServerEntry** server) {
  *server = nullptr;
  size_t colon = operand.find(':');
  if (colon == std::string::npos) return operand;
  // CUPS allows colons in destination names: only a known server splits.
  if (const ServerEntry* named = serverFind(operand.substr(0, colon))) {
    *server = named;
    return operand.substr(colon + 1);
  }
  return operand;
}

// Costs one exchange. An answer that is not ok, for whatever reason, counts as "does not exist".
bool destinationExists(const ServerEntry& server, const std::string& name) {
  ipp_t* request = ippRequestNew(IPP_OP_GET_PRINTER_ATTRIBUTES, ippPrinterUri(server, name));
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-name");
  return ippExchange(server, request).ok();
}

// Settles server and object in steps: the request's own server, then a server in the operand, then
// the only server there is, then a search. *address stays empty on failure.
int requestResolve(PrintRequest& request, ObjectAddress* address) {
  *address = ObjectAddress{};
  const ServerEntry* server = nullptr;
  if (request.server) {
    std::string name = valueInnerText(request.server.get());
    server = serverFind(name);
    if (!server)
      return transportRefuse(request, name, "The name space has no server named \"" + name + "\".", PS_NOT_FOUND);
  }
  std::string objectName;
  // An identification takes precedence over the operand, and its text is not split at a colon.
  if (request.target) {
    objectName = valueInnerText(request.target.get());
  } else if (!request.operand.empty()) {
    const ServerEntry* named = nullptr;
    objectName = operandSplit(request.operand, &named);
    if (named) server = named;
    else if (!server && serverFind(objectName)) {
      server = serverFind(objectName);  // the operand is a server's name
      objectName.clear();
    }
  }
  ObjectAddress parsed = objectNameParse(objectName);
  // A name equal to the server's name names the server when servers are wanted.
  if (server && parsed.kind == ObjectKind::Destination && parsed.destination == server->name &&
      request.resultClass == CLASS_SERVER)
    parsed.kind = ObjectKind::None;
  if (!server && !request.target && objectName.empty() && serverList().size() == 1) server = &serverList()[0];
  // Reached when an identification holds a server's name and the request wants servers; an operand
  // of that form has been settled above.
  if (!server && parsed.kind == ObjectKind::Destination) {
    if (const ServerEntry* named = serverFind(parsed.destination); named && request.resultClass == CLASS_SERVER) {
      server = named;
      parsed.kind = ObjectKind::None;
    }
  }
  if (!server) {
    const auto& servers = serverList();
    if (servers.empty())
      return transportRefuse(request, objectName, "The name space has no servers (see TAVELIN_SERVERS).", PS_NOT_FOUND);
    // With one server there is no choice to make, so the destination is not looked up here; an
    // unknown name shows when the operation is sent.
    if (servers.size() == 1) {
      // Each scheduler numbers its own jobs, so the same number can exist on several servers and a
      // search could pick the wrong job.
      server = &servers[0];
    } else if (parsed.kind == ObjectKind::Job || parsed.kind == ObjectKind::Document || parsed.kind == ObjectKind::None) {
      return transportRefuse(request, objectName,
                             "There are several servers: name the server as server:" +
                                 (objectName.empty() ? std::string("object") : objectName) + ".",
                             PS_NOT_FOUND);
    } else {
      // A destination: the first server in name-space order that has it.
      for (const ServerEntry& candidate : servers) {
        // One exchange per candidate until the first hit, so the order of the name space decides
        // between servers with equal printer names.
        if (destinationExists(candidate, parsed.destination)) {
          server = &candidate;
          break;
        }
      }
      if (!server)
        return transportRefuse(request, objectName,
                               "No server of the name space has a printer or class named \"" + parsed.destination + "\".",
                               PS_NOT_FOUND);
    }
  }
  if (int result = destinationNameCheck(request, parsed.destination); result != PS_OK) return result;
  // "12.0" names no document: they are numbered from 1, as every list shows them.
  if (parsed.kind == ObjectKind::Document && parsed.document < 1)
    return transportRefuse(request, objectName,
                           "Job " + std::to_string(parsed.jobId) + " has no document " +
                               std::to_string(parsed.document) + ": the documents of a job are numbered from 1.",
                           PS_NOT_FOUND);
  // The address only borrows the server entry; it does not own it.
  parsed.server = server;
  // Leaves the chosen server in the request. Code that resolves several targets with one request
  // must reset this field between them, as ippSubmitOperation does.
  if (!request.server) request.server = valueSimpleName(server->name);
  *address = parsed;
  return PS_OK;
}

// An empty name passes, as it must for jobs, documents and servers. The condition shows only the
// first 40 characters of a name that is too long.
int destinationNameCheck(PrintRequest& request, const std::string& name) {
  if (name.size() <= MAX_DESTINATION_NAME) return PS_OK;
  return transportRefuse(request, name.substr(0, 40) + "...",
                         "The printer name is too long (" + std::to_string(name.size()) +
                             " characters): CUPS printer and class names have at most " +
                             std::to_string(MAX_DESTINATION_NAME) + ".",
                         PS_BAD_ARGUMENT);
}
