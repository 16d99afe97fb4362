// The sides group: one-sided, two-sided and two-sided tumble, made from the
// supported sides and plex values, showing and reading back sides with plex.
#include "settings_private.h"

#include "gui_query.h"
#include "gui_settings.h"
#include "printvalue.h"

namespace {

// Folds two printer attributes, the number of sides and the plex, into one box of four toggles.
// Setup collects the supported values into a bit mask, enables toggles from it and stores it in
// the box's XmNuserData. SetValue picks one toggle from a sides and a plex value, passing over
// those that are insensitive. GetDPAValue reads the set toggle and uses the stored mask to decide
// which of the two values to create, so Setup has to come before both.
constexpr AttributeIdentifier kSides = 349;
constexpr AttributeIdentifier kPlex = 359;
constexpr AttributeIdentifier kSidesSupported = 678;
constexpr AttributeIdentifier kPlexSupported = 689;
constexpr AttributeIdentifier kSimplex = 360, kDuplex = 361, kTumble = 362;

// Toggles of the box, in XmNchildren order.
enum { kDefaultToggle = 0, kOneSided = 1, kTwoSided = 2, kTumbleToggle = 3 };

// The toggle of a plex identifier (0: none).
int plexToggle(AttributeIdentifier plex) {
  switch (plex) {
    case kSimplex: return kOneSided;
    case kDuplex: return kTwoSided;
    case kTumble: return kTumbleToggle;
    default: return 0;
  }
}

int maskOf(Widget box) {
  XtPointer mask = nullptr;
  XtVaGetValues(box, XmNuserData, &mask, NULL);
  return static_cast<int>(reinterpret_cast<XtArgVal>(mask));
}

int sidesNumber(StatusList status, const AttrValue* value) {
  int number = 0;
  if (value) GUI_DPAToInteger(status, value, &number);
  return number;
}

// A missing value and a failed read both give 0, which matches no plex identifier.
AttributeIdentifier identifierOf(StatusList status, const AttrValue* value) {
  AttributeIdentifier identifier = 0;
  if (value && CC_AVGetIdentifier(status, value, &identifier) != PS_OK) identifier = 0;
  return identifier;
}

// XtIsSensitive also takes the ancestors into account, so inside an insensitive parent no toggle
// counts as available.
bool isSensitive(Widget widget) { return widget && XtIsSensitive(widget); }

}  // namespace

void GUI_AVListToSidesSetup(StatusList status, Widget sidesBox, AttrValue* const* sidesSupported, int sidesCount,
                            AttrValue* const* plexSupported, int plexCount) {
  if (!sidesBox) return;
  int mask = 0;
  for (int i = 0; sidesSupported && i < sidesCount; ++i) {
    const int sides = sidesNumber(status, sidesSupported[i]);
    if (sides == 1) mask |= SIDES_ONE_SUPPORTED;
    if (sides == 2) mask |= SIDES_TWO_SUPPORTED;
  }
  for (int i = 0; plexSupported && i < plexCount; ++i) {
    switch (identifierOf(status, plexSupported[i])) {
      case kSimplex: mask |= PLEX_SIMPLEX_SUPPORTED; break;
      case kDuplex: mask |= PLEX_DUPLEX_SUPPORTED; break;
      case kTumble: mask |= PLEX_TUMBLE_SUPPORTED; break;
      default: break;
    }
  }
  const std::vector<Widget> toggles = childrenOf(sidesBox);
  // Either attribute is enough for one-sided and two-sided, but tumble needs its plex value, as a
  // side count of 2 cannot tell it from duplex. Sides 1 and 2 with only tumble as plex enable all
  // four toggles.
  const bool sensitive[] = {true, (mask & (SIDES_ONE_SUPPORTED | PLEX_SIMPLEX_SUPPORTED)) != 0,
                            (mask & (SIDES_TWO_SUPPORTED | PLEX_DUPLEX_SUPPORTED)) != 0,
                            (mask & PLEX_TUMBLE_SUPPORTED) != 0};
  for (size_t i = 0; i < 4; ++i) {
    Widget toggle = childAt(toggles, i);
    setSensitive(toggle, sensitive[i]);
    // Otherwise GetDPAValue could still find a toggle set that the printer no longer supports.
    if (!sensitive[i]) setToggle(toggle, false, false);
  }
  XtVaSetValues(sidesBox, XmNuserData, static_cast<XtArgVal>(mask), NULL);
}

