// The DPA text forms: attributes named by OID or name, values given as texts
// (form 4), value OIDs (form 2) and attribute OIDs (form 3), read back as
// texts; bad texts fail with a condition that names the attribute.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "printreq.h"
#include "spoolbase.h"

namespace {

// Puts single settings into a print request, reads them back as text and compares the two, and
// checks how refused settings are reported. A fresh REQUEST_LIST request is opened before each
// test and closed after it, so values, the current attribute and waiting messages carry over
// between the steps of one test but not between tests. A find makes an attribute current, and the
// value read, append or delete after it takes no attribute name and works on that one. Failures
// wait as messages in the request, so a step that expects one must take it out before a later step
// checks for messages. The two helpers return words in angle brackets when a lookup fails, which
// turns the failure into a plain mismatch in the test output.
class Scratch : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(DPAOpenRequest(&request_, REQUEST_LIST, nullptr), PS_OK); }
  void TearDown() override { DPACloseRequest(request_); }

  // The first value of `attribute` in the request's own values, as text.
  std::string readBack(const char* attribute) {
    // The find also moves the request's current attribute, and callers see that effect: the
    // translation test below deletes right after calling this helper and relies on the position it
    // leaves. A call placed between a find and an append would redirect the append.
    if (DPAFindAttributeType(request_, GROUP_REQUEST, attribute) != PS_OK) return "<absent>";
    char* text = nullptr;
    if (DPAGetValueIncr(request_, &text) != PS_OK) return "<no value>";
    // The text belongs to the caller and must be released with free, so it is copied into a string
    // first.
    std::string result = text;
    free(text);
    return result;
  }
  std::string firstMessage() {
    char* message = nullptr;
    int severity = 0, code = 0;
    if (DPAGetNextWarningOrError(request_, &severity, &code, nullptr, &message) != PS_OK) return "<none>";
    // A message may come back without text even when the call succeeds. It then reads as an empty
    // string, and free accepts the null pointer.
    std::string result = message ? message : "";
    free(message);
    return result;
  }
  RequestHandle request_ = nullptr;
};

// One setting and what must come of it. The attribute is spelled the same way for setting and for
// reading back, so a row with an OID tests the OID in both calls.
struct TextCase {
  const char* attribute;  // OID or name
  const char* text;
  const char* readBack;   // nullptr: the text must be refused
};

