/*
 * Builds each sound as a vector of mono floats: Generate picks a recipe, which computes
 * oscillators and filtered noise sample by sample and finally scales the loudest sample to a fixed
 * peak. Because of that scaling, the gains inside a recipe set only the balance between its parts,
 * not the final loudness. Noise and filter state live inside one recipe call, so calls do not
 * affect each other.
 */
#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace skyrend {

namespace {

constexpr float Pi = 3.14159265358979f;

// A small fixed noise source: the sounds must not depend on the game's random draws.
class Noise {
 public:
  // A zero state would stay zero through every shift and xor, so seed 0 becomes 1.
  explicit Noise(std::uint32_t seed) : _state(seed ? seed : 1u) {}
  float Next() {
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    // Dividing by 2^31 maps the state to 0..2, and the shift centres it: 1073741824 gives 0.5 - 1
    // = -0.5.
    return static_cast<float>(_state) / 2147483648.0f - 1.0f;
  }

 private:
  std::uint32_t _state;
};

// One-pole low-pass; `cutoff` in Hz.
class LowPass {
 public:
  float Step(float x, float cutoff, float rate) {
    // The exponential keeps the step between 0 and 1 for a positive cutoff, so the filter cannot
    // overshoot. At 420 Hz and a rate of 44100 it is about 0.058 of the remaining distance per
    // sample.
    const float a = 1.0f - std::exp(-2.0f * Pi * cutoff / rate);
    _y += a * (x - _y);
    return _y;
  }

 private:
  float _y = 0;
};

std::vector<float> Buffer(float seconds, int rate) {
  // At least one sample, so the recipes never work on an empty buffer.
  return std::vector<float>(static_cast<size_t>(std::max(1.0f, seconds * static_cast<float>(rate))), 0.0f);
}

// Short fades at both ends so no sound starts or stops with a click.
void Fade(std::vector<float>& s, int rate, float inSeconds, float outSeconds) {
  // Both fades are capped at the sound's length. A count of 0 skips its loop, and with it the
  // division by that count.
  const size_t in = std::min(s.size(), static_cast<size_t>(inSeconds * static_cast<float>(rate)));
  const size_t out = std::min(s.size(), static_cast<size_t>(outSeconds * static_cast<float>(rate)));
  for (size_t i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / static_cast<float>(in);
  for (size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

void Normalize(std::vector<float>& s, float peak) {
  // Scales by the largest magnitude of either sign. A silent buffer is left alone, as there is no
  // peak to divide by.
  float m = 0;
  for (float v : s) m = std::max(m, std::abs(v));
  if (m > 0)
    for (float& v : s) v *= peak / m;
}

// Blade beats: low-passed noise and a low hum, pulsed at the beat rate.
std::vector<float> Rotor(int rate) {
  const int beats = 12;
  // 12 beats at 12 per second last one second, so n equals the rate. The 48 Hz hum also fits a
  // whole number of cycles into that second; changing the beat count or the hum can break this.
  const size_t n = static_cast<size_t>(std::lround(beats / SoundSynth::RotorBeatsPerSecond * rate));
  // Made a little longer than the loop: the overhang is what would follow the loop's end, and fading the
  // loop's start in from it makes the wrap-around seamless.
  const size_t blend = std::min(n / 4, static_cast<size_t>(rate / 50));
  std::vector<float> s(n + blend);
  Noise noise(7);
  LowPass lp;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    const float phase = std::fmod(t * SoundSynth::RotorBeatsPerSecond, 1.0f);
    // Falls from 1 at the start of a beat to about 0.0025 at its end. The 0.25 floor below keeps
    // some sound between beats.
    const float pulse = std::exp(-phase * 6.0f);
    const float hum = std::sin(2.0f * Pi * 48.0f * t) * 0.35f;
    s[i] = (lp.Step(noise.Next(), 420.0f, static_cast<float>(rate)) * 3.0f + hum) * (0.25f + 0.75f * pulse);
  }
  // Sample 0 becomes s[n], the true successor of s[n - 1], and the weight then moves over to the
  // loop's own start. At 44100 this takes 882 samples, 20 ms.
  for (size_t i = 0; i < blend; ++i) {
    const float w = static_cast<float>(i) / static_cast<float>(blend);
    s[i] = s[n + i] * (1.0f - w) + s[i] * w;
  }
  // Drops the overhang once it is blended in. There is no Fade here, since it would put a gap into
  // every pass of the loop.
  s.resize(n);
  Normalize(s, 0.6f);
  return s;
}

std::vector<float> MissileLaunch(int rate) {
  // A hiss whose cutoff falls from 3300 Hz towards 300 Hz, over a quiet tone that rises from 220
  // to about 570 Hz.
  std::vector<float> s = Buffer(0.7f, rate);
  Noise noise(11);
  LowPass lp;
  float phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    const float env = std::exp(-t * 5.0f);
    const float cutoff = 3000.0f * std::exp(-t * 3.0f) + 300.0f;
    // The phase is summed step by step because the frequency changes; this way the pitch at each
    // moment is exactly 220 + 500t.
    phase += 2.0f * Pi * (220.0f + 500.0f * t) / static_cast<float>(rate);
    s[i] = (lp.Step(noise.Next(), cutoff, static_cast<float>(rate)) * 2.5f + std::sin(phase) * 0.25f) * env;
  }
  // Fading comes before normalizing, so the peak is measured on the faded samples and the target
  // level is really reached.
  Fade(s, rate, 0.005f, 0.05f);
  Normalize(s, 0.7f);
  return s;
}

std::vector<float> Explosion(int rate) {
  std::vector<float> s = Buffer(1.3f, rate);
  // One noise source feeds both filters with two draws per sample, so swapping the rumble and the
  // hiss would change the samples.
  Noise noise(23);
  LowPass lp, lp2;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    const float env = std::exp(-t * 3.2f);
    const float cutoff = 1800.0f * std::exp(-t * 4.0f) + 120.0f;
    const float rumble = lp2.Step(noise.Next(), 90.0f, static_cast<float>(rate)) * 8.0f;
    // Multiplying the falling frequency by t makes the heard pitch drop twice as fast, as 60 - 50t
    // Hz: 50 Hz at 0.2 s. The steep decay has all but silenced the thump before that reaches 0.
    const float thump = std::sin(2.0f * Pi * (60.0f - 25.0f * t) * t) * std::exp(-t * 9.0f);
    s[i] = (lp.Step(noise.Next(), cutoff, static_cast<float>(rate)) * 2.0f + rumble) * env + thump;
  }
  Fade(s, rate, 0.002f, 0.2f);
  Normalize(s, 0.9f);
  return s;
}

struct Note {
  float start;   // seconds
  float length;  // seconds
  float frequency;
  float level;
};

// Bell-like notes: a sine with a soft octave, each with its own decay.
std::vector<float> Notes(std::initializer_list<Note> notes, float seconds, int rate, float decay) {
  std::vector<float> s = Buffer(seconds, rate);
  for (const Note& note : notes) {
    const size_t from = static_cast<size_t>(note.start * static_cast<float>(rate));
    const size_t count = static_cast<size_t>(note.length * static_cast<float>(rate));
    // Notes are added into the buffer, so they may overlap, and whatever would run past its end is
    // cut off.
    for (size_t k = 0; k < count && from + k < s.size(); ++k) {
      const float t = static_cast<float>(k) / static_cast<float>(rate);
      const float attack = std::min(1.0f, t / 0.004f);
      // The 4 ms attack avoids a jump at the note's start. The decay rate is shared, but its time
      // counts from each note's own start.
      const float env = attack * std::exp(-t * decay);
      const float w = 2.0f * Pi * note.frequency * t;
      s[from + k] += (std::sin(w) + 0.3f * std::sin(2.0f * w) + 0.1f * std::sin(3.0f * w)) * env * note.level;
    }
  }
  Fade(s, rate, 0.001f, 0.03f);
  Normalize(s, 0.6f);
  return s;
}

}  // namespace

