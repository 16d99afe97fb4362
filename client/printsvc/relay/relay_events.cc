// The IPP events of CUPS as event identifiers: candidates per event and
// kind of registration, and the event classes that select their members.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "relay_events_private.h"
#include "spoolbase.h"

namespace {

// Turns one CUPS event into the identifier that a registration is told about, and builds the text
// of its notice. relayEventIdentifier asks candidates for the identifiers that fit the event and
// the registration's kind, best first, and returns the first one that selects finds among the
// registration's events. A registration may list single identifiers or event classes, which the
// constant table expands. relayEventText then puts the chosen identifier into words. Nothing is
// kept between calls.
struct EventClass {
  AttributeIdentifier identifier;
  std::vector<AttributeIdentifier> members;
};

// An identifier may belong to several classes: 184 is in both 168 and 3059. No member is itself a
// class, so one level of lookup is enough; a nested class would not be expanded.
const EventClass eventClasses[] = {
    {167, {172, 173, 174, 175}},
    {168, {183, 184, 187, 3067, 3072, 3073, 3074}},
    {169, {179, 188, 193, 199}},
    {170, {200, 201, 203, 204, 205, 206, 207, 208, 3076, 3078, 3079, 3080, 3081, 3082, 3088, 3089, 3194, 3195, 3196,
           3219}},
    {171, {196, 209, 210, 211, 238, 3083, 3084, 3087, 3092}},
    {3059, {184, 3067, 3068, 3069}},
    {3060, {191, 196, 200, 205, 206, 207, 208, 209, 3077, 3078}},
    {3061, {188, 3071, 3072, 3073, 3074}},
    {3062, {210, 3085, 3087, 3088, 3089}},
    {3063, {234, 3236, 3238}},
    {3064, {237, 238, 3194, 3196}},
    {3065, {183, 187, 199, 3237}},
    {3066, {211, 3091, 3092, 3195, 3219}},
};

// An empty selection selects nothing, so such a registration gets no notices.
bool selects(const std::vector<AttributeIdentifier>& selected, AttributeIdentifier candidate) {
  for (AttributeIdentifier id : selected) {
    if (id == candidate) return true;
    for (const EventClass& eventClass : eventClasses)
      if (eventClass.identifier == id &&
          std::find(eventClass.members.begin(), eventClass.members.end(), candidate) != eventClass.members.end())
        return true;
  }
  return false;
}

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// The candidates of one event for one kind, in order of preference.
std::vector<AttributeIdentifier> candidates(const RelayEvent& event) {
  const std::string& name = event.subscribed;
  bool job = event.kind == 'j';
  bool printer = event.kind == 'p' || event.kind == 'd';
  bool queue = event.kind == 'q';
  bool server = event.kind == 's';
  // Must stay ahead of the next test, which would turn away the server registration's 3076.
  if (name == "job-created") return job ? std::vector<AttributeIdentifier>{3080, 204} : server ? std::vector<AttributeIdentifier>{3076} : std::vector<AttributeIdentifier>{};
  // From here on, the "job-" events concern only registrations of kind j.
  if (!job && startsWith(name, "job-")) return {};
  if (name == "job-completed") {
    if (event.jobState == IPP_JSTATE_COMPLETED) return {200, 209};
    if (event.jobState == IPP_JSTATE_ABORTED) return {172, 209};
    // Every other state ends here, including a job state of 0.
    return {174, 209};
  }
  // A move gives no notice under this event; under job-config-changed the same words give 3078.
  if (name == "job-stopped") return event.text.find(" moved from ") != std::string::npos ? std::vector<AttributeIdentifier>{} : std::vector<AttributeIdentifier>{3068, 3067, 209};
  if (name == "job-config-changed")
    return event.text.find(" moved from ") != std::string::npos ? std::vector<AttributeIdentifier>{3078}
                                                                : std::vector<AttributeIdentifier>{191, 3082, 3077};
  if (name == "job-state-changed") {
    if (event.jobState == IPP_JSTATE_HELD) return {196, 3083, 209};
    if (event.jobState == IPP_JSTATE_PROCESSING) return {207, 208, 209};
    if (event.jobState == IPP_JSTATE_PENDING) return {206, 3084, 209};
    return {209};
  }
  if (name == "printer-queue-order-changed") return job ? std::vector<AttributeIdentifier>{205} : std::vector<AttributeIdentifier>{};
  if (name == "printer-stopped") return printer ? std::vector<AttributeIdentifier>{3083, 210} : queue ? std::vector<AttributeIdentifier>{3083, 238} : std::vector<AttributeIdentifier>{};
  if (name == "printer-state-changed") {
    // The order matters for classes: for a printer that is not stopped, a registration for 3062
    // gets 3087, because 3084 is not a member of that class.
    if (printer) return event.printerState == IPP_PSTATE_STOPPED ? std::vector<AttributeIdentifier>{3083, 210} : std::vector<AttributeIdentifier>{3084, 3087, 210};
    if (queue) return {3084, 238};
    return {};
  }
  if (name == "printer-restarted") return printer || queue ? std::vector<AttributeIdentifier>{3084, 210} : std::vector<AttributeIdentifier>{};
  if (name == "printer-shutdown") return printer ? std::vector<AttributeIdentifier>{3071, 210} : std::vector<AttributeIdentifier>{};
  // The last arm takes the kinds that are neither printer, device nor queue.
  if (name == "printer-added") return printer ? std::vector<AttributeIdentifier>{3080, 3088} : queue ? std::vector<AttributeIdentifier>{3080} : std::vector<AttributeIdentifier>{3091};
  if (name == "printer-deleted") return printer ? std::vector<AttributeIdentifier>{3081, 3089} : queue ? std::vector<AttributeIdentifier>{3081} : std::vector<AttributeIdentifier>{3091};
  if (name == "printer-config-changed" || name == "printer-modified" || name == "printer-changed")
    return printer ? std::vector<AttributeIdentifier>{3082, 3085} : queue ? std::vector<AttributeIdentifier>{3082} : std::vector<AttributeIdentifier>{3091};
  if (name == "server-started" || name == "server-restarted") return server ? std::vector<AttributeIdentifier>{3219, 211} : std::vector<AttributeIdentifier>{};
  if (name == "server-stopped") return server ? std::vector<AttributeIdentifier>{3092, 211} : std::vector<AttributeIdentifier>{};
  if (name == "server-audit") return server ? std::vector<AttributeIdentifier>{199} : std::vector<AttributeIdentifier>{};
  // An event name not handled above yields no candidates, hence no notice.
  return {};
}

}  // namespace

AttributeIdentifier relayEventIdentifier(const RelayEvent& event, const std::vector<AttributeIdentifier>& selected) {
  // The candidates' order decides, not the selection's. For a completed job the candidates are
  // 200, 209: a selection of {209, 200} gives 200, while {171} gives 209, since that class holds
  // only the latter.
  for (AttributeIdentifier candidate : candidates(event))
    if (selects(selected, candidate)) return candidate;
  // The relay skips the event on 0, having already moved past its sequence number.
  return 0;
}

std::string relayEventText(const std::string& object, AttributeIdentifier identifier, const std::string& cupsText) {
  ValuePtr value = valueNumber(SYNTAX_IDENTIFIER, identifier);
  char* text = nullptr;
  // Without a text for the identifier the number stands in: object "alpha:12" and 209 give
  // "alpha:12: Event 209". The string copies the text, so the buffer can be freed next; freeing
  // NULL does nothing.
  std::string words = Identifier2Str(value.get(), &text) == PS_OK && text ? text : "Event " + std::to_string(identifier);
  std::free(text);
  std::string notice = object + ": " + words;
  if (!cupsText.empty()) notice += " (" + cupsText + ")";
  return notice;
}