// One row per case: good texts read back in the library's form, bad ones fail.
const TextCase kTextCases[] = {
    // Booleans
    {"report-headings", "false", "false"},
    {"1.2.840.424242.1.7.0.2", "1.2.840.424242.1.6.209.0", "false"},
    {"1.2.840.424242.1.7.0.20", "1.2.840.424242.1.6.209.1", "true"},
    {"job-hold", "yes", "true"},
    {"job-hold", "maybe", nullptr},
    // Whole numbers
    {"copy-count", "3", "3"},
    {"copy-count", " 12 ", "12"},
    {"copy-count", "-1", nullptr},
    {"copy-count", "3x", nullptr},
    {"copy-count", "", nullptr},
    {"copy-count", "99999999999999999999999", nullptr},
    {"1.2.840.424242.1.3.1.15.3", "2", "2"},
    {"include-documents", "1", "1"},
    // Time spans
    {"job-retention-period", "3600", "3600"},
    {"job-retention-period", "1:30", "5400"},
    {"job-retention-period", "1:02:03", "3723"},
    {"job-retention-period", "1:75", nullptr},
    {"job-retention-period", "soon", nullptr},
    {"1.2.840.424242.1.7.0.22", "0", "0"},
    // Reals and ranges
    {"x-image-shift", "1.5", "1.50"},
    {"x-image-shift", "nan", nullptr},
    {"x-image-shift-range", "-2:2", "-2.00:2.00"},
    {"x-image-shift-range", "3:1", nullptr},
    {"sides", "2", "2"},
    {"sides", "two-sided", "2"},
    {"sides", "3", nullptr},
    // Names and texts
    {"job-name", "report", "report"},
    {"1.0.10175.1.3.1.1", "annual report", "annual report"},
    {"job-name", "", nullptr},
    {"job-name", "bad\x01name", nullptr},
    {"1.0.10175.1.3.1.314", "My title", "My title"},
    {"1.0.10175.1.3.0.5", "please hurry", "please hurry"},
    {"job-comment", "a comment", "a comment"},
    {"printer-name-requested", "p1", "p1"},
    // Enumerated values by name, OID or number
    {"current-job-state", "pending", "pending"},
    {"current-job-state", "1.0.10175.1.6.1000.255", "held"},
    {"current-job-state", "PENDING", "pending"},
    {"current-job-state", "idle", nullptr},  // a printer state, not a job state
    {"printer-state", "idle", "idle"},
    {"plex", "duplex", "duplex"},
    {"content-orientation", "landscape", "landscape"},
    {"report-style", "lines", "lines"},
    {"1.2.840.424242.1.7.0.8", "1.2.840.424242.1.1.6.216.0", "columns"},
    {"shutdown-when", "now", "now"},
    {"1.2.840.424242.1.7.0.21", "1.0.10175.1.6.109.1", "now"},
    {"object-class", "job", "job"},
    {"1.2.840.424242.1.7.0.12", "1.0.10175.1.3.2", "printer"},
    {"object-class", "spaceship", nullptr},
    // Names or OIDs, finishings, formats
    {"default-medium", "iso-a4-white", "iso-a4-white"},
    {"default-medium", "custom_100x100mm", "custom_100x100mm"},
    {"default-input-tray", "manual", "manual"},
    {"finishing", "staple", "staple"},
    {"document-format", "postscript", "postscript"},
    {"default-document-format", "pdf", "pdf"},
    {"document-format", "application/x-unknown", nullptr},
    {"number-up", "2", "2"},
    {"number-up", "2-up", "2-up"},
    // Times
    {"job-print-after", "2026-12-31 23:30", "2026-12-31 23:30:00"},
    {"job-print-after", "2026-02-28T08:00:05", "2026-02-28 08:00:05"},
    {"job-print-after", "2026-02-30 08:00", nullptr},
    {"job-print-after", "2026-13-01 08:00", nullptr},
    {"job-print-after", "tomorrow", nullptr},
    {"job-print-after", "2026-12-31 23:30 extra", nullptr},
    // Distinguished names
    {"job-owner", "alice", "alice"},
    {"1.0.10175.1.3.1.3", ":", ":"},
    {"job-owner", "host:alice", "host:alice"},
    // Results profile, object identification, delivery address, profile
    {"results-profile", "2", "2"},
    {"results-profile", "2:top", "2:top"},
    {"results-profile", ":face-down", ":face-down"},
    {"results-profile", "0", nullptr},
    {"associated-queue", "p1/queue", "p1/queue"},
    {"notification-profile", "alice@example.org",
     "events=the-print-job-has-completed-successfully,the-server-aborted-the-print-job,"
     "the-operator-cancelled-the-print-job,the-user-cancelled-the-print-job;method=mail;address=alice@example.org"},
    {"1.0.10175.1.3.0.10", "events=the-print-job-has-been-paused-by-the-user-or;method=screen;address=X 10.0.0.1 0",
     "events=the-print-job-has-been-paused-by-the-user-or;method=screen;address=X 10.0.0.1 0"},
    {"notification-profile", "events=no-such-event;address=alice@example.org", nullptr},
    {"notification-profile", "method=mail", nullptr},
    {"notification-profile", "someone", nullptr},  // no way to tell the method
    // Requested attributes: presets, attribute names and OIDs
    {"requested-attributes", "brief", "brief"},
    {"1.2.840.424242.1.7.0.3", "1.2.840.424242.1.7.0.5", "verbose"},
    {"requested-attributes", "job-name", "job-name"},
    {"requested-attributes", "1.0.10175.1.3.1.43", "printer-name-requested"},
    {"requested-attributes", "no-such-attribute", nullptr},
    // Non-compulsory lists take attributes of their class only
    {"1.0.10175.1.3.1.8", "job-name", "job-name"},
    {"1.0.10175.1.3.1.8", "copy-count", nullptr},
    {"1.0.10175.1.3.1.88", "copy-count", "copy-count"},
};

// All rows run on the same request, in table order, and each replaces the value an earlier row
// gave the same attribute. The expected texts are the normalised form, not the input: for
// job-retention-period, "1:30" is one hour and thirty minutes, 5400 seconds, and "1:02:03" is 3600
// + 120 + 3 = 3723, while "1:75" fails because 75 is no minute count.
TEST_F(Scratch, TextsOfEverySettableSyntax) {
  for (const TextCase& c : kTextCases) {
    SCOPED_TRACE(std::string(c.attribute) + " = \"" + c.text + "\"");
    const int result = DPASetAttributeType(request_, c.attribute, c.text, DPA_FORM_TEXT, MODIFY_REPLACE);
    if (c.readBack) {
      // The message is fetched only if the assertion fails, since gtest evaluates the streamed
      // part just then. A refused good text ends the whole test here, because its old or absent
      // value would make the read-back meaningless.
      ASSERT_EQ(result, PS_OK) << firstMessage();
      EXPECT_EQ(readBack(c.attribute), c.readBack);
    } else {
      // This is an expectation and not an assertion, so that the message is still taken out below
      // and the rows after this one start with an empty queue.
      EXPECT_EQ(result, PS_BAD_TEXT);
      const std::string message = firstMessage();
      EXPECT_NE(message.find("expected"), std::string::npos) << message;
    }
    // An accepted text must leave no message and a refused one exactly the one already taken. A
    // leftover would otherwise be mistaken for the message of a later row.
    ASSERT_EQ(DPAGetNextWarningOrError(request_, nullptr, nullptr, nullptr, nullptr), PS_END);
  }
}

