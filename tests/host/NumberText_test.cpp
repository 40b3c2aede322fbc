// The host program's one number writer: every finite double in full, as printf gives it, and
// none that is not finite, into a file that is then not left behind.
#include "sim/NumberText.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <random>
#include <string>

#include "support/Files.hpp"

namespace {

constexpr double Largest = std::numeric_limits<double>::max();
constexpr double Infinity = std::numeric_limits<double>::infinity();

std::string Printed(double value, int decimals) {
  char text[sim::kNumberRoom + 1];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string Fixed(double value, int decimals) {
  char text[sim::kNumberRoom];
  char* end = sim::FixedText(text, value, decimals);
  return end == nullptr ? "(none)" : std::string(text, end);
}

std::string TestPath(const std::string& name) {
  const std::string folder = std::string(TUNDREL_TEST_TMP) + "/number-text";
  std::filesystem::create_directories(folder);
  return folder + "/" + name;
}

TEST(NumberTextTest, FixedNumbersAreAsPrintfRoundsThem) {
  // Ties that the binary value breaks either way, signs of zero, the ends of the range.
  const double values[] = {0,       -0.0,   0.125,  0.375,   2.675,        1.005,       0.005,     -0.004,
                           -0.005,  999.995, 1e-320, -1e-320, 0.5,         1.5,         2.5,       123456.785,
                           2147483647.5, 21474836.475, 1e15 + 0.5, 4503599627370495.5, 9007199254740993.0,
                           1e300,   -1e300, Largest, -Largest, std::numeric_limits<double>::denorm_min()};
  for (double value : values)
    for (int decimals : {0, 1, 2, 6, 8, sim::kMaxDecimals}) EXPECT_EQ(Fixed(value, decimals), Printed(value, decimals)) << decimals;
  // Random values over every scale a plan or a scene holds, and ties on the grid of each scale.
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> mantissa(-1, 1);
  std::uniform_int_distribution<int> exponent(-12, 12), whole(-2000000, 2000000);
  for (int i = 0; i < 200000; ++i) {
    const int decimals = i % 9;
    const double value = i % 2 == 0 ? mantissa(random) * std::pow(10.0, exponent(random))
                                    : (whole(random) + 0.5) / std::pow(10.0, decimals);
    ASSERT_EQ(Fixed(value, decimals), Printed(value, decimals)) << value << " " << decimals;
  }
}

TEST(NumberTextTest, TheLargestNumbersFitAndThoseNotFiniteHaveNoText) {
  const std::string largest = Fixed(-Largest, sim::kMaxDecimals);
  EXPECT_EQ(largest.size(), sim::kNumberRoom) << "the room is exactly the longest text";
  EXPECT_EQ(largest.substr(0, 12), "-17976931348");
  char text[sim::kNumberRoom];
  EXPECT_EQ(std::strtod(std::string(text, sim::ShortestText(text, Largest)).c_str(), nullptr), Largest);
  EXPECT_EQ(std::string(text, sim::ShortestText(text, 0.1)), "0.1");
  for (double bad : {std::nan(""), Infinity, -Infinity}) {
    std::memset(text, 'x', sizeof text);
    EXPECT_EQ(sim::FixedText(text, bad, 2), nullptr);
    EXPECT_EQ(sim::ShortestText(text, bad), nullptr);
    EXPECT_EQ(text[0], 'x') << "nothing written";
  }
}

TEST(NumberTextTest, AFileHoldsWhatWasPutInOrder) {
  const std::string path = TestPath("whole.txt");
  sim::TextFile file(path, 3);
  sim::TextFile kept("", 3);
  // Past the buffer's size, so that it is written in blocks.
  for (int i = 0; i < 20000; ++i) {
    file.Put("v ", i * 0.0625, ' ', i, " ", Largest, '\n');
    kept.Put("v ", i * 0.0625, ' ', i, " ", Largest, '\n');
  }
  std::string error;
  ASSERT_TRUE(file.Finish(&error)) << error;
  ASSERT_TRUE(kept.Finish(&error)) << error;
  const std::string text = kept.Take();
  EXPECT_EQ(ReadFile(path), text);
  EXPECT_EQ(text.substr(0, text.find('\n')), "v 0.000 0 " + Printed(Largest, 3));
  EXPECT_NE(text.find("\nv 1249.938 19999 "), std::string::npos) << "1249.9375 to even";
}

TEST(NumberTextTest, ANumberThatIsNotFiniteLeavesNoFile) {
  const std::string path = TestPath("broken.txt");
  WriteFile(path, "the file before");
  sim::TextFile file(path, 2);
  for (int i = 0; i < 20000; ++i) file.Put("line ", double(i), '\n');  // some of it written already
  file.Put(-Infinity, " and more\n");
  std::string error;
  EXPECT_FALSE(file.Finish(&error));
  EXPECT_EQ(error, path + " is not written: one of its numbers is not finite (-inf)");
  EXPECT_FALSE(std::filesystem::exists(path));

  sim::TextFile kept("", 2);
  kept.Put("x=", std::nan(""), '\n');
  EXPECT_FALSE(kept.Finish(&error));
  EXPECT_EQ(error, "the text is not written: one of its numbers is not finite (nan)");
  EXPECT_EQ(kept.Take(), "");
}

TEST(NumberTextTest, AFileLeftUnfinishedIsRemoved) {
  const std::string path = TestPath("unfinished.txt");
  {
    // As a writer that throws halfway leaves it.
    sim::TextFile file(path, 2);
    for (int i = 0; i < 20000; ++i) file.Put("line ", double(i), '\n');  // some of it written already
  }
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(NumberTextTest, AFileThatCannotBeWrittenSaysSo) {
  const std::string path = TestPath("missing/file.txt");
  sim::TextFile file(path, 2);
  file.Put("text");
  std::string error;
  EXPECT_FALSE(file.Finish(&error));
  EXPECT_EQ(error, "cannot write " + path);
  // A full disk: the device that takes no byte.
  if (std::filesystem::exists("/dev/full")) {
    sim::TextFile full("/dev/full", 2);
    for (int i = 0; i < 20000; ++i) full.Put("line ", double(i), '\n');
    EXPECT_FALSE(full.Finish(&error));
    EXPECT_EQ(error, "cannot write /dev/full");
    EXPECT_TRUE(std::filesystem::exists("/dev/full")) << "a device the user named is never removed";
  }
}

// A failed writer takes away its own half file and nothing else the path may name.
TEST(NumberTextTest, OnlyARegularFileIsRemovedAsHalfWritten) {
  const std::string file = TestPath("half.txt"), folder = TestPath("half-folder"), link = TestPath("half-link");
  std::FILE* made = std::fopen(file.c_str(), "wb");
  ASSERT_NE(made, nullptr);
  std::fclose(made);
  std::filesystem::create_directories(folder);
  std::filesystem::remove(link);
  std::filesystem::create_symlink(folder, link);
  sim::RemoveHalfWritten(file);
  sim::RemoveHalfWritten(folder);
  sim::RemoveHalfWritten(link);
  sim::RemoveHalfWritten(TestPath("never-made.txt"));
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_TRUE(std::filesystem::is_symlink(link));
}

}  // namespace

namespace {

// Item i as a line of its own, now and then long enough to be handed on in several pieces, and now
// and then with a long list of items of its own, as a large mesh holds its level lines.
void PutLine(sim::TextFile& text, size_t i) {
  text.Put("item ", i, ' ', double(i) / 3);
  for (size_t v = 0; v < (i % 997 == 5 ? 20000 : i % 4); ++v) text.Put(' ', double(v) * 0.37);
  if (i % 1500 == 9)
    text.PutItems(3000, [i](sim::TextFile& inner, size_t n) { inner.Put(" (", n, ' ', double(n + i) / 7, ')'); });
  text.Put('\n');
}

// The text of `count` items put on `workers` threads into a file and into memory, the same in both.
std::string PutLines(size_t count, unsigned workers, const sim::TextFile::ItemPutter& item = PutLine) {
  sim::SetOutputWorkers(workers);
  const std::string path = TestPath("items-" + std::to_string(workers) + ".txt");
  sim::TextFile file(path, 3), kept("", 3);
  for (sim::TextFile* text : {&file, &kept}) {
    text->Put("first\n");
    text->PutItems(count, item, [](size_t i) { return i % 997 == 5 ? 20000 : 3; });
    text->Put("last\n");
  }
  sim::SetOutputWorkers(0);
  std::string error;
  EXPECT_TRUE(file.Finish(&error)) << error;
  EXPECT_TRUE(kept.Finish(&error)) << error;
  const std::string text = kept.Take();
  EXPECT_EQ(ReadFile(path), text);
  return text;
}

TEST(NumberTextTest, ItemsPutOnManyThreadsAreTheTextOfOne) {
  for (size_t count : {size_t(0), size_t(1), size_t(40), size_t(5000)}) {
    SCOPED_TRACE(count);
    const std::string one = PutLines(count, 1);
    EXPECT_EQ(PutLines(count, 8), one);
    EXPECT_EQ(PutLines(count, 3), one);
  }
}

// The first number that is not finite in the items' order names the failure, wherever the workers
// met one first; an item's own items likewise.
TEST(NumberTextTest, ANumberThatIsNotFiniteAmongItemsLeavesNoFile) {
  const auto broken = [](size_t i) -> double {
    return i == 3100 ? -Infinity : i == 4000 ? std::nan("") : double(i);
  };
  const std::pair<std::string, sim::TextFile::ItemPutter> cases[] = {
      {"-inf", [&](sim::TextFile& text, size_t i) { text.Put(broken(i), '\n'); }},
      {"nan", [&](sim::TextFile& text, size_t i) {
         text.PutItems(i == 7 ? 5000 : 1, [&](sim::TextFile& inner, size_t n) { inner.Put(n == 3100 ? 1.0 : broken(n), ' '); });
       }}};
  for (unsigned workers : {1u, 8u}) {
    for (const auto& [name, item] : cases) {
      sim::SetOutputWorkers(workers);
      const std::string path = TestPath("broken-items.txt");
      sim::TextFile file(path, 2);
      file.PutItems(5000, item);
      sim::SetOutputWorkers(0);
      std::string error;
      EXPECT_FALSE(file.Finish(&error));
      EXPECT_EQ(error, path + " is not written: one of its numbers is not finite (" + name + ")") << workers;
      EXPECT_FALSE(std::filesystem::exists(path));
    }
  }
}

}  // namespace
