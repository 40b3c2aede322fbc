// Listings of one folder's files or subfolders, on folder trees made here.
#include "import/FolderListing.hpp"

#include <memory>
#include <string>
#include <vector>

#include "InputOutput/Folder.hpp"
#include "sim/FileLayer.hpp"
#include "support/AddOnTest.hpp"
#include "support/FolderTree.hpp"

namespace {

// Runs folder_listing over small folder trees built on disk for each test, and checks which names
// it keeps and in what order. Most tests go through list_folders or list_files, which set the
// wanted kind and fill the names; one feeds on_file and on_folder directly to check sorting
// without a disk. A listing object is often reused within a test, so names left over from an
// earlier call would show up as a mismatch.
class FolderListingTest : public AddOnTest {
protected:
  void SetUp() override {
    AddOnTest::SetUp();
    tree = std::make_unique<FolderTree>(TestFolder());
  }

  // Held by pointer because the tree is made in SetUp, after the base class has run its own.
  std::unique_ptr<FolderTree> tree;

  // Keeps the listing's own order and does not sort, so comparisons with the result check the
  // order too.
  static std::vector<std::string> Names(const folder_listing& listing) {
    std::vector<std::string> names;
    for (const auto& entry : listing.names) names.push_back(entry.second);
    return names;
  }
};

TEST_F(FolderListingTest, FoldersOnlyAndInOrder) {
  // Made out of order, so creation order cannot pass for sorting; inner lies one level down and
  // must not appear.
  for (const char* name : {"import/b", "import/a", "import/c", "import/a/inner"}) tree->MakeFolder(name);
  tree->MakeFile("import/z.txt");
  tree->MakeLink("import/d", "import/a");

  folder_listing listing;
  listing.list_folders(tree->Text("import"));
  EXPECT_TRUE(listing.wantFolders);
  EXPECT_FALSE(listing.wantFiles);
  EXPECT_EQ(Names(listing), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(FolderListingTest, FilesOnlyAndExactly) {
  // Two names differ only in case, so this test needs a file system that keeps them as separate
  // files.
  for (const char* name : {"3ds/Terreng.3ds", "3ds/terreng.3ds", "3ds/Bygning.3ds", "3ds/old/Veg.3ds",
                           "3ds/H\xC3\xB8ydekurve.txt"})
    tree->MakeFile(name);
  tree->MakeLink("3ds/Vann.3ds", "3ds/Bygning.3ds");

  folder_listing listing;
  listing.list_files(tree->Text("3ds"));
  EXPECT_TRUE(listing.wantFiles);
  EXPECT_FALSE(listing.wantFolders);
  EXPECT_EQ(Names(listing),
            (std::vector<std::string>{"Bygning.3ds", "H\xC3\xB8ydekurve.txt", "Terreng.3ds", "terreng.3ds"}));
  EXPECT_TRUE(listing.contains("Terreng.3ds"));
  EXPECT_FALSE(listing.contains("TERRENG.3DS"));
  EXPECT_FALSE(listing.contains("Veg.3ds")) << "nothing from deeper levels";
  EXPECT_FALSE(listing.contains("Vann.3ds")) << "links are not listed";
}

TEST_F(FolderListingTest, EachListingStartsAfresh) {
  tree->MakeFile("project/Area.json");
  tree->MakeFolder("project/3D-modell");

  folder_listing listing;
  listing.list_files(tree->Text("project"));
  EXPECT_EQ(Names(listing), std::vector<std::string>{"Area.json"});
  listing.list_folders(tree->Text("project"));
  EXPECT_EQ(Names(listing), std::vector<std::string>{"3D-modell"});
  // A missing folder still drops the previous names, while wantFiles stays set: the flags tell
  // what was asked for, not what was found.
  listing.list_files(tree->Text("missing"));
  EXPECT_TRUE(Names(listing).empty());
  EXPECT_TRUE(listing.wantFiles);
  listing.clear();
  EXPECT_FALSE(listing.wantFiles || listing.wantFolders);
}

TEST_F(FolderListingTest, WhatIsNotAReadableFolderListsNothing) {
  tree->MakeFile("file");
  tree->MakeFolder("folder/sub");
  folder_listing listing;
  for (const char* path : {"missing", "file", "missing/sub"}) {
    listing.list_folders(tree->Text(path));
    EXPECT_TRUE(Names(listing).empty()) << path;
  }
  listing.list_folders(GS::UniString());
  EXPECT_TRUE(Names(listing).empty());

  // The folder does hold sub, so an empty result can only come from the refused enumeration. The
  // next call on the same object finds sub again, so the failure does not stick.
  Faults().FailAt("IO::TreeEnumerator::Do", 1, IO::TreeEnumeratorErrors);
  listing.list_folders(tree->Text("folder"));
  EXPECT_TRUE(Names(listing).empty());
  listing.list_folders(tree->Text("folder"));
  EXPECT_EQ(Names(listing), std::vector<std::string>{"sub"});
}

TEST_F(FolderListingTest, SortedByTextAndEachNameOnce) {
  folder_listing listing;
  // Set by hand because no list call runs here to choose the kind.
  listing.wantFiles = true;
  // U+FF01 comes before U+1F600 in bytes, after it in UTF-16 units; the text decides.
  const char* arriving[] = {"b", "a", "b", "C", "\xEF\xBC\x81", "\xF0\x9F\x98\x80", "a", "\xC3\x84"};
  for (const char* name : arriving) listing.on_file(name);
  listing.on_folder("folder");  // not wanted
  // Eight arrivals leave six names, since a and b came twice. U+1F600 begins with the UTF-16 unit
  // D83D, which is below FF01, so it sorts first.
  EXPECT_EQ(Names(listing),
            (std::vector<std::string>{"C", "a", "b", "\xC3\x84", "\xF0\x9F\x98\x80", "\xEF\xBC\x81"}));
}

}  // namespace

namespace {

// A file layer may take a link to a folder for the folder; the listing asks about links itself.
TEST_F(FolderListingTest, ALinkIsNotListedWhenTheFileLayerCallsItAFolder) {
  sim::TheFileLayer().linksFollowed = true;
  tree->MakeFolder("import/a");
  tree->MakeFile("elsewhere/keep.txt");
  tree->MakeLink("import/b", "elsewhere");
  tree->MakeLink("import/c.txt", "elsewhere/keep.txt");
  folder_listing listing;
  listing.list_folders(tree->Text("import"));
  EXPECT_EQ(Names(listing), std::vector<std::string>{"a"});
  // The only file entry in import is the link c.txt, so an empty list shows that links to files
  // are skipped as well.
  listing.list_files(tree->Text("import"));
  EXPECT_TRUE(Names(listing).empty());
}

}  // namespace
