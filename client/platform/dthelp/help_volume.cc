// Reading help volumes: the line format of help-format.md and the search of
// volume files along the help path.
#include "helpview.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#ifndef TAVELIN_DATADIR
// Fallback for builds that do not set the folder themselves; searchFolders appends "/help" to it.
#define TAVELIN_DATADIR "/usr/local/share/tavelin"
#endif

namespace {

// Turns a volume's name into a parsed HelpVolume. dth_LoadVolume runs the whole way:
// dth_FindVolume tries the folders of searchFolders, each with the names from localeFolders, and
// dth_ParseVolume reads the first readable file line by line. Directive lines are split by
// firstWord, other lines gather in a TextBuilder that is emptied into the current topic when the
// next topic or the end of the input comes. Nothing is cached, so each search reads the
// environment again.
bool sameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

// Splits "word rest of line" at the first run of blanks.
std::pair<std::string, std::string> firstWord(const std::string& s) {
  // Leading blanks are skipped too: "topic  setup Setting up" gives "topic" and "setup Setting
  // up", and a blank string gives two empty ones.
  const auto start = s.find_first_not_of(" \t");
  if (start == std::string::npos) return {};
  const auto end = s.find_first_of(" \t", start);
  if (end == std::string::npos) return {s.substr(start), {}};
  const auto rest = s.find_first_not_of(" \t", end);
  return {s.substr(start, end - start), rest == std::string::npos ? "" : s.substr(rest)};
}

// Collects a topic's lines into paragraphs: plain lines join with blanks,
// indented lines keep their breaks, blank lines end a paragraph.
class TextBuilder {
 public:
  void add(const std::string& line) {
    if (line.find_first_not_of(" \t") == std::string::npos) {
      // Only noted here and written by the next text line, so several blank lines make one break
      // and those before the first text make none.
      paragraphBreak_ = !text_.empty();
      lineOpen_ = false;
      return;
    }
    const bool indented = line[0] == ' ' || line[0] == '\t';
    if (paragraphBreak_) { text_ += "\n\n"; paragraphBreak_ = false; lineOpen_ = false; }
    if (indented) {
      // Ends an open plain line first: "a", "b", "  c" become "a b\n  c\n".
      if (!text_.empty() && text_.back() != '\n') text_ += '\n';
      text_ += line;
      text_ += '\n';
      lineOpen_ = false;
    } else {
      if (lineOpen_) text_ += ' ';
      text_ += line;
      lineOpen_ = true;
    }
  }
  std::string take() {
    while (!text_.empty() && text_.back() == '\n') text_.pop_back();
    // Leaves text_ moved from, so the builder must be replaced before it takes another topic.
    return std::move(text_);
  }

 private:
  std::string text_;
  bool paragraphBreak_ = false;
  bool lineOpen_ = false;
};

bool isPlainName(const std::string& name) {
  // The unsigned char parameter matters: isalnum is undefined for negative char values.
  return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '_' || c == '-';
  });
}

bool isReadableFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), R_OK) == 0;
}

std::string programDirectory() {
  char buffer[4096];
  // readlink writes no terminating zero, so the string is built from the returned length.
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return {};
  std::string path(buffer, static_cast<size_t>(n));
  return path.substr(0, path.rfind('/'));
}

// "de_DE.UTF-8" gives "de_DE" and "de"; "C" and "POSIX" give nothing.
std::vector<std::string> localeFolders() {
  const char* value = nullptr;
  // The first variable that is not empty decides: LC_ALL=C hides LANG=de_DE and yields no folders.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    value = std::getenv(name);
    if (value && *value) break;
  }
  std::vector<std::string> folders;
  if (!value || !*value) return folders;
  std::string locale = value;
  locale = locale.substr(0, locale.find_first_of(".@"));
  if (locale.empty() || locale == "C" || locale == "POSIX" || !isPlainName(locale)) return folders;
  folders.push_back(locale);
  const auto underscore = locale.find('_');
  if (underscore != std::string::npos) folders.push_back(locale.substr(0, underscore));
  return folders;
}

std::vector<std::string> searchFolders() {
  std::vector<std::string> folders;
  // Empty entries are dropped, since an empty folder would make the search look in "/".
  if (const char* path = std::getenv("TAVELIN_HELP_PATH")) {
    std::stringstream in(path);
    std::string dir;
    while (std::getline(in, dir, ':'))
      if (!dir.empty()) folders.push_back(dir);
  }
  const std::string exe = programDirectory();
  if (!exe.empty()) folders.push_back(exe + "/help");
  folders.push_back(std::string(TAVELIN_DATADIR) + "/help");
  return folders;
}

}  // namespace

