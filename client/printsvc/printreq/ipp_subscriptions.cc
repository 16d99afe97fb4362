// Event-handling profiles (123) as IPP subscriptions: e-mail delivery as a
// mailto: recipient, screen delivery as an ippget subscription that the
// event relay collects.  Adding subscribes, removing cancels the matching
// subscription, a replace with no value cancels all of the user's.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "ipp_event_tables_private.h"
#include "ipp_operations_private.h"
#include "printvalue.h"

namespace {

// Job events reach only subscriptions of the job's printer or server-wide
// ones, and a job subscription vanishes when its job ends: screen job
// registrations are server-wide and filtered by job.
const char* const jobEvents[] = {"job-created", "job-completed", "job-state-changed", "job-config-changed",
                                 "job-stopped", "printer-queue-order-changed"};
const char* const printerEvents[] = {"printer-state-changed", "printer-config-changed", "printer-added",
                                     "printer-deleted", "printer-stopped", "printer-restarted", "printer-shutdown"};
const char* const serverEvents[] = {"server-started", "server-stopped", "server-restarted", "server-audit",
                                    "printer-added", "printer-deleted", "printer-config-changed", "job-created"};

char kindLetter(const ObjectAddress& object) {
  switch (object.kind) {
    case ObjectKind::Job: return 'j';
    case ObjectKind::Queue: return 'q';
    case ObjectKind::Device: return 'd';
    case ObjectKind::Destination: return 'p';
    default: return 's';
  }
}

struct Profile {
  int method = 0;
  std::string address;
  std::string comment;
  std::vector<AttributeIdentifier> events;
};

Profile profileOf(const AttrValue* value) {
  Profile profile;
  if (!value) return profile;
  profile.method = value->method;
  if (value->parts.size() > 0 && value->parts[0]) profile.comment = valueInnerText(value->parts[0].get());
  if (value->parts.size() > 1 && value->parts[1]) profile.address = value->parts[1]->text;
  profile.events = value->events;
  return profile;
}

std::string mailtoUri(const std::string& address) {
  return address.rfind("mailto:", 0) == 0 ? address : "mailto:" + address;
}

std::string plainMailAddress(const std::string& address) {
  return address.rfind("mailto:", 0) == 0 ? address.substr(7) : address;
}

// The user data of a screen subscription: the address, the kind, the job,
// the events chosen and the comment ("X 192.0.2.7 0;k=j;j=12;e=AB;c=text").
std::string screenUserData(const Profile& profile, const ObjectAddress& object) {
  std::string data = profile.address + ";k=" + kindLetter(object);
  if (object.kind == ObjectKind::Job) data += ";j=" + std::to_string(object.jobId);
  data += ";e=" + eventsEncode(kindLetter(object), profile.events);
  if (!profile.comment.empty()) data += ";c=" + profile.comment;
  return data;
}

// One of the user's subscriptions, as Get-Subscriptions gives it.
struct Subscription {
  int id = 0;
  int jobId = 0;
  std::string printer;
  std::string recipient;  // mailto: URI, empty for ippget
  std::string userData;
};

bool subscriptionBelongs(const Subscription& subscription, const ObjectAddress& object) {
  bool screen = !subscription.userData.empty() && subscription.recipient.empty();
  if (screen && screenDataField(subscription.userData, "k") != std::string(1, kindLetter(object))) return false;
  switch (object.kind) {
    case ObjectKind::Job:
      return screen ? screenDataField(subscription.userData, "j") == std::to_string(object.jobId)
                    : subscription.jobId == object.jobId;
    case ObjectKind::Destination:
    case ObjectKind::Device:
    case ObjectKind::Queue:
      return subscription.printer == object.destination && subscription.jobId == 0 && (screen || !subscription.recipient.empty());
    default: return subscription.printer.empty() && subscription.jobId == 0 && (screen || !subscription.recipient.empty());
  }
}

// The user's subscriptions on the server of `object` that belong to it;
// false with the answer in *failure when the server refuses.
bool subscriptionsOf(const ObjectAddress& object, std::vector<Subscription>* found, IppAnswer* failure) {
  ipp_t* ipp = ippRequestNew(IPP_OP_GET_SUBSCRIPTIONS, ippServerUri(*object.server));
  ippAddBoolean(ipp, IPP_TAG_OPERATION, "my-subscriptions", 1);
  const char* names[] = {"notify-subscription-id", "notify-printer-uri", "notify-job-id", "notify-recipient-uri",
                         "notify-user-data"};
  ippAddStrings(ipp, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 5, nullptr, names);
  IppAnswer answer = ippExchange(*object.server, ipp);
  if (answer.status == IPP_STATUS_ERROR_NOT_FOUND && answer.reached) return true;  // none at all
  if (!answer.ok()) {
    *failure = std::move(answer);
    return false;
  }
  for (const IppObject& each : ippAnswerObjects(answer.response, IPP_TAG_SUBSCRIPTION)) {
    Subscription subscription;
    subscription.id = each.integer("notify-subscription-id");
    subscription.jobId = each.integer("notify-job-id");
    subscription.printer = ippUriLastSegment(each.string("notify-printer-uri"));
    if (const char* recipient = each.string("notify-recipient-uri")) subscription.recipient = recipient;
    if (const IppAttribute* data = each.find("notify-user-data")) {
      int length = 0;
      const void* bytes = data->octets(0, &length);
      if (bytes) subscription.userData.assign(static_cast<const char*>(bytes), static_cast<size_t>(length));
    }
    if (subscriptionBelongs(subscription, object)) found->push_back(std::move(subscription));
  }
  return true;
}

std::string subscriptionUri(const ObjectAddress& object) {
  switch (object.kind) {
    case ObjectKind::Destination:
    case ObjectKind::Device:
    case ObjectKind::Queue: return ippPrinterUri(*object.server, object.destination);
    default: return ippServerUri(*object.server);
  }
}

// Starts the event relay of this session (it leaves at once when one runs
// already).  Detached twice, so that it outlives the program and leaves no
// zombie, in a session of its own with none of the caller's descriptors;
// TAVELIN_EVENT_RELAY names it in a build tree.
}  // namespace

