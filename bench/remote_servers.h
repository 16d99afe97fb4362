// Remote servers for the benchmarks: the sandbox's schedulers, each with
// its held jobs and behind a proxy of its own that holds each direction
// for a while, as a link to another building would.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "fault_proxy.h"
#include "fixtures.h"
#include "sandbox_jobs.h"

namespace tavelin::bench {

// Appends "name=127.0.0.1:port" to a server list.
inline void addServerEntry(std::string& list, const std::string& name, int port) {
  if (!list.empty()) list += ',';
  list += name;
  list += "=127.0.0.1:";
  list += std::to_string(port);
}

struct RemoteServers {
  std::vector<std::unique_ptr<test::FaultProxy>> proxies;  // in the order of the names
  std::string throughProxies;  // the name space through the proxies
  std::string direct;          // and straight to the schedulers

  // Makes `jobs` held jobs on printer p1 of each named server of the
  // running sandbox and puts a proxy delaying `delayMs` each way before
  // it.  False (with a message) when the jobs could not be made.
  bool make(const std::vector<std::string>& names, int jobs, int delayMs) {
    for (const std::string& name : names) {
      if (test::makeHeldJobs(name, "p1", jobs, "remote").size() != static_cast<size_t>(jobs)) {
        std::fprintf(stderr, "could not make the jobs of %s\n", name.c_str());
        return false;
      }
      auto proxy = std::make_unique<test::FaultProxy>(test::CupsSandbox::current()->port(name));
      test::FaultProxy::Faults faults;
      faults.delayMs[test::FaultProxy::TO_SERVER] = faults.delayMs[test::FaultProxy::TO_CLIENT] = delayMs;
      faults.maxConnections = 100000;
      proxy->setFaults(faults);
      addServerEntry(throughProxies, name, proxy->port());
      addServerEntry(direct, name, test::CupsSandbox::current()->port(name));
      proxies.push_back(std::move(proxy));
    }
    return true;
  }
};

}  // namespace tavelin::bench
