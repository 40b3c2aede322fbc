// The threads the host program shares its output over: project.json's elements and plan.svg's
// outlines are independent work over a project the add-on no longer touches.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace sim {

// The machine's cores, at most 8, unless set; 1 does everything on the calling thread.
unsigned OutputWorkers();
// For a test that compares output written by one thread with output written by many; 0 goes
// back to the machine's count.
void SetOutputWorkers(unsigned workers);

// Runs `work` on `threads` threads at once, the calling thread one of them, and returns once all
// have ended; fewer when the system gives no more. What one throws is thrown here, the first of
// them, after all have ended.
void OnThreads(unsigned threads, const std::function<void()>& work);

// each(i) for every i below `count`, the indices shared out over `workers` threads (the output's
// workers unless told). What one throws stops the rest from starting theirs, and that of the
// lowest index is thrown here.
void ForEachIndex(size_t count, const std::function<void(size_t)>& each, unsigned workers = OutputWorkers());

// Each task on a thread of its own, the caller's among them, returning once all have ended.
void RunTogether(const std::vector<std::function<void()>>& tasks);

// Text made in chunks on the output's workers and handed to `take` on the calling thread in the
// chunks' order as it comes: make(k, put) makes chunk k and hands each piece of it to put, which
// waits while the chunk holds a few MB not yet taken, and only a few chunks ahead of the one
// being taken are begun. What make throws is thrown here once all have ended, when its chunk's
// turn comes: the chunks before it taken whole, none after it.
using PieceSink = std::function<void(std::string&&)>;
void MakeInOrder(size_t chunks, const std::function<void(size_t, const PieceSink&)>& make, const PieceSink& take);

// The ends of the chunks that `count` items are cut into for MakeInOrder on `workers` threads:
// enough chunks to keep every worker busy to the end, each of about one weight, light enough that
// the chunk being taken holds up none of those after it: by weight(i), about how many numbers the
// ith item holds, or where there is none, 512 items at most. A single chunk when there is too
// little to share out.
using ItemWeight = std::function<size_t(size_t)>;
std::vector<size_t> ChunkEnds(size_t count, unsigned workers, const ItemWeight& weight = {});

}  // namespace sim
