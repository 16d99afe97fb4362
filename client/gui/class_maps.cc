// The maps between the GUI's object kinds, the object classes of requests
// and the classes of the name service.
#include <array>

#include "gui_objects.h"
#include "object_instance_private.h"

namespace {

// Class of each kind 0-8, at creation and in GUIClassToDPAClass.
constexpr std::array<ObjectClass, 9> kKindClasses{
    CLASS_SERVER,    CLASS_QUEUE,       CLASS_PRINTER,          CLASS_PRINTER, CLASS_JOB,
    CLASS_DOCUMENT,  CLASS_INITIAL_JOB, CLASS_INITIAL_DOCUMENT, CLASS_SERVER,
};

// Guards the table index: a kind below 0 or above 8 fails here, and the caller returns its own
// fallback instead of reading outside the array.
bool isKnownKind(ObjectKind kind) { return kind >= 0 && kind < static_cast<int>(kKindClasses.size()); }

}  // namespace

// Agrees with GUIClassToDPAClass for 0-8 and parts from it only outside: kind 9 gives CLASS_JOB
// here and CLASS_PRINTER there.
ObjectClass kindCreationClass(ObjectKind kind) { return isKnownKind(kind) ? kKindClasses[kind] : CLASS_JOB; }

ObjectClass GUIClassToDPAClass(ObjectKind kind) { return isKnownKind(kind) ? kKindClasses[kind] : CLASS_PRINTER; }

// Does not go through isKnownKind, so both bounds must stay within the table. Kinds after
// KIND_DOCUMENT give CLASS_PRINTER even where the table has an entry.
ObjectClass GUI_objTypeToOIDClass(ObjectKind kind) {
  return kind >= KIND_SERVER && kind <= KIND_DOCUMENT ? kKindClasses[kind] : CLASS_PRINTER;
}

// Not reversible: NS_CLASS_SERVER becomes KIND_SERVER, which GUIClassToNSClass turns into
// NS_CLASS_SPOOLER.
ObjectKind NSClassToGUIClass(NameServiceClass nsClass) {
  switch (nsClass) {
    case NS_CLASS_PHYSICAL_PRINTER: return KIND_PHYSICAL_PRINTER;
    case NS_CLASS_SPOOLER:
    case NS_CLASS_SERVER: return KIND_SERVER;
    case NS_CLASS_SUPERVISOR: return KIND_SUPERVISOR;
    case NS_CLASS_QUEUE: return KIND_QUEUE;
    default: return KIND_LOGICAL_PRINTER;
  }
}

NameServiceClass DPAClassToNSClass(ObjectClass objectClass) {
  switch (objectClass) {
    case CLASS_PRINTER: return NS_CLASS_LOGICAL_PRINTER;
    case CLASS_SERVER: return NS_CLASS_SERVER;
    case CLASS_QUEUE: return NS_CLASS_QUEUE;
    default: return NS_CLASS_SPOOLER;
  }
}

NameServiceClass GUIClassToNSClass(ObjectKind kind) {
  switch (kind) {
    case KIND_SERVER: return NS_CLASS_SPOOLER;
    case KIND_QUEUE: return NS_CLASS_QUEUE;
    case KIND_PHYSICAL_PRINTER: return NS_CLASS_PHYSICAL_PRINTER;
    case KIND_SUPERVISOR: return NS_CLASS_SUPERVISOR;
    // Logical printers end here too, whereas DPAClassToNSClass answers NS_CLASS_LOGICAL_PRINTER
    // for CLASS_PRINTER.
    default: return NS_CLASS_PRINTERS;
  }
}
