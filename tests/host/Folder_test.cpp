// The stand-in's folders: entries in byte order of their names, links never followed,
// missing folders, deleting entries, and injected failures.
#include "InputOutput/Folder.hpp"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ACAPI/APIErrors.hpp"
#include "support/AddOnTest.hpp"
#include "support/FolderTree.hpp"

namespace {

namespace fs = std::filesystem;

class FolderTest : public AddOnTest {
protected:
  void SetUp() override {
    AddOnTest::SetUp();
    tree = std::make_unique<FolderTree>(TestFolder() + "/root");
    root = tree->root;
  }

  std::unique_ptr<FolderTree> tree;
  std::string root;
};

// What Enumerate delivered: names, folders marked with a trailing '/'.
struct Listed {
  std::vector<std::string> names;
  size_t stopAfter = SIZE_MAX;
};

bool ListEntry(const IO::Folder&, const IO::Name& name, bool isFolder, void* userData) {
  auto* listed = static_cast<Listed*>(userData);
  listed->names.push_back(name.ToString().ToUtf8() + (isFolder ? "/" : ""));
  return listed->names.size() < listed->stopAfter;
}

TEST_F(FolderTest, EnumerateDeliversNamesInByteOrder) {
  for (const char* name : {"b", "a", "C", "a.txt", "\xC3\x84rlig.3ds", "_x", "10", "9", "a b"}) tree->MakeFile(name);
  tree->MakeFolder("sub");
  tree->MakeFile("sub/inner");
  tree->MakeLink("to-sub", "sub");
  tree->MakeLink("dangling", "nowhere");

  IO::Folder folder(tree->At());
  ASSERT_EQ(folder.GetStatus(), NoError);
  Listed listed;
  ASSERT_EQ(folder.Enumerate(ListEntry, &listed), NoError);
  EXPECT_EQ(listed.names, (std::vector<std::string>{"10", "9", "C", "_x", "a", "a b", "a.txt", "b", "dangling",
                                                    "sub/", "to-sub", "\xC3\x84rlig.3ds"}));
}

TEST_F(FolderTest, EnumerateStopsWhenTheCallbackSaysSo) {
  for (const char* name : {"c", "a", "b"}) tree->MakeFile(name);
  Listed listed;
  listed.stopAfter = 2;
  EXPECT_EQ(IO::Folder(tree->At()).Enumerate(ListEntry, &listed), NoError);
  EXPECT_EQ(listed.names, (std::vector<std::string>{"a", "b"}));
}

TEST_F(FolderTest, AFolderThatIsNotThere) {
  tree->MakeFile("file");
  struct Case {
    const char* what;
    IO::Location location;
    GSErrCode status;
  };
  const Case cases[] = {
      {"missing", tree->At("missing"), IO::FolderNotFound},
      {"below a missing one", tree->At("missing/deeper"), IO::FolderNotFound},
      {"a file", tree->At("file"), IO::NotAFolder},
      {"the empty location", IO::Location(), IO::FolderNotFound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    IO::Folder folder(c.location);
    EXPECT_EQ(folder.GetStatus(), c.status);
    Listed listed;
    EXPECT_EQ(folder.Enumerate(ListEntry, &listed), c.status);
    EXPECT_TRUE(listed.names.empty());
    IO::TreeEnumerator walker;
    EXPECT_EQ(walker.Do(folder), c.status);
    EXPECT_EQ(folder.Delete("file"), c.status);
  }
  EXPECT_TRUE(fs::exists(root + "/file"));
  EXPECT_FALSE(fs::exists(root + "/missing"));
}

TEST_F(FolderTest, CreatedWhenAskedTo) {
  IO::Folder folder(tree->At("new/deeper"), IO::Folder::Create);
  EXPECT_EQ(folder.GetStatus(), NoError);
  EXPECT_TRUE(fs::is_directory(root + "/new/deeper"));
  IO::Location location;
  ASSERT_EQ(folder.GetLocation(&location), NoError);
  EXPECT_EQ(location, tree->At("new/deeper"));
}

// Writes down every call, with locations relative to the root.
class Recorder : public IO::TreeEnumerator {
public:
  explicit Recorder(std::string root) : root(std::move(root)) {}

  bool EntryFound(const IO::Location&, const IO::Name& name) override {
    return name.ToString() != GS::UniString("skipped");
  }
  bool FileFound(const IO::Location& parent, const IO::Name& name) override {
    Note("file " + Path(parent, name));
    return true;  // a file cannot be gone into, whatever it answers
  }
  bool FolderFound(const IO::Location& parent, const IO::Name& name) override {
    Note("folder " + Path(parent, name));
    return name.ToString() != GS::UniString("closed");
  }
  bool LinkFound(const IO::Location& parent, const IO::Name& name) override {
    Note("link " + Path(parent, name));
    return true;  // nor is a link followed
  }
  void FolderEntered(const IO::Location& folder) override { Note("enter " + Relative(folder)); }
  void FolderExited(const IO::Location& folder) override { Note("exit " + Relative(folder)); }

  std::vector<std::string> calls;

private:
  void Note(const std::string& call) { calls.push_back(call); }
  std::string Relative(const IO::Location& location) const {
    std::string path = location.ToNativePath();
    return path.size() > root.size() ? path.substr(root.size() + 1) : ".";
  }
  std::string Path(const IO::Location& parent, const IO::Name& name) const {
    std::string folder = Relative(parent);
    return (folder == "." ? "" : folder + "/") + name.ToString().ToUtf8();
  }
  std::string root;
};

TEST_F(FolderTest, TreeWalkGoesDepthFirstInByteOrder) {
  tree->MakeFile("b.txt");
  tree->MakeFile("a/z");
  tree->MakeFile("a/y/deep");
  tree->MakeFile("a/skipped/never");
  tree->MakeFile("closed/hidden");
  tree->MakeFolder("c");
  tree->MakeLink("a/up", "");  // a cycle, were links followed
  tree->MakeLink("file-link", "b.txt");

  Recorder recorder(root);
  ASSERT_EQ(recorder.Do(IO::Folder(tree->At())), NoError);
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{
                                "enter .",
                                "folder a",
                                "enter a",
                                "link a/up",
                                "folder a/y",
                                "enter a/y",
                                "file a/y/deep",
                                "exit a/y",
                                "file a/z",
                                "exit a",
                                "file b.txt",
                                "folder c",
                                "enter c",
                                "exit c",
                                "folder closed",
                                "link file-link",
                                "exit .",
                            }));
}

