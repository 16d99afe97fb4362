// The orientation group: portrait and landscape with their reversed forms
// and a picture of the page.
#include "settings_private.h"

#include "dtb.h"
#include "gui_settings.h"
#include "printvalue.h"

namespace {

// Maps four orientation identifiers onto two radio toggles plus a reverse toggle for each of them.
// Setup turns the supported identifiers into a bit mask and shows or enables the parts from it.
// SetValue looks the identifier up in kOrientations and sets both toggles, the sensitivity of the
// reverse toggles and the picture; GetValue combines the toggles back into one identifier. The
// widgets are found afresh by child position on each call. The four identifiers must stay
// consecutive, because the mask is computed from their distance to kPortrait.
constexpr AttributeIdentifier kPortrait = 509, kLandscape = 510, kReversePortrait = 511, kReverseLandscape = 512;

// Each bit is 1 shifted by the identifier's distance from 509, so 511 gives 1 << 2, which is
// kReversePortraitBit.
enum { kPortraitBit = 1, kLandscapeBit = 2, kReversePortraitBit = 4, kReverseLandscapeBit = 8 };

// The parts of the group, in XmNchildren order.
struct OrientationParts {
  Widget picture = nullptr;
  Widget portrait = nullptr, landscape = nullptr;
  Widget reversePortraitBox = nullptr, reverseLandscapeBox = nullptr;
  Widget reversePortrait = nullptr, reverseLandscape = nullptr;

  // Child 1 is the radio box holding both main toggles, while children 2 and 3 each wrap one
  // reverse toggle. A missing level yields NULL members, since childrenOf and childAt accept that,
  // and the helpers skip NULL widgets.
  explicit OrientationParts(Widget group) {
    const std::vector<Widget> children = childrenOf(group);
    picture = childAt(children, 0);
    const std::vector<Widget> radio = childrenOf(childAt(children, 1));
    portrait = childAt(radio, 0);
    landscape = childAt(radio, 1);
    reversePortraitBox = childAt(children, 2);
    reverseLandscapeBox = childAt(children, 3);
    reversePortrait = childAt(childrenOf(reversePortraitBox), 0);
    reverseLandscape = childAt(childrenOf(reverseLandscapeBox), 0);
  }
};

constexpr struct {
  AttributeIdentifier orientation;
  const char* picture;
  // Picks which main toggle and which reverse toggle the row works on.
  bool portrait;  // else landscape
  bool reversed;
} kOrientations[] = {
    {kPortrait, "1up.m.pm", true, false},
    {kLandscape, "landscape.m.pm", false, false},
    {kReversePortrait, "portflip.m.pm", true, true},
    {kReverseLandscape, "landflip.m.pm", false, true},
};

void manage(Widget widget, bool managed) {
  if (!widget) return;
  if (managed)
    XtManageChild(widget);
  else
    XtUnmanageChild(widget);
}

}  // namespace

void GUI_ToggleRot(Widget container, Boolean sensitive) {
  setSensitive(childAt(childrenOf(container), 0), sensitive);
}

GuiResultCode GUI_OrientationWidgetSetup(StatusList status, Widget orientation, AttrValue* const* supported,
                                         int count) {
  if (!orientation) return GUI_FAILURE;
  int mask = 0;
  for (int i = 0; supported && i < count; ++i) {
    AttributeIdentifier identifier = 0;
    if (CC_AVType(supported[i]) != SYNTAX_IDENTIFIER || CC_AVGetIdentifier(status, supported[i], &identifier) != PS_OK)
      continue;
    if (identifier >= kPortrait && identifier <= kReverseLandscape) mask |= 1 << (identifier - kPortrait);
  }
  const OrientationParts parts(orientation);
  // An unsupported reverse form is taken out of the layout altogether, whereas an unsupported main
  // form is only greyed out.
  manage(parts.reversePortraitBox, mask & kReversePortraitBit);
  manage(parts.reverseLandscapeBox, mask & kReverseLandscapeBit);
  // The reverse toggles start insensitive even when supported; SetValue enables the one that
  // belongs to the chosen main orientation.
  setSensitive(parts.reversePortrait, false);
  setSensitive(parts.reverseLandscape, false);
  setSensitive(parts.picture, mask != 0);
  setToggle(parts.portrait, false, false);
  setToggle(parts.landscape, false, false);
  setSensitive(parts.portrait, mask & kPortraitBit);
  setSensitive(parts.landscape, mask & kLandscapeBit);
  return GUI_SUCCESS;
}

GuiResultCode GUI_OrientationWidgetSetValue(StatusList status, Widget orientation, const AttrValue* value) {
  AttributeIdentifier identifier = 0;
  if (!orientation || CC_AVType(value) != SYNTAX_IDENTIFIER ||
      CC_AVGetIdentifier(status, value, &identifier) != PS_OK)
    return GUI_FAILURE;
  const OrientationParts parts(orientation);
  // For 512 the row sets reverseLandscape on, then landscape on, and leaves only the landscape
  // reverse toggle sensitive. An identifier without a row changes nothing and still returns
  // GUI_SUCCESS.
  for (const auto& row : kOrientations) {
    if (row.orientation != identifier) continue;
    // A reverse toggle left on from an earlier value would turn 509 into 511
    // when read back.
    setToggle(row.portrait ? parts.reversePortrait : parts.reverseLandscape, row.reversed, true);
    // Set after the reverse toggle, so callbacks run by this change already find the reverse state
    // in place.
    setToggle(row.portrait ? parts.portrait : parts.landscape, true, true);
    GUI_ToggleRot(parts.reversePortraitBox, row.portrait);
    GUI_ToggleRot(parts.reverseLandscapeBox, !row.portrait);
    if (parts.picture) dtb_set_label_from_image_file(parts.picture, row.picture);
  }
  return GUI_SUCCESS;
}

GuiResultCode GUI_OrientationWidgetGetValue(StatusList status, Widget orientation, AttrValue** value) {
  if (value) *value = nullptr;
  if (!orientation || !value) return GUI_FAILURE;
  const OrientationParts parts(orientation);
  AttributeIdentifier chosen = 0;
  // A reverse toggle counts only together with its own main toggle: with landscape on, a
  // reversePortrait still set is ignored.
  if (toggleIsOn(parts.portrait))
    chosen = toggleIsOn(parts.reversePortrait) ? kReversePortrait : kPortrait;
  else if (toggleIsOn(parts.landscape))
    chosen = toggleIsOn(parts.reverseLandscape) ? kReverseLandscape : kLandscape;
  if (!chosen) return GUI_ABSENT;
  return CC_AVCreateIdentifier(status, value, chosen) == PS_OK ? GUI_SUCCESS : GUI_FAILURE;
}
