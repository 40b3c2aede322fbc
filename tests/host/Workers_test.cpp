// The host program's output threads: every index or chunk once, handed on in order, a bounded
// number of chunks ahead, and a failure thrown where one thread would have thrown it.
#include "sim/Workers.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

class WorkersTest : public ::testing::TestWithParam<unsigned> {
protected:
  void SetUp() override { sim::SetOutputWorkers(GetParam()); }
  void TearDown() override { sim::SetOutputWorkers(0); }
};

TEST_P(WorkersTest, EveryIndexIsDoneOnce) {
  for (size_t count : {size_t(0), size_t(1), size_t(7), size_t(5000)}) {
    SCOPED_TRACE(count);
    std::vector<std::atomic<int>> done(count);
    sim::ForEachIndex(count, [&](size_t i) { ++done[i]; });
    for (size_t i = 0; i < count; ++i) ASSERT_EQ(done[i].load(), 1) << i;
  }
}

TEST_P(WorkersTest, TheLowestFailingIndexIsThrownAndAllBelowItAreDone) {
  const size_t count = 2000;
  std::vector<std::atomic<int>> done(count);
  try {
    sim::ForEachIndex(count, [&](size_t i) {
      if (i == 1500 || i == 321) throw std::runtime_error(std::to_string(i));
      ++done[i];
    });
    FAIL() << "nothing thrown";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "321");
  }
  for (size_t i = 0; i < 321; ++i) ASSERT_EQ(done[i].load(), 1) << i;
}

// Chunk k as pieces "k.0 k.1 ...", k % 5 + 1 of them.
void MakeChunk(size_t k, const sim::PieceSink& put) {
  for (size_t p = 0; p <= k % 5; ++p) put(std::to_string(k) + "." + std::to_string(p) + " ");
}

std::string Expected(size_t chunks) {
  std::string text;
  for (size_t k = 0; k < chunks; ++k) MakeChunk(k, [&](std::string&& piece) { text += piece; });
  return text;
}

TEST_P(WorkersTest, ChunksAreTakenWholeInTheirOrder) {
  for (size_t chunks : {size_t(0), size_t(1), size_t(3), size_t(400)}) {
    SCOPED_TRACE(chunks);
    std::string taken;
    sim::MakeInOrder(chunks, MakeChunk, [&](std::string&& piece) { taken += piece; });
    EXPECT_EQ(taken, Expected(chunks));
  }
}

TEST_P(WorkersTest, OnlyAFewChunksAreBegunAheadOfASlowTaker) {
  std::atomic<size_t> begun{0};
  size_t taken = 0, mostAhead = 0;
  sim::MakeInOrder(
      60,
      [&](size_t k, const sim::PieceSink& put) {
        ++begun;
        put(std::to_string(k));
      },
      [&](std::string&&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        mostAhead = std::max(mostAhead, begun.load() - taken);
        ++taken;
      });
  EXPECT_EQ(taken, 60u);
  EXPECT_LE(mostAhead, size_t(GetParam()) + 3) << "the one taken, and the workers and two more ahead";
}

TEST_P(WorkersTest, AFailingChunkIsThrownInItsTurn) {
  std::string taken;
  try {
    sim::MakeInOrder(
        300,
        [](size_t k, const sim::PieceSink& put) {
          MakeChunk(k, put);
          if (k == 77 || k == 200) throw std::runtime_error("chunk " + std::to_string(k));
        },
        [&](std::string&& piece) { taken += piece; });
    FAIL() << "nothing thrown";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "chunk 77");
  }
  // Those before it whole, its own pieces up to where it failed, nothing after it.
  EXPECT_EQ(taken, Expected(78));
}

// Pieces so large that a chunk's worker waits for the taker to make room, and so many that the
// taker often waits for its chunk to grow: each piece still comes once, in its place.
TEST_P(WorkersTest, ChunksLargerThanTheyMayHoldAreTakenInOrder) {
  const size_t chunks = 40, pieceBytes = 200000;
  const auto pieces = [](size_t k) { return k % 7 == 0 ? size_t(12) : k % 3; };
  std::vector<std::pair<size_t, size_t>> taken;
  sim::MakeInOrder(
      chunks,
      [&](size_t k, const sim::PieceSink& put) {
        for (size_t p = 0; p < pieces(k); ++p) put(std::to_string(k) + " " + std::to_string(p) + std::string(pieceBytes, ' '));
      },
      [&](std::string&& piece) {
        ASSERT_EQ(piece.size() > pieceBytes, true);
        const size_t space = piece.find(' ');
        taken.emplace_back(std::stoul(piece.substr(0, space)), std::stoul(piece.substr(space + 1)));
      });
  std::vector<std::pair<size_t, size_t>> expected;
  for (size_t k = 0; k < chunks; ++k)
    for (size_t p = 0; p < pieces(k); ++p) expected.emplace_back(k, p);
  EXPECT_EQ(taken, expected);
}

