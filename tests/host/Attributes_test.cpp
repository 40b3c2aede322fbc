// The stand-in's layers: found by exact name, made with the next index, refused as the host
// refuses them, and listed in project.json.
#include <cstring>

#include "ACAPI/ACAPinc.hpp"
#include "sim/Attributes.hpp"
#include "support/AddOnTest.hpp"

namespace {

class AttributesTest : public AddOnTest {};

API_Attribute Layer(const std::string& name) {
  API_Attribute attribute;
  BNZeroMemory(&attribute, sizeof(attribute));
  attribute.header.typeID = API_LayerID;
  std::memcpy(attribute.header.name, name.data(), std::min(name.size(), sizeof(attribute.header.name)));
  return attribute;
}

TEST_F(AttributesTest, LayersAreFoundByExactNameAndMadeWithTheNextIndex) {
  API_Attribute veg = Layer("Veg");
  ASSERT_EQ(ACAPI_Attribute_Search(&veg.header), APIERR_BADNAME);
  ASSERT_EQ(ACAPI_Attribute_Create(&veg, nullptr), NoError);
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

struct RefusalCase {
  const char* what;
  API_Attribute attribute;
  GSErrCode search;
  GSErrCode create;
};

TEST_F(AttributesTest, RefusedRecordsChangeNothing) {
  sim::TheAttributes().refusedLayers["Låst"] = APIERR_NOACCESSRIGHT;
  API_Attribute unterminated = Layer(std::string(API_AttrNameLen, 'x'));
  API_Attribute material = Layer("Stein");
  material.header.typeID = API_ZombieAttrID;
  const RefusalCase cases[] = {
      {"in use", Layer("Default Layer"), NoError, APIERR_ATTREXIST},
      {"refused by name", Layer("Låst"), APIERR_BADNAME, APIERR_NOACCESSRIGHT},
      {"empty", Layer(""), APIERR_BADNAME, APIERR_BADNAME},
      {"cut inside a character", Layer("H\xC3"), APIERR_BADNAME, APIERR_BADNAME},
      {"not terminated", unterminated, APIERR_BADPARS, APIERR_BADPARS},
      {"not a layer", material, APIERR_BADID, APIERR_BADID},
  };
  for (RefusalCase c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ACAPI_Attribute_Search(&c.attribute.header), c.search);
    EXPECT_EQ(ACAPI_Attribute_Create(&c.attribute, nullptr), c.create);
  }
  EXPECT_EQ(sim::TheAttributes().layers.size(), 1u);
  EXPECT_EQ(ACAPI_Attribute_Search(nullptr), APIERR_BADPARS);
  EXPECT_EQ(ACAPI_Attribute_Create(nullptr, nullptr), APIERR_BADPARS);
}

}  // namespace