// The good value is set by name and the bad one by OID. Finding "copy-count" in the message
// therefore proves that both spellings reach one attribute and that messages use its name even
// when the caller gave the OID.
TEST_F(Scratch, ABadTextNamesTheAttributeAndLeavesTheOldValue) {
  ASSERT_EQ(DPASetAttributeType(request_, "copy-count", "2", DPA_FORM_TEXT, MODIFY_REPLACE), PS_OK);
  EXPECT_EQ(DPASetAttributeType(request_, "1.0.10175.1.3.1.64", "two", DPA_FORM_TEXT, MODIFY_REPLACE), PS_BAD_TEXT);
  const std::string message = firstMessage();
  EXPECT_NE(message.find("copy-count"), std::string::npos) << message;
  EXPECT_NE(message.find("\"two\""), std::string::npos) << message;
  EXPECT_NE(message.find("whole number"), std::string::npos) << message;
  // The text is judged before the replacement takes effect, so the 2 set at the start survives a
  // failed MODIFY_REPLACE.
  EXPECT_EQ(readBack("copy-count"), "2");
}

TEST_F(Scratch, UnknownAttributesFail) {
  EXPECT_EQ(DPASetAttributeType(request_, "1.2.3.4", "x", DPA_FORM_TEXT, MODIFY_REPLACE), PS_UNKNOWN_ATTRIBUTE);
  // With no attribute to name, the message repeats the OID as the caller wrote it.
  EXPECT_NE(firstMessage().find("1.2.3.4"), std::string::npos);
  // The two lookups separate a name the library does not know from a known attribute that has no
  // value in this request. Callers need both codes, because only the second can be cured by
  // setting the attribute.
  EXPECT_EQ(DPAFindAttributeType(request_, GROUP_REQUEST, "nonsense"), PS_UNKNOWN_ATTRIBUTE);
  EXPECT_EQ(DPAFindAttributeType(request_, GROUP_REQUEST, "job-name"), PS_ABSENT);
}

// The way spoolcmd translates names: set the requested-attributes setting to
// the name with form 3, read it back, delete it; an OID and its name read the
// same.
TEST_F(Scratch, NameTranslationThroughTheRequestedAttributes) {
  // Each call leaves the setting deleted on success, so results do not depend on the order of the
  // calls. A refusal returns early and leaves its message waiting in the request.
  auto translate = [this](const char* nameOrOid) {
    if (DPASetAttributeType(request_, "1.2.840.424242.1.7.0.3", nameOrOid, DPA_FORM_ATTRIBUTE_OID, MODIFY_REPLACE) != PS_OK)
      return std::string("<refused>");
    std::string text = readBack("1.2.840.424242.1.7.0.3");
    // The delete names no attribute. It removes the one that readBack has just made current, so
    // nothing that moves the position may come between the two calls.
    EXPECT_EQ(DPADeleteAttribute(request_), PS_OK);
    return text;
  };
  EXPECT_EQ(translate("job-name"), translate("1.0.10175.1.3.1.1"));
  EXPECT_EQ(translate("1.2.826.0.1050.8.1.3.51.0"), "queue-name");
  // Form 3 takes more than attribute OIDs: this one is a preset of the setting, and the next is an
  // object class, which reads back as "job".
  EXPECT_EQ(translate("1.2.840.424242.1.7.0.4"), "brief");
  EXPECT_EQ(translate("1.0.10175.1.3.1"), "job");
  EXPECT_EQ(translate("1.0.10175.1.3.17.0"), "initial-value-job-name");
  EXPECT_EQ(translate("not-an-attribute"), "<refused>");
  // Takes out the message that the refused name left behind.
  firstMessage();
  // The refused set must not have created an empty setting, and the successful calls before it
  // each deleted theirs.
  EXPECT_EQ(readBack("1.2.840.424242.1.7.0.3"), "<absent>");
}

