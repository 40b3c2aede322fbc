/*
 * Turns one imported object into a library part and queues it for placement. The object's type
 * chooses the name suffix and whether the part is a slab; its bounds become the box that sizes the
 * part. An unknown type or a name that is too long ends the work before a record is made, while a
 * part that could not be created is still queued.
 */
#include "import/gdl/GeneratedParts.hpp"

#include <cstring>

#include "import/gdl/GdlObjectGenerator.hpp"
#include "shell/Guard.hpp"
#include "shell/Report.hpp"

namespace {

constexpr Int32 RoadCategory = 2;
constexpr Int32 WaterCategory = 5;
constexpr double RoadLift = 0.1;
constexpr double SlabThickness = -0.1;
constexpr USize MaxNameUnits = 255;

const char* CategoryWord(Int32 type) {
  switch (type) {
    case 2: return "Veg";
    case 3: return "Gjerder";
    case 4: return "Objekter";
    case 5: return "Vann";
    case 6: return "Vegetasjon";
    // Null makes AddGeneratedPart return without a part or a message.
    default: return nullptr;
  }
}

BoundingBox3D ObjectBox(const import_object& object) {
  BoundingBox3D box;
  box.minX = object.min_x;
  box.minY = object.min_y;
  box.minZ = object.min_z;
  // The input gives a corner and extents: min_x 10 with extent_x 5 gives maxX 15.
  box.maxX = object.min_x + double(object.extent_x);
  box.maxY = object.min_y + double(object.extent_y);
  box.maxZ = object.min_z + double(object.extent_z);
  return box;
}

}  // namespace

void AddGeneratedPart(const GS::UniString& projectName, const import_object& object,
                      GS::Array<ObjectGenerationInfo>& objects) {
  const char* word = CategoryWord(object.type);
  if (word == nullptr) return;
  GuardHostCallback("AddGeneratedPart()", 0, [&] {
    const GS::UniString name = projectName + "_" + word;
    // Cutting the name could make two categories share one part.
    if (name.GetLength() > MaxNameUnits) {
      ReportMessage("The library part name %s is longer than %u characters: no part is made for it",
                    name.ToCStr().Get(), unsigned(MaxNameUnits));
      return 0;
    }
    API_LibPart part;
    // Zeroed so that the name copied next, without its terminator, ends in a zero even at 255
    // units.
    BNZeroMemory(&part, sizeof(part));
    std::memcpy(part.docu_UName, name.ToUStr(), name.GetLength() * sizeof(GS::uchar_t));
    const bool slab = object.type == RoadCategory || object.type == WaterCategory;
    GdlObjectGenerator generator(ModelFileToRead(object.file), object.pen, object.fillpen, object.bckgrnd,
                                 object.fill, object.surface, slab, SlabThickness);
    // The record goes on as the writer left it; the object placement reports a part not made.
    GuardHostCallback("CreateLibPart()", 0, [&] { return generator.CreateLibPart(part, ObjectBox(object)); });
    // Roads are raised by RoadLift; water, the other slab, stays at 0.
    objects.Push(ObjectGenerationInfo(part, object.type, object.layer, object.type == RoadCategory ? RoadLift : 0));
    return 0;
  });
}
