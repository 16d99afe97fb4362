// pdls over a remote link: every exchange with the server goes through a
// proxy that holds each direction 10 ms (a 20 ms round trip), and pdls runs
// as the real program, side by side in one run with what a plain client
// needs for the same jobs:
//   - 250 jobs: `pdls -F alpha` against `lpstat -o` through the same proxy;
//   - 4,000 jobs: `pdls -F beta` against raw libcups Get-Jobs, paged by
//     CUPS's cap of 500 until a page comes short (lpstat has no paging),
//     asking exactly the attributes pdls asked for; and, for scale, the
//     same raw Get-Jobs in one unpaged request.
// Each program runs ROUNDS times in turn; the figures are medians, with the
// requests and connections the proxy saw per run.  The last lines are the
// ratios.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "fault_proxy.h"
#include "fixtures.h"
#include "sandbox_jobs.h"

namespace {

using tavelin::test::FaultProxy;

constexpr int ROUNDS = 9;
constexpr int DELAY_MS = 10;
constexpr int CUPS_CAP = 500;

// ---- the raw client (this program run with --raw) ------------------------------------
// Not-completed jobs of the server at host:port, with the requested
// attributes given, in pages of `page` jobs (0: one request) until a page
// comes back short and without the cap that CUPS announces in `limit`.
int rawGetJobs(const char* host, int port, int page, const std::vector<const char*>& names) {
  http_t* http = httpConnect2(host, port, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_IF_REQUESTED, 1, 30000, nullptr);
  if (!http) return 1;
  char uri[256];
  std::snprintf(uri, sizeof uri, "ipp://%s:%d/", host, port);
  int jobs = 0;
  for (int first = 1;;) {
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOBS);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    if (page > 0) {
      ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "limit", page);
      ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "first-index", first);
    }
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", static_cast<int>(names.size()),
                  nullptr, names.data());
    ipp_t* response = cupsDoRequest(http, request, "/");
    if (!response) return 1;
    int count = 0;
    for (ipp_attribute_t* a = ippFirstAttribute(response); a; a = ippNextAttribute(response))
      if (ippGetGroupTag(a) == IPP_TAG_JOB && ippGetName(a) && std::strcmp(ippGetName(a), "job-id") == 0) ++count;
    ipp_attribute_t* cap = ippFindAttribute(response, "limit", IPP_TAG_INTEGER);
    bool capped = cap && ippGetGroupTag(cap) == IPP_TAG_OPERATION && count >= ippGetInteger(cap, 0);
    ippDelete(response);
    jobs += count;
    first += count;
    if (page > 0 ? count < page && !capped : !capped) break;
  }
  httpClose(http);
  std::printf("%d\n", jobs);
  return 0;
}

// ---- what pdls asked for -------------------------------------------------------------------
// The requested-attributes of the first Get-Jobs of not-completed jobs that
// passed the proxy (a request's header and body may come in blocks of
// their own).
class RequestedAttributes {
 public:
  void see(const std::string& bytes) {
    std::lock_guard guard(lock_);
    pending_ += bytes;
    while (names_.empty()) {
      size_t body = pending_.find("\r\n\r\n");
      if (body == std::string::npos) return;
      body += 4;
      size_t length = 0;
      if (size_t field = pending_.find("Content-Length: "); field != std::string::npos && field < body)
        length = std::strtoul(pending_.c_str() + field + 16, nullptr, 10);
      if (pending_.size() < body + length) return;
      read(pending_.substr(body, length));
      pending_.erase(0, body + length);
    }
  }
  std::vector<std::string> names() {
    std::lock_guard guard(lock_);
    return names_;
  }