// With duplicate locations the first topic wins. The pointer goes into topics and is void once
// that vector changes or dies.
const HelpTopic* HelpVolume::find(const std::string& location) const {
  for (const HelpTopic& topic : topics)
    if (sameIgnoringCase(topic.location, location)) return &topic;
  return nullptr;
}

bool dth_ParseVolume(std::istream& in, const std::string& name, HelpVolume* volume,
                     std::string* error) {
  // Built apart and moved out only at the end, so a failed parse leaves the caller's volume as it
  // was.
  HelpVolume result;
  result.name = name;
  TextBuilder text;
  HelpTopic* current = nullptr;
  std::string line;
  int lineNumber = 0;
  auto fail = [&](const std::string& what) {
    if (error) *error = "help volume " + name + ", line " + std::to_string(lineNumber) + ": " + what;
    return false;
  };
  while (std::getline(in, line)) {
    ++lineNumber;
    // Without this, a blank line of a CRLF file would hold "\r" and count as text.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A doubled @ starts a text line: "@@home" is kept as "@home" and not read as a directive.
    if (line.rfind("@@", 0) == 0) line.erase(0, 1);
    else if (!line.empty() && line[0] == '@') {
      auto [directive, rest] = firstWord(line.substr(1));
      if (directive == "#" || directive.rfind("#", 0) == 0) continue;
      if (directive == "volume") { result.title = rest; continue; }
      if (directive == "topic") {
        auto [location, title] = firstWord(rest);
        if (location.empty()) return fail("@topic without a location id");
        // Must come before push_back, which may move the topics and leave current dangling;
        // current is set anew afterwards.
        if (current) current->text = text.take();
        text = TextBuilder();
        result.topics.push_back({location, title.empty() ? location : title, {}, {}});
        current = &result.topics.back();
        continue;
      }
      if (directive == "see") {
        if (!current) return fail("@see before the first @topic");
        auto [target, label] = firstWord(rest);
        if (target.empty()) return fail("@see without a location id");
        HelpLink link;
        // "ui:print" links to print in volume ui, plain "print" to the topic's own volume. Without
        // a label the whole target is shown, prefix included.
        const auto colon = target.find(':');
        if (colon != std::string::npos) {
          link.volume = target.substr(0, colon);
          link.location = target.substr(colon + 1);
        } else {
          link.location = target;
        }
        link.label = label.empty() ? target : label;
        current->links.push_back(link);
        continue;
      }
      return fail("unknown directive @" + directive);
    }
    // Text before the first @topic belongs to no topic and is dropped without an error.
    if (current) text.add(line);
  }
  if (current) current->text = text.take();
  if (result.topics.empty()) {
    if (error) *error = "help volume " + name + " has no topic";
    return false;
  }
  *volume = std::move(result);
  return true;
}

std::string dth_FindVolume(const std::string& name) {
  // The name becomes part of a path; with slashes and dots refused it cannot point outside the
  // searched folders.
  if (!isPlainName(name)) return {};
  const std::vector<std::string> locales = localeFolders();
  for (const std::string& dir : searchFolders()) {
    // The folder outranks the language: with de_DE, dir/de_DE, dir/de and dir itself are tried
    // before the next folder, so an untranslated file in an earlier folder beats a translated one
    // in a later folder.
    for (const std::string& locale : locales) {
      const std::string path = dir + "/" + locale + "/" + name + ".help";
      if (isReadableFile(path)) return path;
    }
    const std::string path = dir + "/" + name + ".help";
    if (isReadableFile(path)) return path;
  }
  return {};
}

bool dth_LoadVolume(const std::string& name, HelpVolume* volume, std::string* error) {
  const std::string path = dth_FindVolume(name);
  if (path.empty()) {
    if (error) *error = "The help volume " + name + " is not installed.";
    return false;
  }
  std::ifstream in(path);
  // The file may have gone or changed since the search tested it.
  if (!in) {
    if (error) *error = "The help volume " + path + " cannot be read.";
    return false;
  }
  return dth_ParseVolume(in, name, volume, error);
}