// The workers wait for room in chunks the taker will never take: its failure still ends them all.
TEST_P(WorkersTest, ATakerThatFailsEndsTheWorkersWaitingForRoom) {
  size_t taken = 0;
  try {
    sim::MakeInOrder(
        200,
        [](size_t k, const sim::PieceSink& put) {
          for (int p = 0; p < 8; ++p) put(std::to_string(k) + std::string(300000, '.'));
        },
        [&](std::string&&) {
          if (++taken == 20) throw std::runtime_error("disk full");
        });
    FAIL() << "nothing thrown";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "disk full");
  }
  EXPECT_EQ(taken, 20u);
}

INSTANTIATE_TEST_SUITE_P(Threads, WorkersTest, ::testing::Values(1u, 2u, 8u),
                         [](const auto& info) { return "workers_" + std::to_string(info.param); });


// Chunk k's first item and its end.
std::vector<std::pair<size_t, size_t>> Chunks(const std::vector<size_t>& ends) {
  std::vector<std::pair<size_t, size_t>> chunks;
  for (size_t k = 0; k < ends.size(); ++k) chunks.emplace_back(k == 0 ? 0 : ends[k - 1], ends[k]);
  return chunks;
}

TEST(ChunkEndsTest, ItemsOfOneWeightInChunksOfAtMost512) {
  struct Case {
    size_t count;
    unsigned workers;
    std::vector<size_t> ends;
  } cases[] = {
      {0, 8, {}},
      {1, 8, {1}},
      {31, 8, {31}},                          // too few to share out
      {63, 8, {32, 63}},
      {100, 1, {32, 64, 96, 100}},            // a chunk is worth its writer
      {64 * 100, 8, {}},                      // 100 items each, filled in below
      {137865, 8, {}},                        // 512 each but the last
  };
  for (Case& c : cases) {
    if (!c.ends.empty() || c.count < 64) continue;
    const size_t each = std::min<size_t>(c.count / 64, 512);
    for (size_t end = each; end < c.count + each; end += each) c.ends.push_back(std::min(end, c.count));
  }
  for (const Case& c : cases) EXPECT_EQ(sim::ChunkEnds(c.count, c.workers), c.ends) << c.count;
}

// One item as heavy as all others together, as a mesh among the lines, and a run of heavy ones
// after it, as its level lines drawn as polylines.
TEST(ChunkEndsTest, HeavyItemsAreCutIntoChunksOfTheirOwn) {
  const size_t count = 40000, mesh = 20000;
  const auto weight = [&](size_t i) -> size_t { return i == mesh ? 2000000 : i > mesh && i <= mesh + 500 ? 20000 : 10; };
  const std::vector<size_t> ends = sim::ChunkEnds(count, 8, weight);
  ASSERT_FALSE(ends.empty());
  EXPECT_EQ(ends.back(), count);
  for (const auto& [from, to] : Chunks(ends)) {
    ASSERT_LT(from, to);
    size_t held = 0;
    for (size_t i = from; i < to; ++i) held += weight(i);
    // A chunk ends with the item that takes it to its weight (16384), however many light ones.
    EXPECT_LT(held - weight(to - 1), 16384u) << from << "-" << to;
    if (to < count) EXPECT_GE(held, 16384u) << from << "-" << to;
    if (from <= mesh && mesh < to) EXPECT_EQ(to, mesh + 1) << "the mesh ends its chunk";
    if (from > mesh && to <= mesh + 501) EXPECT_EQ(to - from, 1u) << "one heavy line a chunk";
  }
}

TEST(WorkerThreadsTest, EveryItemIsDoneOnceWhateverTheThreads) {
  for (unsigned workers : {1u, 2u, 7u, 2000u}) {
    std::vector<std::atomic<int>> done(1000);
    sim::ForEachIndex(done.size(), [&](size_t i) { ++done[i]; }, workers);
    for (size_t i = 0; i < done.size(); ++i) ASSERT_EQ(done[i], 1) << "item " << i << ", " << workers << " threads";
  }
}

TEST(WorkerThreadsTest, ATasksFailureIsThrownToTheCallerAfterTheOthersStop) {
  std::atomic<int> running{0};
  EXPECT_THROW(sim::ForEachIndex(
                   200,
                   [&](size_t i) {
                     ++running;
                     if (i == 57) throw std::runtime_error("no shape");
                     --running;
                   },
                   4),
               std::runtime_error);
  EXPECT_EQ(running, 1) << "no task still runs once the call returns";
}

// The first task waits for the second: run one after the other, it would wait in vain.
TEST(WorkerThreadsTest, TasksRunTogetherRunAtOnce) {
  std::atomic<bool> second{false}, seen{false};
  sim::RunTogether({[&] {
                       const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
                       while (!second && std::chrono::steady_clock::now() < until) std::this_thread::yield();
                       seen = bool(second);
                     },
                     [&] { second = true; }});
  EXPECT_TRUE(seen);
}

}  // namespace