void relayStart() {
  if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) return;
  const char* relay = std::getenv("TAVELIN_EVENT_RELAY");
  std::string path = relay && *relay ? relay : std::string(TAVELIN_LIBEXECDIR) + "/tavelin-event-relay";
  if (access(path.c_str(), X_OK) != 0) return;
  pid_t child = fork();
  if (child == 0) {
    setsid();
    if (fork() == 0) {
      // Nothing of the caller's: a caller that reads our output until its
      // end (out=$(spoolcmd ...)) must not wait for the relay.
      if (int null = open("/dev/null", O_RDWR); null >= 0) {
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
      }
      if (chdir("/") != 0) _exit(127);
      close_range(3, ~0U, 0);
      char* const argv[] = {const_cast<char*>(path.c_str()), nullptr};
      execv(path.c_str(), argv);
      _exit(127);
    }
    _exit(0);
  }
  if (child > 0) waitpid(child, nullptr, 0);
}

namespace {

int subscribe(PrintRequest& request, const ObjectAddress& object, const Profile& profile) {
  bool job = object.kind == ObjectKind::Job;
  bool email = profile.method == DELIVERY_EMAIL || profile.method == DELIVERY_METHOD_NONE;
  if (profile.method != DELIVERY_EMAIL && profile.method != DELIVERY_SCREEN)
    return transportRefuse(request, object.text(), "CUPS delivers events by e-mail or to the screen only.");
  if (profile.address.empty())
    return transportRefuse(request, object.text(), "The registration has no delivery address.", PS_BAD_ARGUMENT);
  // Only a plain mailbox becomes the recipient URI: a typed "?", "&" or
  // "," would add headers or recipients to CUPS's mail.
  if (email && !CC_IsMailAddress(plainMailAddress(profile.address).c_str()))
    return transportRefuse(request, object.text(),
                           "The e-mail address is not a plain mail address such as name@example.org.",
                           PS_BAD_ARGUMENT);
  bool jobSubscription = job && email;
  ipp_t* ipp = ippRequestNew(jobSubscription ? IPP_OP_CREATE_JOB_SUBSCRIPTIONS : IPP_OP_CREATE_PRINTER_SUBSCRIPTIONS,
                             subscriptionUri(object));
  if (email) {
    ippAddString(ipp, IPP_TAG_SUBSCRIPTION, IPP_TAG_URI, "notify-recipient-uri", nullptr,
                 mailtoUri(profile.address).c_str());
  } else {
    ippAddString(ipp, IPP_TAG_SUBSCRIPTION, IPP_TAG_KEYWORD, "notify-pull-method", nullptr, "ippget");
    std::string data = screenUserData(profile, object);
    // CUPS keeps at most 63 octets of user data.
    if (data.size() > 63) {
      ippDelete(ipp);
      size_t room = 63 - (data.size() - profile.comment.size());
      return transportRefuse(request, object.text(),
                             profile.comment.empty() || data.size() - profile.comment.size() > 63
                                 ? std::string("The screen address is too long for CUPS.")
                                 : "The comment is too long: it may hold " + std::to_string(room) + " bytes.",
                             PS_BAD_ARGUMENT);
    }
    ippAddOctetString(ipp, IPP_TAG_SUBSCRIPTION, "notify-user-data", data.data(), static_cast<int>(data.size()));
    ippAddInteger(ipp, IPP_TAG_SUBSCRIPTION, IPP_TAG_INTEGER, "notify-lease-duration", 3600);
  }
  const char* const* events = job ? jobEvents : object.kind == ObjectKind::None || object.kind == ObjectKind::Server
                                                    ? serverEvents
                                                    : printerEvents;
  int count = job ? static_cast<int>(std::size(jobEvents))
                  : object.kind == ObjectKind::None || object.kind == ObjectKind::Server
                        ? static_cast<int>(std::size(serverEvents))
                        : static_cast<int>(std::size(printerEvents));
  ippAddStrings(ipp, IPP_TAG_SUBSCRIPTION, IPP_TAG_KEYWORD, "notify-events", count, nullptr, events);
  // CUPS reads notify-job-id from the subscription group.
  if (jobSubscription) ippAddInteger(ipp, IPP_TAG_SUBSCRIPTION, IPP_TAG_INTEGER, "notify-job-id", object.jobId);
  if (email) ippAddInteger(ipp, IPP_TAG_SUBSCRIPTION, IPP_TAG_INTEGER, "notify-lease-duration", 0);
  IppAnswer answer = ippExchange(*object.server, ipp);
  if (!answer.ok()) return ippFail(request, answer, "register for events of", object.text());
  if (!email) relayStart();
  if (email && !profile.comment.empty())
    requestAddCondition(request, CONDITION_WARNING, PS_OK, "The comment of the e-mail registration on %s is not kept.",
                        "CUPS keeps no comment with an e-mail subscription.", valueNameIdentification(object.text()),
                        valueText(SYNTAX_TEXT, object.text()));
  return PS_OK;
}

// Cancels the user's subscriptions on the object that match `profile`
// (the first one), or all of them when `profile` is NULL.
int unsubscribe(PrintRequest& request, const ObjectAddress& object, const Profile* profile) {
  std::vector<Subscription> subscriptions;
  IppAnswer failure;
  if (!subscriptionsOf(object, &subscriptions, &failure))
    return ippFail(request, failure, "read the registrations of", object.text());
  for (const Subscription& subscription : subscriptions) {
    if (profile) {
      bool matches = profile->method == DELIVERY_SCREEN ? subscription.userData.rfind(profile->address + ";", 0) == 0
                                                        : mailtoUri(profile->address) == subscription.recipient;
      if (!matches) continue;
    }
    ipp_t* cancel = ippRequestNew(IPP_OP_CANCEL_SUBSCRIPTION, ippServerUri(*object.server));
    ippAddInteger(cancel, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "notify-subscription-id", subscription.id);
    IppAnswer cancelled = ippExchange(*object.server, cancel);
    if (!cancelled.ok() && cancelled.status != IPP_STATUS_ERROR_NOT_FOUND)
      return ippFail(request, cancelled, "remove a registration of", object.text());
    if (profile) return PS_OK;  // the first match only
  }
  if (profile)
    return transportRefuse(request, object.text(), "No such registration of yours exists on this object.",
                           PS_NOT_FOUND);
  return PS_OK;
}

ValuePtr profileValue(int method, const std::string& address, const std::string& comment,
                      std::vector<AttributeIdentifier> events) {
  ValuePtr profile = valueMake(SYNTAX_EVENT_HANDLING_PROFILE);
  profile->method = method;
  profile->events = std::move(events);
  profile->parts.push_back(comment.empty() ? nullptr : valueText(SYNTAX_MESSAGE, comment));
  ValuePtr delivery = valueText(SYNTAX_DELIVERY_ADDRESS, address);
  delivery->number = 1;
  profile->parts.push_back(std::move(delivery));
  profile->parts.push_back(nullptr);
  return profile;
}

}  // namespace

