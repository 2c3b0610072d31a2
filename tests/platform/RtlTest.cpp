#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/rtl/Parallel.h"
#include "platform/rtl/Progress.h"
#include "platform/rtl/Rtl.h"
#include "tests/common/TestSupport.h"

using namespace rtl;

TEST(Round, HalvesGoToTheEvenNeighbour) {
  struct Case { long double x; int want; };
  // Both signs and both parities are covered: 76.5 goes down to 76 and 77.5 up to 78. The values
  // just beside a half must round normally.
  const Case cases[] = {{0.5L, 0}, {1.5L, 2}, {2.5L, 2}, {-0.5L, 0}, {-1.5L, -2}, {-2.5L, -2},
                        {76.5L, 76}, {77.5L, 78}, {0.49999L, 0}, {2.5000001L, 3}, {-2.5000001L, -3}};
  for (const auto& c : cases) EXPECT_EQ(Round(c.x), c.want) << static_cast<double>(c.x);
}

TEST(Round, NeverConvertsUndefinedValues) {
  // Converting NaN or an out-of-range value to int is undefined in C++. NaN therefore gives 0 and
  // the others stop at the limits of int.
  EXPECT_EQ(Round(std::numeric_limits<long double>::quiet_NaN()), 0);
  EXPECT_EQ(Round(std::numeric_limits<long double>::infinity()), std::numeric_limits<int>::max());
  EXPECT_EQ(Round(-1e30L), std::numeric_limits<int>::min());
}

TEST(Trunc, GoesTowardZero) {
  EXPECT_EQ(Trunc(2.9L), 2);
  EXPECT_EQ(Trunc(-2.9L), -2);
  EXPECT_EQ(Trunc(-0.1L), 0);
}

// Independent model of the generator: seed' = seed * 134775813 + 1, draw =
// high 32 bits of seed' * n, written with plain 64-bit arithmetic.
static uint32_t RefDraw(uint64_t& seed, uint64_t n) {
  // The mask reduces the seed modulo 2^32. The product below then fits in 64 bits for any bound
  // under 2^32.
  seed = (seed * 134775813ull + 1ull) & 0xFFFFFFFFull;
  return static_cast<uint32_t>((seed * n) >> 32);
}

TEST(Random, FirstDrawsOfAFreshRun) {
  SetRandSeedForTests(0);
  // By hand: seed 0 becomes 1, and 1 * 50 has no high bits, so 0. Then 134775814 * 50 =
  // 6738790700, which is 1 after dividing by 2^32.
  const int want[] = {0, 1, 43, 10, 13, 33};
  for (int w : want) EXPECT_EQ(Random(50), w);
}

TEST(Random, MatchesTheReferenceAndZeroBoundStillAdvances) {
  SetRandSeedForTests(0);
  uint64_t seed = 0;
  for (int i = 0; i < 1000; ++i) {
    // Every seventh bound is 0; the others lie between 1 and 1000. A draw that skipped the seed
    // step for 0 would put all later draws out of step.
    int n = (i % 7 == 0) ? 0 : (i * 37) % 1000 + 1;
    EXPECT_EQ(static_cast<uint32_t>(Random(n)), RefDraw(seed, n));
  }
  EXPECT_EQ(RandSeed(), static_cast<uint32_t>(seed));
  SetRandSeedForTests(0);
  EXPECT_EQ(Random(0), 0);
  EXPECT_EQ(RandSeed(), 1u);
}

TEST(ColorText, NamesAndHexForms) {
  struct Case { TColor c; const char* text; };
  const Case cases[] = {{clGray, "clGray"}, {clBlack, "clBlack"}, {clWhite, "clWhite"},
                        {clBtnFace, "clBtnFace"}, {clInfoBk, "clInfoBk"}, {clScrollBar, "clScrollBar"},
                        {clNone, "clNone"}, {0x00123456, "$00123456"}, {0x00ABCDEF, "$00ABCDEF"}};
  // Checks both directions, so a colour survives being written as text and read back.
  for (const auto& c : cases) {
    EXPECT_EQ(ColorToString(c.c), c.text);
    EXPECT_EQ(StringToColor(c.text), c.c) << c.text;
  }
}

TEST(ColorText, ReadsIntegerLiteralsAndRejectsOthers) {
  EXPECT_EQ(StringToColor("255"), 255);
  EXPECT_EQ(StringToColor("$FF"), 255);
  EXPECT_EQ(StringToColor("-1"), -1);
  EXPECT_EQ(StringToColor("clred"), clRed);  // identifiers ignore case
  TColor c;
  // Covers empty text, a trailing space, a prefix without digits, stray characters after a valid
  // start, and a number too large for 32 bits.
  for (const char* bad : {"", "CHESS ", "chess", "$", "12a", "$GG", "clRedd", "99999999999"})
    EXPECT_FALSE(TryStringToColor(bad, c)) << bad;
}

