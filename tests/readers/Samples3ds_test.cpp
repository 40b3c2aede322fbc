// Every real 3DS sample against what an independent reading of its chunk tree lists in NAME.chunks.txt.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "readers/Load3ds.hpp"
#include "support/Samples.hpp"

namespace {

namespace fs = std::filesystem;

// One indented line below "objects:". An object that is no mesh has only its name filled in, and
// its counts stay 0.
struct ObjectListing {
  std::string name;
  bool mesh = false;
  size_t vertices = 0, faces = 0, texCoords = 0;
  std::map<std::string, size_t> groupFaces;  // material name -> faces
};

// What one listing file says. The totals are kept beside the objects, so that the test can check
// the model against both.
struct Listing {
  bool unreadable = false;  // "error:" in place of the counts
  size_t meshes = 0, vertices = 0, faces = 0, texCoords = 0;
  std::vector<std::string> materials, textures;
  std::vector<ObjectListing> objects;
};

// Removes blanks only, no tabs or other white space. Text of nothing but blanks gives an empty
// string; otherwise `e` is sure to be a real position as well.
std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(' ');
  const size_t e = s.find_last_not_of(' ');
  return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

// An empty part in the middle is kept, so "a||b" gives three, but one at the very end is not:
// "a|b|" gives two, and an empty string gives none.
std::vector<std::string> Split(const std::string& s, char by) {
  std::vector<std::string> parts;
  std::stringstream in(s);
  for (std::string part; std::getline(in, part, by);) parts.push_back(Trim(part));
  return parts;
}

// ['a', 'b'] -> a, b
std::vector<std::string> QuotedList(const std::string& s) {
  std::vector<std::string> names;
  // Goes from quote to quote, so commas and blanks inside a name stay in it. In ['a', 'b'] the
  // first name lies between positions 1 and 3; the search goes on from 4 and finds the next
  // opening quote at 6.
  for (size_t at = s.find('\''); at != std::string::npos; at = s.find('\'', at)) {
    const size_t end = s.find('\'', at + 1);
    names.push_back(s.substr(at + 1, end - at - 1));
    at = end + 1;
  }
  return names;
}

// Reads line by line, with `inObjects` telling whether indented lines are objects. A file that
// cannot be opened gives a Listing of zeros whose `unreadable` is false.
Listing ReadListing(const fs::path& path) {
  Listing listing;
  std::ifstream in(path);
  bool inObjects = false;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    // Here rfind from position 0 means "starts with". The first line without the two blanks ends
    // the list of objects and is then read as a key.
    if (inObjects && line.rfind("  ", 0) == 0) {
      const std::vector<std::string> f = Split(line, '|');
      ObjectListing object;
      object.name = f.at(0);
      // A mesh has name, vertices, faces and texture coordinates, with the material groups as an
      // optional fifth field.
      object.mesh = f.size() >= 4;
      if (object.mesh) {
        object.vertices = std::stoul(f[1]);
        object.faces = std::stoul(f[2]);
        object.texCoords = std::stoul(f[3]);
        for (const std::string& group : Split(f.size() > 4 ? f[4] : "", ',')) {
          // The last colon separates the count, so a name may hold colons: "A:B:12" is material
          // "A:B" with 12 faces. Groups naming the same material are summed.
          const size_t colon = group.rfind(':');
          if (colon != std::string::npos) object.groupFaces[group.substr(0, colon)] += std::stoul(group.substr(colon + 1));
        }
      }
      listing.objects.push_back(object);
      continue;
    }
    inObjects = false;
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    const std::string key = line.substr(0, colon), value = Trim(line.substr(colon + 1));
    if (key == "error") listing.unreadable = true;
    // "(mesh " is six characters long, so the number starts right after it; stoul stops at the
    // first character that is no digit. From "5 (mesh 3)" comes 3.
    if (key == "named_objects") listing.meshes = std::stoul(value.substr(value.find("(mesh ") + 6));
    if (key == "total_vertices") listing.vertices = std::stoul(value);
    if (key == "total_faces") listing.faces = std::stoul(value);
    if (key == "total_texcoords") listing.texCoords = std::stoul(value);
    if (key == "materials") listing.materials = QuotedList(value);
    if (key == "texture_maps") listing.textures = QuotedList(value);
    if (key == "objects") inObjects = true;
  }
  return listing;
}

// Binary mode matters on Windows, where text mode would change line ends and so shift the chunks.
FileBytes ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return FileBytes(std::istreambuf_iterator<char>(in), {});
}

TEST(Samples3ds, EverySampleMatchesItsListing) {
  const fs::path folder = SampleFolder("3ds");
  SKIP_WITHOUT_SAMPLES(folder);
  int samples = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    std::string ext = entry.path().extension().string();
    // tolower is undefined for negative values, which a plain char can have, hence the cast. Lower
    // case lets ".3DS" count as well.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext != ".3ds") continue;
    ++samples;
    SCOPED_TRACE(entry.path().filename().string());
    fs::path listingPath = entry.path();
    listingPath.replace_extension(".chunks.txt");
    const Listing listing = ReadListing(listingPath);

    Model3ds model;
    const bool result = Load3ds(model, ReadAll(entry.path()), nullptr);
    if (listing.unreadable) {
      EXPECT_FALSE(result);
      // A refused sample must leave nothing behind in the model; its listing has no counts to
      // compare.
      EXPECT_TRUE(model.meshes.empty());
      EXPECT_TRUE(model.materials.empty());
      continue;
    }
    EXPECT_TRUE(result);
    // Must hold before the loop below, which takes one mesh of the model for each mesh listed.
    ASSERT_EQ(model.meshes.size(), listing.meshes);
    size_t vertices = 0, faces = 0, texCoords = 0, m = 0;
    for (const ObjectListing& object : listing.objects) {
      // Objects that are no mesh have no counterpart in the model, so `m` moves on only for meshes
      // and both sides stay in step.
      if (!object.mesh) continue;
      SCOPED_TRACE(object.name);
      const Mesh3ds& mesh = model.meshes.at(m++);
      EXPECT_EQ(mesh.vertices.size(), object.vertices);
      EXPECT_EQ(mesh.faces.size(), object.faces);
      EXPECT_EQ(mesh.texCoords.size(), object.texCoords);
      EXPECT_EQ(mesh.droppedFaces, 0u);
      std::map<std::string, size_t> groupFaces;
      // Without materials, index 0 names nothing and `at` would throw; the map then stays empty.
      // With materials, a face no group names counts for the first one.
      if (!model.materials.empty()) {
        for (const Face3ds& face : mesh.faces) ++groupFaces[model.materials.at(face.material).name];
      }
      EXPECT_EQ(groupFaces, object.groupFaces);
      vertices += mesh.vertices.size();
      faces += mesh.faces.size();
      texCoords += mesh.texCoords.size();
    }
    EXPECT_EQ(vertices, listing.vertices);
    EXPECT_EQ(faces, listing.faces);
    EXPECT_EQ(texCoords, listing.texCoords);
    std::vector<std::string> materials, textures;
    for (const Material3ds& material : model.materials) {
      materials.push_back(material.name);
      // Materials without a texture are left out, the rest keep their order, and a file used twice
      // is listed twice.
      if (!material.textureMap.fileName.empty()) textures.push_back(material.textureMap.fileName);
    }
    EXPECT_EQ(materials, listing.materials);
    EXPECT_EQ(textures, listing.textures);
  }
  // A folder without a single 3DS file would otherwise pass with nothing compared.
  EXPECT_GT(samples, 0);
}

}  // namespace
