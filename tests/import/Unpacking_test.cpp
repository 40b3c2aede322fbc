// Unpacking packages into project folders: plain packages, hostile ones and bad project names.
#include "import/Unpacking.hpp"

#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GSRoot/Exceptions.hpp"
#include "InputOutput/File.hpp"
#include "import/FolderListing.hpp"
#include "support/AddOnTest.hpp"
#include "support/Files.hpp"
#include "support/FolderTree.hpp"
#include "support/ZipWriter.hpp"

namespace {

namespace fs = std::filesystem;

// The order matters to AFailedWriteFailsTheUnpacking, which counts on the drawing being the second
// file; the folder entry writes none. The last name is split into two literals because the d and e
// after \xA5 would otherwise be read as part of the hex escape.
const std::vector<ZipEntry> PlainPackage = {
    {"3D-modell/", "", ZipEntry::Folder},
    {"3D-modell/3ds/Terreng.3ds", "terrain"},
    {"3D-modell/Basiskart/Alle data.dxf", "drawing"},
    {"3D-modell\\Vegetasjon\\Vegetasjon.csv", "trees"},  // Windows separators
    {"./3D-modell/Area.json", "{}"},
    {"3D-modell/Ortofoto/Omr\xC3\xA5" "de.jpg", "picture"},
};

// Each test writes a zip into the test's folder, unpacks it into "import" and compares the files,
// the failure text or the full list of paths before and after. That comparison is how a refused
// package is shown to leave no trace, inside the import folder or next to it.
class UnpackingTest : public AddOnTest {
protected:
  void SetUp() override {
    AddOnTest::SetUp();
    // The tree is rooted in TestFolder(), so the base class is set up first. The project "Old"
    // exists from the start, both as a name already taken and as something that no unpacking may
    // touch.
    tree = std::make_unique<FolderTree>(TestFolder());
    tree->MakeFile("import/Old/3D-modell/3ds/Veg.3ds");
  }

  // Every path below the test's folder, relative to it.
  std::set<std::string> Everything() const { return PathsBelow(TestFolder()); }

  // Takes the zip's path relative to the test's folder and always unpacks into "import". Tests
  // that need another target or a relative package call UnpackPackage themselves.
  bool Unpack(const std::string& zip, const GS::UniString& project, GS::UniString* failure,
              const UnpackLimits& limits = UnpackLimits{}) {
    return UnpackPackage(tree->At(zip), tree->At("import"), project, limits, failure);
  }

