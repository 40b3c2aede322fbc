// Points in the plane in CGAL's spatial order, the order its triangulations insert them in
// quickest, with the work of its largest parts shared among threads.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <limits>
#include <numeric>
#include <stdexcept>
#include <vector>

#include <CGAL/spatial_sort.h>

#include "sim/Workers.hpp"

namespace view {

// CGAL's Hilbert order (halving the points at their median in x, each half at its median in y, and
// so on), the quarters of its first levels sorted on threads of their own: the same order in less
// time.
template <class Traits, class Iterator>
class QuarteredHilbertSort {
public:
  explicit QuarteredHilbertSort(const Traits& traits) : traits(traits), sort(traits, HilbertLimit) {}

  void operator()(Iterator begin, Iterator end) const {
    if (end - begin < QuarterAtLeast) return sort(begin, end);
    Quarters<0, false, false>(begin, end, SharedLevels);
  }

private:
  static constexpr std::ptrdiff_t HilbertLimit = 4, QuarterAtLeast = 1 << 14;
  static constexpr int SharedLevels = 2;  // 16 parts at most: more cost more threads than they save

  // One level of CGAL's recursive sort, as Hilbert_sort_median_2 takes it, its four quarters
  // side by side, `levels` deep.
  template <int x, bool upx, bool upy>
  void Quarters(Iterator begin, Iterator end, int levels) const {
    if (levels == 0 || end - begin < QuarterAtLeast) return sort.template recursive_sort<x, upx, upy>(begin, end);
    using CGAL::internal::Hilbert_cmp_2;
    using CGAL::internal::hilbert_split;
    constexpr int y = (x + 1) % 2;
    const Iterator m2 = hilbert_split(begin, end, Hilbert_cmp_2<Traits, x, upx>(traits));
    Iterator m1, m3;
    sim::RunTogether({[&] { m1 = hilbert_split(begin, m2, Hilbert_cmp_2<Traits, y, upy>(traits)); },
                      [&] { m3 = hilbert_split(m2, end, Hilbert_cmp_2<Traits, y, !upy>(traits)); }});
    sim::RunTogether({[&] { Quarters<y, upy, upx>(begin, m1, levels - 1); },
                      [&] { Quarters<x, upx, upy>(m1, m2, levels - 1); },
                      [&] { Quarters<x, upx, upy>(m2, m3, levels - 1); },
                      [&] { Quarters<y, !upy, !upx>(m3, end, levels - 1); }});
  }

  Traits traits;
  CGAL::Hilbert_sort_median_2<Traits, CGAL::Sequential_tag> sort;
};

// Where CGAL's spatial sort shuffles each of `count` items before it sorts them, item i to
// places[i]. The shuffle depends on the count alone, and shuffling small numbers is quicker than
// shuffling points, which can then be put in their places on threads.
inline std::vector<std::uint32_t> ShuffledPlaces(size_t count) {
  constexpr size_t ItemsPerPart = 1 << 16;
  if (count > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("too many points to sort");
  std::vector<std::uint32_t> items(count);
  std::iota(items.begin(), items.end(), std::uint32_t(0));
  boost::rand48 random;
  boost::random_number_generator<boost::rand48, std::ptrdiff_t> draw(random);
  CGAL::cpp98::random_shuffle(items.begin(), items.end(), draw);
  std::vector<std::uint32_t> places(count);
  sim::ForEachIndex((count + ItemsPerPart - 1) / ItemsPerPart, [&](size_t k) {
    for (size_t place = k * ItemsPerPart; place < std::min(count, (k + 1) * ItemsPerPart); ++place)
      places[items[place]] = std::uint32_t(place);
  });
  return places;
}

// The points, each in the place ShuffledPlaces gives it, in the order CGAL::spatial_sort gives
// them: the last three quarters of each of ever smaller leading parts in Hilbert order, the
// largest of those sorted side by side (they do not overlap).
template <class Traits, class Iterator>
void SortShuffled(Iterator begin, Iterator end, const Traits& traits) {
  constexpr std::ptrdiff_t PartAtLeast = 16, OwnThreadAtLeast = 1 << 14;
  constexpr double Leading = 0.25;
  const QuarteredHilbertSort<Traits, Iterator> sort(traits);
  std::vector<std::function<void()>> parts;
  Iterator last = end;
  while (last - begin >= OwnThreadAtLeast) {
    const Iterator middle = begin + std::ptrdiff_t(double(last - begin) * Leading);
    parts.push_back([&sort, middle, last] { sort(middle, last); });
    last = middle;
  }
  // The small leading parts together, as CGAL's multiscale sort takes them.
  parts.push_back([&sort, begin, last] { CGAL::Multiscale_sort<QuarteredHilbertSort<Traits, Iterator>>(sort, PartAtLeast, Leading)(begin, last); });
  sim::RunTogether(parts);
}

// As CGAL::spatial_sort orders points in the plane.
template <class Traits, class Iterator>
void SpatialSort(Iterator begin, Iterator end, const Traits& traits) {
  const std::vector<std::uint32_t> places = ShuffledPlaces(size_t(end - begin));
  std::vector<typename std::iterator_traits<Iterator>::value_type> shuffled(places.size());
  for (size_t i = 0; i < places.size(); ++i) shuffled[places[i]] = std::move(begin[i]);
  std::move(shuffled.begin(), shuffled.end(), begin);
  SortShuffled(begin, end, traits);
}

}  // namespace view
