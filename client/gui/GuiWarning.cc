// Toolkit warnings for calls on a widget of the wrong class.
#include "GuiWarning.h"

namespace gui {

void wrongClassWarning(Widget w, const char* function, const char* message) {
  if (w == nullptr) {
    XtWarning(const_cast<String>(message));
    return;
  }
  XtAppWarningMsg(XtWidgetToApplicationContext(w), const_cast<String>("wrongClass"),
                  const_cast<String>(function), const_cast<String>("TavelinGui"),
                  const_cast<String>(message), nullptr, nullptr);
}

}  // namespace gui
