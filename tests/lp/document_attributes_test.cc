// The attributes that one entry of the files field gives its document: the
// transfer method by size, the names, and the file's own settings, where
// the "no value" items of the settings dialogs ask the server's default.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "gui_test_values.h"
#include "spoolsend.h"

namespace {

using guitest::status;

AttrValue* identifier(AttributeIdentifier id) {
  AttrValue* value = nullptr;
  CC_AVCreateIdentifier(status(), &value, id);
  return value;
}

AttrValue* nameOrOid(const char* text) {
  guitest::Value name(guitest::simpleName(text));
  AttrValue* value = nullptr;
  CC_AVCreateNameOrOID(status(), &value, name.get());
  return value;
}

// The name is wrapped twice, first as a name-or-OID and then as a finishing, so finishing("NULL")
// carries its "NULL" one level deeper than nameOrOid("NULL") does.
AttrValue* finishing(const char* text) {
  guitest::Value inner(nameOrOid(text));
  AttrValue* value = nullptr;
  CC_AVCreateFinishing(status(), &value, 0, inner.get());
  return value;
}

AttrValue* docFormat(AttributeIdentifier format) {
  AttrValue* value = nullptr;
  CC_AVCreateDocFormat(status(), &value, format, nullptr, nullptr);
  return value;
}

AttrValue* cardinal(long n) {
  AttrValue* value = nullptr;
  CC_AVCreateCardinal(status(), &value, n);
  return value;
}

class DocumentAttributes : public ::testing::Test {
 protected:
  void SetUp() override {
    GuiStatus = guitest::statusHandle();
    // The document is opened on the request, so the request comes first. If either assertion
    // fails, gtest skips the test body but still runs TearDown.
    ASSERT_EQ(CC_OpenRequest(&request, REQUEST_PRINT, nullptr), PS_OK);
    ASSERT_EQ(CC_OpenDocument(request, 3), PS_OK);
    path = std::string(std::getenv("TEST_TMPDIR") ? std::getenv("TEST_TMPDIR") : "/tmp") + "/doc-attrs-" +
           std::to_string(::getpid()) + ".txt";
  }
  void TearDown() override {
    CC_CloseRequest(&request);
    // Stored settings belong to the process and not to the fixture, so they are dropped here to
    // keep them from reaching the next test.
    DeleteStoredSettings();
    std::remove(path.c_str());
  }

  // "absent", "default" (set without a value) or the value's text.
  std::string attribute(AttributeIdentifier id) {
    if (CC_FindAttributeType(request, GROUP_REQUEST, CLASS_DOCUMENT, id) != PS_OK) return "absent";
    AttrValue* value = nullptr;
    // Only the request is passed, so the value read is that of the attribute just found; the find
    // must come directly before. Finding the attribute but getting no value is what tells
    // "default" from "absent".
    if (CC_GetValueIncr(request, &value) != PS_OK) return "default";
    char* text = nullptr;
    CC_AVToText(status(), value, &text);
    std::string copy = text ? text : "";
    CC_AVFree(text);
    CC_AVDel(status(), value);
    return copy;
  }

  RequestHandle request = nullptr;
  std::string path;
};

TEST_F(DocumentAttributes, TheTransferMethodFollowsTheSize) {
  const struct {
    long size;
    // Method 446 is expected from 1 byte up to and including 10000; an empty file and one of 10001
    // bytes get 447.
    AttributeIdentifier method;
  } cases[] = {{0, 447}, {1, 446}, {5000, 446}, {10000, 446}, {10001, 447}};
  for (const auto& row : cases) {
    // Opening truncates the previous row's file, and the temporary stream closes at the semicolon,
    // so the size on disk is final before AddDocAttributes is called.
    std::ofstream(path, std::ios::binary) << std::string(static_cast<size_t>(row.size), 'x');
    // All rows use the same open document, so each call has to replace the method set by the row
    // before: 446 for 10000 bytes becomes 447 for 10001.
    ASSERT_EQ(AddDocAttributes(path.data(), request), 0);
    guitest::Value expected(identifier(row.method));
    char* text = nullptr;
    CC_AVToText(status(), expected.get(), &text);
    EXPECT_EQ(attribute(445), text) << row.size;
    CC_AVFree(text);
  }
  // A writable array, since AddDocAttributes takes a char*. No file stands behind "-", and both
  // name attributes repeat it unchanged.
  char stdinName[] = "-";
  ASSERT_EQ(AddDocAttributes(stdinName, request), 0);
  EXPECT_EQ(attribute(320), "-");
  EXPECT_EQ(attribute(321), "-");
}

TEST_F(DocumentAttributes, TheFilesOwnSettingsAreSetAndNoValueItemsAskForTheDefault) {
  std::ofstream(path) << "content\n";
  // Zeroed memory leaves the members that are not assigned below null, which stands for no setting
  // of the file's own.
  auto* settings = reinterpret_cast<StoredSettings*>(XtCalloc(1, sizeof(StoredSettings)));
  // A multibyte string never converts to more wide characters than it has bytes, so size() + 1 has
  // room for the terminator too.
  settings->path = reinterpret_cast<wchar_t*>(XtMalloc((path.size() + 1) * sizeof(wchar_t)));
  std::mbstowcs(settings->path, path.c_str(), path.size() + 1);
  settings->copyCount = cardinal(2);
  settings->inputTray = nameOrOid("NULL");
  settings->media = nameOrOid("a4");
  settings->finishing = finishing("NULL");
  settings->documentFormat = docFormat(488);
  settings->orientation = identifier(510);
  // The test does not free the settings after this call; DeleteStoredSettings in TearDown clears
  // them.
  StoreSettings(settings);

  ASSERT_EQ(AddDocAttributes(path.data(), request), 0);
  EXPECT_EQ(attribute(352), "2");
  // The two "NULL" names and document format 488 must leave their attributes present but without a
  // value, not missing.
  EXPECT_EQ(attribute(431), "default");
  EXPECT_EQ(attribute(1072), "default");
  EXPECT_EQ(attribute(451), "default");
  EXPECT_EQ(attribute(430), "a4");
  EXPECT_NE(attribute(508), "absent");
  EXPECT_EQ(attribute(349), "absent");  // no override of sides
  EXPECT_EQ(attribute(320), path.substr(path.rfind('/') + 1));
  EXPECT_EQ(attribute(321), path);

  // Another file has none of these settings.
  const std::string other = path + ".other";
  std::ofstream(other) << "x";
  // A second document on the same request; without it the lookups below would still find the first
  // file's attributes.
  ASSERT_EQ(CC_OpenDocument(request, 3), PS_OK);
  ASSERT_EQ(AddDocAttributes(const_cast<char*>(other.c_str()), request), 0);
  // The other path begins with the whole first path, so settings matched by prefix instead of by
  // the full path would show up here.
  EXPECT_EQ(attribute(352), "absent");
  EXPECT_EQ(attribute(430), "absent");
  std::remove(other.c_str());
}

}  // namespace
