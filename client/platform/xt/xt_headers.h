// The X toolkit's headers, read so that they leave two names to the print
// service.  Xt's <X11/Object.h> names its pointer to an object class record
// ObjectClass, the print service's type of object class codes: it is read
// here as XtObjectClassPointer.  It also declares the global objectClass
// (the class of plain objects, which the suite never creates), which every
// parameter of that name in the print service's code would shadow: it is
// read as xtPlainObjectClass.  Every header of the suite that needs Xt or
// Motif includes this first, so that they and the print service's headers
// can be included in any order.
#pragma once

#define objectClass xtPlainObjectClass
#ifdef ObjectClass
// The print service's headers came first: set their name aside meanwhile.
#undef ObjectClass
#define ObjectClass XtObjectClassPointer
#include <X11/Intrinsic.h>
#undef ObjectClass
#define ObjectClass PrintObjectClass
#else
#define ObjectClass XtObjectClassPointer
#include <X11/Intrinsic.h>
#undef ObjectClass
#endif
#undef objectClass
