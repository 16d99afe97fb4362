// Which texts may become the mailto: recipient of a subscription: plain
// mailboxes only, nothing that adds headers, recipients or another scheme.
#include <gtest/gtest.h>

#include <string>

#include "printvalue.h"

namespace {

// Feeds address texts to CC_IsMailAddress and compares its result with exactly 1 or 0. A table
// covers the form of an address, one row per case, and a second test builds long addresses to
// probe the length limits from both sides.
struct Case {
  const char* address;
  int plain;
};

// Several rows differ in one point only: an underscore passes before the @ but not in the domain,
// and a hyphen passes inside a domain label but not at either end.
const Case kCases[] = {
    {"alice@example.org", 1},
    {"first.last+tag@mail.example.org", 1},
    {"o'neil@example.org", 1},
    {"root", 1},  // a user of this machine's mail host
    {"a@b", 1},
    {"user_1=x@host-2.example", 1},
    {"", 0},
    {"@example.org", 0},
    {"alice@", 0},
    {"alice@@example.org", 0},
    {"alice@example.org@evil.org", 0},
    {"alice@example.org?cc=eve@evil.org", 0},
    {"alice@example.org?subject=hi&body=x", 0},
    {"alice%40example.org", 0},
    {"alice@example.org\nBcc: eve@evil.org", 0},
    {"alice@example.org\r\n", 0},
    {"alice eve@example.org", 0},
    {" alice@example.org", 0},
    {"alice,eve@example.org", 0},
    {"alice@example.org,eve@evil.org", 0},
    {"mailto:alice@example.org", 0},
    {"dbus://", 0},
    {"rss://evil.org/feed", 0},
    {"file:/etc/passwd", 0},
    {".alice@example.org", 0},
    {"alice.@example.org", 0},
    {"al..ice@example.org", 0},
    {"alice@-example.org", 0},
    {"alice@example-.org", 0},
    {"alice@example..org", 0},
    {"alice@example.org.", 0},
    {"alice@[127.0.0.1]", 0},
    {"alice@exa_mple.org", 0},
    {"<alice@example.org>", 0},
    {"\"alice\"@example.org", 0},
    {"alice#x@example.org", 0},
    {"al\xc3\xa9@example.org", 0},
};

TEST(MailAddress, OnlyPlainMailboxesPass) {
  for (const Case& c : kCases) EXPECT_EQ(CC_IsMailAddress(c.address), c.plain) << '"' << c.address << '"';
  EXPECT_EQ(CC_IsMailAddress(nullptr), 0);
}

// Each limit is tried at its last good length and one beyond: 64 and 65 characters before the @,
// 63 and 64 in a domain label.
TEST(MailAddress, LengthLimits) {
  const std::string local64(64, 'a');
  EXPECT_EQ(CC_IsMailAddress((local64 + "@example.org").c_str()), 1);
  EXPECT_EQ(CC_IsMailAddress((local64 + "a@example.org").c_str()), 0);
  const std::string label63(63, 'b');
  EXPECT_EQ(CC_IsMailAddress(("a@" + label63 + ".org").c_str()), 1);
  EXPECT_EQ(CC_IsMailAddress(("a@" + label63 + "b.org").c_str()), 0);
  std::string longDomain;
  while (longDomain.size() < 260) longDomain += "abcdefghi.";
  // The loop stops at 260 characters, so the domain has 263. Its labels are short, which leaves
  // the total length as the reason for refusal.
  longDomain += "org";
  EXPECT_EQ(CC_IsMailAddress(("a@" + longDomain).c_str()), 0);
}

}  // namespace
