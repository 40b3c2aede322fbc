// The stand-in's layers and materials: found by exact name, made with the next index, read and
// changed, refused as the host refuses them (texture sizes a map cannot hold among them), and
// listed in project.json; and its pen table.
#include <cstring>
#include <functional>
#include <limits>

#include "ACAPI/ACAPinc.hpp"
#include "sim/Attributes.hpp"
#include "sim/Memory.hpp"
#include "support/AddOnTest.hpp"

namespace {

// The tests count on a project that starts with one layer, "Default Layer", and one material,
// "Default Surface", both at index 1. That is why the first attribute a test makes is expected at
// index 2.
class AttributesTest : public AddOnTest {};

API_Attribute Named(API_AttrTypeID type, const std::string& name) {
  API_Attribute attribute;
  BNZeroMemory(&attribute, sizeof(attribute));
  attribute.header.typeID = type;
  // No terminator is copied: the zeroed record supplies it as long as the name is shorter than the
  // array. A name that fills the array stays unterminated, which RefusedRecordsChangeNothing uses
  // on purpose.
  std::memcpy(attribute.header.name, name.data(), std::min(name.size(), sizeof(attribute.header.name)));
  return attribute;
}

API_Attribute Layer(const std::string& name) { return Named(API_LayerID, name); }

// A textured material whose picture is `file` (null for none).
API_Attribute Material(const std::string& name, IO::Location* file, double xSize, double ySize) {
  API_Attribute attribute = Named(API_MaterialID, name);
  API_MaterialType& m = attribute.material;
  m.ambientPc = 70;
  m.diffusePc = 70;
  m.surfaceRGB = {1, 0.5, 0};
  m.ifill = ACAPI_CreateAttributeIndex(2);
  m.fillCol = 5;
  m.texture.status = 4096;
  m.texture.xSize = xSize;
  m.texture.ySize = ySize;
  // The texture takes the material's own name, converted from UTF-8 to UTF-16 units. As with the
  // header name, the zeroed array ends it, so the name has to be shorter than texName.
  const GS::UniString texName(name.c_str(), GS::CC_UTF8);
  std::copy(texName.ToUStr(), texName.ToUStr() + texName.GetLength(), m.texture.texName);
  // Only the pointer is stored, so the location must outlive the record and its copies.
  m.texture.fileLoc = file;
  return attribute;
}

TEST_F(AttributesTest, LayersAreFoundByExactNameAndMadeWithTheNextIndex) {
  API_Attribute veg = Layer("Veg");
  // For a search, APIERR_BADNAME is the plain "not found" answer, and the test needs it here to
  // know that the create below makes a new layer.
  ASSERT_EQ(ACAPI_Attribute_Search(&veg.header), APIERR_BADNAME);
  ASSERT_EQ(ACAPI_Attribute_Create(&veg, nullptr), NoError);
  // The create writes the new index into the caller's header; the search below does the same for a
  // record that knows only its name.
  EXPECT_EQ(veg.header.index, API_AttributeIndex(2));
  API_Attribute again = Layer("Veg");
  ASSERT_EQ(ACAPI_Attribute_Search(&again.header), NoError);
  EXPECT_EQ(again.header.index, API_AttributeIndex(2));
  API_Attribute other = Layer("veg");
  EXPECT_EQ(ACAPI_Attribute_Search(&other.header), APIERR_BADNAME) << "names are compared byte for byte";
  API_Attribute first = Layer("Default Layer");
  ASSERT_EQ(ACAPI_Attribute_Search(&first.header), NoError);
  EXPECT_EQ(first.header.index, API_AttributeIndex(1));
  EXPECT_EQ(sim::ProjectJson()["attributes"]["layers"],
            (nlohmann::json{{{"index", 1}, {"name", "Default Layer"}}, {{"index", 2}, {"name", "Veg"}}}));
}

// Search and create have separate expected codes because they look at different things: a free
// name is an error to a search and exactly what a create needs.
struct RefusalCase {
  const char* what;
  API_Attribute attribute;
  GSErrCode search;
  GSErrCode create;
};

TEST_F(AttributesTest, RefusedRecordsChangeNothing) {
  // The refusal is keyed by name and no such layer exists, so the search reports it as not found
  // and only the create meets the refusal.
  sim::TheAttributes().refusedLayers["Låst"] = APIERR_NOACCESSRIGHT;
  API_Attribute unterminated = Layer(std::string(API_AttrNameLen, 'x'));
  API_Attribute zombie = Layer("Stein");
  zombie.header.typeID = API_ZombieAttrID;
  API_Attribute unendedTexture = Material("Stein", nullptr, 1, 1);
  // With no zero left in the array the texture name has no end. The search goes by the header's
  // name alone and just finds nothing; the create reads the texture too and returns
  // APIERR_BADPARS.
  std::fill(std::begin(unendedTexture.material.texture.texName), std::end(unendedTexture.material.texture.texName),
            GS::uchar_t('x'));
  // 0xC3 opens a two-byte UTF-8 character, so "H\xC3" ends before its second byte. "Default Layer"
  // is accepted as a material because layers and materials do not share their names; it is the one
  // case here that makes something.
  const RefusalCase cases[] = {
      {"in use", Layer("Default Layer"), NoError, APIERR_ATTREXIST},
      {"refused by name", Layer("Låst"), APIERR_BADNAME, APIERR_NOACCESSRIGHT},
      {"empty", Layer(""), APIERR_BADNAME, APIERR_BADNAME},
      {"cut inside a character", Layer("H\xC3"), APIERR_BADNAME, APIERR_BADNAME},
      {"not terminated", unterminated, APIERR_BADPARS, APIERR_BADPARS},
      {"not an attribute type", zombie, APIERR_BADID, APIERR_BADID},
      {"material in use", Material("Default Surface", nullptr, 1, 1), NoError, APIERR_ATTREXIST},
      {"material named like a layer", Material("Default Layer", nullptr, 1, 1), APIERR_BADNAME, NoError},
      {"material without a name", Material("", nullptr, 1, 1), APIERR_BADNAME, APIERR_BADNAME},
      {"texture name not ended", unendedTexture, APIERR_BADNAME, APIERR_BADPARS},
  };
  // Each case is taken by value since the calls need a writable record and the table is const. The
  // search comes first, so it sees the project before the create can add to it.
  for (RefusalCase c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ACAPI_Attribute_Search(&c.attribute.header), c.search);
    EXPECT_EQ(ACAPI_Attribute_Create(&c.attribute, nullptr), c.create);
  }
  // All cases ran in the same project, so a refused record that had been kept would show in these
  // counts.
  EXPECT_EQ(sim::TheAttributes().layers.size(), 1u);
  EXPECT_EQ(sim::TheAttributes().materials.size(), 2u) << "the default surface and the one named like a layer";
  EXPECT_EQ(ACAPI_Attribute_Search(nullptr), APIERR_BADPARS);
  EXPECT_EQ(ACAPI_Attribute_Create(nullptr, nullptr), APIERR_BADPARS);
}

