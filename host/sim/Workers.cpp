#include "sim/Workers.hpp"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace sim {
namespace {

constexpr unsigned MaxWorkers = 8;  // more hold more memory at once for little more speed
constexpr size_t HeldPerChunk = size_t(1) << 19;  // bytes of a chunk made and not yet taken
// A chunk's weight: enough to pay for its writer and its turn, little enough to be made well within
// what it may hold.
constexpr size_t LightestChunk = 32, HeaviestChunk = 16384;
constexpr size_t MostItemsPerChunk = 512;  // of items that tell no weight

// A worker that is told to stop, at its next piece.
struct Stopped {};

// The chunks of MakeInOrder between its workers and the thread that takes them. Each wait has a
// condition of its own, and a change wakes only a thread it lets go on: the taker when the chunk
// it takes grows, that chunk's worker when the taker makes room in it, one idle worker when a
// chunk more may be begun.
class ChunkQueue {
public:
  ChunkQueue(size_t chunks, size_t ahead) : chunks(chunks), ahead(ahead), state(chunks) {}

  // The next chunk to make; none once all are begun or the queue stops.
  bool Claim(size_t* k) {
    std::unique_lock<std::mutex> lock(m);
    claimable.wait(lock, [&] { return stop || next >= chunks || next < head + ahead; });
    if (stop || next >= chunks) return false;
    *k = next++;
    if (next >= chunks)
      claimable.notify_all();  // none left: the idle workers end
    else if (next < head + ahead)
      claimable.notify_one();  // room for one more, which an idle worker may begin
    return true;
  }
  // Chunk `k`'s next piece, once it holds little enough.
  void Put(size_t k, std::string&& piece) {
    std::unique_lock<std::mutex> lock(m);
    Chunk& chunk = state[k];
    chunk.room.wait(lock, [&] { return stop || chunk.held < HeldPerChunk; });
    if (stop) throw Stopped{};
    chunk.held += piece.size();
    chunk.pieces.push_back(std::move(piece));
    if (k == head) grown.notify_one();
  }
  void Done(size_t k, std::exception_ptr failure) {
    std::lock_guard<std::mutex> lock(m);
    state[k].done = true;
    state[k].failure = failure;
    if (k == head) grown.notify_one();
  }
  // Chunk `head`, taken as it comes; the taker makes it itself when no worker has begun it.
  void Take(const std::function<void(size_t, const PieceSink&)>& make, const PieceSink& take) {
    std::unique_lock<std::mutex> lock(m);
    if (next == head) {
      ++next;
      lock.unlock();
      make(head, take);
      lock.lock();
    } else {
      Chunk& chunk = state[head];
      for (;;) {
        grown.wait(lock, [&] { return chunk.taken < chunk.pieces.size() || chunk.done; });
        if (chunk.taken == chunk.pieces.size()) break;
        std::string piece = std::move(chunk.pieces[chunk.taken++]);
        const bool full = chunk.held >= HeldPerChunk;
        chunk.held -= piece.size();
        if (full && chunk.held < HeldPerChunk) chunk.room.notify_one();
        lock.unlock();
        take(std::move(piece));
        lock.lock();
      }
      chunk.pieces = {};
      if (chunk.failure) std::rethrow_exception(chunk.failure);
    }
    ++head;
    claimable.notify_one();
  }
  void Stop() {
    std::lock_guard<std::mutex> lock(m);
    stop = true;
    claimable.notify_all();
    for (Chunk& chunk : state) chunk.room.notify_all();
  }

private:
  struct Chunk {
    std::vector<std::string> pieces;
    size_t taken = 0, held = 0;
    bool done = false;
    std::exception_ptr failure;
    std::condition_variable room;  // its worker waits here while it holds too much
  };
  const size_t chunks, ahead;
  std::vector<Chunk> state;
  std::mutex m;
  std::condition_variable claimable;  // idle workers wait here for a chunk they may begin
  std::condition_variable grown;      // the taker waits here for the chunk it takes
  size_t head = 0, next = 0;
  bool stop = false;
};

std::atomic<unsigned>& SetWorkers() {
  static std::atomic<unsigned> workers{0};
  return workers;
}

}  // namespace