  std::unique_ptr<FolderTree> tree;
};

TEST_F(UnpackingTest, ProjectNameIsTheFileNameUpToItsLastDot) {
  EXPECT_EQ(ProjectNameOfPackage(IO::Location("/d/North.West.zip")), GS::UniString("North.West"));
  EXPECT_EQ(ProjectNameOfPackage(IO::Location("/d/Plain")), GS::UniString("Plain"));
  // A name that is all extension leaves an empty project name, which UnpackPackage refuses.
  EXPECT_EQ(ProjectNameOfPackage(IO::Location("/d/.zip")), GS::UniString());
}

TEST_F(UnpackingTest, PlainPackageBecomesTheProjectFolder) {
  ASSERT_TRUE(WriteZip(tree->Path("North.West.zip"), PlainPackage));
  // Left over by an import that did not finish.
  tree->MakeFile(std::string("import/") + UnpackingFolderName + "/stale.txt");

  GS::UniString failure;
  ASSERT_TRUE(Unpack("North.West.zip", "North.West", &failure)) << failure.ToUtf8();
  EXPECT_EQ(ReadFile(tree->Path("import/North.West/3D-modell/3ds/Terreng.3ds")), "terrain");
  EXPECT_EQ(ReadFile(tree->Path("import/North.West/3D-modell/Basiskart/Alle data.dxf")), "drawing");
  EXPECT_EQ(ReadFile(tree->Path("import/North.West/3D-modell/Vegetasjon/Vegetasjon.csv")), "trees");
  EXPECT_EQ(ReadFile(tree->Path("import/North.West/3D-modell/Area.json")), "{}");
  EXPECT_EQ(ReadFile(tree->Path("import/North.West/3D-modell/Ortofoto/Omr\xC3\xA5" "de.jpg")), "picture");
  // The files are unpacked in this folder first and it must be gone after a success. What an
  // earlier import left in it must not end up in the new project either.
  EXPECT_FALSE(fs::exists(tree->Path(std::string("import/") + UnpackingFolderName)));
  EXPECT_FALSE(fs::exists(tree->Path("import/North.West/stale.txt")));

  folder_listing listing;
  // The unpacking removed the folder, so it is made again here: the listing has to skip it when it
  // is really there.
  tree->MakeFolder(std::string("import/") + UnpackingFolderName);
  listing.list_folders(tree->Text("import"));
  EXPECT_EQ(listing.names.size(), 2u);  // North.West and Old, never the unpacking folder
  EXPECT_FALSE(listing.contains(UnpackingFolderName));
}

TEST_F(UnpackingTest, NamesNotMarkedAsUtf8AreReadInTheZipsCodePage) {
  // The question mark holds the place of one byte that is set below. The second name has the bytes
  // C3 A5, which code page 437 would read as two characters; as they form valid UTF-8, one letter
  // is expected.
  ASSERT_TRUE(WriteZip(tree->Path("Old.zip"), {{"3D-modell/Ortofoto/Omr?de.jpg", "picture"},
                                               {"3D-modell/Omr\xC3\xA5" "de.txt", "unmarked UTF-8"}}));
  // Code page 437 writes the letter as 0x86; the name is not marked as UTF-8.
  std::string bytes = ReadFile(tree->Path("Old.zip"));
  // A zip holds each name twice, in front of the data and in the directory at the end, so all
  // occurrences are changed. One byte replaces one byte, which keeps the lengths and offsets in
  // the zip right.
  for (size_t at = bytes.find("Omr?de"); at != std::string::npos; at = bytes.find("Omr?de", at)) bytes[at + 3] = '\x86';
  WriteFile(tree->Path("Old.zip"), bytes);
  GS::UniString failure;
  ASSERT_TRUE(Unpack("Old.zip", "Older", &failure)) << failure.ToUtf8();
  EXPECT_EQ(ReadFile(tree->Path("import/Older/3D-modell/Ortofoto/Omr\xC3\xA5" "de.jpg")), "picture");
  EXPECT_EQ(ReadFile(tree->Path("import/Older/3D-modell/Omr\xC3\xA5" "de.txt")), "unmarked UTF-8");
}

TEST_F(UnpackingTest, HostilePackagesLeaveNothingBehind) {
  // Inside the test's folder on purpose: a file that escaped to this path would show up in
  // Everything().
  const std::string outside = TestFolder() + "/outside.txt";
  const std::string bigFile(4096, 'x');
  const struct {
    const char* what;
    std::vector<ZipEntry> entries;
    UnpackLimits limits;
    // Empty braces stand for the default limits; otherwise the first number limits the entries and
    // the second the bytes. Two files of 4096 bytes make 8192, so 8191 is one too few. The link's
    // target leads three folders up from 3D-modell, past the project and import folders, so the
    // entry after it would land on the outside path.
    std::string failure;
  } cases[] = {
      {"dot dot", {{"3D-modell/a.txt", "a"}, {"3D-modell/../../outside.txt", "escaped"}}, {},
       "the entry \"3D-modell/../../outside.txt\" leads out of the project folder"},
      {"absolute", {{"3D-modell/a.txt", "a"}, {outside, "escaped"}}, {},
       "the entry \"" + outside + "\" has an absolute path"},
      {"link", {{"3D-modell/", "", ZipEntry::Folder}, {"3D-modell/up", "../../..", ZipEntry::Link},
                {"3D-modell/up/outside.txt", "escaped"}}, {},
       "the entry \"3D-modell/up\" is a link"},
      {"too large", {{"3D-modell/a.bin", bigFile}, {"3D-modell/b.bin", bigFile}}, {100, 6000},
       "it unpacks to more than 6000 bytes"},
      {"one entry too many", {{"a", "1"}, {"b", "2"}, {"c", "3"}}, {2, 6000}, "it holds more than 2 entries"},
      {"one byte too many", {{"3D-modell/a.bin", bigFile}, {"3D-modell/b.bin", bigFile}}, {100, 8191},
       "it unpacks to more than 8191 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(WriteZip(tree->Path("Bad.zip"), c.entries));
    // Taken after the zip is written, so that the package itself is in both sets. Files unpacked
    // before the bad entry was met, such as a.txt, have to be gone again.
    const std::set<std::string> before = Everything();
    GS::UniString failure;
    EXPECT_FALSE(Unpack("Bad.zip", "Bad", &failure, c.limits));
    EXPECT_EQ(failure.ToUtf8(), c.failure);
    EXPECT_EQ(Everything(), before);
  }
}

TEST_F(UnpackingTest, PackagesAtTheLimitsUnpack) {
  const std::string bigFile(4096, 'x');
  const struct {
    const char* what;
    std::vector<ZipEntry> entries;
    UnpackLimits limits;
  } cases[] = {
      {"as many entries as allowed", {{"a", "1"}, {"b", "2"}, {"c", "3"}}, {3, 6000}},
      {"as many bytes as allowed", {{"3D-modell/a.bin", bigFile}, {"3D-modell/b.bin", bigFile}}, {100, 8192}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(WriteZip(tree->Path("Full.zip"), c.entries));
    GS::UniString failure;
    EXPECT_TRUE(Unpack("Full.zip", "Full", &failure, c.limits)) << failure.ToUtf8();
    for (const ZipEntry& entry : c.entries) EXPECT_EQ(ReadFile(tree->Path("import/Full/" + entry.path)), entry.data);
    // Both cases use the same project name, and an existing folder would refuse the second.
    fs::remove_all(tree->Path("import/Full"));
  }
}

// A stored entry whose bytes no longer match their checksum: libarchive only warns about it.
TEST_F(UnpackingTest, ADamagedEntryFailsTheUnpacking) {
  const std::string data = "terrain bytes that the checksum covers";
  // The last argument has the data stored uncompressed, so that its text can be found in the zip
  // and changed there.
  ASSERT_TRUE(WriteZip(tree->Path("Damaged.zip"),
                       {{"3D-modell/", "", ZipEntry::Folder}, {"3D-modell/3ds/Terreng.3ds", data},
                        {"3D-modell/Area.json", "{}"}},
                       true));
  std::string bytes = ReadFile(tree->Path("Damaged.zip"));
  const size_t at = bytes.find(data);
  ASSERT_NE(at, std::string::npos) << "stored as it is";
  // Turns the i of "terrain" into a capital. The length stays the same, so only the checksum can
  // give the damage away.
  bytes[at + 5] ^= 0x20;
  WriteFile(tree->Path("Damaged.zip"), bytes);
  const std::set<std::string> before = Everything();
  GS::UniString failure;
  EXPECT_FALSE(Unpack("Damaged.zip", "Damaged", &failure));
  // The two sums belong to the changed and the original text, so a new text or another changed
  // byte needs new numbers here.
  EXPECT_EQ(failure.ToUtf8(),
            "the entry \"3D-modell/3ds/Terreng.3ds\" cannot be read: ZIP bad CRC: 0xbc90ce97 should be 0xd477cfb2");
  EXPECT_EQ(Everything(), before);
}

// The host's file layer failing a file of the package: every write and the closing flush count.
TEST_F(UnpackingTest, AFailedWriteFailsTheUnpacking) {
  // Shared by the write and the close, since buffered data may fail to reach the disk only when
  // the file is closed.
  const std::string written = "the entry \"3D-modell/Basiskart/Alle data.dxf\" cannot be written: "
                              "the disk is full or the write failed";
  const struct {
    const char* operation;
    std::string failure;
  } cases[] = {
      {"IO::File::Open", "the file of the entry \"3D-modell/Basiskart/Alle data.dxf\" cannot be opened for writing"},
      {"IO::File::WriteBin", written},
      {"IO::File::Close", written},
  };
  ASSERT_TRUE(WriteZip(tree->Path("North.zip"), PlainPackage));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.operation);
    const std::set<std::string> before = Everything();
    // Removes the fault armed by the case before, which would otherwise still be there for this
    // one.
    Faults().Clear();
    // The first file is complete by then and has to be cleaned up too. For WriteBin the count fits
    // because each of these tiny files takes a single write.
    Faults().FailAt(c.operation, 2, IO::WriteError);  // the second file of the package
    GS::UniString failure;
    EXPECT_FALSE(Unpack("North.zip", "North", &failure));
    EXPECT_EQ(failure.ToUtf8(), c.failure);
    EXPECT_EQ(Everything(), before);
  }
}

// A file system of a few kilobytes, mounted for the test in a mount namespace of its own, so
// that nothing outlives the test process.
class SmallDisk {
public:
  // The folder must exist already. A failure does not throw: its reason goes into problem, and the
  // caller decides what to do.
  explicit SmallDisk(const std::string& folder) : folder(folder) {
    // The order matters: first a mount namespace of its own, then all mounts in it made private,
    // so that the new one does not spread back to the system, and only then the small disk. The
    // first failing call ends the chain, so errno is its own. These calls need privileges that a
    // test run may lack.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0)
      problem = std::strerror(errno);
  }
  ~SmallDisk() {
    // Only undone if it was mounted. The detaching form works even while something in the folder
    // is still in use.
    if (problem.empty()) ::umount2(folder.c_str(), MNT_DETACH);
  }
  std::string problem;  // why it could not be mounted

private:
  std::string folder;
};

TEST_F(UnpackingTest, AFullDiskFailsTheUnpacking) {
  // 256 KiB against a disk of 64 KiB, so the space runs out in the middle of this file. The zip
  // itself lies outside the small disk.
  std::string big(256 * 1024, 0);
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7919 % 251);
  ASSERT_TRUE(WriteZip(tree->Path("Big.zip"), {{"3D-modell/Area.json", "{}"}, {"3D-modell/3ds/Big.3ds", big}}));
  tree->MakeFolder("small");
  // Declared after the folder is made and kept to the end of the test: once it is unmounted, the
  // path shows the bare folder beneath, and the check for emptiness would prove nothing.
  SmallDisk disk(tree->Path("small"));
  if (!disk.problem.empty()) GTEST_SKIP() << "no small file system can be mounted here (" << disk.problem << ")";
  GS::UniString failure;
  EXPECT_FALSE(UnpackPackage(tree->At("Big.zip"), tree->At("small"), "Big", UnpackLimits{}, &failure));
  EXPECT_EQ(failure.ToUtf8(),
            "the entry \"3D-modell/3ds/Big.3ds\" cannot be written: the disk is full or the write failed");
  EXPECT_TRUE(fs::is_empty(tree->Path("small"))) << "nothing left on the full disk";
}

