// The screen delivery address of a host ("X a.b.c.d 0", its first IPv4
// address) and the host name shown for such an address.
#include "gui_notifications.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "spoolbase.h"

// Turns a host name into a screen address through a forward lookup, and a screen address back into
// a name through a reverse one. Both return a new string owned by the caller, from API__Allocate
// in the first case and strdup in the second.
char* ConvertAddress(const char* hostName) {
  if (!hostName || !*hostName || hostName[0] == ' ') return nullptr;
  addrinfo hints{};
  // Restricting the lookup to IPv4 is what makes the sockaddr_in cast below valid.
  hints.ai_family = AF_INET;
  addrinfo* found = nullptr;
  if (getaddrinfo(hostName, nullptr, &hints, &found) != 0 || !found) return nullptr;
  char dotted[INET_ADDRSTRLEN] = "";
  const auto* address = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
  // The text is copied into dotted before the lookup result is freed, as address points into that
  // result.
  const bool named = inet_ntop(AF_INET, &address->sin_addr, dotted, sizeof dotted) != nullptr;
  freeaddrinfo(found);
  if (!named) return nullptr;
  // "X ", the address, " 0" and the terminator.
  const size_t size = std::strlen(dotted) + 5;
  void* block = nullptr;
  if (API__Allocate(size, &block) != PS_OK || !block) return nullptr;
  std::snprintf(static_cast<char*>(block), size, "X %s 0", dotted);
  return static_cast<char*>(block);
}

char* ChangeToHostname(const char* screenAddress) {
  if (!screenAddress) return nullptr;
  // The second blank-separated word is the dotted address.
  std::string text(screenAddress);
  std::string dotted = text;
  // For "X a.b.c.d 0", first is 0, gap is 1 and second is 2; the next blank is at 9, so 7
  // characters are taken. With fewer than two words, the whole text is tried as the address.
  const size_t first = text.find_first_not_of(' ');
  const size_t gap = first == std::string::npos ? first : text.find(' ', first);
  const size_t second = gap == std::string::npos ? gap : text.find_first_not_of(' ', gap);
  if (second != std::string::npos) dotted = text.substr(second, text.find(' ', second) - second);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  char host[NI_MAXHOST] = "";
  if (inet_pton(AF_INET, dotted.c_str(), &address.sin_addr) == 1 &&
      getnameinfo(reinterpret_cast<const sockaddr*>(&address), sizeof address, host, sizeof host, nullptr, 0,
                  NI_NAMEREQD) == 0)
    return strdup(host);
  // Text that is no IPv4 address, or an address without a name (NI_NAMEREQD makes that lookup
  // fail), is returned as the extracted word.
  return strdup(dotted.c_str());
}
