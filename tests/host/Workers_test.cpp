// The pictures' threads: every item done once, and a task's failure brought back to the caller.
#include <atomic>
#include <numeric>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "view/Workers.hpp"

namespace {

TEST(WorkersTest, EveryItemIsDoneOnceWhateverTheThreads) {
  std::vector<size_t> items(1000);
  std::iota(items.begin(), items.end(), 0);
  for (unsigned workers : {1u, 2u, 7u, 2000u}) {
    std::vector<std::atomic<int>> done(items.size());
    view::ForEachOnWorkers(items, workers, [&](size_t i) { ++done[i]; });
    for (size_t i = 0; i < done.size(); ++i) ASSERT_EQ(done[i], 1) << "item " << i << ", " << workers << " threads";
  }
}

TEST(WorkersTest, ATasksFailureIsThrownToTheCallerAfterTheOthersStop) {
  std::vector<int> items(200, 0);
  items[57] = 1;
  std::atomic<int> running{0};
  EXPECT_THROW(view::ForEachOnWorkers(items, 4,
                                      [&](int fails) {
                                        ++running;
                                        if (fails) throw std::runtime_error("no shape");
                                        --running;
                                      }),
               std::runtime_error);
  EXPECT_EQ(running, 1) << "no task still runs once the call returns";
}

}  // namespace
