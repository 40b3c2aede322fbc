// The pictures' work shared among threads: each item handed out once, in the order given, to
// whichever thread is free. What a task writes must be its own (one slot per item).
#pragma once
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace view {

// At most this many threads make a picture: the machine's other work keeps the rest.
constexpr unsigned kMostPictureWorkers = 8;

// The threads the pictures use unless told otherwise.
inline unsigned PictureWorkers() { return std::clamp(std::thread::hardware_concurrency(), 1u, kMostPictureWorkers); }

// `task(item)` for every item of `items`, on `workers` threads (the caller's among them); the
// first exception a task throws is thrown again here once every thread has stopped.
template <class Item, class Task>
void ForEachOnWorkers(const std::vector<Item>& items, unsigned workers, const Task& task) {
  std::atomic<size_t> next{0};
  std::atomic<bool> stop{false};
  std::exception_ptr failure;
  std::mutex failureLock;
  const auto work = [&] {
    for (size_t k = next++; k < items.size() && !stop; k = next++) {
      try {
        task(items[k]);
      } catch (...) {
        const std::lock_guard<std::mutex> hold(failureLock);
        if (!failure) failure = std::current_exception();
        stop = true;
      }
    }
  };
  std::vector<std::thread> threads;
  for (unsigned i = 1; i < workers && i < items.size(); ++i) {
    try {
      threads.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // the threads there are do it all
    }
  }
  work();
  for (std::thread& thread : threads) thread.join();
  if (failure) std::rethrow_exception(failure);
}

// Each of the tasks on a thread of its own, the caller's among them.
inline void RunTogether(const std::vector<std::function<void()>>& tasks) {
  std::vector<const std::function<void()>*> each;
  for (const std::function<void()>& task : tasks) each.push_back(&task);
  ForEachOnWorkers(each, unsigned(each.size()), [](const std::function<void()>* task) { (*task)(); });
}

}  // namespace view
