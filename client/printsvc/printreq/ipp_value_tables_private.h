// The value identifiers of the print service that stand for IPP keywords and
// enums (states, reasons, sides, orientation, media, finishings, bins,
// trays, document formats), both ways.
#pragma once

#include <string>
#include <vector>

#include "ipp_transport_private.h"

inline constexpr AttributeIdentifier JOB_STATE_UNKNOWN = 249;
inline constexpr AttributeIdentifier JOB_STATE_PENDING = 251;
inline constexpr AttributeIdentifier JOB_STATE_PROCESSING = 252;
inline constexpr AttributeIdentifier JOB_STATE_INTERRUPTED = 253;
inline constexpr AttributeIdentifier JOB_STATE_RETAINED = 254;
inline constexpr AttributeIdentifier JOB_STATE_HELD = 255;
inline constexpr AttributeIdentifier JOB_STATE_PAUSED = 256;
inline constexpr AttributeIdentifier JOB_STATE_TERMINATING = 257;
inline constexpr AttributeIdentifier JOB_STATE_CANCELLED = 258;
inline constexpr AttributeIdentifier JOB_STATE_COMPLETED = 259;
inline constexpr AttributeIdentifier JOB_STATE_PRINTING = 260;
inline constexpr AttributeIdentifier QUEUE_STATE_READY = 108;
inline constexpr AttributeIdentifier QUEUE_STATE_BUSY = 112;
inline constexpr AttributeIdentifier QUEUE_STATE_PAUSED = 115;
inline constexpr AttributeIdentifier SERVER_TYPE_SPOOLER = 892;
inline constexpr AttributeIdentifier SERVER_TYPE_SUPERVISOR = 893;
inline constexpr AttributeIdentifier PRIVILEGE_ANYONE = 1044;
inline constexpr AttributeIdentifier PRIVILEGE_ADMINISTRATOR = 1046;
inline constexpr AttributeIdentifier PRIVILEGE_OWNER = 1047;
inline constexpr AttributeIdentifier PLEX_SIMPLEX = 360;
inline constexpr AttributeIdentifier PLEX_DUPLEX = 361;
inline constexpr AttributeIdentifier PLEX_TUMBLE = 362;
inline constexpr AttributeIdentifier DOCUMENT_FORMAT_AUTOMATIC = 488;
inline constexpr AttributeIdentifier MEDIUM_DEFAULT = 586;

// Reading.
AttributeIdentifier jobStateIdentifier(int ippJobState);
// 0 for reasons that the library leaves out ("none", ...).
AttributeIdentifier jobReasonIdentifier(const char* keyword, bool holdIsTimeOfDay);
AttributeIdentifier printerStateIdentifier(int ippPrinterState, const std::vector<std::string>& reasons);
AttributeIdentifier queueStateIdentifier(int ippPrinterState);
AttributeIdentifier plexForSides(const char* sidesKeyword);  // 0 unknown
AttributeIdentifier orientationIdentifier(int ippOrientation);  // 0 unknown
AttributeIdentifier documentFormatIdentifier(const char* mimeType);  // 0 unknown
// The inner value of a NameOrOID: an Identifier when the keyword has one,
// else a SimpleName of the keyword.
ValuePtr mediaValue(const char* keyword);
ValuePtr outputBinValue(const char* keyword);
ValuePtr inputTrayValue(const char* keyword);
ValuePtr finishingValue(int ippFinishing);

// Writing: the IPP form of a value, empty / 0 when it has none.
// Sides from the sides count (0 absent) and plex identifier (0 absent);
// `conflict` is set when the two contradict.
std::string sidesKeyword(int sides, AttributeIdentifier plex, bool* conflict);
int orientationEnum(AttributeIdentifier identifier);
std::string mediaKeyword(const AttrValue* value);      // NameOrOID, Identifier or SimpleName
std::string outputBinKeyword(const AttrValue* value);
int finishingEnum(const AttrValue* value);               // Finishing, NameOrOID or Identifier
std::string documentFormatMime(AttributeIdentifier identifier);
