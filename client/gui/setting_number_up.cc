// The number-up group: none, 1, 2 or 4 pages per sheet, each choice read
// back in the syntax the printer named it in.
#include "settings_private.h"

#include "gui_settings.h"
#include "printvalue.h"

namespace {

// Translates between the printer's number-up values and a row of toggles, with kChoices as the one
// table for both directions. Setup greys out everything, then enables the supported choices and
// records in each toggle's XmNuserData the syntax its value must be read back in. SetValue reduces
// a value to a page count and switches on the matching toggle. GetValue finds the set toggle and
// rebuilds the value from the recorded syntax, so it depends on Setup having run first.
constexpr AttributeIdentifier kNone = 126;

// The toggles (children 0, 2, 4, 6) with their pictures (children 1, 3, 5).
constexpr struct {
  // Index among the group's children; the picture of a choice, where it has one, is the child just
  // before its toggle.
  size_t toggle;
  int number;
  AttributeIdentifier identifier;
} kChoices[] = {{0, 0, kNone}, {2, 1, 356}, {4, 2, 357}, {6, 4, 358}};

// Enables the choice of a number of pages; syntax is what it reads back as.
void enable(const std::vector<Widget>& children, long number, ValueSyntax syntax) {
  // A number that is not in the table, such as 3 or the -1 of an unknown name, matches no row and
  // enables nothing. If the printer lists a number in both syntaxes, the later call decides what
  // is recorded.
  for (const auto& choice : kChoices) {
    if (choice.number != number) continue;
    Widget toggle = childAt(children, choice.toggle);
    setSensitive(toggle, true);
    // Toggle 4 (two pages) has its picture at child 3. Toggle 0 has none, and the test also keeps
    // the unsigned index from wrapping.
    if (choice.toggle > 0) setSensitive(childAt(children, choice.toggle - 1), true);
    if (toggle) XtVaSetValues(toggle, XmNuserData, static_cast<XtArgVal>(syntax), NULL);
  }
}

// The number of pages an identifier inside a name-or-OID stands for, -1
// when it stands for none.
long numberOfName(StatusList status, const AttrValue* nameOrOid) {
  // An inner identifier of 357 gives 2 and 126 gives 0, so "none" is a real result and only -1
  // means no match.
  AttrValue* inner = nullptr;
  long number = -1;
  AttributeIdentifier identifier = 0;
  if (CC_AVGetNameOrOID(status, nameOrOid, &inner) == PS_OK && CC_AVGetIdentifier(status, inner, &identifier) == PS_OK)
    for (const auto& choice : kChoices)
      if (choice.identifier == identifier) number = choice.number;
  CC_AVDel(status, inner);
  return number;
}

}  // namespace

GuiResultCode GUI_NumberUpWidgetSetup(StatusList status, Widget numberUp, AttrValue* const* supported, int count) {
  if (!numberUp) return GUI_FAILURE;
  const std::vector<Widget> children = childrenOf(numberUp);
  // Start from nothing supported, so that choices from an earlier setup do not stay enabled. The
  // toggles are cleared without notifying their callbacks.
  for (Widget child : children) {
    setSensitive(child, false);
    if (XmIsToggleButton(child)) setToggle(child, false, false);
  }
  for (int i = 0; supported && i < count; ++i) {
    if (CC_AVType(supported[i]) != SYNTAX_NUMBERS_UP_SUPPORTED) continue;
    AttrValue* inner = nullptr;
    if (CC_AVGetNumbersUpSupported(status, supported[i], &inner) != PS_OK) continue;
    long low = 0, high = 0;
    switch (CC_AVType(inner)) {
      case SYNTAX_CARDINAL_RANGE:
        // A range enables each listed choice inside it, both ends included: 1 to 4 enables 1, 2
        // and 4, and leaves 0 off.
        if (CC_AVGetCardinalRange(status, inner, &low, &high) == PS_OK)
          for (const auto& choice : kChoices)
            if (choice.number >= low && choice.number <= high) enable(children, choice.number, SYNTAX_CARDINAL);
        break;
      case SYNTAX_CARDINAL:
        if (CC_AVGetCardinal(status, inner, &low) == PS_OK) enable(children, low, SYNTAX_CARDINAL);
        break;
      case SYNTAX_NAME_OR_OID:
        enable(children, numberOfName(status, inner), SYNTAX_IDENTIFIER);
        break;
      default:
        break;
    }
    CC_AVDel(status, inner);
  }
  return GUI_SUCCESS;
}

GuiResultCode GUI_NumberUpWidgetSetValue(StatusList status, Widget numberUp, const AttrValue* value) {
  if (!numberUp || CC_AVType(value) != SYNTAX_CARDINAL_OR_NAME_OR_OID) return GUI_FAILURE;
  AttrValue* inner = nullptr;
  if (CC_AVGetCardinalOrNameOrOID(status, value, &inner) != PS_OK) return GUI_SUCCESS;
  // Stays -1 for other inner syntaxes or an unknown name; then no toggle is touched and the result
  // is still GUI_SUCCESS.
  long number = -1;
  if (CC_AVType(inner) == SYNTAX_CARDINAL)
    CC_AVGetCardinal(status, inner, &number);
  else if (CC_AVType(inner) == SYNTAX_NAME_OR_OID)
    number = numberOfName(status, inner);
  CC_AVDel(status, inner);
  const std::vector<Widget> children = childrenOf(numberUp);
  for (const auto& choice : kChoices)
    if (choice.number == number) setToggle(childAt(children, choice.toggle), true, true);
  return GUI_SUCCESS;
}

GuiResultCode GUI_NumberUpWidgetGetValue(StatusList status, Widget numberUp, AttrValue** value) {
  if (value) *value = nullptr;
  if (!numberUp || !value) return GUI_FAILURE;
  const std::vector<Widget> children = childrenOf(numberUp);
  for (const auto& choice : kChoices) {
    Widget toggle = childAt(children, choice.toggle);
    if (!toggleIsOn(toggle)) continue;
    XtPointer recorded = nullptr;
    XtVaGetValues(toggle, XmNuserData, &recorded, NULL);
    const auto syntax = static_cast<ValueSyntax>(reinterpret_cast<XtArgVal>(recorded));
    AttrValue* inner = nullptr;
    // Remains a failure when the toggle carries neither known syntax, which ends in
    // GUI_CANNOT_READ below.
    int made = PS_FAILED;
    if (syntax == SYNTAX_CARDINAL) {
      made = CC_AVCreateCardinal(status, &inner, choice.number);
    } else if (syntax == SYNTAX_IDENTIFIER) {
      AttrValue* identifier = nullptr;
      made = CC_AVCreateIdentifier(status, &identifier, choice.identifier);
      // Two wrappings are needed for an identifier: for two pages, 357 goes into a name-or-OID,
      // and that into the cardinal-or-name-or-OID the caller gets. A cardinal needs only the outer
      // one.
      if (made == PS_OK) made = CC_AVCreateNameOrOID(status, &inner, identifier);
      CC_AVDel(status, identifier);
    }
    if (made == PS_OK) made = CC_AVCreateCardinalOrNameOrOID(status, value, inner);
    CC_AVDel(status, inner);
    if (made == PS_OK) return GUI_SUCCESS;
    // The caller gets either a complete value or NULL, so a partial result is dropped here.
    CC_AVDel(status, *value);
    *value = nullptr;
    return GUI_CANNOT_READ;
  }
  return GUI_ABSENT;
}
