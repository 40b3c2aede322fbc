// Sets joined on several threads at once: each number ends in the set a single thread would give
// it, named by the set's least number.
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "sim/Workers.hpp"
#include "view/JoinedSets.hpp"

namespace {

struct JoinCase {
  // Shown by SCOPED_TRACE when a case fails.
  std::string name;
  // The numbers are 0 to count - 1, and both sides of every join must lie below count, since they
  // index arrays of that size.
  size_t count;
  std::vector<std::pair<uint32_t, uint32_t>> joins;
};

// The least number reachable from each through the joins, by walking them one at a time.
std::vector<uint32_t> LeastReached(const JoinCase& c) {
  std::vector<std::vector<uint32_t>> beside(c.count);
  for (const auto& [a, b] : c.joins) beside[a].push_back(b), beside[b].push_back(a);
  // No number equals count, so it marks those not yet reached.
  std::vector<uint32_t> least(c.count, uint32_t(c.count));
  // Starts go upwards, so the first to reach a set is its least number. With three numbers and the
  // join {2, 1}, start 0 marks itself, start 1 marks 1 and 2, and start 2 is skipped.
  for (uint32_t start = 0; start < c.count; ++start) {
    if (least[start] != c.count) continue;
    std::vector<uint32_t> stack = {start};
    least[start] = start;
    // A number is marked when pushed, so it enters the stack once and cycles end.
    while (!stack.empty()) {
      const uint32_t x = stack.back();
      stack.pop_back();
      for (uint32_t y : beside[x])
        if (least[y] == c.count) least[y] = start, stack.push_back(y);
    }
  }
  return least;
}

TEST(JoinedSetsTest, JoinsOnManyThreadsGiveTheSetsOfOne) {
  std::vector<JoinCase> cases = {{"nothing joined", 5, {}}, {"one with itself", 3, {{1, 1}}}};
  JoinCase chain{"a chain joined from its far end", 20000, {}};
  for (uint32_t i = 19999; i > 0; --i) chain.joins.push_back({i, i - 1});
  JoinCase star{"all to the largest", 20000, {}};
  for (uint32_t i = 0; i + 1 < 20000; ++i) star.joins.push_back({19999, i});
  JoinCase scattered{"scattered joins into a few hundred sets", 200000, {}};
  // A fixed seed repeats the same joins on each run with the same standard library.
  std::mt19937 random(11);
  std::uniform_int_distribution<uint32_t> any(0, 199999);
  for (int i = 0; i < 199000; ++i) scattered.joins.push_back({any(random), any(random)});
  cases.insert(cases.end(), {chain, star, scattered});
  for (const JoinCase& c : cases) {
    SCOPED_TRACE(c.name);
    view::JoinedSets sets(c.count);
    constexpr size_t JoinsPerPart = 1000;
    // Rounding up keeps the short last part: 19999 joins make 20 parts, the last with 999, and no
    // joins make none.
    sim::ForEachIndex((c.joins.size() + JoinsPerPart - 1) / JoinsPerPart, [&](size_t k) {
      for (size_t i = k * JoinsPerPart; i < std::min(c.joins.size(), (k + 1) * JoinsPerPart); ++i)
        sets.Join(c.joins[i].first, c.joins[i].second);
    }, 8);
    std::vector<uint32_t> found(c.count);
    for (uint32_t i = 0; i < c.count; ++i) found[i] = sets.Find(i);
    EXPECT_EQ(found, LeastReached(c));
  }
}

}  // namespace
