/*
 * Keeps each cell's ids as a linked list threaded through one entry array, with the list heads in
 * an open-addressed hash table. AddToCell makes room before it probes, so Find, which has no stop
 * of its own, always meets a free slot.
 */
#include "import/terrain/CellGrid.hpp"

namespace {

// Cells farther out than this are one cell; nothing that far is placed by a terrain.
constexpr int64_t CellLimit = int64_t(1) << 30;

uint64_t Mix(uint64_t key) {
  key ^= key >> 33;
  key *= 0xff51afd7ed558ccdULL;
  key ^= key >> 33;
  return key;
}

}  // namespace

int64_t CellGrid::CellOf(double v) const {
  // Floor rather than truncation, so that -0.5 of a cell falls in cell -1 and not in 0.
  const double cell = std::floor(v / cellSize);
  if (!(cell > -double(CellLimit))) return -CellLimit;  // NaN too
  if (cell > double(CellLimit)) return CellLimit;
  return int64_t(cell);
}

// Answers the key's own slot, or the free slot where it would go.
size_t CellGrid::Find(uint64_t key) const {
  const size_t mask = heads.size() - 1;
  size_t slot = Mix(key) & mask;
  while (heads[slot] != None && keys[slot] != key) slot = (slot + 1) & mask;
  return slot;
}

// Only the table is rehashed: the lists link by index into entries and stay as they are.
void CellGrid::Grow() {
  std::vector<uint64_t> oldKeys = std::move(keys);
  std::vector<uint32_t> oldHeads = std::move(heads);
  const size_t size = oldHeads.empty() ? 64 : oldHeads.size() * 2;
  keys.assign(size, 0);
  heads.assign(size, None);
  for (size_t i = 0; i < oldHeads.size(); ++i) {
    if (oldHeads[i] == None) continue;
    const size_t slot = Find(oldKeys[i]);
    keys[slot] = oldKeys[i];
    heads[slot] = oldHeads[i];
  }
}

void CellGrid::AddToCell(int64_t cx, int64_t cy, uint32_t id) {
  // At most half the slots fill: with 32 of 64 used, the next add doubles the table, even for a
  // cell already there.
  if ((used + 1) * 2 > heads.size()) Grow();
  const uint64_t key = Key(cx, cy);
  const size_t slot = Find(key);
  if (heads[slot] == None) {
    keys[slot] = key;
    ++used;
  }
  entries.push_back({id, heads[slot]});
  heads[slot] = uint32_t(entries.size() - 1);
}

