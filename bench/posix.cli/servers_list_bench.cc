// pdls over many remote servers against the slowest of them alone: eight
// private schedulers of 250 held jobs each, every one behind a proxy that
// holds each direction 10 ms (a 20 ms round trip).  `pdls -F` lists the
// jobs of all eight; `pdls -F sN` of one, in the same name space; `pdls -F
// s1 s2 s3 s4` of four named as operands.  The programs run in turn, ROUNDS
// times; the figures are medians.  The last line is the ratio of all eight
// over the slowest single server, the line before it that of the four named
// over the slowest of them; the same two lists on loopback, without
// proxies, show what the link costs.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "../remote_servers.h"

namespace {

constexpr int ROUNDS = 7;
constexpr int SERVERS = 8;
constexpr int JOBS_PER_SERVER = 250;
constexpr int DELAY_MS = 10;
constexpr int NAMED = 4;  // servers named as operands

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

size_t lines(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

struct Runs {
  std::vector<double> ms;
  size_t lines = 0;  // of the last run
  bool failed = false;
};

void runOnce(Runs& runs, const std::vector<std::string>& argv, const tavelin::test::ProgramOptions& options) {
  auto start = std::chrono::steady_clock::now();
  tavelin::test::ProgramResult result = tavelin::test::runProgram(argv, options);
  runs.ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  runs.lines = lines(result.out);
  if (result.exitStatus != 0) {
    runs.failed = true;
    std::fprintf(stderr, "%s failed (%d): %s\n", argv.back().c_str(), result.exitStatus, result.err.c_str());
  }
}

}  // namespace

int main() {
  std::vector<std::string> names;
  for (int i = 1; i <= SERVERS; ++i) names.push_back(std::string(1, 's').append(std::to_string(i)));
  tavelin::test::CupsSandbox sandbox(names);
  sandbox.SetUp();
  if (tavelin::test::CupsSandbox::current() == nullptr) {
    std::fprintf(stderr, "servers_list_bench: the CUPS sandbox did not start\n");
    return 1;
  }
  tavelin::bench::RemoteServers remote;
  if (!remote.make(names, JOBS_PER_SERVER, DELAY_MS)) {
    sandbox.TearDown();
    return 1;
  }
  tavelin::test::ProgramOptions options;
  options.setEnv["TAVELIN_SERVERS"] = remote.throughProxies;
  options.timeoutSeconds = 120;
  tavelin::test::ProgramOptions loopback = options;
  loopback.setEnv["TAVELIN_SERVERS"] = remote.direct;
  const std::string pdls = tavelin::test::binDir() + "/pdls";

  std::vector<std::string> namedArgv{pdls, "-F"};
  namedArgv.insert(namedArgv.end(), names.begin(), names.begin() + NAMED);

  Runs all, named, allLoopback, oneLoopback;
  std::vector<Runs> single(SERVERS);
  for (int round = 0; round < ROUNDS; ++round) {
    runOnce(all, {pdls, "-F"}, options);
    runOnce(named, namedArgv, options);
    for (int i = 0; i < SERVERS; ++i) runOnce(single[i], {pdls, "-F", names[i]}, options);
    runOnce(allLoopback, {pdls, "-F"}, loopback);
    runOnce(oneLoopback, {pdls, "-F", names[0]}, loopback);
  }
  sandbox.TearDown();

  std::printf("%d servers of %d jobs, a %d ms round trip (the proxies hold each direction %d ms)\n", SERVERS,
              JOBS_PER_SERVER, 2 * DELAY_MS, DELAY_MS);
  size_t slowest = 0;
  bool failed = all.failed;
  for (int i = 0; i < SERVERS; ++i) {
    std::printf("  pdls -F %-4s median %7.1f ms of %d runs, %zu lines\n", names[i].c_str(), median(single[i].ms),
                ROUNDS, single[i].lines);
    if (median(single[i].ms) > median(single[slowest].ms)) slowest = i;
    failed = failed || single[i].failed;
  }
  std::printf("  pdls -F      median %7.1f ms of %d runs, %zu lines (all %d servers)\n", median(all.ms), ROUNDS,
              all.lines, SERVERS);
  size_t slowestNamed = 0;
  for (int i = 0; i < NAMED; ++i)
    if (median(single[i].ms) > median(single[slowestNamed].ms)) slowestNamed = i;
  std::printf("  pdls -F s1..s%d median %5.1f ms of %d runs, %zu lines (%d servers named)\n", NAMED,
              median(named.ms), ROUNDS, named.lines, NAMED);
  failed = failed || named.failed;
  std::printf("on loopback, without proxies:\n");
  std::printf("  pdls -F %-4s median %7.1f ms of %d runs, %zu lines\n", names[0].c_str(), median(oneLoopback.ms),
              ROUNDS, oneLoopback.lines);
  std::printf("  pdls -F      median %7.1f ms of %d runs, %zu lines (all %d servers)\n", median(allLoopback.ms),
              ROUNDS, allLoopback.lines, SERVERS);
  failed = failed || allLoopback.failed || oneLoopback.failed;
  std::printf("ratio pdls over %d named servers/slowest of them (%s): %.2f\n", NAMED, names[slowestNamed].c_str(),
              median(named.ms) / median(single[slowestNamed].ms));
  std::printf("ratio pdls over %d servers/slowest single server (%s): %.2f\n", SERVERS, names[slowest].c_str(),
              median(all.ms) / median(single[slowest].ms));
  return failed ? 1 : 0;
}
