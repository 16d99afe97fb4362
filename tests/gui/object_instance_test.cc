// Object instances: the compare rules, copies, the server instance, the
// class maps and the positions of OIList.
#include <gtest/gtest.h>

#include "gui_objects.h"
#include "gui_test_values.h"

// These tests build object instances from a server name, an identification, a kind and a
// privilege, check how they compare, copy and turn into a server instance, and then run the
// integer class maps row by row. The list tests use an OIList whose positions count from 1 and
// whose entries are copies, so the instance handed in can be freed right after the call. An
// Instance frees what it holds, while a list is a raw pointer that has to go through
// OIListDestroy.
GUI_TEST_GLOBALS

using namespace guitest;

namespace {

// The result is 0 for equal and 1 for different whichever side differs, so it says nothing about
// order and cannot serve for sorting.
TEST(ObjectInstance, CompareRules) {
  struct Case {
    const char* name;
    Instance a, b;
    int expected;
  };
  // An empty string in instance() stands for an absent value. Absent equals only absent: a missing
  // server on one side gives 1, on both sides the names decide.
  Case cases[] = {
      {"same server and name, other kind and privilege", instance("alpha", "p1", KIND_LOGICAL_PRINTER, 1),
       instance("alpha", "p1", KIND_PHYSICAL_PRINTER, 9), 0},
      {"other server", instance("alpha", "p1"), instance("beta", "p1"), 1},
      {"other name", instance("alpha", "p1"), instance("alpha", "p2"), 1},
      {"server in one only", instance("alpha", "p1"), instance("", "p1"), 1},
      {"server in the other only", instance("", "p1"), instance("alpha", "p1"), 1},
      {"both without server, same name", instance("", "p1"), instance("", "p1"), 0},
      {"both without server, other name", instance("", "p1"), instance("", "p2"), 1},
      {"no identification in one", instance("alpha", "p1"), instance("alpha", ""), 1},
      {"no identification in both", instance("alpha", ""), instance("alpha", ""), 0},
      {"nothing at all in both", instance("", ""), instance("", ""), 0},
      {"one NULL", instance("alpha", "p1"), nullptr, 1},
      {"both NULL", nullptr, nullptr, 0},
  };
  for (const Case& row : cases) {
    EXPECT_EQ(API__CompareObjectInstance(status(), row.a.get(), row.b.get()), row.expected) << row.name;
    // The swapped call catches a check for absent values that looks at one argument only.
    EXPECT_EQ(API__CompareObjectInstance(status(), row.b.get(), row.a.get()), row.expected) << row.name << " (b, a)";
  }
  // The class does not count either.
  Instance job = instance("alpha", "p1", KIND_JOB);
  EXPECT_EQ(API__CompareObjectInstance(status(), job.get(), instance("alpha", "p1", KIND_QUEUE).get()), 0);
}

TEST(ObjectInstance, CreationTakesTheValuesAndSetsTheClassFromTheKind) {
  // The index is the kind, so kind 1 expects 51 and kind 4 expects 1. Kinds 0 and 8 share class 3,
  // and 2 and 3 share class 2, so a class alone does not lead back to one kind.
  const ObjectClass classes[] = {3, 51, 2, 2, 1, 15, 17, 18, 3};
  for (ObjectKind kind = 0; kind <= 8; ++kind)
    EXPECT_EQ(instance("alpha", "x", kind)->objectClass, classes[kind]) << "kind " << kind;
  // Kinds just outside 0 to 8, on both sides, fall back to the job class.
  EXPECT_EQ(instance("alpha", "x", 9)->objectClass, CLASS_JOB);
  EXPECT_EQ(instance("alpha", "x", -1)->objectClass, CLASS_JOB);
  Instance made = instance("alpha", "p1", KIND_JOB, 7);
  EXPECT_EQ(made->privilege, 7);
  EXPECT_EQ(made->kind, KIND_JOB);
  EXPECT_EQ(displayText(made->server), "alpha");
  EXPECT_EQ(displayText(made->identification), "p1");
}

TEST(ObjectInstance, CopyIsDeepAndKeepsAbsentValuesAbsent) {
  Instance source = instance("", "p1", KIND_QUEUE, 3);
  source->objectClass = 99;  // a copy takes the class as it stands
  ObjectInstance* raw = nullptr;
  ASSERT_EQ(API__CopyObjectInstance(status(), &raw, source.get()), 0);
  // The caller owns the copy; wrapping it at once frees it even if a later assertion ends the
  // test.
  Instance copy(raw);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->server, nullptr);
  // Different pointers matter because both instances free their identification; a shared one would
  // be freed twice.
  EXPECT_NE(copy->identification, source->identification);
  EXPECT_EQ(copy->objectClass, 99);
  EXPECT_EQ(copy->privilege, 3);
  EXPECT_EQ(copy->kind, KIND_QUEUE);
  EXPECT_EQ(API__CompareObjectInstance(status(), copy.get(), source.get()), 0);
  copy.reset();  // freeing the copy leaves the source intact
  EXPECT_EQ(displayText(source->identification), "p1");