TEST_F(UnpackingTest, APackageNamedRelativelyUnpacksWithoutMovingTheWorkingFolder) {
  ASSERT_TRUE(WriteZip(tree->Path("North.zip"), PlainPackage));
  const fs::path previous = fs::current_path();
  fs::current_path(TestFolder());
  GS::UniString failure;
  // The result is kept and checked only after the working folder is back, so that neither the
  // checks nor later tests run from the test's folder.
  const bool unpacked = UnpackPackage(IO::Location("North.zip"), tree->At("import"), "North", UnpackLimits{}, &failure);
  fs::current_path(previous);
  EXPECT_TRUE(unpacked) << failure.ToUtf8();
  EXPECT_EQ(ReadFile(tree->Path("import/North/3D-modell/Area.json")), "{}");
}

TEST_F(UnpackingTest, AnImportFolderReachedThroughALinkTakesThePackage) {
  ASSERT_TRUE(WriteZip(tree->Path("North.zip"), PlainPackage));
  // Only links inside a package are refused; one on the way to the import folder is followed, and
  // the files arrive in the real folder.
  fs::create_directory_symlink(tree->Path("import"), tree->Path("linked"));
  GS::UniString failure;
  EXPECT_TRUE(UnpackPackage(tree->At("North.zip"), tree->At("linked"), "North", UnpackLimits{}, &failure))
      << failure.ToUtf8();
  EXPECT_EQ(ReadFile(tree->Path("import/North/3D-modell/Area.json")), "{}");
}

