// Room for a triangulation's vertices and faces had from the system at once, ahead of the
// insertions that would otherwise grow CGAL's stores a block at a time.
#pragma once
#include <cstddef>

#include "sim/Workers.hpp"

namespace view {

// The new triangulation t takes over stores with room for `vertices` and `faces`, its infinite
// vertex made first in them as its own was. CGAL takes the places of a store reserved while empty
// in the same order as those of one it grows, so the faces keep their order; reserving room in
// t's own stores would not do, as the free places of their first blocks would then come last.
template <class Triangulation>
void ReserveStores(Triangulation& t, size_t vertices, size_t faces) {
  typename Triangulation::Triangulation_data_structure stores;
  sim::RunTogether({[&] { stores.vertices().reserve(vertices); }, [&] { stores.faces().reserve(faces); }});
  t.tds().swap(stores);
  t.set_infinite_vertex(t.tds().insert_first());
}

}  // namespace view
