// How the event relay names an IPP event: the event identifier that the
// registration selected for it, and the ready-made text of the notice.
#pragma once

#include <string>
#include <vector>

#include "../printreq/ipp_transport_private.h"

struct RelayEvent {
  char kind = 's';          // the registration's kind: j, p, d, q or s
  std::string subscribed;   // notify-subscribed-event
  std::string text;         // notify-text
  std::string printer;      // printer-name
  int jobId = 0;
  int jobState = 0;
  int printerState = 0;
};

// The first candidate identifier of the event that the registration's
// events select (directly or through an event class); 0 for none.
AttributeIdentifier relayEventIdentifier(const RelayEvent& event, const std::vector<AttributeIdentifier>& selected);
// "OBJECT: TEXT (CUPS TEXT)", the CUPS text left out when empty.
std::string relayEventText(const std::string& object, AttributeIdentifier identifier, const std::string& cupsText);
