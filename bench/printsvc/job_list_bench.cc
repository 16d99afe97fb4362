// Lists the not-completed jobs of one server (4,000 of them, made here when
// missing) through the print service library, with the attributes of
// pdls's brief job report, against raw libcups Get-Jobs of the same IPP
// attributes paged the same way on the same server.  The last line is
// "ratio N": library time over raw time (medians).
//
// Run with TAVELIN_SERVERS naming the server (bench/run-benchmarks.sh
// starts a private one).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "attribute_registry.h"
#include "ipp_transport_private.h"
#include "printreq.h"
#include "printvalue.h"
#include "spoolbase.h"

namespace {

// A target, not an exact size: main only tops the server up to this number, so a server that
// already holds more is listed with more.
constexpr int JOB_COUNT = 4000;
constexpr int PAGE = 500;  // the library's page when no count limit is set
constexpr int ROUNDS = 7;

// The brief job report's columns, as pdls asks for them.
const char* const briefJobOids[] = {"1.0.10175.1.3.1.0",   "1.0.10175.1.3.1.1",  "1.0.10175.1.3.1.200",
                                    "1.0.10175.1.3.1.212", "1.0.10175.1.3.1.43", "1.0.10175.1.3.1.202"};

// An OID that the registry doesn't know, or knows without an identifier, is dropped, so the result
// can be shorter than the table above. Both sides derive their attributes from this one result,
// which keeps the comparison even.
std::vector<AttributeIdentifier> briefIdentifiers() {
  std::vector<AttributeIdentifier> ids;
  for (const char* oid : briefJobOids)
    if (const RegistryEntry* entry = registryFindByOid(oid); entry && entry->identifier) ids.push_back(entry->identifier);
  return ids;
}

// The jobs of a raw answer, as libcups holds it: its job groups (a
// separator or another group ends one).
size_t jobCount(ipp_t* response) {
  // Counts the changes from "not in a job" to "in a job". The attributes job-id, job-name,
  // separator, job-id give 2: the separator has no name, so it clears inJob and the second job-id
  // counts again. A null response has no first attribute and gives 0, which ends the paging loops
  // that call this.
  size_t jobs = 0;
  bool inJob = false;
  for (ipp_attribute_t* attribute = ippFirstAttribute(response); attribute; attribute = ippNextAttribute(response)) {
    const bool job = ippGetName(attribute) && ippGetGroupTag(attribute) == IPP_TAG_JOB;
    if (job && !inJob) ++jobs;
    inJob = job;
  }
  return jobs;
}

http_t* connect(const ServerEntry& server) {
  // A domain socket is named by its path in the host argument, so the port is 0. The connection is
  // blocking and gives up after 30 seconds; on failure the result is null, which main checks.
  return httpConnect2(server.host.c_str(), server.isSocket() ? 0 : server.port, nullptr, AF_UNSPEC,
                      HTTP_ENCRYPTION_IF_REQUESTED, 1, 30000, nullptr);
}

// Get-Jobs without "which-jobs" means the not-completed ones. The walk goes on until a page is
// empty: with 4,000 jobs it asks from 1, 501 and so on to 3501, and a ninth request from 4001
// finds nothing.
int notCompletedJobs(http_t* http, const ServerEntry& server) {
  int count = 0;
  for (int first = 1;; first += PAGE) {
    ipp_t* request = ippRequestNew(IPP_OP_GET_JOBS, ippServerUri(server));
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "limit", PAGE);
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "first-index", first);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "job-id");
    // cupsDoRequest frees the request itself, so only the response is deleted here.
    ipp_t* response = cupsDoRequest(http, request, "/");
    int page = static_cast<int>(jobCount(response));
    ippDelete(response);
    count += page;
    if (page == 0) return count;
  }
}

// Held jobs without documents: Create-Job alone, the quickest job there is.
bool makeJobs(http_t* http, const ServerEntry& server, int count) {
  // Stops at the first refusal. The jobs made until then stay on the server, and a later run
  // counts them and makes only the rest.
  std::string uri = ippPrinterUri(server, "p1");
  for (int i = 0; i < count; ++i) {
    ipp_t* request = ippRequestNew(IPP_OP_CREATE_JOB, uri);
    std::string name = "bench-" + std::to_string(i);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, name.c_str());
    // The indefinite hold keeps the job from printing, so it stays in the not-completed list for
    // every round. It belongs to the job group, which has to follow the operation attributes.
    ippAddString(request, IPP_TAG_JOB, IPP_TAG_KEYWORD, "job-hold-until", nullptr, "indefinite");
    ipp_t* response = cupsDoRequest(http, request, "/");
    // The successful IPP status codes are the lowest ones, up to this value; a null response
    // counts as a failure too.
    bool ok = response && ippGetStatusCode(response) <= IPP_STATUS_OK_EVENTS_COMPLETE;
    ippDelete(response);
    if (!ok) {
      std::fprintf(stderr, "Create-Job failed: %s\n", cupsLastErrorString());
      return false;
    }
  }
  return true;
}

