// Inside the desktop services: action records, the action-file reader, the
// command builder and the search path.
#pragma once

#include <istream>
#include <map>
#include <string>
#include <vector>

// One ACTION block of an action file.
struct ActionBlock {
  std::string name;
  std::map<std::string, std::string> keys;  // ARG_COUNT, ARG_TYPE, EXEC_STRING, ...
  std::string file;
  int line = 0;
};

// Reads the ACTION blocks of one file's text; other records are skipped.
// Lines that fit no record are added to *problems ("file:line: what").
std::vector<ActionBlock> dt_ReadActionFile(std::istream& in, const std::string& file,
                                           std::vector<std::string>* problems);

// The block of the action to run for argCount arguments: the one whose
// ARG_COUNT equals it, else (for one or more arguments) the first without
// ARG_COUNT whose ARG_TYPE is "*" or absent, else for no arguments the first
// without ARG_COUNT.  nullptr when none fits.
const ActionBlock* dt_ChooseBlock(const std::vector<ActionBlock>& blocks, int argCount);

// The words of an EXEC_STRING with the arguments in place: blanks separate
// words, double or single quotes group; a word that is just %Args% or
// %(File)Args% becomes one word per argument, %Arg_N% and %(File)Arg_N% the
// N-th argument (nothing when missing).
std::vector<std::string> dt_BuildCommand(const std::string& execString,
                                         const std::vector<std::string>& args);

// The folders of the action path, in search order.
std::vector<std::string> dt_ActionFolders();
// The user's home directory: HOME when set and not empty, else the password
// entry's.
std::string dt_HomeDirectory();
// The blocks of an action in the loaded database (empty when unknown).
const std::vector<ActionBlock>* dt_FindAction(const std::string& name);

// The command an action comes down to: the environment settings of its
// "env" words and the program with its arguments (program as a path).  An
// empty argv means the action has nothing to run (a built-in).
struct ResolvedCommand {
  std::vector<std::pair<std::string, std::string>> environment;
  std::vector<std::string> argv;
};
// Follows the action (and the actions its "dtaction" commands name) to the
// program to start; false with a message for a person when it cannot.
bool dt_ResolveAction(const std::string& action, const std::vector<std::string>& args,
                      ResolvedCommand* command, std::string* error);
