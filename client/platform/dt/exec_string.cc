// Turning an action's EXEC_STRING into the words of a command, with the
// arguments as separate words (no shell ever sees them).
#include "dt_private.h"

#include <cctype>
#include <cstdlib>
#include <optional>

namespace {

// quote holds the character that closes the current quotes, or 0 outside them. Quotes group
// without ending a word, so a"b c"d gives the single word "ab cd". There is no escape character,
// and an unclosed quote runs to the end of the string.
std::vector<std::string> splitWords(const std::string& s) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  char quote = 0;
  for (char c : s) {
    if (quote) {
      if (c == quote) quote = 0;
      else word += c;
      continue;
    }
    // Setting inWord here lets an empty pair of quotes produce an empty word.
    if (c == '"' || c == '\'') { quote = c; inWord = true; continue; }
    if (c == ' ' || c == '\t') {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
      continue;
    }
    word += c;
    inWord = true;
  }
  if (inWord) words.push_back(word);
  return words;
}

// The argument number of "%Arg_N%" / "%(File)Arg_N%" at pos, with its
// length, or nothing.
std::optional<std::pair<int, size_t>> argumentAt(const std::string& w, size_t pos) {
  for (const std::string prefix : {"%(File)Arg_", "%Arg_"}) {
    if (w.compare(pos, prefix.size(), prefix) != 0) continue;
    size_t end = pos + prefix.size();
    size_t digits = end;
    while (digits < w.size() && std::isdigit(static_cast<unsigned char>(w[digits]))) ++digits;
    if (digits == end || digits >= w.size() || w[digits] != '%') return std::nullopt;
    // The length covers the closing "%": for "%Arg_2%" at 0, end is 5 and digits is 6, giving
    // number 2 and length 7.
    return std::make_pair(std::atoi(w.c_str() + end), digits + 1 - pos);
  }
  return std::nullopt;
}

const std::string allArgs[] = {"%(File)Args%", "%Args%"};

}  // namespace

std::vector<std::string> dt_BuildCommand(const std::string& execString,
                                         const std::vector<std::string>& args) {
  std::vector<std::string> command;
  for (const std::string& word : splitWords(execString)) {
    // Quotes are already gone here, so a quoted "%Args%" also expands to one word per argument,
    // and to no word without arguments.
    if (word == allArgs[0] || word == allArgs[1]) {
      command.insert(command.end(), args.begin(), args.end());
      continue;
    }
    // Substitutions inside a word keep it one word.
    std::string out;
    bool substituted = false;
    // i moves over the template only, so placeholder text inside an argument is never expanded
    // again.
    for (size_t i = 0; i < word.size();) {
      bool matched = false;
      for (const std::string& all : allArgs) {
        if (word.compare(i, all.size(), all) == 0) {
          // Within a longer word the arguments are joined by blanks: "x=%Args%" with a and b gives
          // the one word "x=a b".
          for (size_t a = 0; a < args.size(); ++a) out += (a ? " " : "") + args[a];
          i += all.size();
          matched = substituted = true;
          break;
        }
      }
      if (matched) continue;
      if (auto arg = argumentAt(word, i)) {
        const int n = arg->first;
        if (n >= 1 && n <= static_cast<int>(args.size())) out += args[n - 1];
        i += arg->second;
        substituted = true;
        continue;
      }
      out += word[i++];
    }
    // A word emptied by its substitutions is dropped, while one written as empty quotes stays.
    if (!out.empty() || !substituted) command.push_back(out);
  }
  return command;
}
