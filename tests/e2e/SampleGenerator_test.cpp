// The sample generator when its writes fail: the reason on one line, and nothing of its own left.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/FolderTree.hpp"

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int exitCode;
  std::string output;
};

// The generator with files limited to `blocks` kilobytes, so that the bigger models cannot be written.
Outcome Generate(const std::string& arguments, int blocks, const std::string& environment = "") {
  std::string command = environment + " sh -c 'ulimit -f " + std::to_string(blocks) + "; trap \"\" XFSZ; exec \"$0\" \"$@\"' '" +
                        std::string(TUNDREL_SAMPLE_GENERATOR) + "' " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  Outcome run{-1, ""};
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
  int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

class SampleGeneratorTest : public ::testing::Test {
protected:
  void SetUp() override {
    folder = std::string(TUNDREL_TEST_TMP) + "/e2e-samples." + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(folder);
    fs::create_directories(folder);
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
    Outcome run = Generate(c.arguments, 100);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, c.message + "\n");
    EXPECT_FALSE(fs::exists(c.output));
  }
  EXPECT_TRUE(fs::is_empty(folder));

  // What was there before stays.
  FolderTree(folder).MakeFile("unpacked/notes.txt");
  Outcome run = Generate("--folder 2024 1 '" + folder + "/unpacked'", 100);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(fs::exists(folder + "/unpacked/notes.txt"));
  EXPECT_FALSE(fs::exists(folder + "/unpacked/3D-modell"));
}

// The package written to a device that is always full: the write's failure, named.
TEST_F(SampleGeneratorTest, AFullDeviceIsReported) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  // libarchive keeps its compressor's memory when a write fails in an entry; the process ends at once.
  const char* options = std::getenv("ASAN_OPTIONS");
  Outcome run = Generate("2024 1 /dev/full", 1 << 20,
                         "ASAN_OPTIONS='" + std::string(options != nullptr ? options : "") + ":detect_leaks=0'");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.output.rfind("make_sample_package: zip: ", 0), 0u) << run.output;
  EXPECT_TRUE(fs::exists("/dev/full"));
}

}  // namespace
