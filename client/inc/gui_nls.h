// The message-catalogue search path of the GUI programs.
#pragma once

// Adds the service's catalogue folder to NLSPATH: <data>/nls/%L/%N when LANG
// is set, not empty and <data>/nls/LANG exists, else <data>/nls/default/%N,
// after the former value and a ":" (alone when NLSPATH was unset).  Returns
// the value of LANG (NULL when unset).
const char* GUI_SetNLSPath();
