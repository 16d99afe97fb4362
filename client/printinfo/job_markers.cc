// Change markers of the job window: a setting is to be sent exactly while
// its marker is managed.
#include "gui_motif.h"  // before the other X headers

#include "job.h"

bool job_markerSet(Widget marker) { return marker && XtIsManaged(marker); }

void job_setMarker(Widget marker, bool set) {
  if (!marker) return;
  if (set) XtManageChild(marker);
  else XtUnmanageChild(marker);
}

void job_settingChanged(DtbJobJobmainInfo* window, Widget marker) {
  if (!window) return;
  job_setMarker(marker, true);
  XtSetSensitive(window->Save_item, True);
}
