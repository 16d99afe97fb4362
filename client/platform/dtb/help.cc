// Help dispatch of widgets, the help viewer at a topic, and on-item help.
#include "dtb.h"

#include "helpview.h"

#include <cstdio>

// Help requests go to the viewer by what the caller supplies: inline text wins, then a volume's
// topic, and with neither the viewer is called with nothing but the widget. On-item help instead
// takes a picked widget and runs that widget's own help callbacks.
void dtb_help_dispatch(Widget widget, XtPointer client_data, XtPointer) {
  auto* help = static_cast<DtbObjectHelpData*>(client_data);
  if (help && help->help_text && *help->help_text)
    dth_ShowText(widget, nullptr, help->help_text, help->help_volume, help->help_locationID);
  else if (help && help->help_volume && *help->help_volume)
    dth_ShowTopic(widget, nullptr, help->help_volume, help->help_locationID);
  else
    dth_ShowText(widget, nullptr, nullptr, nullptr, nullptr);
}

void dtb_show_help_volume_info(const char* title, const char* volume, const char* location) {
  Widget toplevel = dtb_get_toplevel_widget();
  if (!toplevel) {
    std::fprintf(stderr, "Cannot show help: the program has no window yet.\n");
    return;
  }
  dth_ShowTopic(toplevel, title, volume, location);
}

void dtb_do_onitem_help() {
  Widget toplevel = dtb_get_toplevel_widget();
  if (!toplevel) return;
  // The climb lets a picked widget without help fall back to its nearest ancestor that has some. A
  // null pick does nothing.
  for (Widget w = dth_PickWidget(toplevel); w; w = XtParent(w)) {
    if (XtHasCallbacks(w, XmNhelpCallback) == XtCallbackHasSome) {
      XmAnyCallbackStruct call{};
      call.reason = XmCR_HELP;
      XtCallCallbacks(w, XmNhelpCallback, &call);
      return;
    }
  }
}
