// A constraint between two vertices of a constrained triangulation, as CGAL's insert_constraint
// makes it, for less where the two are joined by an edge already.
#pragma once

namespace view {

// CGAL first looks around a for an edge along the stretch, b's or that of a vertex lying on the
// way, and marks it; when a and b share an edge no vertex lies between them, so marking that edge
// on both its faces is all it does. Two points at one place share a vertex: no stretch between them.
template <class Triangulation>
void InsertConstraint(Triangulation& t, typename Triangulation::Vertex_handle a, typename Triangulation::Vertex_handle b) {
  if (a == b) return;
  typename Triangulation::Face_handle f;
  int i = 0;
  if (t.dimension() != 2 || !t.is_edge(a, b, f, i)) {
    t.insert_constraint(a, b);
    return;
  }
  f->set_constraint(i, true);
  f->neighbor(i)->set_constraint(t.mirror_index(f, i), true);
}

}  // namespace view