std::vector<float> SoundSynth::Generate(Sound sound, int sampleRate) {
  // Rates below 8000 are raised to it. The highest partial of the notes, 3 × 1318.5 = 3955.5 Hz,
  // then still lies under half the rate.
  const int rate = std::max(8000, sampleRate);
  switch (sound) {
    case Sound::RotorLoop:
      return Rotor(rate);
    case Sound::MissileLaunch:
      return MissileLaunch(rate);
    case Sound::Explosion:
      return Explosion(rate);
    case Sound::CoinPickup:  // B5 then E6: a bright "ching"
      // The second note enters at 0.06 s while the first lasts until 0.08 s, so they overlap by 20
      // ms. The total length leaves room for the last note to end.
      return Notes({{0.0f, 0.08f, 987.8f, 0.8f}, {0.06f, 0.25f, 1318.5f, 1.0f}}, 0.32f, rate, 14.0f);
    case Sound::CoinSpend:  // falling: money goes out
      return Notes({{0.0f, 0.1f, 1318.5f, 0.8f}, {0.07f, 0.1f, 1046.5f, 0.8f}, {0.14f, 0.2f, 784.0f, 0.9f}},
                   0.36f, rate, 16.0f);
    case Sound::UpgradeBought:  // C E G C up
      return Notes({{0.0f, 0.2f, 523.3f, 0.8f},
                    {0.09f, 0.2f, 659.3f, 0.8f},
                    {0.18f, 0.2f, 784.0f, 0.8f},
                    {0.27f, 0.4f, 1046.5f, 1.0f}},
                   0.7f, rate, 7.0f);
    case Sound::LevelComplete:  // a short fanfare ending on a held chord
      return Notes({{0.0f, 0.2f, 392.0f, 0.7f},
                    {0.15f, 0.2f, 523.3f, 0.7f},
                    {0.3f, 0.2f, 659.3f, 0.7f},
                    {0.45f, 1.2f, 784.0f, 0.9f},
                    {0.45f, 1.2f, 523.3f, 0.6f},
                    {0.45f, 1.2f, 1046.5f, 0.5f}},
                   1.7f, rate, 2.5f);
    case Sound::Count:
      break;
  }
  // Count is not a sound, so it yields an empty vector.
  return {};
}

}  // namespace skyrend