TEST_F(AttributesTest, MaterialsKeepTheirTextureAndAreChangedByIndex) {
  IO::Location picture(GS::UniString("/lib/TUNDREL Library/Tundrel_ORTOFOTO_P.jpg"));
  API_Attribute ortofoto = Material("Tundrel_ORTOFOTO", &picture, 1.2, 0);
  // A height of 0 is accepted here; the change to 0.8 further down is what project.json must show.
  ASSERT_EQ(ACAPI_Attribute_Create(&ortofoto, nullptr), NoError);
  EXPECT_EQ(ortofoto.header.index, API_AttributeIndex(2)) << "a fresh project has its default surface";
  EXPECT_EQ(ortofoto.material.texture.fileLoc, &picture) << "the location stays the caller's";
  API_Attribute again = Material("Tundrel_ORTOFOTO", nullptr, 1, 1);
  EXPECT_EQ(ACAPI_Attribute_Create(&again, nullptr), APIERR_ATTREXIST);
  ASSERT_EQ(ACAPI_Attribute_Search(&again.header), NoError);
  EXPECT_EQ(again.header.index, API_AttributeIndex(2));

  IO::Location file;
  // The lookup goes by index, so the name starts empty and is filled by the call. The caller
  // provides the location object: its pointer comes back unchanged while the object receives the
  // picture's path.
  API_Attribute read = Named(API_MaterialID, "");
  read.header.index = API_AttributeIndex(2);
  read.material.texture.fileLoc = &file;
  ASSERT_EQ(ACAPI_Attribute_Get(&read), NoError);
  EXPECT_STREQ(read.header.name, "Tundrel_ORTOFOTO");
  EXPECT_EQ(read.material.texture.fileLoc, &file);
  EXPECT_EQ(file, picture);
  EXPECT_EQ(read.material.texture.xSize, 1.2);
  EXPECT_EQ(GS::UniString(read.material.texture.texName).ToUtf8(), "Tundrel_ORTOFOTO");

  // The record just read is sent back with one field changed. Its fileLoc still points to the
  // filled location, so the picture is kept along with the new height.
  read.material.texture.ySize = 0.8;
  ASSERT_EQ(ACAPI_Attribute_Modify(&read, nullptr), NoError);
  API_Attribute other = Material("Tundrel_PLAN", nullptr, 1, 1);
  ASSERT_EQ(ACAPI_Attribute_Create(&other, nullptr), NoError);
  // Renaming to a name that another material holds is refused, just as creating it twice was.
  std::strcpy(other.header.name, "Tundrel_ORTOFOTO");
  EXPECT_EQ(ACAPI_Attribute_Modify(&other, nullptr), APIERR_ATTREXIST);
  // The header still carries the taken name, so getting APIERR_BADINDEX rather than
  // APIERR_ATTREXIST shows that the index is checked before the name.
  other.header.index = API_AttributeIndex(9);
  EXPECT_EQ(ACAPI_Attribute_Modify(&other, nullptr), APIERR_BADINDEX);
  EXPECT_EQ(ACAPI_Attribute_Get(&other), APIERR_BADINDEX);

  // The default surface comes first in the list, so entry 1 is the material with index 2. Colour
  // parts are scaled to 0-255 and rounded: 0.5 gives 127.5, then 128, hence the 80 in "#ff8000".
  const nlohmann::json materials = sim::ProjectJson()["attributes"]["materials"];
  ASSERT_EQ(materials.size(), 3u);
  EXPECT_EQ(materials[1], nlohmann::json::parse(R"({"index": 2, "name": "Tundrel_ORTOFOTO", "type": 0,
      "ambient": 70, "diffuse": 70, "specular": 0, "transparency": 0, "surface_rgb": "#ff8000", "fill": 2,
      "fill_pen": 5, "texture": {"name": "Tundrel_ORTOFOTO", "file": "/lib/TUNDREL Library/Tundrel_ORTOFOTO_P.jpg",
      "status": 4096, "x_size": 1.2, "y_size": 0.8, "rotation": 0.0, "file_flags": 0}})"));
  // A material made without a location is listed with a null file, not an empty path.
  EXPECT_EQ(materials[2]["texture"]["file"], nullptr);
}

