// The text forms of values: how DPA calls and reports show a value, and how
// a text given for an attribute (DPASetAttributeType forms 2, 3, 4) becomes a
// value of that attribute's syntax.
#pragma once

#include <string>
#include <string_view>

#include "attribute_registry.h"
#include "value_private.h"

// The value's text as reports show it (see CC_AVToText).
std::string valueToText(const AttrValue& value);
// The same text, appended to out.
void valueAppendText(std::string& out, const AttrValue& value);

// The text of an identifier: its registry name, a dynamic identifier's text,
// or its number.
std::string identifierText(AttributeIdentifier identifier);

// The result of reading a text: a value, or (value NULL) the words of what
// the attribute expected ("a whole number from 0 up").
struct ParsedValue {
  ValuePtr value;
  std::string expected;
};

// Form 4: a text that the attribute's syntax parses.
ParsedValue valueParseText(const RegistryEntry& attribute, std::string_view text);
// Form 2: an enumerated value's OID or name, made into the attribute's syntax.
ParsedValue valueParseValueOid(const RegistryEntry& attribute, std::string_view text);
// Form 3: an attribute's or class's OID or name, as an Identifier value.
ParsedValue valueParseAttributeOid(const RegistryEntry& attribute, std::string_view text);

// The events a profile text that names none stands for: the job's end
// (completed, aborted by the server, cancelled by the operator or the user).
inline constexpr AttributeIdentifier kDefaultProfileEvents[] = {200, 172, 173, 174};