// The library's walk: submit until 902, read every requested value.
size_t listThroughLibrary(const std::string& serverName, const std::vector<AttributeIdentifier>& ids, StatusList status) {
  RequestHandle request = nullptr;
  CC_OpenRequest(&request, REQUEST_LIST, nullptr);
  AttrValue* server = nullptr;
  CC_AVCreateSimpleName(status, &server, 5, serverName.data(), static_cast<uint16_t>(serverName.size()));
  CC_SetObjectInstance(request, server, nullptr);
  CC_SetResultClass(request, CLASS_JOB);
  for (size_t i = 0; i < ids.size(); ++i) {
    AttrValue* value = nullptr;
    CC_AVCreateIdentifier(status, &value, ids[i]);
    // The first identifier sets the attribute and the others are appended to it as further values,
    // so this order matters.
    if (i == 0) CC_SetAttributeType(request, CLASS_REQUEST, 1001, value, nullptr);
    else CC_AppendValue(request, value);
  }
  // pdls's default filter: the user's own jobs.
  FilterHandle filter = nullptr;
  CC_OpenFilter(request, nullptr, FILTER_AND, &filter);
  AttrValue* me = nullptr;
  CC_AVCreateDistNameString(status, &me, nullptr, nullptr);
  CC_SetFilterItem(request, filter, RELATION_EQUAL, 134, me);
  size_t objects = 0;
  while (CC_SubmitRequest(request) == PS_OK) {
    while (CC_GetObjectInstance(request, nullptr, nullptr) == PS_OK) {
      ++objects;
      for (AttributeIdentifier id : ids) {
        // A job may lack a requested attribute; that one is passed over and the job still counts.
        if (CC_FindAttributeType(request, GROUP_OBJECT, CLASS_ANY, id) != PS_OK) continue;
        AttrValue* value = nullptr;
        while (CC_GetValueIncr(request, &value) == PS_OK) CC_AVDel(status, value);
      }
    }
  }
  CC_CloseRequest(&request);
  return objects;
}

// The same exchanges in raw libcups: both phases, pages of PAGE jobs.
size_t listRaw(http_t* http, const ServerEntry& server, const std::vector<std::string>& names) {
  // These point into the strings of names, which must stay unchanged while the requests are built.
  std::vector<const char*> pointers;
  for (const std::string& name : names) pointers.push_back(name.c_str());
  size_t objects = 0;
  for (const char* which : {"not-completed", "completed"}) {
    for (int first = 1;;) {
      ipp_t* request = ippRequestNew(IPP_OP_GET_JOBS, ippServerUri(server));
      ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, which);
      ippAddBoolean(request, IPP_TAG_OPERATION, "my-jobs", 1);
      // The counterpart of the library walk's filter on the user's own jobs.
      ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "limit", PAGE);
      ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "first-index", first);
      ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                    static_cast<int>(pointers.size()), nullptr, pointers.data());
      ipp_t* response = cupsDoRequest(http, request, "/");
      size_t page = jobCount(response);
      ippDelete(response);
      objects += page;
      // Moves on by the jobs received, so a short page skips none. With 4,000 jobs not completed
      // and none completed, the first phase takes nine requests and the second one.
      first += static_cast<int>(page);
      if (page == 0) break;
    }
  }
  return objects;
}

// Sorts its own copy, so the caller's vector keeps its order. The vector must not be empty; seven
// runs give index 3, the fourth smallest.
double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

template <typename Run>
double millisecondsOf(Run run) {
  auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
  const auto& servers = serverList();
  if (servers.empty()) {
    std::fprintf(stderr, "job_list_bench: no server (set TAVELIN_SERVERS, or run bench/run-benchmarks.sh)\n");
    // Exit status 2 means that no server was named; 1 means that it could not be reached or
    // filled.
    return 2;
  }
  const ServerEntry& server = servers[0];
  http_t* http = connect(server);
  if (!http) {
    std::fprintf(stderr, "job_list_bench: cannot reach %s: %s\n", server.name.c_str(), cupsLastErrorString());
    return 1;
  }
  int present = notCompletedJobs(http, server);
  // With 1,200 jobs present, 2,800 are made.
  if (present < JOB_COUNT && !makeJobs(http, server, JOB_COUNT - present)) return 1;

  std::vector<AttributeIdentifier> ids = briefIdentifiers();
  std::vector<AttributeIdentifier> readIds = ids;
  // Only the raw request needs this added, because listThroughLibrary sets its filter apart from
  // ids.
  readIds.push_back(134);  // the filter's attribute
  std::vector<std::string> names = ippNamesFor(ObjectKind::Job, readIds);
  names.push_back("job-id");
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "" : ",") + name;
  std::printf("server %s, %d not-completed jobs, requested attributes %s, pages of %d\n", server.name.c_str(),
              std::max(present, JOB_COUNT), list.c_str(), PAGE);

  StatusList status = *STF_CreateList(0);
  std::vector<double> library, raw;
  size_t libraryObjects = 0, rawObjects = 0;
  // The two sides take turns within each round, so a slow spell of the server tends to touch both
  // medians rather than one. The object counts kept are those of the last round.
  for (int round = 0; round < ROUNDS; ++round) {
    library.push_back(millisecondsOf([&] { libraryObjects = listThroughLibrary(server.name, ids, status); }));
    raw.push_back(millisecondsOf([&] { rawObjects = listRaw(http, server, names); }));
  }
  STF_DeleteList(status);
  httpClose(http);
  std::printf("library: %zu jobs, median %.1f ms of %d runs\n", libraryObjects, median(library), ROUNDS);
  std::printf("raw Get-Jobs: %zu jobs, median %.1f ms of %d runs\n", rawObjects, median(raw), ROUNDS);
  if (libraryObjects != rawObjects) std::printf("warning: the two lists differ in length\n");
  // Above 1 the library is the slower: 300 ms over 250 ms prints 1.20. Lists of different length
  // only bring the warning above and leave the exit status at 0.
  std::printf("ratio %.2f\n", median(library) / median(raw));
  return 0;
}
