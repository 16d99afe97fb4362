// The events a registration may select, by kind ('j' job, 'p' printer, 'd'
// device, 'q' queue, 's' server), and their compact form ("e=" in a screen
// subscription's notify-user-data: six table rows per character).
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "printsvc_types.h"

std::span<const AttributeIdentifier> eventsOfKind(char kind);
std::string eventsEncode(char kind, const std::vector<AttributeIdentifier>& events);
std::vector<AttributeIdentifier> eventsDecode(char kind, std::string_view text);

// A field ("k", "j", "e", "c") of a screen subscription's user data
// ("X 192.0.2.7 0;k=j;j=12;e=AB;c=text"); "" when absent.  The comment is
// last and may hold ';'.
std::string screenDataField(const std::string& data, const char* key);
