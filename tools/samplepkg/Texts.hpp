// The package's text files: the area polygon, the local origin and the tree list.
#pragma once
#include <string>

#include "Site.hpp"

namespace samplepkg {

// {"type": "Polygon", "coordinates": [[...the ring, closed...]]}
std::string AreaJson(const Site& site);
// UTF-8 with a byte-order mark: the origin's north and east on lines 3 and 4, then the keyed lines.
std::string LocalOriginText(const Site& site);
// x,y,z,tre_diameter,tre_hoyde,tre_størrelse,tre_type,tre_type_tekst, one tree a line, every species
// among the first four; after the first, one line whose height was not measured ("ukjent").
std::string TreeListCsv(const Site& site);

}  // namespace samplepkg
