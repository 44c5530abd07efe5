/*
 * Checks how marked-up text becomes runs, first through a label and then through the parser alone.
 * The label keeps the raw string, the plain text and the sprite lookup apart, so that a change of
 * sprite set or of the markup switch shows without setting the text again. The parser tests
 * compare the stripped text of good and malformed tags, then the style that nested tags leave on
 * their runs.
 */
#include "platform/ui/TextLabel.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/RichText.h"

namespace skyrend {
namespace {
using testing::UiFixture;

TEST_F(UiFixture, PriceLabelShowsTheCoinForTheSpriteTag) {
  auto& o = MakeRect("price", nullptr, {100, 100}, {200, 50});
  auto* label = o.AddComponent<TextLabel>();
  label->SetText("120 <sprite=0>");
  EXPECT_EQ(label->Text(), "120 <sprite=0>");
  EXPECT_EQ(label->ParsedText(), "120 ");
  ASSERT_EQ(label->Runs().size(), 2u);
  EXPECT_EQ(label->Runs()[0].text, "120 ");
  EXPECT_EQ(label->Runs()[1].kind, TextRun::Kind::Sprite);
  const Sprite* coin = label->SpriteFor(label->Runs()[1].spriteIndex);
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->texture, "sprites/coin.png");
  EXPECT_EQ(label->SpriteFor(1), nullptr);  // the default set has only the coin

  auto own =
      std::make_shared<TextSpriteSet>(std::vector<Sprite>{{"sprites/gem.png", {0, 0, 1, 1}, {32, 32}}});
  label->SetSpriteSet(own);
  EXPECT_EQ(label->SpriteFor(0)->texture, "sprites/gem.png");

  label->SetRichTextEnabled(false);
  EXPECT_EQ(label->ParsedText(), "120 <sprite=0>");
}

TEST(RichTextTest, TagsBecomeStyledRunsAndUnknownTagsStayText) {
  struct Case {
    const char* text;
    const char* plain;
  };
  // Tag names match in either case, while a tag that is never closed or has a negative sprite
  // index is kept as written.
  const Case cases[] = {
      {"lvl 1 ► lvl 2", "lvl 1 ► lvl 2"},
      {"<b>Max</b> level", "Max level"},
      {"a<br>b", "a\nb"},
      {"<wave>hi</wave>", "<wave>hi</wave>"},  // not ours: shown as written
      {"1 < 2 <b>and</b> 3 > 2", "1 < 2 and 3 > 2"},
      {"open <b", "open <b"},
      {"<color=#zzz>x</color>", "<color=#zzz>x"},  // a bad colour is text; a stray close is not
      {"<SPRITE=0> coins", " coins"},
      {"<sprite=-1>", "<sprite=-1>"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(RichText::StripTags(c.text), c.plain) << c.text;
}

TEST(RichTextTest, StylesNestAndResolve) {
  std::vector<TextRun> runs;
  // Half of the base size 40 is 20, and +4 counts from the enclosing size, so "big" gets 24. The
  // space between the two inner tags becomes a run of its own, as it shares neither the colour
  // before it nor the size after it.
  RichText::Parse("<size=50%><color=#FF000080>red <b>bold</b></color> <size=+4>big</size></size>", 40.0f,
                  runs);
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0].text, "red ");
  EXPECT_TRUE(runs[0].hasColor);
  EXPECT_EQ(runs[0].color, Color(1, 0, 0, 128 / 255.0f));
  EXPECT_EQ(runs[0].fontSize, 20.0f);
  EXPECT_TRUE(runs[1].bold);
  EXPECT_EQ(runs[1].text, "bold");
  EXPECT_FALSE(runs[2].hasColor);
  EXPECT_EQ(runs[2].text, " ");
  EXPECT_EQ(runs[3].text, "big");
  EXPECT_EQ(runs[3].fontSize, 24.0f);
  // Parse replaces what the vector held: three runs are left, not the earlier four plus three.
  RichText::Parse("<color=yellow>a</color><color=\"#0F0\">b</color><sprite index=3>", 10.0f, runs);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].color, Color(1, 1, 0, 1));
  EXPECT_EQ(runs[1].color, Color(0, 1, 0, 1));
  EXPECT_EQ(runs[2].spriteIndex, 3);
}

}  // namespace
}  // namespace skyrend