 private:
  struct Reader {
    const char* data;
    size_t left;
  };
  static ssize_t readBytes(void* context, ipp_uchar_t* buffer, size_t wanted) {
    auto* reader = static_cast<Reader*>(context);
    size_t count = std::min(wanted, reader->left);
    std::memcpy(buffer, reader->data, count);
    reader->data += count;
    reader->left -= count;
    return static_cast<ssize_t>(count);
  }
  void read(const std::string& body) {
    Reader reader{body.data(), body.size()};
    ipp_t* ipp = ippNew();
    ipp_attribute_t* which = nullptr;
    if (ippReadIO(&reader, readBytes, 1, nullptr, ipp) == IPP_STATE_DATA && ippGetOperation(ipp) == IPP_OP_GET_JOBS &&
        (which = ippFindAttribute(ipp, "which-jobs", IPP_TAG_KEYWORD)) &&
        std::strcmp(ippGetString(which, 0, nullptr), "not-completed") == 0)
      if (ipp_attribute_t* asked = ippFindAttribute(ipp, "requested-attributes", IPP_TAG_KEYWORD))
        for (int i = 0; i < ippGetCount(asked); ++i) names_.emplace_back(ippGetString(asked, i, nullptr));
    ippDelete(ipp);
  }
  std::mutex lock_;
  std::string pending_;
  std::vector<std::string> names_;
};

// ---- timing ----------------------------------------------------------------------------
struct Runs {
  explicit Runs(std::string name) : label(std::move(name)) {}
  std::string label;
  std::vector<double> ms;
  int requests = 0;
  int connections = 0;
  std::string out;  // of the last run
  bool failed = false;
};

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

void runOnce(Runs& runs, FaultProxy& proxy, const std::vector<std::string>& argv,
             const tavelin::test::ProgramOptions& options) {
  FaultProxy::Faults faults;
  faults.delayMs[FaultProxy::TO_SERVER] = DELAY_MS;
  faults.delayMs[FaultProxy::TO_CLIENT] = DELAY_MS;
  faults.maxConnections = 100000;
  proxy.setFaults(faults);
  const int acceptedBefore = proxy.accepted();
  auto start = std::chrono::steady_clock::now();
  tavelin::test::ProgramResult result = tavelin::test::runProgram(argv, options);
  runs.ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  runs.requests = proxy.requests();
  runs.connections = proxy.accepted() - acceptedBefore;
  runs.out = result.out;
  if (result.exitStatus != 0) {
    runs.failed = true;
    std::fprintf(stderr, "%s failed (%d): %s\n", runs.label.c_str(), result.exitStatus, result.err.c_str());
  }
}