TEST_F(UnpackingTest, TruncatedAndUnreadablePackagesAreRefused) {
  ASSERT_TRUE(WriteZip(tree->Path("Whole.zip"), PlainPackage));
  std::string bytes = ReadFile(tree->Path("Whole.zip"));
  // A zip ends with a record of at least 22 bytes that leads to its directory, so losing 30 bytes
  // already damages the end. Ten bytes are less than the header of one entry. The casts give the
  // list a single type, which the loop needs.
  for (size_t keep : {bytes.size() - 30, bytes.size() / 2, size_t(10), size_t(0)}) {
    SCOPED_TRACE(keep);
    WriteFile(tree->Path("Cut.zip"), bytes.substr(0, keep));
    const std::set<std::string> before = Everything();
    GS::UniString failure;
    EXPECT_FALSE(Unpack("Cut.zip", "Cut", &failure));
    // Only some text is required, since the wording depends on where the cut falls.
    EXPECT_FALSE(failure.IsEmpty());
    EXPECT_EQ(Everything(), before);
  }
  GS::UniString failure;
  EXPECT_FALSE(Unpack("Missing.zip", "Missing", &failure));
  EXPECT_FALSE(fs::exists(tree->Path("import/Missing")));
}

// A zip of no entries, and a file of no bytes, is an empty package, not one of an unknown format.
TEST_F(UnpackingTest, AnEmptyPackageIsRefusedAsEmpty) {
  // Even a zip without entries has its end record, so the two files differ in size and content but
  // must give the same message.
  ASSERT_TRUE(WriteZip(tree->Path("NoEntries.zip"), {}));
  WriteFile(tree->Path("NoBytes.zip"), "");
  for (const char* zip : {"NoEntries.zip", "NoBytes.zip"}) {
    SCOPED_TRACE(zip);
    const std::set<std::string> before = Everything();
    GS::UniString failure;
    EXPECT_FALSE(Unpack(zip, "Empty", &failure));
    EXPECT_EQ(failure.ToUtf8(), "the package is empty");
    EXPECT_EQ(Everything(), before);
  }
}

