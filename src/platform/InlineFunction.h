#pragma once
// A callable kept inside the object, like std::function but with room for a few pointers' worth of captures:
// std::function keeps only trivially copyable captures of up to 16 bytes inline, so a lambda holding a
// Handle (24 bytes, with a reference count) costs one heap block per copy. Tweens are made every time a
// monster dies, a spike bed fires or a box drops, so theirs must not allocate. A callable larger than the
// buffer still works; it is kept on the heap.
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace skyrend {

template <class Signature, std::size_t Capacity = 48>
class InlineFunction;

template <class R, class... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
 public:
  InlineFunction() = default;
  InlineFunction(std::nullptr_t) {}  // NOLINT: implicit, as std::function's

  template <class F, class D = std::decay_t<F>>
  requires(!std::is_same_v<D, InlineFunction> && std::is_invocable_r_v<R, D&, Args...> &&
           std::is_copy_constructible_v<D>)
      InlineFunction(F&& f) {  // NOLINT: implicit, so lambdas pass where one is expected
    // An empty std::function or a null function pointer makes an empty one, as std::function does.
    if constexpr (std::is_constructible_v<bool, const D&> && !std::is_class_v<D>) {
      if (!f) return;
    } else if constexpr (requires(const D& d) { static_cast<bool>(d); }) {
      if (!static_cast<bool>(f)) return;
    }
    if constexpr (FitsInline<D>) {
      ::new (static_cast<void*>(_storage)) D(std::forward<F>(f));
    } else {
      *reinterpret_cast<D**>(_storage) = new D(std::forward<F>(f));
    }
    _ops = &OpsFor<D>;
  }

  InlineFunction(const InlineFunction& o) : _ops(o._ops) {
    if (_ops) _ops->copy(_storage, o._storage);
  }
  InlineFunction(InlineFunction&& o) noexcept : _ops(o._ops) {
    if (_ops) {
      _ops->move(_storage, o._storage);
      o._ops = nullptr;
    }
  }
  InlineFunction& operator=(const InlineFunction& o) {
    if (this != &o) {
      InlineFunction copy(o);
      *this = std::move(copy);
    }
    return *this;
  }
  InlineFunction& operator=(InlineFunction&& o) noexcept {
    if (this != &o) {
      Reset();
      if (o._ops) {
        o._ops->move(_storage, o._storage);
        _ops = o._ops;
        o._ops = nullptr;
      }
    }
    return *this;
  }
  InlineFunction& operator=(std::nullptr_t) {
    Reset();
    return *this;
  }
  ~InlineFunction() { Reset(); }

  explicit operator bool() const { return _ops != nullptr; }

  // Calling an empty one throws std::bad_function_call, as std::function does.
  R operator()(Args... args) const {
    if (!_ops) throw std::bad_function_call();
    return _ops->call(const_cast<unsigned char*>(_storage), std::forward<Args>(args)...);
  }

 private:
  struct Ops {
    R (*call)(void* self, Args&&... args);
    void (*copy)(void* to, const void* from);
    void (*move)(void* to, void* from);  // leaves `from` destroyed
    void (*destroy)(void* self);
  };

  template <class D>
  static constexpr bool FitsInline =
      sizeof(D) <= Capacity &&
      alignof(D) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<D>;

  template <class D>
  static D& Target(void* self) {
    if constexpr (FitsInline<D>)
      return *std::launder(reinterpret_cast<D*>(self));
    else
      return **reinterpret_cast<D**>(self);
  }

  template <class D>
  static constexpr Ops OpsFor{[](void* self, Args&&... args) -> R {
                                return std::invoke(Target<D>(self), std::forward<Args>(args)...);
                              },
                              [](void* to, const void* from) {
                                const D& source = Target<D>(const_cast<void*>(from));
                                if constexpr (FitsInline<D>)
                                  ::new (to) D(source);
                                else
                                  *reinterpret_cast<D**>(to) = new D(source);
                              },
                              [](void* to, void* from) {
                                if constexpr (FitsInline<D>) {
                                  D& source = Target<D>(from);
                                  ::new (to) D(std::move(source));
                                  source.~D();
                                } else {
                                  *reinterpret_cast<D**>(to) = *reinterpret_cast<D**>(from);
                                }
                              },
                              [](void* self) {
                                if constexpr (FitsInline<D>)
                                  Target<D>(self).~D();
                                else
                                  delete *reinterpret_cast<D**>(self);
                              }};

  void Reset() {
    if (_ops) {
      _ops->destroy(_storage);
      _ops = nullptr;
    }
  }

  alignas(std::max_align_t) unsigned char _storage[Capacity];
  const Ops* _ops = nullptr;
};

}  // namespace skyrend
