/*
 * Feeds hand-made clips of constant or ramp samples into a SoundMixer and compares the mixed
 * floats with sums worked out by hand, so a wrong volume, position or voice count shows up as a
 * wrong number. Mixing is also what moves time on: voices advance by the frames asked for, so the
 * order of Play, MixLeft and the checks matters. The later tests check SoundSynth's generated
 * samples, the lookup between sounds and names, and the requests SilentSoundPlayer has recorded.
 */
#include "platform/audio/SoundMixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/audio/SilentSoundPlayer.h"
#include "platform/audio/SoundSynth.h"

namespace skyrend {
namespace {

// Left channel of `frames` mixed frames (both channels carry the same signal).
std::vector<float> MixLeft(SoundMixer& mixer, int frames) {
  std::vector<float> stereo(static_cast<size_t>(frames) * 2);
  mixer.Mix(stereo.data(), frames);
  std::vector<float> left(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    EXPECT_EQ(stereo[2 * i], stereo[2 * i + 1]);
    left[static_cast<size_t>(i)] = stereo[2 * i];
  }
  return left;
}

// A master volume of 1 leaves each expected sample as clip value times play volume, with no third
// factor to work into the sums.
SoundMixer FlatMixer() {
  SoundMixer mixer(8000);
  mixer.SetMasterVolume(1.0f);
  return mixer;
}

TEST(SoundMixerTest, AOneShotPlaysItsClipAtItsVolumeOnceAndFreesItsVoice) {
  SoundMixer mixer = FlatMixer();
  mixer.SetClip(Sound::CoinPickup, std::vector<float>(10, 0.5f));
  mixer.Play(Sound::CoinPickup, 0.5f);
  mixer.Play(Sound::CoinPickup, 0.5f);  // overlaps: the two add up
  // Each voice gives 0.5 · 0.5 = 0.25, so two give 0.5. Twelve frames run two past the ten-sample
  // clip, which shows the silence after it and lets the mixer free both voices.
  const std::vector<float> out = MixLeft(mixer, 12);
  for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(out[static_cast<size_t>(i)], 0.5f) << i;
  EXPECT_EQ(out[10], 0.0f);
  EXPECT_EQ(mixer.ActiveVoices(), 0);
}

TEST(SoundMixerTest, ALoopReadsItsClipAtItsPitchAndWrapsAround) {
  SoundMixer mixer = FlatMixer();
  std::vector<float> ramp(100);
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 100.0f;
  mixer.SetClip(Sound::RotorLoop, ramp);
  mixer.StartLoop(Sound::RotorLoop, 1.0f);
  mixer.SetLoopPitch(Sound::RotorLoop, 2.0f);
  // Sample i holds i / 100, so a value tells which position was read. At pitch 2 frame 49 reads
  // sample 98 and frame 50 is back at sample 0.
  const std::vector<float> out = MixLeft(mixer, 60);
  for (int k = 0; k < 60; ++k)
    EXPECT_NEAR(out[static_cast<size_t>(k)], static_cast<float>((2 * k) % 100) / 100.0f, 1e-5f) << k;
  // Half pitch reads between samples.
  mixer.SetLoopPitch(Sound::RotorLoop, 0.5f);
  const std::vector<float> slow = MixLeft(mixer, 2);
  // Neighbouring samples differ by 0.01, so half a sample on must differ by 0.005; without
  // interpolation the step would be 0 or 0.01.
  EXPECT_NEAR(slow[1] - slow[0], 0.005f, 1e-5f);
  mixer.StopLoop(Sound::RotorLoop);
  EXPECT_EQ(MixLeft(mixer, 1)[0], 0.0f);
}

TEST(SoundMixerTest, MutingSilencesButTimeRunsOn) {
  SoundMixer mixer = FlatMixer();
  mixer.SetClip(Sound::Explosion, std::vector<float>(100, 0.25f));
  mixer.Play(Sound::Explosion, 1.0f);
  mixer.SetMuted(true);
  for (float v : MixLeft(mixer, 60)) EXPECT_EQ(v, 0.0f);
  mixer.SetMuted(false);
  const std::vector<float> out = MixLeft(mixer, 50);
  // The muted frames used up 60 of the clip's 100, leaving frames 0 to 39 sounding here and frame
  // 40 silent.
  EXPECT_FLOAT_EQ(out[0], 0.25f);
  EXPECT_EQ(out[40], 0.0f);  // the explosion ended at its own time, not 60 frames late
}

TEST(SoundMixerTest, WhenEveryVoiceIsBusyTheNewSoundTakesTheOneNearestItsEnd) {
  SoundMixer mixer = FlatMixer();
  mixer.SetClip(Sound::Explosion, std::vector<float>(1000, 0.001f));
  mixer.SetClip(Sound::CoinSpend, std::vector<float>(5, 0.5f));
  for (int i = 0; i < SoundMixer::MaxVoices; ++i) mixer.Play(Sound::Explosion, 1.0f);
  MixLeft(mixer, 10);
  mixer.Play(Sound::CoinSpend, 1.0f);
  EXPECT_EQ(mixer.ActiveVoices(), SoundMixer::MaxVoices);
  const std::vector<float> out = MixLeft(mixer, 6);
  // 23 · 0.001 = 0.023 holds only while MaxVoices is 24; the tolerance is a tenth of one
  // explosion, so one voice too many or too few fails.
  EXPECT_NEAR(out[0], 0.5f + 0.023f, 1e-4f);  // the coin, and 23 explosions still going
  EXPECT_NEAR(out[5], 0.023f, 1e-4f);
}

TEST(SoundMixerTest, LoudSumsAreLimitedAndBadNumbersAreSafe) {
  SoundMixer mixer = FlatMixer();
  mixer.SetClip(Sound::Explosion, std::vector<float>(10, 0.9f));
  for (int i = 0; i < 4; ++i) mixer.Play(Sound::Explosion, 1.0f);
  EXPECT_EQ(MixLeft(mixer, 1)[0], 1.0f);
  mixer.SetLoopPitch(Sound::RotorLoop, NAN);
  mixer.SetLoopPitch(Sound::MissileLaunch, 100.0f);
  mixer.Play(Sound::Count, 1.0f);  // not a sound: ignored
  mixer.Play(Sound::CoinPickup, NAN);
  EXPECT_EQ(SoundMixer::ClampPitch(NAN), 1.0f);
  EXPECT_EQ(SoundMixer::ClampPitch(100.0f), SoundMixer::MaxPitch);
  EXPECT_EQ(SoundMixer::ClampPitch(0.0f), SoundMixer::MinPitch);
}

TEST(SoundSynthTest, EverySoundIsAudibleBoundedAndTheSameEachTime) {
  for (int i = 0; i < static_cast<int>(Sound::Count); ++i) {
    const auto sound = static_cast<Sound>(i);
    const std::vector<float> a = SoundSynth::Generate(sound, 22050);
    SCOPED_TRACE(std::string(SoundName(sound)));
    ASSERT_GT(a.size(), 22050u / 20);
    float peak = 0;
    for (float v : a) {
      // std::max keeps peak when v is NaN, since the comparison is false, so a NaN would slip past
      // the peak checks without this.
      ASSERT_TRUE(std::isfinite(v));
      peak = std::max(peak, std::abs(v));
    }
    EXPECT_GT(peak, 0.3f);
    EXPECT_LE(peak, 1.0f);
    EXPECT_EQ(a, SoundSynth::Generate(sound, 22050));
  }
}

TEST(SoundSynthTest, TheRotorLoopMeetsItsStartWithoutAClick) {
  const std::vector<float> s = SoundSynth::Generate(Sound::RotorLoop, 44100);
  double meanStep = 0;
  for (size_t i = 1; i < s.size(); ++i) meanStep += std::abs(s[i] - s[i - 1]);
  meanStep /= static_cast<double>(s.size() - 1);
  // Wrapping jumps from the last sample to the first; that jump must stay below four average steps
  // between neighbours.
  EXPECT_LT(std::abs(s.back() - s.front()), 4.0 * meanStep);
  // A whole number of blade beats.
  const double beats = static_cast<double>(s.size()) / 44100.0 * SoundSynth::RotorBeatsPerSecond;
  EXPECT_NEAR(beats, std::round(beats), 0.01);
}

TEST(SoundNameTest, NamesReadBackAndUnknownNamesAreNone) {
  for (int i = 0; i < static_cast<int>(Sound::Count); ++i)
    EXPECT_EQ(SoundFromName(SoundName(static_cast<Sound>(i))), static_cast<Sound>(i));
  EXPECT_EQ(SoundFromName("coinpickup"), Sound::CoinPickup);
  EXPECT_FALSE(SoundFromName("Rotor"));
  EXPECT_EQ(SoundName(Sound::Count), "None");
}

TEST(SilentSoundPlayerTest, RemembersWhatItWasAskedToPlay) {
  SilentSoundPlayer player;
  player.Play(Sound::MissileLaunch);
  player.Play(Sound::MissileLaunch);
  player.StartLoop(Sound::RotorLoop, 0.5f);
  // 9 is above the limit and reads back as MaxPitch, the same result SoundMixer::ClampPitch gives
  // for a pitch that is too high.
  player.SetLoopPitch(Sound::RotorLoop, 9.0f);
  EXPECT_EQ(player.Plays(Sound::MissileLaunch), 2);
  EXPECT_EQ(player.Plays(Sound::Explosion), 0);
  EXPECT_TRUE(player.LoopPlaying(Sound::RotorLoop));
  EXPECT_EQ(player.LoopPitch(Sound::RotorLoop), SoundMixer::MaxPitch);
  player.StopLoop(Sound::RotorLoop);
  EXPECT_FALSE(player.LoopPlaying(Sound::RotorLoop));
  player.SetMuted(true);
  EXPECT_TRUE(player.Muted());
}

}  // namespace
}  // namespace skyrend
