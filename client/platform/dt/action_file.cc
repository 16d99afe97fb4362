// Reading action files: ACTION blocks with their keys, comments, and
// EXEC_STRING values continued over lines with a trailing backslash.
#include "dt_private.h"

#include <algorithm>

namespace {

// Parses action files line by line with a small state machine. Each line is trimmed, split by
// splitKey into its first word and the rest, and handled according to the state; a continued value
// is dealt with before that. Finished ACTION blocks are returned in file order, other records are
// skipped, and problems are reported without stopping the read. dt_ChooseBlock later picks among
// blocks of one name by argument count.
std::string trim(const std::string& s) {
  const auto start = s.find_first_not_of(" \t\r");
  if (start == std::string::npos) return {};
  const auto end = s.find_last_not_of(" \t\r");
  return s.substr(start, end - start + 1);
}

// Expects a trimmed line, since a leading blank would give an empty key. "EXEC_STRING  lp  -d x"
// becomes "EXEC_STRING" and "lp  -d x": blanks inside the value stay.
std::pair<std::string, std::string> splitKey(const std::string& line) {
  const auto end = line.find_first_of(" \t");
  if (end == std::string::npos) return {line, {}};
  return {line.substr(0, end), trim(line.substr(end))};
}

}  // namespace

std::vector<ActionBlock> dt_ReadActionFile(std::istream& in, const std::string& file,
                                           std::vector<std::string>* problems) {
  std::vector<ActionBlock> blocks;
  enum class State { Outside, AwaitOpen, InAction, InOther, AwaitOtherOpen } state = State::Outside;
  ActionBlock current;
  std::string continuedKey;  // key whose value goes on on the next line
  std::string raw;
  int lineNumber = 0;
  auto problem = [&](const std::string& what) {
    if (problems) problems->push_back(file + ":" + std::to_string(lineNumber) + ": " + what);
  };
  while (std::getline(in, raw)) {
    ++lineNumber;
    std::string line = trim(raw);
    // Comes before the test for comments and braces, so a continuing line that starts with "#" or
    // is "}" belongs to the value. "EXEC_STRING lp \" followed by "-d x" gives "lp -d x". A line
    // without a trailing backslash ends the value, and so does a blank one.
    if (!continuedKey.empty()) {
      std::string& value = current.keys[continuedKey];
      const bool more = !line.empty() && line.back() == '\\';
      if (more) line = trim(line.substr(0, line.size() - 1));
      if (!line.empty()) value += (value.empty() ? "" : " ") + line;
      if (!more) continuedKey.clear();
      continue;
    }
    if (line.empty() || line[0] == '#') continue;
    auto [word, rest] = splitKey(line);
    switch (state) {
      case State::Outside:
        if (word == "ACTION" && !rest.empty()) {
          current = ActionBlock{};
          current.name = splitKey(rest).first;
          current.file = file;
          current.line = lineNumber;
          state = State::AwaitOpen;
        } else if (word == "set") {
          // database settings ("set DtDbVersion=1.0"): nothing to keep
        } else if (!rest.empty() && word != "{" && word != "}") {
          // The body of such a record is skipped up to a line that is just "}".
          state = State::AwaitOtherOpen;  // DATA_CRITERIA, CONTROL, ...
        } else {
          problem("expected ACTION <name>, found \"" + line + "\"");
        }
        break;
      case State::AwaitOpen:
      case State::AwaitOtherOpen:
        // The brace must stand alone on the next line that is neither blank nor a comment.
        // Otherwise the record is dropped, and the line found in its place is used up as well.
        if (line == "{") {
          state = state == State::AwaitOpen ? State::InAction : State::InOther;
        } else {
          problem("expected \"{\" after the record's name");
          state = State::Outside;
        }
        break;
      case State::InOther:
        if (line == "}") state = State::Outside;
        break;
      case State::InAction:
        if (line == "}") {
          // current is left moved-from here; the next ACTION line assigns a new block before it is
          // used again.
          blocks.push_back(std::move(current));
          state = State::Outside;
        } else if (!rest.empty() && rest.back() == '\\') {
          // When the backslash is the whole value, an empty string is stored, and the next line is
          // then joined without a leading space.
          current.keys[word] = trim(rest.substr(0, rest.size() - 1));
          continuedKey = word;
        } else {
          // A key given twice keeps its last value.
          current.keys[word] = rest;
        }
        break;
    }
  }
  // An action cut off by the end of the file is reported but not returned.
  if (state == State::InAction || state == State::AwaitOpen)
    problem("the action " + current.name + " has no closing \"}\"");
  return blocks;
}

// An exact ARG_COUNT wins over a block without one, wherever the two stand. For 1 argument, a
// block with ARG_COUNT 0 is passed over and one with no count and ARG_TYPE "*" is taken. Null
// means that no block fits.
const ActionBlock* dt_ChooseBlock(const std::vector<ActionBlock>& blocks, int argCount) {
  const std::string count = std::to_string(argCount);
  for (const ActionBlock& b : blocks) {
    auto found = b.keys.find("ARG_COUNT");
    if (found != b.keys.end() && found->second == count) return &b;
  }
  for (const ActionBlock& b : blocks) {
    if (b.keys.count("ARG_COUNT")) continue;
    auto type = b.keys.find("ARG_TYPE");
    if (argCount == 0 || type == b.keys.end() || type->second == "*") return &b;
  }
  return nullptr;
}
