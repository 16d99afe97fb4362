// Help > About of every spoolview window.
#pragma once

#include "gui_motif.h"  // before the other X headers

// Builds the library's About dialog once under the toplevel shell, shows it
// and raises its window.
void showAboutBox();
