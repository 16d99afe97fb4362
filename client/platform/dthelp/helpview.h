// The suite's help viewer: help volumes (see help-format.md), the topic
// viewer, quick help and picking a widget for on-item help.
#pragma once

#include "xt_headers.h"  // before any other X header

#include <Xm/Xm.h>

#include <istream>
#include <string>
#include <vector>

// ---- Help volumes -------------------------------------------------------

struct HelpLink {
  std::string volume;    // empty: the topic's own volume
  std::string location;
  std::string label;
};

struct HelpTopic {
  std::string location;
  std::string title;
  std::string text;      // paragraphs separated by blank lines
  std::vector<HelpLink> links;
};

struct HelpVolume {
  std::string name;
  std::string title;
  std::vector<HelpTopic> topics;  // the first is the home topic

  // The topic of a location id (case ignored), or nullptr.
  const HelpTopic* find(const std::string& location) const;
};

// Reads a volume from its text; false with a message (naming the line) when
// the text is not a volume (no topic, a directive without its words).
bool dth_ParseVolume(std::istream& in, const std::string& name, HelpVolume* volume,
                     std::string* error);
// The path of the volume's file along TAVELIN_HELP_PATH, the program's
// help/ folder and the installed help folder (each with the locale's
// subfolders first), or "" when there is none or the name is no plain word.
std::string dth_FindVolume(const std::string& name);
// Finds and reads a volume; false with a message for a person.
bool dth_LoadVolume(const std::string& name, HelpVolume* volume, std::string* error);

// ---- Dialogs ------------------------------------------------------------

// Shows the help viewer (one per shell of parent) at the topic; title NULL
// takes the volume's title.  A missing volume or topic shows a line saying
// so.  Returns the viewer's form, or NULL without a parent.
Widget dth_ShowTopic(Widget parent, const char* title, const char* volume, const char* location);
// Shows quick help: text (or "no help" when NULL or empty) in an information
// dialog, with a "More..." button to the volume's topic when both are given.
Widget dth_ShowText(Widget parent, const char* title, const char* text, const char* volume,
                    const char* location);
// The widget the user picks with the question-mark cursor, or NULL (Escape,
// or a click outside the program).
Widget dth_PickWidget(Widget toplevel);
