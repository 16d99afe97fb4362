// Queries when memory runs out: CreateQuery hands back no Query, as it
// promises.  The test program links with --wrap=calloc so that one
// allocation of a chosen size can be made to fail.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>

#include "gui_query.h"

namespace {

size_t failingSize = 0;  // the next calloc of this many bytes fails; 0: none

}  // namespace

extern "C" void* __real_calloc(size_t count, size_t size);
extern "C" void* __wrap_calloc(size_t count, size_t size) {
  if (failingSize != 0 && count * size == failingSize) {
    failingSize = 0;
    return nullptr;
  }
  return __real_calloc(count, size);
}

namespace {

static_assert(sizeof(Query) != sizeof(QueryRequestNode));

TEST(QueryMemoryTest, CreateQueryGivesNoQueryWhenMemoryRunsOut) {
  struct Case {
    const char* what;
    size_t failing;
  };
  const Case cases[] = {
      {"the Query record", sizeof(Query)},
      {"the node of its first request", sizeof(QueryRequestNode)},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    const int created = QueryCreateCount();
    Query* query = reinterpret_cast<Query*>(1);
    failingSize = row.failing;
    EXPECT_EQ(CreateQuery(&query), QUERY_NO_MEMORY);
    failingSize = 0;
    EXPECT_EQ(query, nullptr);
    EXPECT_EQ(QueryCreateCount(), created);  // nothing was handed out
  }
  // With memory, the same call succeeds.
  Query* query = nullptr;
  ASSERT_EQ(CreateQuery(&query), QUERY_SUCCESS);
  ASSERT_NE(query, nullptr);
  EXPECT_EQ(DestroyQuery(&query), QUERY_SUCCESS);
}

}  // namespace
