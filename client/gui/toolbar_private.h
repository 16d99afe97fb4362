// The tool bar's bubble help, shared by its button code.
#pragma once

#include "gui_motif.h"

namespace toolbar {

// The help text of a tool bar button ("invalid button" for an unknown one).
const char* helpTextOf(Widget button);
// Makes the bar's help shell, frame and label once, and the form's enter
// handler that removes any help.
void createBubbleHelp(Widget form);
// Shows the button's help when the pointer rests on it for half a second.
void addBubbleHelp(Widget form, Widget button);
// Activate callback (client data: the form): removes any shown or pending help.
void removeBubbleHelpCallback(Widget button, XtPointer form, XtPointer callData);

}  // namespace toolbar
