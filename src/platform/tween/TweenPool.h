#pragma once
// Stable storage for one kind of tween: fixed-size chunks that never move, so a Tween& handed out stays valid
// while the tween lives, and a free list so that a finished tween's slot is reused without allocating.
#include <cstdint>
#include <memory>
#include <vector>

namespace skyrend {

template <class T>
class TweenPool {
 public:
  // A fresh tween in a free slot; the slot's generation moves on, so handles to its former tween stay dead.
  T& Acquire() {
    std::uint32_t index;
    if (!_free.empty()) {
      index = _free.back();
      _free.pop_back();
    } else {
      if (_used == _chunks.size() * ChunkSize) Grow();
      index = _used++;
    }
    T& tween = At(index);
    TweenBase& base = tween;
    base._index = index;
    base._dead = false;
    ++base._generation;
    return tween;
  }

  // Resets the slot (dropping the callbacks and what they captured) and makes it free. A kind that keeps
  // growable storage (a sequence's timeline) hands it over emptied to the fresh tween, so that the next one
  // made in this slot finds the room already there.
  void Release(T& tween) {
    TweenBase& base = tween;
    const std::uint32_t index = base._index;
    const std::uint32_t generation = base._generation;
    if constexpr (requires { tween.TakeStorage(); }) {
      auto storage = tween.TakeStorage();
      tween = T();
      tween.AdoptStorage(std::move(storage));
    } else {
      tween = T();
    }
    base._index = index;
    base._generation = generation + 1;
    base._dead = true;  // a stale Tween& kept by mistake stays inert until the slot is reused
    _free.push_back(index);
  }

  T* Find(std::uint32_t index) const { return index < _used ? &At(index) : nullptr; }

 private:
  static constexpr std::uint32_t ChunkSize = 128;

  T& At(std::uint32_t index) const { return _chunks[index / ChunkSize][index % ChunkSize]; }
  void Grow() {
    _chunks.push_back(std::make_unique<T[]>(ChunkSize));
    _free.reserve(_chunks.size() * ChunkSize);  // so that releasing never allocates
  }

  std::vector<std::unique_ptr<T[]>> _chunks;
  std::vector<std::uint32_t> _free;
  std::uint32_t _used = 0;
};

}  // namespace skyrend
