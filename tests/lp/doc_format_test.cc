// The document format that a file's desktop data type preselects in a
// document-format combo box, on a real combo box with stored values.
#include <gtest/gtest.h>

#include "gui_motif.h"  // before the other X headers

#include <filesystem>
#include <fstream>

#include "dtwidget.h"
#include "gui_test_values.h"
#include "gui_widgets.h"
#include "spoolsend.h"
#include "widget_fixture.h"

namespace {

// Static initialization registers the environment before main runs the tests, so the display is
// set up ahead of every fixture. gtest owns the object, so nothing here may delete it.
static ::testing::Environment* const xDisplay = ::testing::AddGlobalTestEnvironment(new tavelin::test::XDisplay);

AttrValue* format(AttributeIdentifier identifier) {
  AttrValue* value = nullptr;
  CC_AVCreateDocFormat(guitest::status(), &value, identifier, nullptr, nullptr);
  return value;
}

// Expected selections are built with GUI_DPAToText instead of being spelled out, so a changed
// label does not break the test. The text comes from malloc and goes back with free; a null text
// becomes "".
std::string textOf(AttributeIdentifier identifier) {
  guitest::Value value(format(identifier));
  char* text = nullptr;
  GUI_DPAToText(guitest::status(), value.get(), &text);
  std::string copy = text ? text : "";
  std::free(text);
  return copy;
}

class DocFormat : public widget_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    GuiStatus = guitest::statusHandle();
    // The process id in the folder name keeps test processes running at the same time apart.
    folder_ = std::filesystem::temp_directory_path() / ("spoolsend-format-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    Arg args[] = {{const_cast<char*>(XmNcomboBoxType), DtDROP_DOWN_LIST}};
    combo = DtCreateComboBox(shell, "format", args, 1);
    XtManageChild(combo);
    XmString automatic = XmStringCreateLocalized(const_cast<char*>("[Auto Detect]"));
    // Position 0 appends. The list is still empty, so "[Auto Detect]" becomes item 1, which the
    // tests select to reset the combo box.
    DtComboBoxAddItem(combo, automatic, 0, False);
    XmStringFree(automatic);
    auto** values = static_cast<AttrValue**>(std::malloc(2 * sizeof(AttrValue*)));
    values[0] = format(481);
    values[1] = format(457);
    GUI_AVListToComboBoxSetup(guitest::status(), combo, values, 2, 1);
    DtComboBoxSelectPos(combo, 1);
  }
  void TearDown() override {
    // The combo box's stored values are its holder's to free.
    XtPointer data = nullptr;
    // This has to come before the base TearDown, because the stored values are reached through the
    // combo box, which must still exist.
    XtVaGetValues(combo, XmNuserData, &data, nullptr);
    GUI_FreeObjectData(guitest::status(), static_cast<WidgetValueData*>(data));
    std::filesystem::remove_all(folder_);
    WidgetTest::TearDown();
  }

  std::string file(const std::string& name, const std::string& content) {
    const std::string path = (folder_ / name).string();
    // The temporary stream closes at the end of this statement, so the whole content is on disk
    // before the path is returned. Binary mode keeps the bytes as given.
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  std::string selected() {
    char* text = nullptr;
    DtComboBoxGetSelectedItem(combo, &text);
    std::string copy = text ? text : "";
    XtFree(text);
    return copy;
  }

  Widget combo = nullptr;
  std::filesystem::path folder_;
};

TEST_F(DocFormat, TheFilesDataTypeSelectsItsFormatWhenTheComboBoxListsIt) {
  const struct {
    const char* name;
    // A std::string, because the "data" row begins with a NUL byte and needs its explicit length
    // of 4.
    std::string content;
    int result;
    std::string selection;
  } cases[] = {
      {"postscript", "%!PS-Adobe-3.0\n", 1, textOf(457)},
      {"text", "plain words\n", 1, textOf(481)},
      {"pcl_not_listed", "\033E\033&l0O", 0, "[Auto Detect]"},
      {"data", std::string("\x00\x01\x02\xff", 4), 0, "[Auto Detect]"},
  };
  for (const auto& row : cases) {
    // Back to "[Auto Detect]" for each row. Otherwise the "pcl_not_listed" row, which must change
    // nothing, would still show the format that the "text" row selected.
    DtComboBoxSelectPos(combo, 1);
    EXPECT_EQ(SetDocFormatFromFile(combo, file(row.name, row.content).c_str()), row.result) << row.name;
    EXPECT_EQ(selected(), row.selection) << row.name;
  }
  // No file, no name, a combo box without stored values: nothing changes.
  EXPECT_EQ(SetDocFormatFromFile(combo, (folder_ / "missing").c_str()), 0);
  EXPECT_EQ(SetDocFormatFromFile(combo, ""), 0);
  EXPECT_EQ(SetDocFormatFromFile(combo, nullptr), 0);
  Widget bare = DtCreateComboBox(shell, "bare", nullptr, 0);
  // The content is PostScript, which the other combo box accepts with 1, so the 0 here comes from
  // the missing stored values.
  EXPECT_EQ(SetDocFormatFromFile(bare, file("p.ps", "%!PS\n").c_str()), 0);
  EXPECT_EQ(warnings(), std::vector<std::string>{});
}

}  // namespace
