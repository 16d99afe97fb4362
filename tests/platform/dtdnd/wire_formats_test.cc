// File names and object buffers on the wire.
#include <gtest/gtest.h>

#include "dnd_private.h"

#include <unistd.h>

namespace {

using Names = std::vector<std::string>;

// Space, percent, semicolon and hash become %20, %25, %3B and %23, while slash, dot and underscore
// stay as they are. Each name ends in CRLF, the last one too.
TEST(WireFormats, UriListRoundTrip) {
  const Names files = {"/tmp/report one.ps", "/home/u/.dt/.Printers/lp1_Print", "/tmp/100%;x#y"};
  const std::string list = dnd_FilesToUriList(files);
  EXPECT_EQ(list,
            "file:///tmp/report%20one.ps\r\nfile:///home/u/.dt/.Printers/lp1_Print\r\n"
            "file:///tmp/100%25%3Bx%23y\r\n");
  EXPECT_EQ(dnd_UriListToFiles(list), files);
}

TEST(WireFormats, UriListFromFileManagers) {
  char host[256] = {};
  // One byte less than the zeroed array leaves a terminator in place even when the host name is
  // cut off.
  gethostname(host, sizeof host - 1);
  struct { const char* name; std::string list; Names expected; } rows[] = {
      {"plain", "file:///tmp/a.ps\n", {"/tmp/a.ps"}},
      {"comment_and_crlf", "# from a file manager\r\nfile:///tmp/a.ps\r\n", {"/tmp/a.ps"}},
      {"localhost", "file://localhost/tmp/a.ps\r\n", {"/tmp/a.ps"}},
      {"this_host", "file://" + std::string(host) + "/tmp/a.ps\r\n", {"/tmp/a.ps"}},
      {"other_host", "file://far-away/tmp/a.ps\r\n", {}},
      {"not_a_file", "http://example.org/a.ps\r\nsmb://srv/share/x\r\n", {}},
      {"short_form", "file:/tmp/a.ps\n", {"/tmp/a.ps"}},
      {"bad_escape", "file:///tmp/a%zz\r\nfile:///tmp/b%00c\r\nfile:///tmp/ok\r\n", {"/tmp/ok"}},
      {"utf8", "file:///tmp/Gr%C3%BC%C3%9Fe.txt\r\n", {"/tmp/Grüße.txt"}},
  };
  // Lines that give no local file are dropped one by one, without failing the list: after %zz and
  // %00, /tmp/ok still comes through.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(dnd_UriListToFiles(row.list), row.expected);
  }
}

TEST(WireFormats, FileNamesAndBuffers) {
  // The explicit length of 9 keeps the embedded zero bytes, which a plain literal would end at.
  // Zero and newline both separate names, and the trailing zero adds no empty name.
  EXPECT_EQ(dnd_SplitFileNames(std::string("/a\0/b\n/c\0", 9)), (Names{"/a", "/b", "/c"}));
  // Twelve bytes count the final zero, so the round trip must carry binary content and not just
  // text.
  const Names buffers = {std::string("3:alpha:lp1\0", 12), "x"};
  Names back;
  ASSERT_TRUE(dnd_UnpackBuffers(dnd_PackBuffers(buffers), &back));
  EXPECT_EQ(back, buffers);
  // An empty buffer is refused, not read as an empty list.
  EXPECT_FALSE(dnd_UnpackBuffers("", &back));
  EXPECT_FALSE(dnd_UnpackBuffers(std::string("\x10\0\0\0abc", 7), &back)) << "cut short";
}

}  // namespace