// The first two settings go in by one spelling of the attribute and are read by the other, once
// from OID to name and once from name to OID.
TEST_F(Scratch, ValueOidsOfForm2) {
  ASSERT_EQ(DPASetAttributeType(request_, "1.2.840.424242.1.7.0.10", "1.2.840.424242.1.6.209.1", DPA_FORM_VALUE_OID,
                                MODIFY_REPLACE),
            PS_OK);
  EXPECT_EQ(readBack("print-complete"), "true");
  ASSERT_EQ(DPASetAttributeType(request_, "shutdown-when", "1.0.10175.1.6.109.1", DPA_FORM_VALUE_OID, MODIFY_REPLACE),
            PS_OK);
  EXPECT_EQ(readBack("1.2.840.424242.1.7.0.21"), "now");
  // A job name is free text and has no value OIDs, so form 2 refuses the OID where it might have
  // been stored as a string of digits.
  EXPECT_EQ(DPASetAttributeType(request_, "job-name", "1.2.840.424242.1.6.209.1", DPA_FORM_VALUE_OID, MODIFY_REPLACE),
            PS_BAD_TEXT);
  EXPECT_NE(firstMessage().find("job-name"), std::string::npos);
}

TEST_F(Scratch, AppendedValuesFollowTheFormOfTheSetting) {
  // A null value starts the setting without a value and fixes its form. The result at the end
  // holds just the appended values, so no empty first entry is made.
  ASSERT_EQ(DPASetAttributeType(request_, "requested-attributes", nullptr, DPA_FORM_TEXT, MODIFY_REPLACE), PS_OK);
  // The form chosen above was text, so names and OIDs can be mixed: the second item is an OID and
  // reads back as job-owner.
  for (const char* name : {"job-name", "1.0.10175.1.3.1.3", "current-job-state"})
    ASSERT_EQ(DPAAppendValue(request_, name), PS_OK) << name;
  // A refused append leaves the values collected so far as they were, as the final list shows.
  EXPECT_EQ(DPAAppendValue(request_, "nonsense"), PS_BAD_TEXT);
  firstMessage();
  // The find puts reading back at the first value before the loop walks through them.
  ASSERT_EQ(DPAFindAttributeType(request_, GROUP_REQUEST, "requested-attributes"), PS_OK);
  std::string all;
  // Each text is freed in the step expression, after the body has copied it. The loop stops at the
  // first result that is not PS_OK, and the comma after every value makes a missing or empty one
  // visible.
  for (char* text = nullptr; DPAGetValueIncr(request_, &text) == PS_OK; free(text)) all += std::string(text) + ",";
  EXPECT_EQ(all, "job-name,job-owner,current-job-state,");
}

// "+=" of a create or print request: find the attribute, then append to it,
// even when another attribute was set after it.
TEST_F(Scratch, AppendingAfterAFindAddsToTheAttributeFound) {
  ASSERT_EQ(DPASetAttributeType(request_, "requested-attributes", "job-name", DPA_FORM_TEXT, MODIFY_REPLACE), PS_OK);
  ASSERT_EQ(DPASetAttributeType(request_, "copy-count", "2", DPA_FORM_TEXT, MODIFY_REPLACE), PS_OK);
  // Setting copy-count made it the current attribute, so without this find the append below would
  // go to the wrong one.
  ASSERT_EQ(DPAFindAttributeType(request_, GROUP_REQUEST, "requested-attributes"), PS_OK);
  ASSERT_EQ(DPAAppendValue(request_, "job-owner"), PS_OK);
  ASSERT_EQ(DPAFindAttributeType(request_, GROUP_REQUEST, "requested-attributes"), PS_OK);
  std::string all;
  for (char* text = nullptr; DPAGetValueIncr(request_, &text) == PS_OK; free(text)) all += std::string(text) + ",";
  EXPECT_EQ(all, "job-name,job-owner,");
  // Shows that the appended value did not end up in the attribute that was set last.
  EXPECT_EQ(readBack("copy-count"), "2");
}

// The same setting is tried on a modify request and on the fixture's list request, so the refusal
// is tied to the kind of request and not to the OID or the text.
TEST_F(Scratch, TheMessageSettingIsRefusedInModifyRequests) {
  RequestHandle modify = nullptr;
  ASSERT_EQ(DPAOpenRequest(&modify, REQUEST_MODIFY, nullptr), PS_OK);
  // Any negative code counts as a refusal here, whereas the attribute in the next line must be
  // accepted with PS_OK by the same request.
  EXPECT_LT(DPASetAttributeType(modify, "1.0.10175.1.3.0.5", "hello", DPA_FORM_TEXT, MODIFY_REPLACE), 0);
  EXPECT_EQ(DPASetAttributeType(modify, "1.0.10175.1.3.1.216", "hello", DPA_FORM_TEXT, MODIFY_REPLACE), PS_OK);
  DPACloseRequest(modify);
  EXPECT_EQ(DPASetAttributeType(request_, "1.0.10175.1.3.0.5", "hello", DPA_FORM_TEXT, MODIFY_REPLACE), PS_OK);
}

}  // namespace
