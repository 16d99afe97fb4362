// The names that the windows use when they include the GUI library's
// widgets and the print service's headers together, and the process-wide
// status list as a GUI program makes it at start-up and deletes it at exit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <type_traits>

#include "GuiIcon.h"
#include "gui_query.h"
#include "gui_values.h"
#include "printvalue.h"
#include "spoolbase.h"

StatusList* GuiStatus = nullptr;
nl_catd Gui_msg_catd = reinterpret_cast<nl_catd>(-1);

// Both names stand: the print service's class code and Xt's class pointer.
static_assert(std::is_same_v<ObjectClass, int>);
static_assert(std::is_same_v<XtObjectClassPointer, struct _ObjectClassRec*>);
// A GUI program assigns STF_CreateList(0) to GuiStatus and passes *GuiStatus.
static_assert(std::is_same_v<decltype(GuiStatus), decltype(STF_CreateList(0))>);
static_assert(std::is_same_v<decltype(*GuiStatus), StatusList&>);

namespace {

TEST(ProcessStatusList, MadeAtStartUpUsedThroughItsHandleAndDeletedAtExit) {
  GuiStatus = STF_CreateList(0);
  ASSERT_NE(GuiStatus, nullptr);
  ASSERT_NE(*GuiStatus, nullptr);

  AttrValue* value = nullptr;
  ASSERT_EQ(CC_AVCreateSimpleName(*GuiStatus, &value, 5, "p1", 2), 0);
  // A failure is recorded on the list the handle names.
  EXPECT_NE(CC_AVGetSimpleName(*GuiStatus, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_STRNE(STF_LastMessage(*GuiStatus), "");

  STF_DeleteList(*GuiStatus);
  GuiStatus = nullptr;
  // Values outlive the list they were made under.
  StatusList* other = STF_CreateList(0);
  ASSERT_NE(other, nullptr);
  char* bytes = nullptr;
  uint16_t length = 0;
  int codeSet = 0;
  ASSERT_EQ(CC_AVGetSimpleName(*other, value, &codeSet, &bytes, &length), 0);
  EXPECT_EQ(std::string(bytes, length), "p1");
  std::free(bytes);
  EXPECT_EQ(CC_AVDel(*other, value), 0);
  STF_DeleteList(*other);
}

}  // namespace
