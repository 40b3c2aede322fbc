// The sample generator when its writes fail: the reason on one line, and nothing of its own left.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/FolderTree.hpp"
#include "support/HostSim.hpp"

namespace {

namespace fs = std::filesystem;

// The generator with files limited to `blocks` kilobytes, so that the bigger models cannot be written.
ShellRun Generate(const std::string& arguments, int blocks, const std::string& environment = "") {
  return RunShell(environment + " sh -c 'ulimit -f " + std::to_string(blocks) + "; trap \"\" XFSZ; exec \"$0\" \"$@\"' '" +
                  std::string(TUNDREL_SAMPLE_GENERATOR) + "' " + arguments);
}

class SampleGeneratorTest : public ::testing::Test {
protected:
  void SetUp() override {
    folder = FreshRunFolder("e2e-samples");
  }
  std::string folder;
};

TEST_F(SampleGeneratorTest, AFailedWriteIsReportedAndWhatWasWrittenRemoved) {
  const struct {
    std::string arguments, output, message;
  } cases[] = {
      {"--folder 2024 1 '" + folder + "/unpacked'", folder + "/unpacked",
       "make_sample_package: cannot write " + folder + "/unpacked/3D-modell/3ds/Terreng.3ds"},
      {"2024 1 '" + folder + "/package.zip'", folder + "/package.zip",
       "make_sample_package: cannot write " + folder + "/package.zip.folder/3D-modell/3ds/Terreng.3ds"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    ShellRun run = Generate(c.arguments, 100);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, c.message + "\n");
    EXPECT_FALSE(fs::exists(c.output));
  }
  EXPECT_TRUE(fs::is_empty(folder));

  // What was there before stays.
  FolderTree(folder).MakeFile("unpacked/notes.txt");
  ShellRun run = Generate("--folder 2024 1 '" + folder + "/unpacked'", 100);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(fs::exists(folder + "/unpacked/notes.txt"));
  EXPECT_FALSE(fs::exists(folder + "/unpacked/3D-modell"));
}

// The package written to a device that is always full: the write's failure, named.
TEST_F(SampleGeneratorTest, AFullDeviceIsReported) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  // libarchive keeps its compressor's memory when a write fails in an entry; the process ends at once.
  const char* options = std::getenv("ASAN_OPTIONS");
  ShellRun run = Generate("2024 1 /dev/full", 1 << 20,
                         "ASAN_OPTIONS='" + std::string(options != nullptr ? options : "") + ":detect_leaks=0'");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.output.rfind("make_sample_package: zip: ", 0), 0u) << run.output;
  EXPECT_TRUE(fs::exists("/dev/full"));
}

}  // namespace
