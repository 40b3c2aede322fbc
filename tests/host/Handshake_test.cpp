// The built add-on as the host loads it: its exports, and its callbacks before and after the table.
#include <dlfcn.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "ACAPI/Exports.hpp"
#include "support/AddOnTest.hpp"

namespace {

// A private copy of Tundrel.so, so every test gets the add-on as freshly loaded.
class LoadedAddOnTest : public AddOnTest {
protected:
  // The copy gives dlopen a path it has not loaded yet, so the library gets its own static state
  // instead of another reference to one already open. The resource module goes beside it because
  // the host is handed only the library's path when it connects.
  void SetUp() override {
    AddOnTest::SetUp();
    std::string copy = TestFolder() + "/Tundrel.so";
    std::filesystem::copy_file(AddOnFolder() + "/Tundrel.so", copy);
    std::filesystem::copy_file(AddOnFolder() + "/Tundrel.rsrc", TestFolder() + "/Tundrel.rsrc");
    // RTLD_NOW binds undefined functions at load, so a missing one fails here with dlerror's text
    // and not at its first call. RTLD_LOCAL keeps the copy's symbols from serving libraries loaded
    // later.
    library = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    getExported = reinterpret_cast<GetExportedFuncAddrsProc>(dlsym(library, "GetExportedFuncAddrs"));
    setImported = reinterpret_cast<SetImportedFuncAddrsProc>(dlsym(library, "SetImportedFuncAddrs"));
    ASSERT_NE(getExported, nullptr);
    ASSERT_NE(setImported, nullptr);
  }
  void TearDown() override {
    // GoogleTest runs TearDown even when an assertion in SetUp has failed, so the library may
    // still be null here.
    if (library != nullptr) dlclose(library);
    AddOnTest::TearDown();
  }

  void* library = nullptr;
  GetExportedFuncAddrsProc getExported = nullptr;
  SetImportedFuncAddrsProc setImported = nullptr;
};

TEST_F(LoadedAddOnTest, ExportsTheFourCallbacksAndTheVersions) {
  API_ExportedFuncs exported;
  ASSERT_EQ(getExported(&exported), NoError);
  EXPECT_EQ(exported.interfaceVersion, 0x1D0001u);
  EXPECT_EQ(exported.hostVersion, 29000);
  EXPECT_NE(exported.checkEnvironment, nullptr);
  EXPECT_NE(exported.registerInterface, nullptr);
  EXPECT_NE(exported.initialize, nullptr);
  EXPECT_NE(exported.freeData, nullptr);
}

TEST_F(LoadedAddOnTest, CallbacksDoNothingBeforeTheTableArrives) {
  API_ExportedFuncs exported;
  ASSERT_EQ(getExported(&exported), NoError);
  API_EnvirParams envir;
  // The environment check reports 0 but leaves the add-on's name unset, while the other three
  // callbacks return an error.
  EXPECT_EQ(exported.checkEnvironment(&envir), 0);
  EXPECT_TRUE(envir.addOnInfo.name.IsEmpty());
  EXPECT_EQ(exported.registerInterface(), APIERR_GENERAL);
  EXPECT_EQ(exported.initialize(nullptr), APIERR_GENERAL);
  EXPECT_EQ(exported.freeData(), APIERR_GENERAL);
  EXPECT_TRUE(sim::ProjectJson()["menus"].empty());
}

// A resource module that cannot be read is refused with the system's reason, not thrown.
TEST_F(LoadedAddOnTest, AResourceModuleThatCannotBeReadIsRefused) {
  const std::string module = TestFolder() + "/Tundrel.rsrc";
  // A directory under the module's name exists, unlike a missing file, yet reading it fails with
  // the system's "Is a directory", the reason the error must carry.
  std::filesystem::remove(module);
  std::filesystem::create_directory(module);
  std::string error;
  EXPECT_FALSE(sim::ConnectAddOn(getExported, setImported, TestFolder() + "/Tundrel.so", &error));
  EXPECT_EQ(error, "cannot read the resource module " + module + ": Is a directory");
}

TEST_F(LoadedAddOnTest, StartsOnceTheHostHasHandedItsTable) {
  std::string error;
  ASSERT_TRUE(sim::ConnectAddOn(getExported, setImported, TestFolder() + "/Tundrel.so", &error)) << error;
  ASSERT_EQ(sim::StartAddOn(&error), NoError) << error;
  nlohmann::json project = sim::ProjectJson();
  EXPECT_EQ(project["addon"]["name"], "Tundrel");
  EXPECT_EQ(project["menus"].size(), 6u);
  EXPECT_EQ(sim::StopAddOn(), NoError);
}

TEST(AddOnLibrary, ExportsOnlyTheHandshake) {
  // -D lists the dynamic symbols and --defined-only drops those the library merely imports.
  std::string command = "nm -D --defined-only '" + AddOnFolder() + "/Tundrel.so'";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::set<std::string> symbols;
  std::array<char, 512> line{};
  while (std::fgets(line.data(), line.size(), pipe) != nullptr) {
    std::string text = line.data();
    // A line such as "0000000000001139 T Name\n" gives "Name\n" after its last space, and the
    // erase below then cuts the newline.
    std::string name = text.substr(text.find_last_of(' ') + 1);
    name.erase(name.find_last_not_of("\n") + 1);
    symbols.insert(name);
  }
  ASSERT_EQ(pclose(pipe), 0);
  EXPECT_EQ(symbols, (std::set<std::string>{"GetExportedFuncAddrs", "SetImportedFuncAddrs"}));
}

}  // namespace