std::vector<ValuePtr> registrationsRead(const ObjectAddress& object) {
  std::vector<ValuePtr> values;
  std::vector<Subscription> subscriptions;
  IppAnswer failure;
  if (!subscriptionsOf(object, &subscriptions, &failure)) return values;
  char kind = kindLetter(object);
  for (const Subscription& subscription : subscriptions) {
    if (!subscription.recipient.empty()) {
      // CUPS keeps the events of an e-mail subscription only in its own
      // normalised form: every event of the kind stands for them.
      std::string address = plainMailAddress(subscription.recipient);
      auto all = eventsOfKind(kind);
      values.push_back(profileValue(DELIVERY_EMAIL, address, {}, {all.begin(), all.end()}));
    } else {
      std::string address = subscription.userData.substr(0, subscription.userData.find(';'));
      values.push_back(profileValue(DELIVERY_SCREEN, address, screenDataField(subscription.userData, "c"),
                                    eventsDecode(kind, screenDataField(subscription.userData, "e"))));
    }
  }
  return values;
}

int subscriptionsApply(PrintRequest& request, const ObjectAddress& object, const RequestAttribute& attribute) {
  if (attribute.values.empty()) {
    if (attribute.operation == MODIFY_REPLACE || attribute.operation == MODIFY_DEFAULT)
      return unsubscribe(request, object, nullptr);
    return PS_OK;
  }
  if (attribute.operation == MODIFY_REPLACE)
    if (int result = unsubscribe(request, object, nullptr); result != PS_OK) return result;
  for (const ValuePtr& value : attribute.values) {
    if (!value || value->syntax != SYNTAX_EVENT_HANDLING_PROFILE) continue;
    Profile profile = profileOf(value.get());
    int result = attribute.operation == MODIFY_REMOVE ? unsubscribe(request, object, &profile)
                                                      : subscribe(request, object, profile);
    if (result != PS_OK) return result;
  }
  return PS_OK;
}
