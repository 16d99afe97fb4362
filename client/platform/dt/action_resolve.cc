// From an action and its arguments to the program to start: the chosen
// block's command words, "env" settings, actions run through "dtaction",
// and the program looked up beside the suite's programs or along PATH.
#include "dt_private.h"

#include "dtb.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

namespace {

// Turns an action's name and arguments into a program path, its argument list and extra
// environment settings. dt_ResolveAction loops: each pass finds the action's block and either
// follows it to another action, through MAP or "dtaction", or ends with a command that findProgram
// can locate. This constant bounds the passes, so actions that lead to one another in a circle end
// with an error. The table must have been loaded by DtDbLoad.
constexpr int kMaxActionDepth = 8;

std::string baseName(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool isExecutable(const std::string& path) {
  struct stat st {};
  // The test for a regular file is needed because a folder can pass the access check for execution
  // too.
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The program's path: as given when it has a "/", else beside the running
// program, else the first PATH folder that has it; "" when none has.
std::string findProgram(const std::string& program) {
  if (program.find('/') != std::string::npos) return isExecutable(program) ? program : "";
  if (const char* dir = dtb_get_exe_dir()) {
    const std::string beside = std::string(dir) + "/" + program;
    if (isExecutable(beside)) return beside;
  }
  const char* path = std::getenv("PATH");
  // The fixed list applies when PATH is unset. A PATH that is set but empty yields no folders at
  // all.
  std::stringstream in(path ? path : "/usr/local/bin:/usr/bin:/bin");
  std::string folder;
  while (std::getline(in, folder, ':')) {
    // An empty entry between two colons stands for the current folder.
    const std::string candidate = (folder.empty() ? "." : folder) + "/" + program;
    if (isExecutable(candidate)) return candidate;
  }
  return {};
}

// "LANG=C" is an assignment; "=x" and "-u=x" are not.
bool isAssignment(const std::string& word) {
  const auto equals = word.find('=');
  return equals != std::string::npos && equals > 0 && word[0] != '-';
}

}  // namespace

// On true, command is filled in; on false, error holds a sentence for the user and command is left
// untouched. Both pointers must be valid.
bool dt_ResolveAction(const std::string& action, const std::vector<std::string>& args,
                      ResolvedCommand* command, std::string* error) {
  std::string name = action;
  std::vector<std::string> arguments = args;
  // Lives across the passes, so "env" settings met on the way to another action still reach the
  // program that is started in the end.
  ResolvedCommand result;
  for (int depth = 0; depth < kMaxActionDepth; ++depth) {
    if (name == "ReloadActions") {  // built in: each program reloads itself
      *command = std::move(result);
      // An empty argv is the sign for DtActionInvoke that there is no process to start.
      command->argv.clear();
      return true;
    }
    const std::vector<ActionBlock>* blocks = dt_FindAction(name);
    if (!blocks) {
      *error = "The desktop action " + name + " is not defined.";
      return false;
    }
    const ActionBlock* block = dt_ChooseBlock(*blocks, static_cast<int>(arguments.size()));
    if (!block) {
      *error = "The desktop action " + name + " does not take " +
               std::to_string(arguments.size()) + " argument(s).";
      return false;
    }
    auto type = block->keys.find("TYPE");
    if (type != block->keys.end() && type->second == "MAP") {
      auto mapped = block->keys.find("MAP_ACTION");
      if (mapped == block->keys.end() || mapped->second.empty()) {
        *error = "The desktop action " + name + " (" + block->file + ") maps to no action.";
        return false;
      }
      // Just the name changes; the arguments go on to the mapped action, whose block is chosen by
      // the same count.
      name = mapped->second;
      continue;
    }
    auto exec = block->keys.find("EXEC_STRING");
    std::vector<std::string> words =
        exec == block->keys.end() ? std::vector<std::string>{} : dt_BuildCommand(exec->second, arguments);
    size_t first = 0;
    if (!words.empty() && baseName(words[0]) == "env") {
      // For "env LANG=C lp x" the loop stops with first at 2, having stored LANG with the value C;
      // the erase below then leaves "lp x".
      for (first = 1; first < words.size() && isAssignment(words[first]); ++first) {
        const auto equals = words[first].find('=');
        result.environment.emplace_back(words[first].substr(0, equals),
                                        words[first].substr(equals + 1));
      }
    }
    // Catches a missing EXEC_STRING, an empty one, and an "env" followed by nothing but settings.
    if (first >= words.size()) {
      *error = "The desktop action " + name + " (" + block->file + ") has no command.";
      return false;
    }
    words.erase(words.begin(), words.begin() + static_cast<long>(first));
    if (baseName(words[0]) == "dtaction") {
      // The action files name the desktop's action runner; run the action
      // it names here instead.
      if (words.size() < 2) {
        *error = "The desktop action " + name + " runs dtaction without an action.";
        return false;
      }
      // "dtaction Print a" goes on with the action Print and the single argument "a"; what follows
      // the name replaces the earlier arguments.
      name = words[1];
      arguments.assign(words.begin() + 2, words.end());
      continue;
    }
    const std::string program = findProgram(words[0]);
    if (program.empty()) {
      *error = "The desktop action " + name + " needs the program " + words[0] +
               ", which cannot be found or cannot be run.";
      return false;
    }
    // The full path is stored because the runner uses execve, which does not search PATH.
    words[0] = program;
    result.argv = std::move(words);
    *command = std::move(result);
    return true;
  }
  *error = "The desktop action " + action + " leads through too many other actions.";
  return false;
}
