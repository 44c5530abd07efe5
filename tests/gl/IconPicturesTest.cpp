// The task banner's icons: each kind its own badge colour with a white sign on it, clean edges, and the
// same picture at any size.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/gl/IconPictures.h"

namespace skyrend::gl {
namespace {

struct Pixel {
  int r, g, b, a;
};

// Takes fractions of the side, 0 to 1, so one spot can be read at different picture sizes. Scaling
// by size - 1 makes 1 the last pixel, and adding 0.5 rounds to the nearest: 0.5 gives pixel 64 of
// 128 but 32 of 64. Nothing is clamped, so a fraction above 1 can index past the buffer.
Pixel At(const std::vector<unsigned char>& rgba, int size, float fx, float fy) {
  const int x = static_cast<int>(fx * static_cast<float>(size - 1) + 0.5f);
  const int y = static_cast<int>(fy * static_cast<float>(size - 1) + 0.5f);
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

bool White(const Pixel& p) {
  return p.r > 235 && p.g > 235 && p.b > 235 && p.a > 235;
}

TEST(IconPicturesTest, EveryKindIsABadgeOfItsOwnColourWithAWhiteSignAndClearCorners) {
  constexpr int size = 128;
  std::set<std::string> badges, signs;
  for (std::string_view name : IconNames) {
    SCOPED_TRACE(std::string(name));
    std::vector<unsigned char> px;
    ASSERT_TRUE(DrawIcon(name, size, px));
    ASSERT_EQ(px.size(), static_cast<size_t>(size * size * 4));
    int white = 0, badge = 0, clear = 0;
    Pixel colour{};
    std::string sign;
    // Every fourth pixel both ways gives 32 by 32, or 1024, samples; the counts expected below are
    // out of those, not out of the full picture.
    for (int y = 0; y < size; y += 4)
      for (int x = 0; x < size; x += 4) {
        const Pixel p = At(px, size, x / float(size - 1), y / float(size - 1));
        if (p.a == 0) ++clear;
        if (White(p)) {
          ++white;
          sign += '#';
        } else {
          sign += '.';
          // Opaque and well short of white (a channel sum of 765), so pale blends at the sign's
          // edge count as neither sign nor badge.
          if (p.a == 255 && p.r + p.g + p.b < 600) ++badge, colour = p;
        }
      }
    EXPECT_EQ(At(px, size, 0, 0).a, 0) << "a corner outside the badge";
    EXPECT_EQ(At(px, size, 1, 1).a, 0);
    EXPECT_GT(clear, 150) << "the four corners around the round badge";
    EXPECT_GT(white, 60) << "a sign big enough to read on a phone";
    EXPECT_GT(badge, 200) << "the badge shows around the sign";
    // The badge's hue tells the kinds apart (to the nearest 32 of each channel, away from the rim).
    const Pixel mid = At(px, size, 0.5f, 0.9f);
    // Integer division makes steps of 32: 70 and 90 both become 2, so badges must differ by a step
    // in at least one channel.
    badges.insert(std::to_string(mid.r / 32) + "," + std::to_string(mid.g / 32) + "," +
                  std::to_string(mid.b / 32));
    signs.insert(sign);
  }
  // A set drops duplicates, so it matches the number of names only if no two kinds gave the same
  // entry.
  EXPECT_EQ(badges.size(), IconNames.size()) << "two kinds share a badge colour";
  EXPECT_EQ(signs.size(), IconNames.size()) << "two kinds share a sign";
}

TEST(IconPicturesTest, ASmallerPictureDrawsTheSameShapeAndOtherNamesAreNotIcons) {
  for (std::string_view name : IconNames) {
    std::vector<unsigned char> big, small;
    ASSERT_TRUE(DrawIcon(name, 128, big));
    ASSERT_TRUE(DrawIcon(name, 64, small));
    int agree = 0, all = 0;
    for (float fy = 0.05f; fy < 1.0f; fy += 0.1f)
      for (float fx = 0.05f; fx < 1.0f; fx += 0.1f, ++all)
        agree += White(At(big, 128, fx, fy)) == White(At(small, 64, fx, fy)) ? 1 : 0;
    // The grid is 10 by 10, so 94 of 100 spots must agree; the slack is for edges that round
    // differently at the two sizes.
    EXPECT_GE(agree, all - 6) << name;
  }
  std::vector<unsigned char> untouched{1, 2, 3};
  for (std::string_view other : {"builtin/circle", "builtin/icon-", "sprites/coin.png", ""})
    EXPECT_FALSE(DrawIcon(other, 64, untouched)) << other;
  EXPECT_FALSE(DrawIcon(IconNames[0], 0, untouched));
  // A refused name or a zero size must leave the caller's buffer as it was.
  EXPECT_EQ(untouched, (std::vector<unsigned char>{1, 2, 3}));
}

}  // namespace
}  // namespace skyrend::gl
