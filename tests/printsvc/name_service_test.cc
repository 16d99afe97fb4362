// The name space: entries of the server list, and the name service over two
// real schedulers of which one is stopped.
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>

#include "../../client/printsvc/printreq/ipp_transport_private.h"
#include "ipp_test_helpers.h"

using namespace tavelin::test;

// Checks how server entries get their names and how the name service finds objects on two sandbox
// schedulers, alpha and beta. The first tests only parse text; those that depend on the machine's
// name do so in a forked child with a host name of its own and get the answer back through a pipe.
// The name service tests then list and look up objects on both servers, with NS_Init called once,
// in the first of them. The last test stops beta and has to start it again, because the sandbox is
// shared.
static ::testing::Environment* const sandbox = ::testing::AddGlobalTestEnvironment(new CupsSandbox({"alpha", "beta"}));

namespace {

// For a refused entry only ok counts; the fields after it are fillers that are not compared.
struct EntryCase {
  const char* text;
  bool ok;
  const char* name;  // nullptr: named after this machine (ServerNameOfThisMachineTest)
  const char* host;
  int port;
  bool supervisor;
};

// Without a port the entry gets 631, and a socket path gets 0. An unnamed host with another port
// carries it in its name, so printhost:8631 becomes printhost_8631; a colon is refused in a name.
// In six=::1 the colons all belong to the address, so the port stays 631, while six=[::1]:8631
// sets one.
const EntryCase entryCases[] = {
    {"alpha=127.0.0.1:18631", true, "alpha", "127.0.0.1", 18631, false},
    {"printhost", true, "printhost", "printhost", 631, false},
    {"printhost:8631", true, "printhost_8631", "printhost", 8631, false},
    {"/run/cups/cups.sock", true, nullptr, "/run/cups/cups.sock", 0, false},
    {"local=/run/cups/cups.sock", true, "local", "/run/cups/cups.sock", 0, false},
    {"six=[::1]:8631", true, "six", "::1", 8631, false},
    {"six=::1", true, "six", "::1", 631, false},
    {"beta=host:631 supervisor", true, "beta", "host", 631, true},
    {"  spaced = x ", false, "", "", 0, false},
    {"::1", false, "", "", 0, false},
    {"[::1]:631", false, "", "", 0, false},
    {"bad:name=host", false, "", "", 0, false},
    {"name=host:99999", false, "", "", 0, false},
    {"name=host:abc", false, "", "", 0, false},
    {"name=", false, "", "", 0, false},
};

TEST(ServerListTest, EntriesAreReadOrRefused) {
  for (const EntryCase& row : entryCases) {
    SCOPED_TRACE(row.text);
    ServerEntry entry;
    std::string error;
    bool ok = serverEntryParse(row.text, &entry, &error);
    EXPECT_EQ(ok, row.ok) << error;
    // A wrong verdict is already recorded above, and a refused entry has no fields worth
    // comparing.
    if (!ok || !row.ok) continue;
    if (row.name) {
      EXPECT_EQ(entry.name, row.name);
    }
    EXPECT_EQ(entry.host, row.host);
    EXPECT_EQ(entry.port, row.port);
    EXPECT_EQ(entry.supervisor, row.supervisor);
  }
}

TEST(ServerListTest, FileFormSkipsCommentsAndDuplicates) {
  std::vector<std::string> warnings;
  // The flag selects the file form, one entry per line, where the other caller passes false for a
  // comma list. The comment and the blank line vanish silently; the second alpha and the malformed
  // last line cost one warning each, which makes two entries and two warnings.
  auto entries = serverListParse("# servers\nalpha=h1\n\nbeta=h2 # second\nalpha=h3\nbad entry here\n", true, &warnings);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "alpha");
  EXPECT_EQ(entries[1].host, "h2");
  EXPECT_EQ(warnings.size(), 2u);
}

