// The text in which dragged objects travel, read back into objects: the
// kind, the server and the identification of each field, and the texts
// that name no object.
#include <gtest/gtest.h>

#include "gui_dnd.h"
#include "gui_test_values.h"

GUI_TEST_GLOBALS

using namespace guitest;

namespace {

// The identification's inner value: a job identifier for jobs, a simple
// name otherwise.
ValueSyntax innerSyntax(const AttrValue* identification) {
  AttrValue* inner = nullptr;
  if (CC_AVGetObjIdentification(status(), identification, &inner) != PS_OK) return -1;
  const ValueSyntax syntax = CC_AVType(inner);
  CC_AVDel(status(), inner);
  return syntax;
}

TEST(DragBuffer, TextsBecomeObjects) {
  struct Case {
    const char* text;
    ObjectKind kind;
    ObjectClass objectClass;
    const char* server;
    const char* identification;
  } cases[] = {
      {"4:alpha:1234", KIND_JOB, CLASS_JOB, "alpha", "1234"},
      {"1:alpha:c1", KIND_QUEUE, CLASS_QUEUE, "alpha", "c1"},
      {"3:beta:p1/device", KIND_PHYSICAL_PRINTER, CLASS_PRINTER, "beta", "p1/device"},
      {"2:office_8631:laser", KIND_LOGICAL_PRINTER, CLASS_PRINTER, "office_8631", "laser"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.text);
    Instance object(BufferToObject(row.text));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->kind, row.kind);
    EXPECT_EQ(object->objectClass, row.objectClass);
    EXPECT_EQ(object->privilege, 0);
    EXPECT_EQ(displayText(object->server), row.server);
    EXPECT_EQ(CC_AVType(object->server), SYNTAX_SIMPLE_NAME);
    EXPECT_EQ(displayText(object->identification), row.identification);
    EXPECT_EQ(innerSyntax(object->identification),
              row.kind == KIND_JOB ? SYNTAX_JOB_IDENTIFIER : SYNTAX_SIMPLE_NAME);
  }
}

TEST(DragBuffer, TextsThatNameNoObject) {
  const char* cases[] = {
      "4:alpha",       // no identification
      "4:alpha:",      // an empty one
      "4::1234",       // no server
      ":alpha:1234",   // no kind
      "job:alpha:12",  // a kind that is no number
      "9:alpha:12",    // nor one of the kinds
      "-1:alpha:12",
      "",
  };
  for (const char* text : cases) EXPECT_EQ(BufferToObject(text), nullptr) << '"' << text << '"';
  EXPECT_EQ(BufferToObject(nullptr), nullptr);
}

}  // namespace
