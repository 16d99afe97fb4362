// The name service: the servers of the name space, and the printers,
// devices and queues that each server reports (CUPS-Get-Printers, paged).
// A server that does not answer is still listed as a server.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "ipp_operations_private.h"
#include "ipp_transport_private.h"
#include "spoolbase.h"

struct NSListCursorRecord {
  std::vector<NSObject*> records;
  size_t next = 0;
};

namespace {

NSObject* recordMake(int nsClass, const std::string& name, const std::string& server) {
  auto* record = static_cast<NSObject*>(std::calloc(1, sizeof(NSObject)));
  if (!record) return nullptr;
  record->objectClass = nsClass;
  record->name = blockCopy(name);
  record->serverName = blockCopy(server);
  if (!record->name || !record->serverName) {
    NS_FreeObject(record);
    return nullptr;
  }
  return record;
}

// The destination names of a server, in CUPS's order (by name, ignoring
// case); `printersOnly` leaves the classes out.  False when it does not
// answer; the names read so far stay.
bool destinationNames(const ServerEntry& server, bool printersOnly, std::vector<std::string>* names) {
  constexpr int page = 500;
  std::string last;
  bool first = true;
  while (true) {
    ipp_t* request = ippRequestNew(IPP_OP_CUPS_GET_PRINTERS, "");
    // first-printer-name is inclusive: ask one more and drop the repeat.
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "limit", first ? page : page + 1);
    if (!first) ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "first-printer-name", nullptr, last.c_str());
    if (printersOnly) {
      ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_ENUM, "printer-type", 0);
      ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_ENUM, "printer-type-mask", CUPS_PRINTER_CLASS);
    }
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-name");
    IppAnswer answer = ippExchange(server, request);
    if (!answer.ok()) return answer.reached && answer.status == IPP_STATUS_ERROR_NOT_FOUND;
    size_t fresh = 0;
    bool skipped = first;
    const auto objects = ippAnswerObjects(answer.response, IPP_TAG_PRINTER);
    // A page shorter than asked is the last: no empty page is fetched to learn it.
    const bool lastPage = objects.size() < static_cast<size_t>(first ? page : page + 1);
    for (const IppObject& object : objects) {
      const char* name = object.string("printer-name");
      if (!name) continue;
      if (!skipped) {
        skipped = true;
        if (strcasecmp(name, last.c_str()) == 0) continue;
        // An unknown start name restarts from the top: the walk is done.
        if (strcasecmp(name, last.c_str()) < 0) return true;
      }
      names->push_back(name);
      last = name;
      ++fresh;
    }
    first = false;
    if (fresh == 0 || lastPage) return true;
  }
}

// True when the server has the destination and it is a printer (a class
// has no device of its own).
bool printerExists(const ServerEntry& server, const std::string& name) {
  ipp_t* request = ippRequestNew(IPP_OP_GET_PRINTER_ATTRIBUTES, ippPrinterUri(server, name));
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-type");
  IppAnswer answer = ippExchange(server, request);
  if (!answer.ok()) return false;
  const IppAttribute* type = answer.response->find("printer-type", IPP_TAG_ENUM);
  return type && (type->integer(0) & CUPS_PRINTER_CLASS) == 0;
}

void addServerRecords(int nsClass, std::vector<NSObject*>& records) {
  for (const ServerEntry& server : serverList()) {
    int recordClass = NS_CLASS_SPOOLER;
    if (nsClass == NS_CLASS_SUPERVISOR && !server.supervisor) continue;
    if (nsClass == NS_CLASS_SUPERVISOR || (nsClass == NS_CLASS_SERVER && server.supervisor)) recordClass = NS_CLASS_SUPERVISOR;
    if (NSObject* record = recordMake(recordClass, server.name, server.name)) records.push_back(record);
  }
}

void addPrinterRecords(int nsClass, std::vector<NSObject*>& records) {
  for (const ServerEntry& server : serverList()) {
    std::vector<std::string> names;
    destinationNames(server, nsClass == NS_CLASS_PHYSICAL_PRINTER, &names);
    for (const std::string& name : names) {
      std::string recordName = name;
      if (nsClass == NS_CLASS_PHYSICAL_PRINTER) recordName += std::string(SUFFIX_DEVICE);
      if (nsClass == NS_CLASS_QUEUE) recordName += std::string(SUFFIX_QUEUE);
      if (NSObject* record = recordMake(nsClass, recordName, server.name)) records.push_back(record);
    }
  }
}

}  // namespace