TEST_F(AttributesTest, TheDefinitionHandlesGoBackToTheHost) {
  // The live count is compared with its value at the start, so handles that already exist do not
  // matter.
  const long before = sim::TheMemory().liveHandles;
  API_AttributeDefExt defs;
  BNZeroMemory(&defs, sizeof(defs));
  defs.materialParams = BMAllocateHandle(16, 0, 0);
  ASSERT_EQ(sim::TheMemory().liveHandles, before + 1);
  EXPECT_EQ(ACAPI_DisposeAttrDefsHdls(&defs), NoError);
  // Clearing the field is what lets the second call below find nothing to release instead of
  // releasing the same handle twice.
  EXPECT_EQ(defs.materialParams, nullptr);
  EXPECT_EQ(sim::TheMemory().liveHandles, before);
  EXPECT_EQ(ACAPI_DisposeAttrDefsHdls(&defs), NoError) << "nothing left to release";
  EXPECT_EQ(ACAPI_DisposeAttrDefsHdls(nullptr), APIERR_BADPARS);
}

TEST_F(AttributesTest, PensGiveTheColoursOfThePenTable) {
  // This table is indexed by pen number, while the JSON list starts with pen 1, so pen 7 is entry
  // 6 there.
  sim::TheAttributes().pens[7].rgb = {0, 0.5, 1};
  struct PenCase {
    Int16 index;
    GSErrCode result;
    API_RGBColor rgb;
    const char* shown;
  };
  // Valid pens run from 1 to 255; 0, 256 and -1 lie just outside or below that range.
  const PenCase cases[] = {{1, NoError, {0, 0, 0}, "#000000"},    {7, NoError, {0, 0.5, 1}, "#0080ff"},
                           {0, APIERR_BADINDEX, {}, nullptr},     {256, APIERR_BADINDEX, {}, nullptr},
                           {-1, APIERR_BADINDEX, {}, nullptr}};
  const nlohmann::json pens = sim::ProjectJson()["attributes"]["pens"];
  ASSERT_EQ(pens.size(), 255u) << "pens 1 to 255, in order";
  for (const PenCase& c : cases) {
    SCOPED_TRACE(c.index);
    API_PenType pen = {};
    pen.index = c.index;
    ASSERT_EQ(ACAPI_GetPen(&pen), c.result);
    // A refused pen has no colour to compare, and its index would lead outside the JSON list: 0 -
    // 1 is no entry.
    if (c.result != NoError) continue;
    EXPECT_EQ(pen.index, c.index);
    EXPECT_EQ(pen.rgb.f_red, c.rgb.f_red);
    EXPECT_EQ(pen.rgb.f_green, c.rgb.f_green);
    EXPECT_EQ(pen.rgb.f_blue, c.rgb.f_blue);
    EXPECT_EQ(pens[size_t(c.index) - 1], c.shown);
  }
  EXPECT_NE(pens[1], pens[2]) << "neighbouring pens differ";
  EXPECT_EQ(ACAPI_GetPen(nullptr), APIERR_BADPARS);
}

}  // namespace

