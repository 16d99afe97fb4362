// The per-user folders of the desktop files that the GUI library writes.
#pragma once

#include <string>

// HOME when it is set and not empty, else the home directory of the real
// user's password entry; "" when neither is known.
std::string guiHomeDirectory();
// <home>/.dt/.Printers: the printer files, tool state and defaults.
std::string guiPrintersDirectory();
// <home>/.dt/types: the action files.
std::string guiTypesDirectory();
