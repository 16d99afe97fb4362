// Event-handling profiles (123) as IPP subscriptions: e-mail delivery as a
// mailto: recipient, screen delivery as an ippget subscription that the
// event relay collects.  Adding subscribes, removing cancels the matching
// subscription, a replace with no value cancels all of the user's.
#include <cstring>

#include "ipp_operations_private.h"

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
};

Profile profileOf(const AttrValue* value) {
  Profile profile;
  if (!value) return profile;
  profile.method = value->method;
  if (value->parts.size() > 0 && value->parts[0]) profile.comment = valueInnerText(value->parts[0].get());
  if (value->parts.size() > 1 && value->parts[1]) profile.address = value->parts[1]->text;
  return profile;
}

std::string mailtoUri(const std::string& address) {
  return address.rfind("mailto:", 0) == 0 ? address : "mailto:" + address;
}

// The user data of a screen subscription: the address, the kind and job.
std::string screenUserData(const Profile& profile, const ObjectAddress& object) {
  std::string data = profile.address + ";k=" + kindLetter(object);
  if (object.kind == ObjectKind::Job) data += ";j=" + std::to_string(object.jobId);
  return data;
}

std::string subscriptionUri(const ObjectAddress& object) {
  switch (object.kind) {
    case ObjectKind::Destination:
    case ObjectKind::Device:
    case ObjectKind::Queue: return ippPrinterUri(*object.server, object.destination);
    default: return ippServerUri(*object.server);
  }
}

int subscribe(PrintRequest& request, const ObjectAddress& object, const Profile& profile) {
  bool job = object.kind == ObjectKind::Job;
  bool email = profile.method == DELIVERY_EMAIL || profile.method == DELIVERY_METHOD_NONE;
  if (profile.method != DELIVERY_EMAIL && profile.method != DELIVERY_SCREEN)
    return transportRefuse(request, object.text(), "CUPS delivers events by e-mail or to the screen only.");
  if (profile.address.empty())
    return transportRefuse(request, object.text(), "The registration has no delivery address.", PS_BAD_ARGUMENT);
  bool jobSubscription = job && email;
  ipp_t* ipp = ippRequestNew(jobSubscription ? IPP_OP_CREATE_JOB_SUBSCRIPTIONS : IPP_OP_CREATE_PRINTER_SUBSCRIPTIONS,
                             subscriptionUri(object));
  if (email) {
    ippAddString(ipp, IPP_TAG_SUBSCRIPTION, IPP_TAG_URI, "notify-recipient-uri", nullptr,
                 mailtoUri(profile.address).c_str());
  } else {
    ippAddString(ipp, IPP_TAG_SUBSCRIPTION, IPP_TAG_KEYWORD, "notify-pull-method", nullptr, "ippget");
    std::string data = screenUserData(profile, object);
    if (data.size() > 63)
      return ippDelete(ipp), transportRefuse(request, object.text(), "The screen address is too long for CUPS.",
                                             PS_BAD_ARGUMENT);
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
  if (email && !profile.comment.empty())
    requestAddCondition(request, CONDITION_WARNING, PS_OK, "The comment of the e-mail registration on %s is not kept.",
                        "CUPS keeps no comment with an e-mail subscription.", valueNameIdentification(object.text()),
                        valueText(SYNTAX_TEXT, object.text()));
  return PS_OK;
}

// The user's subscriptions on the object that match (all of them when
// `profile` is NULL); cancels each.
int unsubscribe(PrintRequest& request, const ObjectAddress& object, const Profile* profile) {
  ipp_t* ipp = ippRequestNew(IPP_OP_GET_SUBSCRIPTIONS, ippServerUri(*object.server));
  ippAddBoolean(ipp, IPP_TAG_OPERATION, "my-subscriptions", 1);
  IppAnswer answer = ippExchange(*object.server, ipp);
  if (answer.status == IPP_STATUS_ERROR_NOT_FOUND && answer.reached) return PS_OK;  // none at all
  if (!answer.ok()) return ippFail(request, answer, "read the registrations of", object.text());
  for (const IppObject& subscription : ippAnswerObjects(answer.response, IPP_TAG_SUBSCRIPTION)) {
    int id = subscription.integer("notify-subscription-id");
    int jobId = subscription.integer("notify-job-id");
    std::string printer = ippUriLastSegment(subscription.string("notify-printer-uri"));
    const char* recipient = subscription.string("notify-recipient-uri");
    std::string userData;
    if (ipp_attribute_t* data = subscription.find("notify-user-data")) {
      int length = 0;
      const void* bytes = ippGetOctetString(data, 0, &length);
      if (bytes) userData.assign(static_cast<const char*>(bytes), static_cast<size_t>(length));
    }
    std::string kind = userData.find(std::string(";k=") + kindLetter(object)) != std::string::npos ? "screen" : "";
    bool belongs = false;
    switch (object.kind) {
      case ObjectKind::Job:
        belongs = jobId == object.jobId || userData.find(";j=" + std::to_string(object.jobId)) != std::string::npos;
        break;
      case ObjectKind::Destination:
      case ObjectKind::Device:
      case ObjectKind::Queue: belongs = printer == object.destination && (recipient || !kind.empty()); break;
      default: belongs = printer.empty() && jobId == 0 && (recipient || !kind.empty()); break;
    }
    if (!belongs) continue;
    if (profile) {
      bool matches = profile->method == DELIVERY_SCREEN
                         ? userData.rfind(profile->address + ";", 0) == 0
                         : recipient && mailtoUri(profile->address) == recipient;
      if (!matches) continue;
    }
    ipp_t* cancel = ippRequestNew(IPP_OP_CANCEL_SUBSCRIPTION, ippServerUri(*object.server));
    ippAddInteger(cancel, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "notify-subscription-id", id);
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

}  // namespace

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