namespace {

// A texture's size is a length of the map; a material made or changed with one it cannot hold is
// refused as a violation and changes nothing.
TEST_F(AttributesTest, ATextureSizeAMapCannotHoldIsRefused) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  const struct {
    const char* name;
    // Changes one field of an otherwise good texture. The same change goes to a new record and to
    // a copy of an existing one, so create and modify are tested with the same fault.
    std::function<void(API_Texture&)> spoil;
    const char* field;  // null: taken
  } cases[] = {
      {"width past the bound", [](API_Texture& t) { t.xSize = 1e305; }, "texture.xSize"},
      {"height not a number", [](API_Texture& t) { t.ySize = kNaN; }, "texture.ySize"},
      {"negative infinity", [](API_Texture& t) { t.xSize = -kInfinity; }, "texture.xSize"},
      {"rotation not a number", [](API_Texture& t) { t.rotAng = kNaN; }, "texture.rotAng"},
      {"a kilometre-wide picture, turned many times", [](API_Texture& t) {
         t.xSize = 1000;
         t.rotAng = 100;
       },
       nullptr},
  };
  // Copies of this record carry its index, which is how the modify calls below reach it. Its width
  // of 2 is the value that must survive each refusal.
  API_Attribute kept = Material("Tundrel_PLAN", nullptr, 2, 3);
  ASSERT_EQ(ACAPI_Attribute_Create(&kept, nullptr), NoError);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t materials = sim::TheAttributes().materials.size();
    API_Attribute made = Material("Tundrel_ORTOFOTO", nullptr, 1, 1);
    c.spoil(made.material.texture);
    API_Attribute changed = kept;
    c.spoil(changed.material.texture);
    // The accepted case has to stay last: it really changes the kept material to a width of 1000,
    // and a refused case after it would fail the check for 2.
    if (c.field == nullptr) {
      EXPECT_EQ(ACAPI_Attribute_Modify(&changed, nullptr), NoError);
      EXPECT_TRUE(TakeViolations().empty());
      continue;
    }
    EXPECT_EQ(ACAPI_Attribute_Create(&made, nullptr), APIERR_BADPARS);
    EXPECT_EQ(ACAPI_Attribute_Modify(&changed, nullptr), APIERR_BADPARS);
    EXPECT_EQ(sim::TheAttributes().materials.size(), materials);
    // Materials are looked up by attribute index here, not by position in project.json.
    EXPECT_EQ(sim::TheAttributes().materials[kept.header.index.ToInt32()].record.texture.xSize, 2);
    // Taking the violations also empties the record of them, so each refused case sees just its
    // own two: the create's, then the modify's.
    const std::vector<sim::ContractViolation> violations = TakeViolations();
    ASSERT_EQ(violations.size(), 2u);
    EXPECT_EQ(violations[0].operation, "ACAPI_Attribute_Create");
    EXPECT_EQ(violations[1].operation, "ACAPI_Attribute_Modify");
    for (const sim::ContractViolation& v : violations) {
      EXPECT_EQ(v.code, APIERR_BADPARS);
      EXPECT_NE(v.detail.find(std::string(c.field) + " = "), std::string::npos) << v.detail;
    }
    // Each message starts with the name in the refused record, which tells the new material from
    // the existing one.
    EXPECT_EQ(violations[0].detail.rfind("material \"Tundrel_ORTOFOTO\": ", 0), 0u) << violations[0].detail;
    EXPECT_EQ(violations[1].detail.rfind("material \"Tundrel_PLAN\": ", 0), 0u) << violations[1].detail;
  }
}

}  // namespace
