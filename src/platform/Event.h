#pragma once
// Multicast event with the semantics of an immutable delegate list:
// - a raise calls the handlers subscribed when it began (a snapshot); one added during the raise is first
//   called next time, one removed during it is still called in this raise;
// - the same handler subscribed twice is called twice; unsubscribing removes its last occurrence;
// - handlers are identified by object + member function (or by an owner pointer + tag for callables);
// - an exception thrown by a handler propagates to the code that raised the event;
// - a handler whose subscriber is an engine object (a component, a scene object, a data asset) is skipped
//   once that object is gone, even when it was destroyed without unsubscribing or during this very raise.
// The list is copied on subscribe/unsubscribe (dropping handlers of objects that are gone), never on raise,
// so raising allocates nothing.
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/ObjectSlots.h"
#include "platform/Watchable.h"

namespace skyrend {

template <class... Args>
class Event {
 public:
  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  template <class T>
  void Subscribe(T* object, void (T::*method)(Args...)) {
    Entry e;
    e.object = object;
    e.Watch(AsWatchable(object));
    static_assert(sizeof(method) <= sizeof(e.method));
    std::memcpy(e.method, &method, sizeof(method));
    e.call = [](const Entry& self, Args... args) {
      void (T::*m)(Args...);
      std::memcpy(&m, self.method, sizeof(m));
      (static_cast<T*>(self.object)->*m)(std::forward<Args>(args)...);
    };
    Add(std::move(e));
  }

  template <class T>
  void Unsubscribe(T* object, void (T::*method)(Args...)) {
    Entry key;
    key.object = object;
    std::memcpy(key.method, &method, sizeof(method));
    Remove(key);
  }

  // A callable identified by (owner, tag); unsubscribe with the same pair. An engine object as the owner
  // also makes it the subscriber whose life the handler follows.
  void Subscribe(const Watchable* owner, std::function<void(Args...)> fn, int tag = 0) {
    SubscribeCallable(owner, owner, std::move(fn), tag);
  }
  void Subscribe(const void* owner, std::function<void(Args...)> fn, int tag = 0) {
    SubscribeCallable(owner, nullptr, std::move(fn), tag);
  }

  void Unsubscribe(const void* owner, int tag = 0) {
    Entry key;
    key.object = const_cast<void*>(owner);
    key.tag = tag;
    key.isCallable = true;
    Remove(key);
  }

  void Raise(Args... args) const {
    std::shared_ptr<const List> snapshot = _list;
    if (!snapshot) return;
    for (const Entry& e : *snapshot)
      if (e.Alive()) e.call(e, args...);
  }

  void operator()(Args... args) const { Raise(std::forward<Args>(args)...); }

  bool HasSubscribers() const { return _list && !_list->empty(); }
  int SubscriberCount() const { return _list ? static_cast<int>(_list->size()) : 0; }
  void Clear() { _list.reset(); }

 private:
  struct Entry {
    void* object = nullptr;
    alignas(void*) unsigned char method[2 * sizeof(void*)] = {};
    int tag = 0;
    bool isCallable = false;
    std::function<void(Args...)> fn;
    void (*call)(const Entry&, Args...) = nullptr;
    // Set when the subscriber is an engine object: its slot tells whether it still lives.
    ObjectSlotsRef slots;
    ObjectId id;

    void Watch(const Watchable* subscriber) {
      if (subscriber) subscriber->LifeSlot(slots, id);
    }
    bool Alive() const { return !slots || slots->Find(id) != nullptr; }
    bool SameAs(const Entry& o) const {
      return object == o.object && isCallable == o.isCallable &&
             (isCallable ? tag == o.tag : std::memcmp(method, o.method, sizeof(method)) == 0);
    }
  };
  using List = std::vector<Entry>;

  template <class T>
  static const Watchable* AsWatchable(const T* p) {
    if constexpr (std::is_base_of_v<Watchable, T>)
      return p;
    else if constexpr (std::is_polymorphic_v<T>)
      return dynamic_cast<const Watchable*>(p);  // an interface implemented by a component
    else
      return nullptr;
  }

  void SubscribeCallable(const void* owner, const Watchable* subscriber, std::function<void(Args...)> fn,
                         int tag) {
    Entry e;
    e.object = const_cast<void*>(owner);
    e.Watch(subscriber);
    e.tag = tag;
    e.isCallable = true;
    e.fn = std::move(fn);
    e.call = [](const Entry& self, Args... args) { self.fn(std::forward<Args>(args)...); };
    Add(std::move(e));
  }

  void Add(Entry e) {
    auto next = std::make_shared<List>();
    if (_list) {
      next->reserve(_list->size() + 1);
      for (const Entry& kept : *_list)
        if (kept.Alive()) next->push_back(kept);
    }
    next->push_back(std::move(e));
    _list = std::move(next);
  }

  void Remove(const Entry& key) {
    if (!_list) return;
    for (size_t i = _list->size(); i-- > 0;) {
      if ((*_list)[i].SameAs(key)) {
        auto next = std::make_shared<List>();
        next->reserve(_list->size() - 1);
        for (size_t k = 0; k < _list->size(); ++k)
          if (k != i && (*_list)[k].Alive()) next->push_back((*_list)[k]);
        _list = std::move(next);
        return;
      }
    }
  }

  std::shared_ptr<const List> _list;
};

}  // namespace skyrend
