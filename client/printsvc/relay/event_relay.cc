// The event relay: collects the events of the user's screen subscriptions
// from every server of the name space (Get-Notifications) and posts each as
// a TVL_Event_Notification notice on the session bus.  One runs per
// session (it owns org.tavelin.EventRelay); it ends when the user has no
// screen subscription left.
#include <dbus/dbus.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <thread>

#include "../printreq/ipp_event_tables_private.h"
#include "relay_events_private.h"
#include "ttbus.h"

namespace {

constexpr const char* BUS_NAME = "org.tavelin.EventRelay";
constexpr int LEASE_SECONDS = 3600;

struct Watched {
  const ServerEntry* server = nullptr;
  int id = 0;
  char kind = 's';
  int jobId = 0;
  std::string destination;  // printer, device and queue registrations
  std::vector<AttributeIdentifier> events;
  int nextSequence = 1;
  std::chrono::steady_clock::time_point renewed;
};


// The user's screen subscriptions of one server (ippget, with a screen
// address in their user data).
void findSubscriptions(const ServerEntry& server, std::map<std::pair<std::string, int>, Watched>& watched,
                       std::map<std::pair<std::string, int>, bool>& seen) {
  ipp_t* request = ippRequestNew(IPP_OP_GET_SUBSCRIPTIONS, ippServerUri(server));
  ippAddBoolean(request, IPP_TAG_OPERATION, "my-subscriptions", 1);
  IppAnswer answer = ippExchange(server, request);
  if (!answer.ok()) return;
  for (const IppObject& each : ippAnswerObjects(answer.response, IPP_TAG_SUBSCRIPTION)) {
    const char* method = each.string("notify-pull-method");
    const IppAttribute* data = each.find("notify-user-data");
    if (!method || std::strcmp(method, "ippget") != 0 || !data) continue;
    int length = 0;
    const void* bytes = data->octets(0, &length);
    std::string userData(static_cast<const char*>(bytes), static_cast<size_t>(length));
    if (userData.rfind("X ", 0) != 0) continue;
    Watched entry;
    entry.server = &server;
    entry.id = each.integer("notify-subscription-id");
    std::string kind = screenDataField(userData, "k");
    entry.kind = kind.empty() ? 's' : kind[0];
    entry.jobId = std::atoi(screenDataField(userData, "j").c_str());
    entry.destination = ippUriLastSegment(each.string("notify-printer-uri"));
    entry.events = eventsDecode(entry.kind, screenDataField(userData, "e"));
    auto key = std::make_pair(server.name, entry.id);
    seen[key] = true;
    auto found = watched.find(key);
    if (found == watched.end()) {
      entry.renewed = std::chrono::steady_clock::now();
      watched.emplace(key, std::move(entry));
    }
  }
}

// Posts one notice through the desktop bus layer's sender, which checks
// that the texts are UTF-8 (the bus carries nothing else) before sending.
void postNotice(int identifier, const std::string& object, const std::string& text) {
  const Tt_status status = ttbus_send_notice("TVL_Event_Notification", identifier, object.c_str(), text.c_str());
  if (status == TT_OK) return;
  char* reason = tt_status_message(status);
  std::fprintf(stderr, "tavelin-event-relay: the event %d of %s was not posted: %s\n", identifier, object.c_str(),
               reason);  // an error pointer reads as ""
  if (tt_pointer_error(reason) == TT_OK) tt_free(reason);
}

// Fetches and posts the new events of one subscription; false when the
// subscription is gone.
bool relayEvents(Watched& watched, int* interval) {
  ipp_t* request = ippRequestNew(IPP_OP_GET_NOTIFICATIONS, ippServerUri(*watched.server));
  ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "notify-subscription-ids", watched.id);
  ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "notify-sequence-numbers", watched.nextSequence);
  IppAnswer answer = ippExchange(*watched.server, request);
  if (answer.reached && answer.status == IPP_STATUS_ERROR_NOT_FOUND) return false;
  if (!answer.ok()) return true;  // the server is away: try again later
  if (const IppAttribute* wait = answer.response->find("notify-get-interval", IPP_TAG_INTEGER))
    *interval = wait->integer(0);
  for (const IppObject& event : ippAnswerObjects(answer.response, IPP_TAG_EVENT_NOTIFICATION)) {
    int sequence = event.integer("notify-sequence-number");
    if (sequence < watched.nextSequence) continue;
    watched.nextSequence = sequence + 1;
    RelayEvent facts;
    facts.kind = watched.kind;
    facts.subscribed = event.string("notify-subscribed-event") ? event.string("notify-subscribed-event") : "";
    facts.text = event.string("notify-text") ? event.string("notify-text") : "";
    facts.printer = event.string("printer-name") ? event.string("printer-name") : "";
    facts.jobId = event.integer("notify-job-id");
    facts.jobState = event.integer("job-state");
    facts.printerState = event.integer("printer-state");
    // CUPS hands printer events to every printer subscription, and a
    // server-wide job registration sees every job: filter.
    if ((watched.kind == 'p' || watched.kind == 'd' || watched.kind == 'q') && facts.printer != watched.destination)
      continue;
    if (watched.kind == 'j' && facts.jobId != watched.jobId) continue;
    AttributeIdentifier identifier = relayEventIdentifier(facts, watched.events);
    if (!identifier) continue;
    std::string object = watched.server->name + ":";
    if (watched.kind == 'j') object += std::to_string(watched.jobId);
    else if (watched.kind == 'q') object += watched.destination + std::string(SUFFIX_QUEUE);
    else if (watched.kind == 'd') object += watched.destination + std::string(SUFFIX_DEVICE);
    else if (watched.kind == 'p') object += watched.destination;
    else object += watched.server->name;
    postNotice(identifier, object, relayEventText(object, identifier, facts.text));
  }
  return true;
}

