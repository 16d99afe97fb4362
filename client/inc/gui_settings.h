// The setting groups of sides with plex, orientation and number-up: toggles
// with pictures whose choices a printer supports are made sensitive, that
// show a value and read the choice back as attribute values.  Each group
// keeps what it learned from the supported values in its own XmNuserData.
//
// Sides group: a radio box of four toggles, default (no choice), one-sided,
// two-sided, two-sided tumble.  Orientation group: a picture label, a radio
// box with the portrait and landscape toggles, and two containers whose
// first children are the reverse-portrait and reverse-landscape toggles.
// Number-up group: a radio box of the None toggle, then for 1, 2 and 4 pages
// a picture and its toggle.
#pragma once

#include "gui_motif.h"
#include "gui_values.h"
#include "gui_widgets.h"

struct Query;  // gui_query.h

// Bits of the sides group's support mask.
inline constexpr int SIDES_ONE_SUPPORTED = 1;
inline constexpr int SIDES_TWO_SUPPORTED = 2;
inline constexpr int PLEX_SIMPLEX_SUPPORTED = 4;
inline constexpr int PLEX_DUPLEX_SUPPORTED = 8;
inline constexpr int PLEX_TUMBLE_SUPPORTED = 16;

// ---- sides and plex ------------------------------------------------------------------

// Computes the mask from sides-supported and plex-supported values, stores
// it and makes the toggles sensitive by it (an insensitive one is switched
// off); the default toggle is always sensitive.
void GUI_AVListToSidesSetup(StatusList status, Widget sidesBox, AttrValue* const* sidesSupported, int sidesCount,
                            AttrValue* const* plexSupported, int plexCount);
// The same with 678 of the object and 689 of the query's current object;
// 1, or 2 without a box or query.
GuiResultCode GUI_SidesWidgetSetup(StatusList status, Widget sidesBox, Query* query, const ObjectInstance* object);
// Selects the toggle of a sides value and a plex value (either may be NULL)
// with its value-changed callbacks; a choice whose toggle is insensitive
// falls back to the default toggle.
void GUI_AVToSidesSetValue(StatusList status, Widget sidesBox, const AttrValue* sides, const AttrValue* plex);
// The same with 349 of the object and 359 of the query's current object;
// 1, or 3 without a box or query.
GuiResultCode GUI_SidesWidgetSetValue(StatusList status, Widget sidesBox, Query* query, const ObjectInstance* object);
// New sides and plex values of the choice (either may be NULL; both for the
// default toggle or no toggle set); 1, or 3 when a value cannot be made.
GuiResultCode GUI_SidesWidgetGetDPAValue(StatusList status, Widget sidesBox, AttrValue** sides, AttrValue** plex);

// ---- orientation -------------------------------------------------------------------------

// Shows the reverse choices that are supported, and makes portrait and
// landscape sensitive by the identifiers 509-512; 1, or 2 without a group.
GuiResultCode GUI_OrientationWidgetSetup(StatusList status, Widget orientation, AttrValue* const* supported,
                                         int count);
// Selects an identifier (509-512) and shows its picture; 1, or 2 without a
// group or for a value that is no identifier.
GuiResultCode GUI_OrientationWidgetSetValue(StatusList status, Widget orientation, const AttrValue* value);
// A new identifier of the choice; 1, 2 without a group, 4 when nothing is
// selected.
GuiResultCode GUI_OrientationWidgetGetValue(StatusList status, Widget orientation, AttrValue** value);
// Makes the container's first child (a reverse toggle) sensitive or not.
void GUI_ToggleRot(Widget container, Boolean sensitive);

// ---- number-up ------------------------------------------------------------------------------

// Enables the choices of numbers-up-supported values (ranges, cardinals and
// the identifiers 126, 356-358) and records per toggle whether the value
// read back is a cardinal (1) or an identifier (10); 1, or 2 without a box.
GuiResultCode GUI_NumberUpWidgetSetup(StatusList status, Widget numberUp, AttrValue* const* supported, int count);
// Selects the toggle of a cardinal-or-name value (0, 1, 2, 4 or 126,
// 356-358); 1, or 2 without a box or for a value of another syntax.
GuiResultCode GUI_NumberUpWidgetSetValue(StatusList status, Widget numberUp, const AttrValue* value);
// A new cardinal-or-name value of the choice; 1, 2 without a box, 3 when it
// cannot be made, 4 when nothing is selected.
GuiResultCode GUI_NumberUpWidgetGetValue(StatusList status, Widget numberUp, AttrValue** value);
