// A constraint between two vertices of a constrained triangulation, as CGAL's insert_constraint
// makes it, for less where the two are joined by an edge already.
#pragma once

namespace view {

// A face with corners a and b, where an edge joins them: found ahead, on any thread, while the
// triangulation does not change.
template <class Triangulation>
typename Triangulation::Face_handle FaceAlong(const Triangulation& t, typename Triangulation::Vertex_handle a,
                                              typename Triangulation::Vertex_handle b) {
  typename Triangulation::Face_handle f;
  int i = 0;
  return t.dimension() == 2 && a != b && t.is_edge(a, b, f, i) ? f : typename Triangulation::Face_handle();
}

// CGAL first looks around a for an edge along the stretch, b's or that of a vertex lying on the
// way, and marks it; when a and b share an edge no vertex lies between them, so marking that edge
// on both its faces is all it does. A face found ahead (FaceAlong) still shows that edge while it
// is in use with both among its corners. Two points at one place share a vertex: no stretch
// between them.
template <class Triangulation>
void InsertConstraint(Triangulation& t, typename Triangulation::Vertex_handle a, typename Triangulation::Vertex_handle b,
                      typename Triangulation::Face_handle along = typename Triangulation::Face_handle()) {
  if (a == b) return;
  typename Triangulation::Face_handle f;
  int i = 0, atA = 0, atB = 0;
  if (along != typename Triangulation::Face_handle() && t.tds().faces().is_used(along) && along->has_vertex(a, atA) &&
      along->has_vertex(b, atB)) {
    f = along, i = 3 - atA - atB;
  } else if (t.dimension() != 2 || !t.is_edge(a, b, f, i)) {
    t.insert_constraint(a, b);
    return;
  }
  f->set_constraint(i, true);
  f->neighbor(i)->set_constraint(t.mirror_index(f, i), true);
}

}  // namespace view
