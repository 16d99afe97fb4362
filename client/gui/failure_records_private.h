// The library's warnings of a failed request: one "Continue" button and
// Help, texts from the shared catalogue.
#pragma once

#include "dtb.h"

// A text of tavelin.cat set 2 (the built-in English text as default).
XmString guiLibraryText(int number, const char* builtIn);
// Fills the record once as such a warning (nothing when it is filled).
void guiFillContinueWarning(DtbMessageData* record, int titleNumber, const char* title, int messageNumber,
                            const char* message);
