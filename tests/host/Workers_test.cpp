// The pictures' threads: every item done once, and a task's failure brought back to the caller.
#include <atomic>
#include <chrono>
#include <numeric>
#include <stdexcept>
#include <thread>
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

// The first task waits for the second: run one after the other, it would wait in vain.
TEST(WorkersTest, TasksRunTogetherRunAtOnce) {
  std::atomic<bool> second{false}, seen{false};
  view::RunTogether({[&] {
                       const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
                       while (!second && std::chrono::steady_clock::now() < until) std::this_thread::yield();
                       seen = bool(second);
                     },
                     [&] { second = true; }});
  EXPECT_TRUE(seen);
}

}  // namespace