size_t lines(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

void report(const Runs& runs, const std::string& objects) {
  std::printf("  %-34s median %7.1f ms of %d runs, %d requests, %d connections, %s\n", runs.label.c_str(),
              median(runs.ms), static_cast<int>(runs.ms.size()), runs.requests, runs.connections, objects.c_str());
}

tavelin::test::ProgramOptions throughProxy(const std::string& server, int port) {
  tavelin::test::ProgramOptions options;
  options.setEnv["TAVELIN_SERVERS"] = server + "=127.0.0.1:" + std::to_string(port);
  options.setEnv["CUPS_SERVER"] = "127.0.0.1:" + std::to_string(port);
  options.timeoutSeconds = 120;
  return options;
}

int makeJobs(const std::string& server, int count) {
  return static_cast<int>(tavelin::test::makeHeldJobs(server, "p1", count, "remote").size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && std::strcmp(argv[1], "--raw") == 0) {
    std::vector<const char*> names(argv + 4, argv + argc);
    return rawGetJobs("127.0.0.1", std::atoi(argv[2]), std::atoi(argv[3]), names);
  }
  tavelin::test::CupsSandbox sandbox({"alpha", "beta"});
  sandbox.SetUp();
  if (tavelin::test::CupsSandbox::current() == nullptr) {
    std::fprintf(stderr, "remote_list_bench: the CUPS sandbox did not start\n");
    return 1;
  }
  if (makeJobs("alpha", 250) != 250 || makeJobs("beta", 4000) != 4000) {
    std::fprintf(stderr, "remote_list_bench: could not make the jobs\n");
    sandbox.TearDown();
    return 1;
  }
  const std::string pdls = tavelin::test::binDir() + "/pdls";
  const std::string self = [] {
    char path[4096];
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    return std::string(path, length > 0 ? static_cast<size_t>(length) : 0);
  }();

  FaultProxy nearProxy(sandbox.port("alpha"));
  FaultProxy farProxy(sandbox.port("beta"));
  RequestedAttributes asked;
  {
    // One run of pdls to learn what it asks for; the proxy's hook is gone
    // before anything is timed.
    FaultProxy::Faults sniff;
    sniff.rewrite = [&asked](FaultProxy::Direction direction, std::string& bytes) {
      if (direction == FaultProxy::TO_SERVER) asked.see(bytes);
    };
    farProxy.setFaults(sniff);
    tavelin::test::runProgram({pdls, "-F", "beta"}, throughProxy("beta", farProxy.port()));
  }
  std::vector<std::string> names = asked.names();
  if (names.empty()) {
    std::fprintf(stderr, "remote_list_bench: pdls sent no Get-Jobs of not-completed jobs to compare with\n");
    sandbox.TearDown();
    return 1;
  }
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "" : ",") + name;

  Runs pdlsNear("pdls -F alpha"), lpstatNear("lpstat -o");
  Runs pdlsFar("pdls -F beta"), rawPaged("raw Get-Jobs, pages of " + std::to_string(CUPS_CAP)),
      rawWhole("raw Get-Jobs, one request");
  auto rawArgv = [&](int port, int page) {
    std::vector<std::string> command = {self, "--raw", std::to_string(port), std::to_string(page)};
    command.insert(command.end(), names.begin(), names.end());
    return command;
  };
  for (int round = 0; round < ROUNDS; ++round) {
    runOnce(pdlsNear, nearProxy, {pdls, "-F", "alpha"}, throughProxy("alpha", nearProxy.port()));
    runOnce(lpstatNear, nearProxy, {"/usr/bin/lpstat", "-h", "127.0.0.1:" + std::to_string(nearProxy.port()), "-o"},
            throughProxy("alpha", nearProxy.port()));
    runOnce(pdlsFar, farProxy, {pdls, "-F", "beta"}, throughProxy("beta", farProxy.port()));
    runOnce(rawPaged, farProxy, rawArgv(farProxy.port(), CUPS_CAP), throughProxy("beta", farProxy.port()));
    runOnce(rawWhole, farProxy, rawArgv(farProxy.port(), 0), throughProxy("beta", farProxy.port()));
  }
  sandbox.TearDown();

  std::printf("a %d ms round trip (the proxy holds each direction %d ms)\n", 2 * DELAY_MS, DELAY_MS);
  std::printf("250 jobs on alpha:\n");
  report(pdlsNear, std::to_string(lines(pdlsNear.out)) + " lines");
  report(lpstatNear, std::to_string(lines(lpstatNear.out)) + " lines");
  std::printf("4,000 jobs on beta, requested attributes %s:\n", list.c_str());
  report(pdlsFar, std::to_string(lines(pdlsFar.out)) + " lines");
  report(rawPaged, rawPaged.out.empty() ? "no jobs" : std::to_string(std::atoi(rawPaged.out.c_str())) + " jobs");
  report(rawWhole, rawWhole.out.empty() ? "no jobs" : std::to_string(std::atoi(rawWhole.out.c_str())) + " jobs");
  const bool failed = pdlsNear.failed || lpstatNear.failed || pdlsFar.failed || rawPaged.failed || rawWhole.failed;
  std::printf("ratio pdls/lpstat, 250 jobs: %.2f\n", median(pdlsNear.ms) / median(lpstatNear.ms));
  std::printf("ratio pdls/paged raw Get-Jobs, 4,000 jobs: %.2f\n", median(pdlsFar.ms) / median(rawPaged.ms));
  std::printf("ratio pdls/unpaged raw Get-Jobs, 4,000 jobs: %.2f\n", median(pdlsFar.ms) / median(rawWhole.ms));
  return failed ? 1 : 0;
}
