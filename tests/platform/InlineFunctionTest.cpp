#include "platform/InlineFunction.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace skyrend {
namespace {

// Counts the live copies of a capture, so that every copy, move and reset can be checked for a leak or a
// double destruction.
struct Tracked {
  explicit Tracked(int* live) : live(live) { ++*live; }
  Tracked(const Tracked& o) : live(o.live) { ++*live; }
  Tracked(Tracked&& o) noexcept : live(o.live) { ++*live; }
  ~Tracked() { --*live; }
  Tracked& operator=(const Tracked&) = delete;
  int* live;
};

// One capture small enough to sit inside the function, one that needs the heap.
template <std::size_t Padding>
struct Counter {
  Tracked tracked;
  std::array<char, Padding> padding{};
  int calls = 0;
  int operator()(int add) { return calls += add; }
};
using SmallCounter = Counter<8>;
using LargeCounter = Counter<256>;

template <class C>
class InlineFunctionLifetimeTest : public ::testing::Test {};
using CaptureSizes = ::testing::Types<SmallCounter, LargeCounter>;
TYPED_TEST_SUITE(InlineFunctionLifetimeTest, CaptureSizes);

TYPED_TEST(InlineFunctionLifetimeTest, CopiesMovesAndResetsDestroyEveryCaptureExactlyOnce) {
  int live = 0;
  {
    InlineFunction<int(int)> f = TypeParam{Tracked(&live)};
    EXPECT_EQ(live, 1);
    InlineFunction<int(int)> copy = f;
    EXPECT_EQ(live, 2);
    InlineFunction<int(int)> moved = std::move(copy);
    EXPECT_EQ(live, 2);
    EXPECT_FALSE(copy);  // NOLINT: checking the moved-from state on purpose
    EXPECT_TRUE(moved);

    InlineFunction<int(int)> other = TypeParam{Tracked(&live)};
    EXPECT_EQ(live, 3);
    other = moved;  // the old capture goes, a copy of moved's comes
    EXPECT_EQ(live, 3);
    other = std::move(f);
    EXPECT_EQ(live, 2);
    other = other;  // NOLINT: self-assignment keeps the capture
    EXPECT_EQ(live, 2);
    EXPECT_EQ(other(1), 1);
    moved = nullptr;
    EXPECT_EQ(live, 1);
  }
  EXPECT_EQ(live, 0);
}

TYPED_TEST(InlineFunctionLifetimeTest, ACopyCarriesItsOwnStateFromTheMomentItIsMade) {
  int live = 0;
  InlineFunction<int(int)> f = TypeParam{Tracked(&live)};
  EXPECT_EQ(f(2), 2);
  InlineFunction<int(int)> copy = f;
  EXPECT_EQ(f(3), 5);
  EXPECT_EQ(copy(10), 12);
  EXPECT_EQ(f(0), 5);
}

TEST(InlineFunctionTest, EmptyFromNothingANullPointerOrAnEmptyStdFunctionAndCallingItThrows) {
  int (*none)(int) = nullptr;
  const InlineFunction<int(int)> cases[] = {InlineFunction<int(int)>(), InlineFunction<int(int)>(nullptr),
                                            InlineFunction<int(int)>(none),
                                            InlineFunction<int(int)>(std::function<int(int)>())};
  for (const auto& f : cases) {
    EXPECT_FALSE(f);
    EXPECT_THROW(f(1), std::bad_function_call);
  }
  EXPECT_EQ(InlineFunction<int(int)>(std::function<int(int)>([](int x) { return x * 2; }))(4), 8);
  EXPECT_EQ(InlineFunction<int(int)>(+[](int x) { return x + 1; })(4), 5);
}

TEST(InlineFunctionTest, ArgumentsReachTheCallableAsTheSignatureGivesThem) {
  std::string seen;
  InlineFunction<void(std::string&, std::unique_ptr<int>)> f = [&seen](std::string& out,
                                                                       std::unique_ptr<int> p) {
    out += "x";
    seen = std::to_string(*p);
  };
  std::string text = "a";
  f(text, std::make_unique<int>(7));
  EXPECT_EQ(text, "ax");
  EXPECT_EQ(seen, "7");
}

}  // namespace
}  // namespace skyrend