unsigned OutputWorkers() {
  if (const unsigned set = SetWorkers().load()) return set;
  return std::clamp(std::thread::hardware_concurrency(), 1u, MaxWorkers);
}

void SetOutputWorkers(unsigned workers) { SetWorkers() = workers; }

void OnThreads(unsigned threads, const std::function<void()>& work) {
  std::exception_ptr failure;
  std::mutex failureLock;
  auto guarded = [&] {
    try {
      work();
    } catch (...) {
      std::lock_guard<std::mutex> lock(failureLock);
      if (!failure) failure = std::current_exception();
    }
  };
  std::vector<std::thread> others;
  for (unsigned i = 1; i < threads; ++i) {
    try {
      others.emplace_back(guarded);
    } catch (const std::system_error&) {
      break;  // the threads started share the work between them
    }
  }
  guarded();
  for (std::thread& t : others) t.join();
  if (failure) std::rethrow_exception(failure);
}

void ForEachIndex(size_t count, const std::function<void(size_t)>& each, unsigned workers) {
  std::atomic<size_t> next{0};
  std::atomic<size_t> firstFailed{count};
  std::vector<std::exception_ptr> failures;
  std::mutex failuresLock;
  auto share = [&] {
    for (size_t i = next++; i < count && i < firstFailed.load(); i = next++) {
      try {
        each(i);
      } catch (...) {
        std::lock_guard<std::mutex> lock(failuresLock);
        if (failures.empty()) failures.resize(count);
        failures[i] = std::current_exception();
        size_t seen = firstFailed.load();
        while (i < seen && !firstFailed.compare_exchange_weak(seen, i)) {
        }
      }
    }
  };
  OnThreads(unsigned(std::min<size_t>(std::max(workers, 1u), count)), share);
  if (firstFailed.load() < count) std::rethrow_exception(failures[firstFailed.load()]);
}

void RunTogether(const std::vector<std::function<void()>>& tasks) {
  ForEachIndex(tasks.size(), [&](size_t k) { tasks[k](); }, unsigned(tasks.size()));
}

void MakeInOrder(size_t chunks, const std::function<void(size_t, const PieceSink&)>& make, const PieceSink& take) {
  const unsigned workers = unsigned(std::min<size_t>(OutputWorkers(), chunks));
  if (workers < 2) {
    for (size_t k = 0; k < chunks; ++k) make(k, take);
    return;
  }
  // Enough chunks begun ahead that the one to be taken next is mostly made already.
  ChunkQueue queue(chunks, size_t(workers) + 2);
  auto work = [&] {
    for (size_t k = 0; queue.Claim(&k);) {
      try {
        make(k, [&queue, k](std::string&& piece) { queue.Put(k, std::move(piece)); });
        queue.Done(k, nullptr);
      } catch (const Stopped&) {
        return;
      } catch (...) {
        queue.Done(k, std::current_exception());
      }
    }
  };
  std::vector<std::thread> others;
  try {
    for (unsigned i = 0; i < workers; ++i) others.emplace_back(work);
  } catch (const std::system_error&) {
    // The taker makes what no worker begins.
  }
  try {
    for (size_t k = 0; k < chunks; ++k) queue.Take(make, take);
  } catch (...) {
    queue.Stop();
    for (std::thread& t : others) t.join();
    throw;
  }
  for (std::thread& t : others) t.join();
}

std::vector<size_t> ChunkEnds(size_t count, unsigned workers, const ItemWeight& weight) {
  const auto of = [&](size_t i) { return weight ? std::max<size_t>(weight(i), 1) : 1; };
  size_t total = 0;
  for (size_t i = 0; i < count; ++i) total += of(i);
  const size_t perChunk = std::clamp<size_t>(total / (size_t(std::max(workers, 1u)) * 8), LightestChunk, HeaviestChunk);
  std::vector<size_t> ends;
  size_t from = 0, held = 0;
  for (size_t i = 0; i < count; ++i) {
    held += of(i);
    if (held >= perChunk || (!weight && i + 1 - from >= MostItemsPerChunk)) {
      ends.push_back(i + 1);
      from = i + 1;
      held = 0;
    }
  }
  if (from < count) ends.push_back(count);
  return ends;
}

}  // namespace sim
