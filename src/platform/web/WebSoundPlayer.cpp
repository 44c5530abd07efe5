/*
 * Feeds the browser's audio callback with blocks of mixed sound. Open creates the audio context
 * first, because the SoundMixer is built with that context's sample rate. From then on the page
 * calls skyrend_audio_mix, which leads to Mix, and the script spreads the interleaved result over
 * the two output channels. Mute, pause and volume are also kept in the player, so values set
 * before Open reach the mixer once it is made.
 */
#include "platform/web/WebSoundPlayer.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace skyrend::web {

namespace {
constexpr int BlockFrames = 1024;
// As the desktop's player: the mix leaves headroom for sounds that overlap.
constexpr float FullVolume = 0.8f;

// Makes the page's audio context and a script processor that asks the player for each block. Returns the
// context's sample rate, or 0 without Web Audio. The context resumes on the first touch, click or key.
// clang-format off
EM_JS(int, skyrend_audio_open, (void* player, int blockFrames), {
  const AudioContextClass = globalThis.AudioContext || globalThis.webkitAudioContext;
  if (!AudioContextClass) return 0;
  let context;
  try {
    context = new AudioContextClass();
  } catch (e) {
    // Counts as having no Web Audio: on 0, Open returns false and makes no mixer.
    return 0;
  }
  const node = context.createScriptProcessor(blockFrames, 0, 2);
  const buffer = Module._malloc(blockFrames * 2 * 4);
  node.onaudioprocess = function (event) {
    const left = event.outputBuffer.getChannelData(0);
    const right = event.outputBuffer.getChannelData(1);
    Module._skyrend_audio_mix(player, buffer, blockFrames);
    // The view is taken afresh after each mix, because HEAPF32 is replaced if the heap grows. The
    // shift turns a byte address into a float index: byte 8192 is float 2048, and 1024 stereo
    // frames from there end at 4096.
    const mixed = HEAPF32.subarray(buffer >> 2, (buffer >> 2) + blockFrames * 2);
    for (let i = 0; i < blockFrames; ++i) {
      left[i] = mixed[2 * i];
      right[i] = mixed[2 * i + 1];
    }
  };
  node.connect(context.destination);
  const resume = function () {
    if (context.state !== 'running') context.resume();
  };
  ['pointerdown', 'touchstart', 'keydown'].forEach(function (type) {
    window.addEventListener(type, resume, true);
  });
  Module.skyrendAudio = {context: context, node: node, buffer: buffer};
  return context.sampleRate | 0;
});

// The callback is unhooked before the buffer is freed, since it uses both the buffer and the
// player.
EM_JS(void, skyrend_audio_close, (), {
  const audio = Module.skyrendAudio;
  if (!audio) return;
  audio.node.disconnect();
  audio.node.onaudioprocess = null;
  audio.context.close();
  Module._free(audio.buffer);
  Module.skyrendAudio = null;
});
// clang-format on
}  // namespace

WebSoundPlayer::~WebSoundPlayer() {
  if (_mixer) skyrend_audio_close();
}

bool WebSoundPlayer::Open() {
  const int rate = skyrend_audio_open(this, BlockFrames);
  if (rate <= 0) return false;
  _mixer = std::make_unique<SoundMixer>(rate);
  _mixer->SetMuted(_muted);
  _mixer->SetPaused(_paused);
  _mixer->SetMasterVolume(FullVolume * _volume);
  return true;
}

void WebSoundPlayer::Mix(float* out, int frames) {
  // The script copies the buffer out in either case, so without a mixer it must be zeroed.
  if (_mixer)
    _mixer->Mix(out, frames);
  else
    std::memset(out, 0, static_cast<size_t>(frames) * 2 * sizeof(float));
}

void WebSoundPlayer::Play(Sound sound, float volume) {
  if (_mixer) _mixer->Play(sound, volume);
}

// Without a mixer the request is dropped; Open does not start the loop later.
void WebSoundPlayer::StartLoop(Sound sound, float volume) {
  if (_mixer) _mixer->StartLoop(sound, volume);
}

void WebSoundPlayer::StopLoop(Sound sound) {
  if (_mixer) _mixer->StopLoop(sound);
}

void WebSoundPlayer::SetLoopPitch(Sound sound, float pitch) {
  if (_mixer) _mixer->SetLoopPitch(sound, pitch);
}

void WebSoundPlayer::SetLoopVolume(Sound sound, float volume) {
  if (_mixer) _mixer->SetLoopVolume(sound, volume);
}

void WebSoundPlayer::SetVolume(float volume) {
  // std::clamp would let a NaN through, so a non-finite value leaves the old volume in place.
  if (!std::isfinite(volume)) return;
  _volume = std::clamp(volume, 0.0f, 1.0f);
  if (_mixer) _mixer->SetMasterVolume(FullVolume * _volume);
}

void WebSoundPlayer::SetPaused(bool paused) {
  _paused = paused;
  if (_mixer) _mixer->SetPaused(paused);
}

void WebSoundPlayer::SetMuted(bool muted) {
  _muted = muted;
  if (_mixer) _mixer->SetMuted(muted);
}

}  // namespace skyrend::web

// The page's audio callback reaches the player through this one export.
extern "C" EMSCRIPTEN_KEEPALIVE void skyrend_audio_mix(void* player, float* out, int frames) {
  static_cast<skyrend::web::WebSoundPlayer*>(player)->Mix(out, frames);
}