TEST_F(UnpackingTest, ProjectNamesThatCannotNameAFolderAreRefused) {
  ASSERT_TRUE(WriteZip(tree->Path("p.zip"), PlainPackage));
  const struct {
    GS::UniString name;
    std::string failure;
  } cases[] = {
      {"", "the project name is empty"},
      {".", "the project name \".\" cannot name a folder"},
      {"..", "the project name \"..\" cannot name a folder"},
      {UnpackingFolderName, std::string("the project name \"") + UnpackingFolderName + "\" cannot name a folder"},
      {"a/b", "the project name \"a/b\" holds a path separator"},
      {"a\\b", "the project name \"a\\b\" holds a path separator"},
      {"Old", "the folder \"" + tree->Path("import/Old") + "\" exists already"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.ToUtf8());
    const std::set<std::string> before = Everything();
    GS::UniString failure;
    EXPECT_FALSE(Unpack("p.zip", c.name, &failure));
    EXPECT_EQ(failure.ToUtf8(), c.failure);
    EXPECT_EQ(Everything(), before);
  }
  // MakeFile wrote the file's own path as its content, so this shows that the existing project was
  // neither replaced nor mixed with the package.
  EXPECT_EQ(ReadFile(tree->Path("import/Old/3D-modell/3ds/Veg.3ds")), "import/Old/3D-modell/3ds/Veg.3ds");
}

TEST_F(UnpackingTest, AThrowOfTheHostLeavesNoUnpackingFolder) {
  ASSERT_TRUE(WriteZip(tree->Path("North.zip"), PlainPackage));
  const std::set<std::string> before = Everything();
  // The first move is made to throw, after files have been unpacked, so the cleaning up must also
  // happen while an exception is on its way out. The exception reaches the caller and is not
  // turned into a failure text.
  Faults().ThrowAt("IO::FileSystem::Move", 1);
  GS::UniString failure;
  EXPECT_THROW(Unpack("North.zip", "North", &failure), GS::Exception);
  EXPECT_EQ(Everything(), before);
}

}  // namespace