int NS_Init(int, int timeoutSeconds) {
  if (timeoutSeconds > 0) transportSetTimeoutSeconds(timeoutSeconds);
  // Screen registrations made in an earlier session need the relay again.
  relayStart();
  return serverList().empty() ? PS_NOT_FOUND : PS_OK;
}

int NS_ListObjectBegin(int nsClass, int, NSCursor* cursor) {
  if (!cursor) return PS_BAD_ARGUMENT;
  *cursor = nullptr;
  if (nsClass < NS_CLASS_PRINTERS || nsClass > NS_CLASS_QUEUE) return PS_BAD_ARGUMENT;
  if (nsClass == NS_CLASS_PRINTERS) nsClass = NS_CLASS_LOGICAL_PRINTER;
  auto listing = std::make_unique<NSListCursorRecord>();
  switch (nsClass) {
    case NS_CLASS_SPOOLER:
    case NS_CLASS_SUPERVISOR:
    case NS_CLASS_SERVER: addServerRecords(nsClass, listing->records); break;
    default: addPrinterRecords(nsClass, listing->records); break;
  }
  *cursor = listing.release();
  return PS_OK;
}

int NS_ListNext(NSCursor cursor, NSObject** object) {
  if (!cursor || !object) return PS_BAD_ARGUMENT;
  *object = nullptr;
  if (cursor->next >= cursor->records.size()) return PS_END;
  // The caller owns the record it gets.
  *object = cursor->records[cursor->next];
  cursor->records[cursor->next++] = nullptr;
  return PS_OK;
}

int NS_ListEnd(NSCursor cursor) {
  if (!cursor) return PS_BAD_ARGUMENT;
  for (NSObject* record : cursor->records) NS_FreeObject(record);
  delete cursor;
  return PS_OK;
}

int NS_GetObject(int nsClass, const char* name, int, NSObject** object) {
  if (!name || !object) return PS_BAD_ARGUMENT;
  *object = nullptr;
  if (nsClass == NS_CLASS_PRINTERS) nsClass = NS_CLASS_LOGICAL_PRINTER;
  const ServerEntry* named = nullptr;
  std::string objectName = operandSplit(name, &named);
  auto serverRecord = [&](const ServerEntry& server) {
    *object = recordMake(server.supervisor && nsClass != NS_CLASS_SPOOLER ? NS_CLASS_SUPERVISOR : NS_CLASS_SPOOLER,
                         server.name, server.name);
    return *object ? PS_OK : PS_NO_MEMORY;
  };
  if (nsClass == NS_CLASS_SPOOLER || nsClass == NS_CLASS_SUPERVISOR || nsClass == NS_CLASS_SERVER) {
    if (const ServerEntry* server = serverFind(name); server && !(nsClass == NS_CLASS_SUPERVISOR && !server->supervisor))
      return serverRecord(*server);
    return PS_NOT_FOUND;
  }
  // A printer, device or queue: the name's form must be of the class.
  ObjectAddress address = objectNameParse(objectName);
  bool fits = (nsClass == NS_CLASS_LOGICAL_PRINTER && address.kind == ObjectKind::Destination) ||
              (nsClass == NS_CLASS_QUEUE && address.kind == ObjectKind::Queue) ||
              (nsClass == NS_CLASS_PHYSICAL_PRINTER && address.kind == ObjectKind::Device);
  if (!fits) return PS_NOT_FOUND;
  for (const ServerEntry& server : serverList()) {
    if (named && &server != named) continue;
    const bool exists = nsClass == NS_CLASS_PHYSICAL_PRINTER ? printerExists(server, address.destination)
                                                             : destinationExists(server, address.destination);
    if (!exists) continue;
    *object = recordMake(nsClass, objectName, server.name);
    return *object ? PS_OK : PS_NO_MEMORY;
  }
  return PS_NOT_FOUND;
}

void NS_FreeObject(NSObject* object) {
  if (!object) return;
  std::free(object->name);
  std::free(object->serverName);
  std::free(object);
}
