// Weak references that must not dangle: handles that outlive their world, and event subscribers destroyed
// without unsubscribing.
#include <gtest/gtest.h>

#include "platform/Event.h"
#include "platform/scene/World.h"

namespace skyrend {
namespace {

struct IListener {
  virtual ~IListener() = default;
  virtual void Heard(int value) = 0;
};

class Listener : public Behaviour, public IListener {
 public:
  std::vector<int> heard;
  void Heard(int value) override { heard.push_back(value); }
};

TEST(LifetimeTest, AHandleThatOutlivesItsWorldReadsAsNone) {
  Handle<SceneObject> object;
  Handle<Listener> component;
  Handle<IListener> viaInterface;
  {
    World w;
    auto& o = w.CreateObject("survivor");
    auto* l = o.AddComponent<Listener>();
    object = &o;
    component = l;
    viaInterface = static_cast<IListener*>(l);
    ASSERT_TRUE(object && component && viaInterface);
  }
  EXPECT_FALSE(object);
  EXPECT_FALSE(component);
  EXPECT_FALSE(viaInterface);
  EXPECT_EQ(object.Get(), nullptr);
  EXPECT_THROW(object->Name(), MissingReferenceError);
  Handle<SceneObject> copy = object;  // copies and resets stay safe too
  copy.Reset();
  EXPECT_FALSE(copy);
}

TEST(LifetimeTest, ASecondWorldNeverRevivesTheFirstWorldsHandles) {
  Handle<SceneObject> old;
  {
    World w;
    old = &w.CreateObject("old");
  }
  World fresh;
  fresh.CreateObject("new");  // same slot index, same first generation, another table
  EXPECT_FALSE(old);
}

// A subscriber destroyed at once from inside the raise, by a handler that runs before it.
TEST(LifetimeTest, ASubscriberDestroyedDuringARaiseIsNotCalled) {
  struct Case {
    const char* name;
    void (*subscribe)(Event<int>&, Listener&);
  };
  const Case cases[] = {
      {"member function", [](Event<int>& e, Listener& l) { e.Subscribe(&l, &Listener::Heard); }},
      {"through an interface",
       [](Event<int>& e, Listener& l) { e.Subscribe<IListener>(&l, &IListener::Heard); }},
      {"callable owned by the component",
       [](Event<int>& e, Listener& l) {
         e.Subscribe(static_cast<const Object*>(&l), [&l](int v) { l.Heard(v); });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Event<int> raised;  // outlives the world on purpose
    std::vector<int> firstHeard;
    {
      World w;
      auto& victimObject = w.CreateObject("victim");
      auto* victim = victimObject.AddComponent<Listener>();
      auto* other = w.CreateObject("other").AddComponent<Listener>();
      raised.Subscribe(&firstHeard, [&](int v) {
        firstHeard.push_back(v);
        if (v == 1) w.DestroyNow(victimObject);
      });
      c.subscribe(raised, *victim);
      raised.Subscribe(other, &Listener::Heard);
      raised.Raise(1);  // the victim is freed before its turn comes
      EXPECT_EQ(other->heard, (std::vector<int>{1}));
      raised.Raise(2);
      EXPECT_EQ(other->heard, (std::vector<int>{1, 2}));
    }
    raised.Raise(3);  // every object of the world is gone now; only the plain subscriber is called
    EXPECT_EQ(firstHeard, (std::vector<int>{1, 2, 3}));
  }
}

TEST(LifetimeTest, ASubscriberDestroyedAtTheEndOfAFrameIsNotCalledAndIsDroppedFromTheList) {
  World w;
  Event<int> e;
  auto& o = w.CreateObject("quitter");
  auto* quitter = o.AddComponent<Listener>();
  auto* stayer = w.CreateObject("stayer").AddComponent<Listener>();
  e.Subscribe(quitter, &Listener::Heard);
  e.Subscribe(stayer, &Listener::Heard);
  w.Destroy(&o);
  e.Raise(1);  // destruction waits for the end of the frame
  EXPECT_EQ(quitter->heard, (std::vector<int>{1}));
  w.Frame(0.01f);
  e.Raise(2);
  EXPECT_EQ(stayer->heard, (std::vector<int>{1, 2}));
  e.Subscribe(stayer, &Listener::Heard);  // rewriting the list leaves the dead one out
  EXPECT_EQ(e.SubscriberCount(), 2);
}

}  // namespace
}  // namespace skyrend
