/*
 * Turns sound requests into stereo samples. Play claims a voice and the loop methods change
 * per-sound loop settings, but neither writes audio. Mix then advances the busy voices and playing
 * loops frame by frame, sums them, applies the master volume and writes the same value to both
 * channels. Voices hold pointers into the clip array, so replacing a clip has to detach them
 * first.
 */
#include "platform/audio/SoundMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/SoundSynth.h"

namespace skyrend {

namespace {
float Volume(float v) {
  // std::clamp would pass NaN through, so non-finite volumes become silence before they can reach
  // the sum.
  return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}
}  // namespace

float SoundMixer::ClampPitch(float pitch) {
  return std::isfinite(pitch) ? std::clamp(pitch, MinPitch, MaxPitch) : 1.0f;
}

SoundMixer::SoundMixer(int sampleRate) : _rate(sampleRate) {
  for (size_t i = 0; i < SoundCount; ++i) _clips[i] = SoundSynth::Generate(static_cast<Sound>(i), sampleRate);
}

void SoundMixer::SetClip(Sound sound, std::vector<float> samples) {
  const auto i = static_cast<size_t>(sound);
  if (i >= SoundCount) return;
  // Voices point at the clip being replaced.
  for (Voice& v : _voices)
    if (v.clip == &_clips[i]) v.clip = nullptr;
  // Detached voices fall silent at once, while a playing loop carries on from the start of the new
  // clip.
  _clips[i] = std::move(samples);
  _loops[i].position = 0;
}

const std::vector<float>& SoundMixer::Clip(Sound sound) const {
  static const std::vector<float> none;
  const auto i = static_cast<size_t>(sound);
  return i < SoundCount ? _clips[i] : none;
}

void SoundMixer::Play(Sound sound, float volume) {
  const auto i = static_cast<size_t>(sound);
  // Refusing empty clips matters to Mix, which reads a voice's sample before it compares the
  // position with the clip's end.
  if (_paused || i >= SoundCount || _clips[i].empty()) return;
  Voice* slot = nullptr;
  size_t leastLeft = static_cast<size_t>(-1);
  for (Voice& v : _voices) {
    if (!v.clip) {
      slot = &v;
      break;
    }
    // With every voice busy and, say, 90, 20 and 500 samples left, the one with 20 is cut off; on
    // a tie the earlier voice goes.
    const size_t left = v.clip->size() - v.position;
    if (left < leastLeft) {
      leastLeft = left;
      slot = &v;
    }
  }
  slot->clip = &_clips[i];
  slot->position = 0;
  slot->volume = Volume(volume);
}

void SoundMixer::StartLoop(Sound sound, float volume) {
  const auto i = static_cast<size_t>(sound);
  if (i >= SoundCount) return;
  _loops[i].playing = true;
  _loops[i].volume = Volume(volume);
}

void SoundMixer::StopLoop(Sound sound) {
  const auto i = static_cast<size_t>(sound);
  if (i < SoundCount) _loops[i].playing = false;
}

void SoundMixer::SetLoopPitch(Sound sound, float pitch) {
  const auto i = static_cast<size_t>(sound);
  if (i < SoundCount) _loops[i].pitch = ClampPitch(pitch);
}

void SoundMixer::SetLoopVolume(Sound sound, float volume) {
  const auto i = static_cast<size_t>(sound);
  if (i < SoundCount) _loops[i].volume = Volume(volume);
}

void SoundMixer::SetMasterVolume(float volume) {
  _master = Volume(volume);
}

int SoundMixer::ActiveVoices() const {
  return static_cast<int>(
      std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.clip; }));
}

bool SoundMixer::LoopPlaying(Sound sound) const {
  const auto i = static_cast<size_t>(sound);
  return i < SoundCount && _loops[i].playing;
}

void SoundMixer::Mix(float* out, int frames) {
  if (_paused) {
    std::fill(out, out + 2 * static_cast<size_t>(std::max(0, frames)), 0.0f);
    return;
  }
  for (int f = 0; f < frames; ++f) {
    float sum = 0;
    for (Voice& v : _voices) {
      if (!v.clip) continue;
      sum += (*v.clip)[v.position] * v.volume;
      // Freeing the voice after its last sample keeps position below the clip size for every voice
      // that still has a clip.
      if (++v.position >= v.clip->size()) v.clip = nullptr;
    }
    for (size_t i = 0; i < SoundCount; ++i) {
      Loop& loop = _loops[i];
      const std::vector<float>& clip = _clips[i];
      if (!loop.playing || clip.empty()) continue;
      const size_t n = clip.size();
      const size_t a = static_cast<size_t>(loop.position) % n;
      const float t = static_cast<float>(loop.position - std::floor(loop.position));
      // In a 10-sample clip, position 9.5 gives a = 9 and t = 0.5, so samples 9 and 0 are averaged
      // and the end joins the start. At pitch 1 the position then becomes 10.5, which fmod wraps
      // to 0.5.
      sum += (clip[a] * (1.0f - t) + clip[(a + 1) % n] * t) * loop.volume;
      loop.position = std::fmod(loop.position + loop.pitch, static_cast<double>(n));
    }
    // Muted sounds keep their place in time, so unmuting does not replay what was missed.
    const float value = _muted ? 0.0f : std::clamp(sum * _master, -1.0f, 1.0f);
    out[2 * f] = value;
    out[2 * f + 1] = value;
  }
}

}  // namespace skyrend
