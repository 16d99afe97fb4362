// Motif for code that also uses the print service's types.  Xt names the
// pointer to its object class record ObjectClass, the name the print service
// gives its object class codes; Xt's is renamed while its headers are read.
// Include this before any other X or Motif header of a file.
#pragma once

#define ObjectClass XtObjectClassPointer
#include <Xm/Xm.h>
#undef ObjectClass

#include "printsvc_types.h"