GuiResultCode GUI_SidesWidgetSetup(StatusList status, Widget sidesBox, Query* query, const ObjectInstance* object) {
  if (!sidesBox || !query) return GUI_FAILURE;
  AVList sides = nullptr, plex = nullptr;
  int sidesCount = 0, plexCount = 0;
  // The sides are asked for the given object, the plex without one. If both lists come back empty,
  // the mask is 0 and only the default toggle stays sensitive.
  GUI_QueryToAVList(status, query, object, CLASS_ANY, kSidesSupported, &sides, &sidesCount);
  GUI_QueryToAVList(status, query, nullptr, CLASS_ANY, kPlexSupported, &plex, &plexCount);
  GUI_AVListToSidesSetup(status, sidesBox, sides, sidesCount, plex, plexCount);
  GUI_FreeAVList(status, sides, sidesCount);
  GUI_FreeAVList(status, plex, plexCount);
  return GUI_SUCCESS;
}

void GUI_AVToSidesSetValue(StatusList status, Widget sidesBox, const AttrValue* sides, const AttrValue* plex) {
  if (!sidesBox) return;
  const std::vector<Widget> toggles = childrenOf(sidesBox);
  int s = sidesNumber(status, sides);
  int p = plexToggle(identifierOf(status, plex));
  if (s != 1 && s != 2) s = 0;
  if (s != 0 && !isSensitive(childAt(toggles, static_cast<size_t>(s)))) s = 0;
  // Sides and plex are dropped independently. Sides 2 with an insensitive tumble toggle falls back
  // to two-sided, and an unavailable side count still leaves a usable plex to choose by.
  if (p != 0 && !isSensitive(childAt(toggles, static_cast<size_t>(p)))) p = 0;
  // The radio box switches the other toggles off.
  if (s == 1) {
    setToggle(childAt(toggles, kOneSided), true, true);
  } else if (s == 2) {
    // Plex matters here only to tell tumble from duplex; with one side it is ignored.
    setToggle(childAt(toggles, p == kTumbleToggle ? kTumbleToggle : kTwoSided), true, true);
  } else if (p != 0) {
    setToggle(childAt(toggles, static_cast<size_t>(p)), true, true);
  } else {
    // Neither value is usable, so the others are cleared silently and only the default toggle
    // notifies its callbacks.
    for (size_t i = kOneSided; i <= kTumbleToggle; ++i) setToggle(childAt(toggles, i), false, false);
    setToggle(childAt(toggles, kDefaultToggle), true, true);
  }
}

GuiResultCode GUI_SidesWidgetSetValue(StatusList status, Widget sidesBox, Query* query, const ObjectInstance* object) {
  if (!sidesBox || !query) return GUI_CANNOT_READ;
  AttrValue* sides = nullptr;
  AttrValue* plex = nullptr;
  GUI_QueryToAV(status, query, object, CLASS_ANY, kSides, &sides);
  GUI_QueryToAV(status, query, nullptr, CLASS_ANY, kPlex, &plex);
  GUI_AVToSidesSetValue(status, sidesBox, sides, plex);
  CC_AVDel(status, sides);
  CC_AVDel(status, plex);
  return GUI_SUCCESS;
}

GuiResultCode GUI_SidesWidgetGetDPAValue(StatusList status, Widget sidesBox, AttrValue** sides, AttrValue** plex) {
  if (sides) *sides = nullptr;
  if (plex) *plex = nullptr;
  if (!sidesBox || !sides || !plex) return GUI_CANNOT_READ;
  const std::vector<Widget> toggles = childrenOf(sidesBox);
  const int mask = maskOf(sidesBox);
  // The first set toggle decides: its sides and plex when the printer
  // supports them.
  const struct {
    // sidesBit and plexBit guard the two values separately. With two sides and tumble supported,
    // the tumble row yields 2 and 362; with tumble alone it yields just the plex and leaves *sides
    // NULL.
    int toggle;
    int sidesBit;
    short sides;
    int plexBit;
    AttributeIdentifier plex;
  } choices[] = {
      {kOneSided, SIDES_ONE_SUPPORTED, 1, PLEX_SIMPLEX_SUPPORTED, kSimplex},
      {kTwoSided, SIDES_TWO_SUPPORTED, 2, PLEX_DUPLEX_SUPPORTED, kDuplex},
      {kTumbleToggle, SIDES_TWO_SUPPORTED, 2, PLEX_TUMBLE_SUPPORTED, kTumble},
  };
  for (const auto& choice : choices) {
    if (!toggleIsOn(childAt(toggles, static_cast<size_t>(choice.toggle)))) continue;
    bool made = true;
    if (mask & choice.sidesBit) made = CC_AVCreateSides(status, sides, choice.sides) == PS_OK;
    if (made && (mask & choice.plexBit)) made = CC_AVCreateIdentifier(status, plex, choice.plex) == PS_OK;
    if (made) return GUI_SUCCESS;
    // The sides may already exist when creating the plex fails, so both are dropped and the caller
    // never gets half a choice.
    CC_AVDel(status, *sides);
    CC_AVDel(status, *plex);
    *sides = *plex = nullptr;
    return GUI_CANNOT_READ;
  }
  return GUI_SUCCESS;  // the default toggle, or none: no choice
}