// Runs `work` in a child process that has a host name of its own (a UTS
// namespace of its own, so the machine keeps its name) and gives back what
// it wrote; nullopt when this system does not let a test rename its host.
std::optional<std::string> underHostName(const std::string& host, const std::function<std::string()>& work) {
  // The child has its own copy of memory, so its result can only come back through this pipe.
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return std::nullopt;
  pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    // The new namespace must come first, or sethostname would rename the machine itself. Both
    // calls need privileges, and a refusal ends the child with a nonzero status that the parent
    // turns into nullopt.
    if (unshare(CLONE_NEWUTS) != 0 || sethostname(host.data(), host.size()) != 0) _exit(77);
    const std::string text = work();
    ssize_t written = write(pipeEnds[1], text.data(), text.size());
    // _exit leaves out the exit handlers and static destructors inherited from the parent, which
    // must run only there. A short write counts as failure.
    _exit(written == static_cast<ssize_t>(text.size()) ? 0 : 1);
  }
  // While the parent holds a write end of its own, the read loop below would never see the end of
  // the data.
  close(pipeEnds[1]);
  std::string text;
  char buffer[512];
  // Reading comes before waiting: a child with more text than the pipe holds would block in write
  // while the parent waited for its exit.
  for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, got);
  close(pipeEnds[0]);
  int status = 0;
  // A failed fork also ends up here, after an empty read. Any status but 0 discards the text, so
  // partial output is not taken for a result.
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return std::nullopt;
  return text;
}

// Puts name and refusal into one string, so that either can travel through the pipe and be
// compared with a table row.
std::string entryName(const std::string& text) {
  ServerEntry entry;
  std::string error;
  return serverEntryParse(text, &entry, &error) ? entry.name : "refused: " + error;
}