  // Starting from a non-null pointer proves that the call itself writes null for a null source.
  raw = reinterpret_cast<ObjectInstance*>(1);
  EXPECT_EQ(API__CopyObjectInstance(status(), &raw, nullptr), 0);
  EXPECT_EQ(raw, nullptr);
  API__FreeObjectInstance(status(), nullptr);  // does nothing
}

TEST(ObjectInstance, ServerObject) {
  Instance job = instance("alpha", "", KIND_JOB, 9);
  // The job's name differs from its server's, so the text "alpha" expected below can only come
  // from the server value, not from "12".
  job->identification = jobIdentification("12");
  Instance server(GUI_GetServerObject(status(), job.get()));
  ASSERT_NE(server, nullptr);
  EXPECT_EQ(server->kind, KIND_SERVER);
  EXPECT_EQ(server->objectClass, CLASS_SERVER);
  EXPECT_EQ(server->privilege, 9);
  EXPECT_EQ(displayText(server->server), "alpha");
  // The server name is also expected in the syntax of an identification, which the text comparison
  // alone would not show.
  EXPECT_EQ(CC_AVType(server->identification), SYNTAX_OBJ_IDENTIFICATION);
  EXPECT_EQ(displayText(server->identification), "alpha");
  EXPECT_NE(server->server, job->server);

  EXPECT_EQ(GUI_GetServerObject(status(), nullptr), nullptr);
  // Without a server there is nothing to build from; the identification "p1" does not stand in for
  // it.
  EXPECT_EQ(GUI_GetServerObject(status(), instance("", "p1").get()), nullptr);
}

TEST(ClassMaps, EveryRow) {
  struct Case {
    const char* map;
    int (*function)(int);
    int from, to;
  };
  // The maps are not interchangeable. Kind 0 goes to class 3 and from there to ns 5, but directly
  // to ns 3; both lead back to kind 0. Kind 6 is class 17 in the first map and 2 in the sorted
  // list's.
  const Case cases[] = {
      {"kind to class", GUIClassToDPAClass, 0, 3},   {"kind to class", GUIClassToDPAClass, 1, 51},
      {"kind to class", GUIClassToDPAClass, 2, 2},   {"kind to class", GUIClassToDPAClass, 3, 2},
      {"kind to class", GUIClassToDPAClass, 4, 1},   {"kind to class", GUIClassToDPAClass, 5, 15},
      {"kind to class", GUIClassToDPAClass, 6, 17},  {"kind to class", GUIClassToDPAClass, 7, 18},
      {"kind to class", GUIClassToDPAClass, 8, 3},   {"kind to class", GUIClassToDPAClass, 9, 2},
      {"kind to class", GUIClassToDPAClass, -1, 2},
      {"sorted list", GUI_objTypeToOIDClass, 0, 3},  {"sorted list", GUI_objTypeToOIDClass, 1, 51},
      {"sorted list", GUI_objTypeToOIDClass, 4, 1},  {"sorted list", GUI_objTypeToOIDClass, 5, 15},
      {"sorted list", GUI_objTypeToOIDClass, 6, 2},  {"sorted list", GUI_objTypeToOIDClass, 7, 2},
      {"sorted list", GUI_objTypeToOIDClass, 8, 2},  {"sorted list", GUI_objTypeToOIDClass, 42, 2},
      {"ns to kind", NSClassToGUIClass, 1, 3},       {"ns to kind", NSClassToGUIClass, 2, 2},
      {"ns to kind", NSClassToGUIClass, 3, 0},       {"ns to kind", NSClassToGUIClass, 4, 8},
      {"ns to kind", NSClassToGUIClass, 5, 0},       {"ns to kind", NSClassToGUIClass, 6, 1},
      {"ns to kind", NSClassToGUIClass, 0, 2},
      {"class to ns", DPAClassToNSClass, 2, 2},      {"class to ns", DPAClassToNSClass, 3, 5},
      {"class to ns", DPAClassToNSClass, 51, 6},     {"class to ns", DPAClassToNSClass, 1, 3},
      {"class to ns", DPAClassToNSClass, 15, 3},
      {"kind to ns", GUIClassToNSClass, 0, 3},       {"kind to ns", GUIClassToNSClass, 1, 6},
      {"kind to ns", GUIClassToNSClass, 3, 1},       {"kind to ns", GUIClassToNSClass, 8, 4},
      {"kind to ns", GUIClassToNSClass, 2, 0},       {"kind to ns", GUIClassToNSClass, 4, 0},
      {"kind to ns", GUIClassToNSClass, 7, 0},
  };
  for (const Case& row : cases) EXPECT_EQ(row.function(row.from), row.to) << row.map << " of " << row.from;
}

