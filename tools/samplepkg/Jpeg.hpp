// The orthophoto: a small baseline JPEG of the terrain's shades, seen from above.
#pragma once
#include <string>

#include "Site.hpp"

namespace samplepkg {

// `pixels` x `pixels`; false with `error` set when libjpeg could not write it.
bool WriteOrthophoto(const std::string& path, const Site& site, int pixels, std::string* error);

}  // namespace samplepkg
