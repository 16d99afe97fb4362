// The toolkit warning that the library's widget functions give when they are
// handed a widget of another class.
#pragma once

#include "xt_headers.h"  // before any other X header

#include <X11/Intrinsic.h>

namespace gui {

// Reports message through the toolkit's warning handler of w's application
// (the process-wide one when w is NULL).  function names the caller, for the
// toolkit's message database.
void wrongClassWarning(Widget w, const char* function, const char* message);

}  // namespace gui