// A list of p1, p2, p3 on alpha.
struct OIListFixture : ::testing::Test {
  // The test framework builds a new fixture for each test, so changes to this list never reach
  // another test.
  OIList* list = OIListCreate();
  void SetUp() override {
    // The temporary instance is freed at the end of each pass, so the names can be read later only
    // because the list keeps copies.
    for (const char* name : {"p1", "p2", "p3"}) OIListAddItem(status(), list, instance("alpha", name).get());
  }
  void TearDown() override { OIListDestroy(status(), list); }
  std::string nameAt(int position) {
    // The list keeps ownership of what it returns, so nothing is freed here. A missing position
    // becomes "<NULL>" and fails a comparison instead of crashing.
    ObjectInstance* found = OIListGetPos(list, position);
    return found ? displayText(found->identification) : "<NULL>";
  }
};

TEST_F(OIListFixture, Positions) {
  const struct {
    int position;
    const char* name;
  } cases[] = {{1, "p1"}, {2, "p2"}, {3, "p3"}, {0, "<NULL>"}, {4, "<NULL>"}, {-1, "<NULL>"}};
  for (const auto& row : cases) EXPECT_EQ(nameAt(row.position), row.name) << "position " << row.position;
  EXPECT_EQ(OIListGetPos(nullptr, 1), nullptr);
}

TEST_F(OIListFixture, FindObjectByServerAndName) {
  // The kind is ignored, as in the compare rules, and the answer is a position usable with
  // OIListGetPos. Not found is -1.
  EXPECT_EQ(OIListFindObject(status(), list, instance("alpha", "p2", KIND_JOB).get()), 2);
  EXPECT_EQ(OIListFindObject(status(), list, instance("beta", "p2").get()), -1);
  // An absent server is not a wildcard: it does not match the "p2" on alpha.
  EXPECT_EQ(OIListFindObject(status(), list, instance("", "p2").get()), -1);
  EXPECT_EQ(OIListFindObject(status(), nullptr, instance("alpha", "p2").get()), -1);
  OIListAddItem(status(), list, instance("alpha", "p2", KIND_QUEUE).get());
  EXPECT_EQ(OIListFindObject(status(), list, instance("alpha", "p2").get()), 2);  // the first
}

TEST_F(OIListFixture, SetPosReplacesWithACopyAndIgnoresOutsidePositions) {
  Instance replacement = instance("beta", "q1");
  OIListSetPos(status(), list, 2, replacement.get());
  EXPECT_NE(OIListGetPos(list, 2), replacement.get());
  // Freeing the replacement before reading position 2 would expose a list that had kept the
  // caller's pointer.
  replacement.reset();
  EXPECT_EQ(nameAt(2), "q1");
  EXPECT_EQ(displayText(OIListGetPos(list, 2)->server), "beta");
  // Positions 0 and 4 lie one step outside the three entries. The reads below show that neither
  // neighbour was overwritten and nothing was appended.
  OIListSetPos(status(), list, 0, instance("beta", "x").get());
  OIListSetPos(status(), list, 4, instance("beta", "x").get());
  EXPECT_EQ(nameAt(1), "p1");
  EXPECT_EQ(nameAt(3), "p3");
  EXPECT_EQ(nameAt(4), "<NULL>");
}

TEST(OIList, EmptyList) {
  OIList* list = OIListCreate();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(OIListGetPos(list, 0), nullptr);
  EXPECT_EQ(OIListGetPos(list, 1), nullptr);
  EXPECT_EQ(OIListFindObject(status(), list, instance("alpha", "p1").get()), -1);
  // Setting position 1 of an empty list does not create an entry; only OIListAddItem makes the
  // list grow.
  OIListSetPos(status(), list, 1, instance("alpha", "p1").get());
  EXPECT_EQ(OIListGetPos(list, 1), nullptr);
  // Appending after the list was emptied of nothing works from the head.
  OIListAddItem(status(), list, instance("alpha", "p1").get());
  OIListAddItem(status(), list, instance("alpha", "p2").get());
  EXPECT_EQ(OIListFindObject(status(), list, instance("alpha", "p2").get()), 2);
  OIListDestroy(status(), list);
  OIListDestroy(status(), nullptr);
}

}  // namespace
