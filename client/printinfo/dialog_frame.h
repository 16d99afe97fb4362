// spoolview's filter and resubmit dialogs: the builder's frame under the
// opener's shell, and the OK, Cancel and Help buttons of its panel.
#pragma once

#include "gui_motif.h"  // before the other X headers

#include "dtb.h"

// The frame of a dialog named name ("name_shellform", "name_panedwin",
// "name_form", "button_panel") under parent's shell; the window manager's
// close does nothing (the dialog's buttons decide).
DtbDialogFrame makeDialogFrame(Widget parent, const char* name, const char* title);

// Catalogue numbers of the three buttons' texts.
struct DialogButtonTexts {
  int ok, cancel, help;
};
struct DialogButtons {
  Widget ok, cancel, help;
};
// The buttons side by side in the frame's panel, texts of the catalogue
// set: OK is the default button, Cancel answers Escape, Help shows
// buttonHelp; on-item help over the panel shows panelHelp.
DialogButtons makeDialogButtons(const DtbDialogFrame& frame, int set, DialogButtonTexts texts,
                                DtbObjectHelpData* panelHelp, DtbObjectHelpData* buttonHelp);
