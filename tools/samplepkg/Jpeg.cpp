/*
 * Computes a picture of the site pixel by pixel and writes it as a JPEG through libjpeg.
 * WriteRaster asks ColourAt for the colour at the centre of a pixel and compresses one row at a
 * time, so the whole image is not held in memory. Errors inside libjpeg come back through OnError
 * and a long jump to the setjmp point, where the compressor and the file are released.
 */
#include "Jpeg.hpp"

#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace samplepkg {
namespace {

// libjpeg reports a fatal error by calling exit() unless the handler jumps back out.
struct ErrorManager {
  // Must stay the first member: OnError gets a pointer to it and casts that to the whole
  // ErrorManager.
  jpeg_error_mgr base;
  std::jmp_buf back;
  char message[JMSG_LENGTH_MAX];
};

void OnError(j_common_ptr info) {
  auto* manager = reinterpret_cast<ErrorManager*>(info->err);
  manager->base.format_message(info, manager->message);
  std::longjmp(manager->back, 1);
}

struct Colour {
  int red, green, blue;
};

// The colour of the ground at (x, y) in the picture of that kind; outside the area all are grey.
Colour ColourAt(const Site& site, RasterKind kind, double x, double y) {
  if (!site.Inside(x, y)) return {150, 150, 150};
  const double height = site.Height(x, y) - site.baseHeight;
  switch (kind) {
    case RasterKind::Orthophoto: {
      // Adding 200 keeps fmod from going negative down to 200 below the base height. A height of
      // 10 gives 210 mod 40 = 10, a shade of 0.25 and so a red of 85.
      const double shade = std::fmod(height + 200, 40) / 40;
      return {int(70 + 60 * shade), int(110 + 80 * shade), int(50 + 30 * shade)};
    }
    case RasterKind::ZoningPlan: {
      // Housing, park and road zones in bands across the site.
      const int zone = int(std::floor((x + y) / (site.side / 4))) % 3;
      const Colour zones[] = {{250, 220, 120}, {150, 210, 130}, {200, 200, 200}};
      // The remainder of a negative number is negative in C++, so -1 is moved to zone 2.
      return zones[zone < 0 ? zone + 3 : zone];
    }
    case RasterKind::BackgroundMap: {
      // Lines at every 5 metres above the base height, drawn where the ground is less than 0.4
      // above such a step. As 200 is a multiple of 5, adding it does not shift them.
      const double contour = std::fmod(height + 200, 5);
      return contour < 0.4 ? Colour{160, 110, 70} : Colour{245, 240, 225};
    }
  }
  return {0, 0, 0};
}

}  // namespace

bool WriteRaster(const std::string& path, const Site& site, RasterKind kind, int pixels, std::string* error) {
  // Created before setjmp, so a jump back does not skip its construction or its destructor.
  std::vector<JSAMPLE> row(size_t(pixels) * 3);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    *error = "cannot create " + path;
    return false;
  }
  jpeg_compress_struct info{};
  ErrorManager manager{};
  // The handler must be in place before jpeg_create_compress, which can already report an error.
  info.err = jpeg_std_error(&manager.base);
  manager.base.error_exit = OnError;
  // Returns 0 when first passed and 1 when OnError jumps here.
  if (setjmp(manager.back) != 0) {
    jpeg_destroy_compress(&info);
    std::fclose(file);
    *error = std::string("jpeg: ") + manager.message;
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, file);
  info.image_width = JDIMENSION(pixels);
  info.image_height = JDIMENSION(pixels);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 85, TRUE);
  jpeg_start_compress(&info, TRUE);
  // Metres per pixel. For a side of 100 and 50 pixels it is 2, and the row centres run from y = 99
  // down to y = 1.
  const double step = site.side / pixels;
  // jpeg_write_scanlines advances next_scanline, which is what ends this loop.
  while (info.next_scanline < info.image_height) {
    // The first row is the north edge.
    const double y = site.side - (info.next_scanline + 0.5) * step;
    for (int i = 0; i < pixels; ++i) {
      const Colour colour = ColourAt(site, kind, (i + 0.5) * step, y);
      row[size_t(i) * 3 + 0] = JSAMPLE(colour.red);
      row[size_t(i) * 3 + 1] = JSAMPLE(colour.green);
      row[size_t(i) * 3 + 2] = JSAMPLE(colour.blue);
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // Buffered data may not reach the disk until fclose, so its result decides whether the file was
  // written.
  if (std::fclose(file) != 0) {
    *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace samplepkg
