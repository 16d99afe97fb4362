// Built-in English texts of attribute and value identifiers.
#pragma once

// The built-in text of an identifier: a constant string the caller does not
// free; "missing message" for an identifier the table lacks.
const char* GUI_shoidToText(int identifier);