void renew(Watched& watched) {
  if (std::chrono::steady_clock::now() - watched.renewed < std::chrono::seconds(LEASE_SECONDS / 2)) return;
  ipp_t* request = ippRequestNew(IPP_OP_RENEW_SUBSCRIPTION, ippServerUri(*watched.server));
  ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "notify-subscription-id", watched.id);
  ippAddInteger(request, IPP_TAG_SUBSCRIPTION, IPP_TAG_INTEGER, "notify-lease-duration", LEASE_SECONDS);
  ippExchange(*watched.server, request);
  watched.renewed = std::chrono::steady_clock::now();
}

}  // namespace

int main() {
  DBusError error;
  dbus_error_init(&error);
  DBusConnection* bus = dbus_bus_get(DBUS_BUS_SESSION, &error);
  if (!bus) {
    std::fprintf(stderr, "tavelin-event-relay: no session bus: %s\n", error.message ? error.message : "");
    dbus_error_free(&error);
    return 1;
  }
  // One relay per session: a second one leaves at once.
  int owner = dbus_bus_request_name(bus, BUS_NAME, DBUS_NAME_FLAG_DO_NOT_QUEUE, &error);
  if (owner != DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER) {
    dbus_error_free(&error);
    return 0;
  }
  int setting = 0;
  if (const char* interval = std::getenv("TAVELIN_EVENT_RELAY_INTERVAL")) setting = std::atoi(interval);
  std::map<std::pair<std::string, int>, Watched> watched;
  while (true) {
    std::map<std::pair<std::string, int>, bool> seen;
    for (const ServerEntry& server : serverList()) findSubscriptions(server, watched, seen);
    for (auto it = watched.begin(); it != watched.end();) it = seen.count(it->first) ? std::next(it) : watched.erase(it);
    if (watched.empty()) break;
    int interval = 60;
    for (auto it = watched.begin(); it != watched.end();) {
      if (!relayEvents(it->second, &interval)) {
        it = watched.erase(it);
        continue;
      }
      renew(it->second);
      ++it;
    }
    dbus_connection_read_write(bus, 0);
    std::this_thread::sleep_for(std::chrono::seconds(setting > 0 ? setting : std::max(interval, 1)));
  }
  dbus_connection_unref(bus);
  return 0;
}