TEST_F(FolderTest, TheDefaultWalkGoesIntoEveryFolder) {
  tree->MakeFile("a/b/c/d");
  tree->MakeFile("a/e");
  tree->MakeLink("a/b/loop", "");
  struct FileNames : IO::TreeEnumerator {
    bool FileFound(const IO::Location&, const IO::Name& name) override {
      names.push_back(name.ToString().ToUtf8());
      return false;
    }
    std::vector<std::string> names;
  } walker;
  EXPECT_EQ(walker.Do(IO::Folder(tree->At())), NoError);
  EXPECT_EQ(walker.names, (std::vector<std::string>{"d", "e"}));
}

TEST_F(FolderTest, DeleteTakesTheEntryAndNothingElse) {
  tree->MakeFile("project/3D-modell/3ds/Terreng.3ds");
  tree->MakeFile("keep/file");
  tree->MakeFile("plain");
  tree->MakeLink("link", "keep");
  IO::Folder folder(tree->At());

  EXPECT_EQ(folder.Delete("project", IO::Folder::DefaultSafety, IO::Folder::Allow), NoError);
  EXPECT_EQ(folder.Delete("plain"), NoError);
  EXPECT_EQ(folder.Delete("link"), NoError);
  EXPECT_FALSE(fs::exists(root + "/project"));
  EXPECT_FALSE(fs::exists(root + "/plain"));
  EXPECT_FALSE(fs::is_symlink(fs::symlink_status(root + "/link")));
  EXPECT_TRUE(fs::exists(root + "/keep/file")) << "a link's target stays";

  EXPECT_EQ(folder.Delete("project"), IO::SourceNotFound);
  for (const char* bad : {"", ".", "..", "keep/file"}) EXPECT_EQ(folder.Delete(bad), IO::IllegalLocation) << bad;
  EXPECT_TRUE(fs::exists(root + "/keep/file"));
}

TEST_F(FolderTest, InjectedFailures) {
  tree->MakeFile("a");
  Faults().FailAt("IO::Folder::Folder", 1, IO::FolderAccessDenied);
  EXPECT_EQ(IO::Folder(tree->At()).GetStatus(), IO::FolderAccessDenied);
  EXPECT_EQ(IO::Folder(tree->At()).GetStatus(), NoError);

  IO::Folder folder(tree->At());
  Faults().FailAt("IO::Folder::Enumerate", 1, IO::FolderAccessDenied);
  Listed listed;
  EXPECT_EQ(folder.Enumerate(ListEntry, &listed), IO::FolderAccessDenied);
  EXPECT_TRUE(listed.names.empty());

  Faults().FailAt("IO::TreeEnumerator::Do", 1, IO::TreeEnumeratorErrors);
  Recorder recorder(root);
  EXPECT_EQ(recorder.Do(folder), IO::TreeEnumeratorErrors);
  EXPECT_TRUE(recorder.calls.empty());

  Faults().FailAt("IO::Folder::Delete", 1, IO::FolderAccessDenied);
  EXPECT_EQ(folder.Delete("a"), IO::FolderAccessDenied);
  EXPECT_TRUE(fs::exists(root + "/a"));
  EXPECT_EQ(folder.Delete("a"), NoError);
}

}  // namespace
