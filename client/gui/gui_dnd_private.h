// Inside the GUI library's drag and drop: the forms in which the rows'
// objects travel.
#pragma once

#include <optional>
#include <string>

#include "gui_objects.h"

// "kind:server:object" with the terminating NUL counted by the caller;
// nothing when the object has no server or identification text.
std::optional<std::string> dndObjectText(StatusList status, const ObjectInstance* object);
// The printer file "<home>/.dt/.Printers/<printer>_Print" of a logical
// printer; nothing when it has no identification text.
std::optional<std::string> dndPrinterFile(StatusList status, const ObjectInstance* printer);