TEST(DataPath, ResolvesInsideTheProgramFolder) {
  lvxtest::TempProgramFolder folder;
  // The expected text relies on the folder path ending in a slash. Leading and doubled separators
  // collapse, and backslashes become slashes.
  EXPECT_EQ(DataPath("\\Decor"), folder.Path() + "Decor");
  EXPECT_EQ(DataPath("Masks\\M12.png"), folder.Path() + "Masks/M12.png");
  EXPECT_EQ(DataPath("\\\\Frames\\\\x.png"), folder.Path() + "Frames/x.png");
  EXPECT_EQ(DataPath("/Prev/Effects/Color/"), folder.Path() + "Prev/Effects/Color");
  // Both ".." parts are dropped, not resolved, so the result stays below the program folder.
  EXPECT_EQ(DataPath("..\\..\\etc\\passwd"), folder.Path() + "etc/passwd");
  EXPECT_TRUE(ProgramFolder().endsWith('/'));
}

TEST(ParallelFor, CoversEveryIndexOnce) {
  for (int count : {1, 2, 7, 60, 1000}) {
    for (int64_t work : {int64_t(10), int64_t(1) << 24}) {
      std::vector<std::atomic<int>> hits(static_cast<size_t>(count));
      ParallelFor(count, work, [&](int first, int last) {
        ASSERT_LE(0, first);
        ASSERT_LT(first, last);
        ASSERT_LE(last, count);
        for (int i = first; i < last; ++i) hits[static_cast<size_t>(i)]++;
      });
      for (int i = 0; i < count; ++i) ASSERT_EQ(hits[static_cast<size_t>(i)].load(), 1) << count << " " << i;
    }
  }
  // The range from 0 is the calling thread's, however many workers wait.
  const std::thread::id caller = std::this_thread::get_id();
  for (int round = 0; round < 50; ++round) {
    std::thread::id first;
    ParallelFor(64, int64_t(1) << 24, [&](int from, int) {
      if (from == 0) first = std::this_thread::get_id();
    });
    ASSERT_EQ(first, caller) << "round " << round;
  }
  int calls = 0;
  ParallelFor(0, int64_t(1) << 24, [&](int, int) { ++calls; });
  EXPECT_EQ(calls, 0);
}

// A loop inside a loop's piece (run on that piece's thread), and loops
// from several threads at once, all finish.
TEST(ParallelFor, NestedAndConcurrentLoopsFinish) {
  std::atomic<int64_t> sum{0};
  auto nested = [&] {
    ParallelFor(16, int64_t(1) << 24, [&](int first, int last) {
      for (int i = first; i < last; ++i)
        ParallelFor(100, int64_t(1) << 24, [&](int f, int l) {
          for (int k = f; k < l; ++k) sum += k;
        });
    });
  };
  std::thread other(nested);
  nested();
  other.join();
  EXPECT_EQ(sum.load(), 2 * 16 * 4950);
}

// A command of several steps tells one progress from its start to its end:
// each step reports where it begins and ends, the reports of the work
// inside it fall within its share, also for a step inside a step, and
// within a step the progress never goes back.
TEST(Progress, TheStepsOfACommandTellOneProgressFromStartToEnd) {
  std::vector<double> seen;
  const rtl::TProgressSink sink([&](int64_t done, int64_t total) { seen.push_back(double(done) / double(total)); });
  {
    const rtl::TProgressPart first(0, 0.5);
    rtl::ReportProgress(1, 2);
    {
      const rtl::TProgressPart inner(0.5, 1);  // the second half of the first step
      rtl::ReportProgress(1, 4);
    }
  }
  {
    const rtl::TProgressPart second(0.5, 1);
    rtl::ReportProgress(3, 4);
    rtl::ReportProgress(1, 4);  // a second piece of work in the same step: no going back
  }
  EXPECT_EQ(seen, (std::vector<double>{0, 0.25, 0.25, 0.3125, 0.5, 0.5, 0.5, 0.875, 0.875, 1}));
}

// A loop's counter counts the parts finished on every thread and reports
// from the thread that started the work, beginning at 0; a small loop
// tells nothing.
TEST(Progress, ALoopCountsEveryThreadsPartsAndReportsOnItsOwnThread) {
  std::vector<std::pair<int64_t, int64_t>> seen;
  const rtl::TProgressSink sink([&](int64_t done, int64_t total) { seen.emplace_back(done, total); });
  rtl::TProgressCounter counter(5);
  std::thread([&] { counter.Add(2); }).join();
  counter.Add();
  EXPECT_EQ(seen, (std::vector<std::pair<int64_t, int64_t>>{{0, 5}, {3, 5}}));
  rtl::TProgressCounter small(5, rtl::kProgressWork - 1);  // over before anyone could see it
  small.Add();
  EXPECT_EQ(seen.size(), 2u);
}
