// Mail addresses that may become the mailto: recipient of a subscription:
// a plain address of one mailbox, so that nothing typed can add headers,
// further recipients or another URI scheme to what the server is sent.
#include <cstring>
#include <string_view>

#include "printvalue.h"

namespace {

constexpr size_t kLocalPartLimit = 64;
constexpr size_t kDomainLimit = 253;
constexpr size_t kLabelLimit = 63;

bool isAlphanumeric(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// The characters of a local part that a URI carries unescaped and that have
// no meaning in a mailto: URI ("?", "&", "%", "#", ",", ":" and blanks have).
bool isLocalPartCharacter(char c) { return isAlphanumeric(c) || std::strchr("!$'*+-/=^_~.", c) != nullptr; }

// Dot-separated words: no empty word, so no leading, trailing or double dot.
bool isDotAtom(std::string_view text, bool (*allowed)(char)) {
  if (text.empty() || text.front() == '.' || text.back() == '.') return false;
  char previous = '\0';
  for (char c : text) {
    if (!allowed(c) || (c == '.' && previous == '.')) return false;
    previous = c;
  }
  return true;
}

// A host name: labels of letters, digits and inner hyphens.
bool isDomain(std::string_view text) {
  if (text.empty() || text.size() > kDomainLimit) return false;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('.', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view label = text.substr(start, end - start);
    if (label.empty() || label.size() > kLabelLimit || label.front() == '-' || label.back() == '-') return false;
    for (char c : label)
      if (!isAlphanumeric(c) && c != '-') return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

int CC_IsMailAddress(const char* text) {
  if (!text) return 0;
  std::string_view address(text);
  const size_t at = address.find('@');
  std::string_view local = address.substr(0, at);
  if (local.size() > kLocalPartLimit || !isDotAtom(local, isLocalPartCharacter)) return 0;
  if (at == std::string_view::npos) return 1;  // a user of the mail host of this machine
  return isDomain(address.substr(at + 1)) ? 1 : 0;
}