TEST(ServerNameOfThisMachineTest, SocketsAndLoopbackHostsAreNamedAfterTheMachine) {
  struct Case {
    const char* host;
    const char* entry;
    const char* name;
  };
  const Case cases[] = {
      {"desk.example.org", "/run/cups/cups.sock", "desk"},
      {"desk.example.org", "localhost", "desk"},
      {"desk.example.org", "LOCALHOST.:631", "desk"},
      {"desk.example.org", "printers.localhost:8631", "desk_8631"},
      {"desk.example.org", "127.0.0.1:18631", "desk_18631"},
      {"desk.example.org", "127.4.5.6", "desk"},
      // Names the user wrote, and hosts of other machines, stay as they are.
      {"desk.example.org", "local=/run/cups/cups.sock", "local"},
      {"desk.example.org", "alpha=127.0.0.1:18631", "alpha"},
      {"desk.example.org", "six=[::1]:8631", "six"},
      {"desk.example.org", "128.0.0.1", "128.0.0.1"},
      {"desk.example.org", "localhostx:8631", "localhostx_8631"},
      {"desk.example.org", "::1", "refused: an IPv6 address needs a name (name=address)"},
      {"desk", "/var/run/cups/cups.sock", "desk"},
      // A machine without a usable name of its own.
      {"", "/run/cups/cups.sock", "localhost"},
      {"(none)", "127.0.0.1:18631", "localhost_18631"},
      {"odd:name", "localhost", "localhost"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(std::string(row.host) + " / " + row.entry);
    // Each row gets a fresh child, so no host name carries over to the next one. Only the parent
    // checks the result.
    auto name = underHostName(row.host, [&] { return entryName(row.entry); });
    if (!name) GTEST_SKIP() << "this system does not let a test give a process a host name of its own";
    EXPECT_EQ(*name, row.name);
  }
}

TEST(ServerNameOfThisMachineTest, TwoWaysToTheLocalSchedulerAreOneName) {
  // The child only gathers text, names first and then warnings; a failed expectation inside it
  // would be lost with the process.
  auto outcome = underHostName("desk", [] {
    std::vector<std::string> warnings;
    std::string text;
    for (const ServerEntry& entry : serverListParse("/run/cups/cups.sock,localhost,127.0.0.1:8631", false, &warnings))
      text += entry.name + "\n";
    for (const std::string& warning : warnings) text += warning + "\n";
    return text;
  });
  if (!outcome) GTEST_SKIP() << "this system does not let a test give a process a host name of its own";
  // The socket takes the name desk, localhost would take it again and is dropped with a warning,
  // and the third entry differs by its port suffix.
  EXPECT_EQ(*outcome, "desk\ndesk_8631\nentry \"localhost\" ignored: the name desk is used already\n");
}

// Gives the server and object name of each record in the order listed. The texts are copied before
// the object is freed, and the cursor is ended only if the listing began; a listing that cannot
// begin gives an empty result.
std::vector<std::pair<std::string, std::string>> listing(int nsClass) {
  std::vector<std::pair<std::string, std::string>> records;
  NSCursor cursor = nullptr;
  if (NS_ListObjectBegin(nsClass, 0, &cursor) != 0) return records;
  NSObject* object = nullptr;
  while (NS_ListNext(cursor, &object) == 0) {
    records.emplace_back(object->serverName, object->name);
    NS_FreeObject(object);
  }
  NS_ListEnd(cursor);
  return records;
}

using Records = std::vector<std::pair<std::string, std::string>>;

TEST(NameServiceTest, ListsEveryClassOfBothServers) {
  ASSERT_EQ(NS_Init(0, 10), 0);
  EXPECT_EQ(listing(NS_CLASS_SPOOLER), (Records{{"alpha", "alpha"}, {"beta", "beta"}}));
  EXPECT_EQ(listing(NS_CLASS_SUPERVISOR), Records{});
  Records printers = listing(NS_CLASS_LOGICAL_PRINTER);
  // The comparison includes the order: all of alpha before beta, and by name within each server.
  EXPECT_EQ(printers, (Records{{"alpha", "c1"}, {"alpha", "p1"}, {"alpha", "p2"}, {"alpha", "pps"},
                               {"beta", "c1"}, {"beta", "p1"}, {"beta", "p2"}, {"beta", "pps"}}));
  // Class 0 lists the same printers: no server, device or queue.
  EXPECT_EQ(listing(NS_CLASS_PRINTERS), printers);
  Records devices = listing(NS_CLASS_PHYSICAL_PRINTER);
  // Each server has four printers, of which c1 is a class, so 2 * 3 = 6 devices remain.
  EXPECT_EQ(devices.size(), 6u);  // classes have no device
  // c1 would sort first but has no device, so p1 leads here, whereas c1 leads the queues below.
  EXPECT_EQ(devices[0], (std::pair<std::string, std::string>{"alpha", "p1/device"}));
  Records queues = listing(NS_CLASS_QUEUE);
  EXPECT_EQ(queues.size(), 8u);
  EXPECT_EQ(queues[0].second, "c1/queue");
}

TEST(NameServiceTest, GetObjectFindsServersPrintersAndQueues) {
  struct Case {
    int nsClass;
    const char* name;
    int result;
    const char* server;
    int recordClass;
  };
  // p1 exists on both servers: the bare name finds alpha's, and a prefix as in beta:p1 picks the
  // other. A look-up by NS_CLASS_SERVER returns a record of class NS_CLASS_SPOOLER.
  const Case cases[] = {
      {NS_CLASS_SPOOLER, "beta", 0, "beta", NS_CLASS_SPOOLER},
      {NS_CLASS_SERVER, "alpha", 0, "alpha", NS_CLASS_SPOOLER},
      {NS_CLASS_LOGICAL_PRINTER, "p1", 0, "alpha", NS_CLASS_LOGICAL_PRINTER},
      {NS_CLASS_LOGICAL_PRINTER, "beta:p1", 0, "beta", NS_CLASS_LOGICAL_PRINTER},
      {NS_CLASS_QUEUE, "c1/queue", 0, "alpha", NS_CLASS_QUEUE},
      {NS_CLASS_PHYSICAL_PRINTER, "beta:pps/device", 0, "beta", NS_CLASS_PHYSICAL_PRINTER},
      {NS_CLASS_PHYSICAL_PRINTER, "c1/device", PS_NOT_FOUND, "", 0},  // a class has no device
      {NS_CLASS_LOGICAL_PRINTER, "nosuch", PS_NOT_FOUND, "", 0},
      {NS_CLASS_SPOOLER, "gamma", PS_NOT_FOUND, "", 0},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    NSObject* object = nullptr;
    EXPECT_EQ(NS_GetObject(row.nsClass, row.name, 0, &object), row.result);
    // Rows that expect PS_NOT_FOUND have no record to compare.
    if (object) {
      EXPECT_STREQ(object->serverName, row.server);
      EXPECT_EQ(object->objectClass, row.recordClass);
    }
    NS_FreeObject(object);
  }
}

// spoolview's PRINTER argument and spoolsend's printer are looked up with
// class 0 and refused when not found or found as a physical printer: only
// a printer or class that jobs can go to passes.
TEST(NameServiceTest, ClassZeroLookUpAcceptsOnlyThePrintersJobsGoTo) {
  struct Case {
    const char* name;
    bool accepted;
    const char* server;
  };
  const Case cases[] = {
      {"p1", true, "alpha"},       {"c1", true, "alpha"},          {"beta:pps", true, "beta"},
      {"alpha", false, ""},        {"beta", false, ""},            {"p1/device", false, ""},
      {"beta:p2/device", false, ""}, {"c1/queue", false, ""},      {"nosuch", false, ""},
      {"gamma:p1", false, ""},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    NSObject* object = nullptr;
    const int found = NS_GetObject(0, row.name, 0, &object);
    // The same condition as the tools use: a result code of 0 is not enough, since a physical
    // printer may be found and must still be turned down.
    const bool accepted = found == 0 && object && object->objectClass != NS_CLASS_PHYSICAL_PRINTER;
    EXPECT_EQ(accepted, row.accepted);
    if (accepted) {
      EXPECT_STREQ(object->serverName, row.server);
      EXPECT_EQ(object->objectClass, NS_CLASS_LOGICAL_PRINTER);
    }
    NS_FreeObject(object);
  }
}

TEST(NameServiceTest, AListThatNamesNoServerWalksEveryServer) {
  int onAlpha = makeHeldJob("alpha", "p1");
  int onBeta = makeHeldJob("beta", "p2");
  Request list(REQUEST_LIST);
  CC_SetResultClass(list, CLASS_JOB);
  list.request({1057});
  std::vector<std::string> all;
  int result = PS_OK;
  // Each submit of the same request brings a further part of the list, so its instances have to be
  // collected before the next submit. Any result but PS_OK ends the loop, and the check below
  // accepts only PS_NOTHING_LEFT as the regular end.
  while ((result = CC_SubmitRequest(list)) == PS_OK)
    for (const std::string& instance : list.instances()) all.push_back(instance);
  EXPECT_EQ(result, PS_NOTHING_LEFT) << list.conditions();
  // The jobs are searched for rather than the whole list compared, as other jobs may be listed
  // too.
  EXPECT_NE(std::find(all.begin(), all.end(), "alpha:" + std::to_string(onAlpha)), all.end());
  EXPECT_NE(std::find(all.begin(), all.end(), "beta:" + std::to_string(onBeta)), all.end());
}

TEST(NameServiceTest, StoppedServerIsStillAServerAndItsRequestsFail) {
  // From here until beta is started again there are only EXPECT checks, so a failure among them
  // cannot leave the server stopped for later tests.
  ASSERT_TRUE(CupsSandbox::current()->stopServer("beta"));
  // Servers are listed whether they answer or not, but printers must be asked for, so only alpha's
  // four remain.
  EXPECT_EQ(listing(NS_CLASS_SPOOLER).size(), 2u);
  Records printers = listing(NS_CLASS_LOGICAL_PRINTER);
  EXPECT_EQ(printers.size(), 4u);
  for (const auto& [server, name] : printers) EXPECT_EQ(server, "alpha");

  Request list(REQUEST_LIST);
  list.target("beta", nullptr);
  CC_SetResultClass(list, CLASS_PRINTER);
  auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(CC_SubmitRequest(list), PS_UNREACHABLE);
  // The bound makes sure that a stopped server gives an error soon instead of holding up the
  // caller.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
  std::string conditions = list.conditions();
  EXPECT_NE(conditions.find("does not answer"), std::string::npos) << conditions;
  // With several servers in use, the message has to name the one that failed.
  EXPECT_NE(conditions.find("beta"), std::string::npos) << conditions;
  ASSERT_TRUE(CupsSandbox::current()->startServer("beta"));

  // The same kept connection works again once the server is back.
  Request again(REQUEST_LIST);
  // A new request to the same server must succeed without any reset by the caller, and find all
  // four printers again.
  again.target("beta", nullptr);
  CC_SetResultClass(again, CLASS_PRINTER);
  EXPECT_EQ(CC_SubmitRequest(again), PS_OK) << again.conditions();
  EXPECT_EQ(again.instances().size(), 4u);
}

}  // namespace
