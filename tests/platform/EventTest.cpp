/*
 * Pins down how Event orders, removes and counts its handlers, and what a raise does when a
 * handler changes the list or throws. A handler is registered under an object's address, either as
 * a method of that object or as a lambda. Where order or identity matters, the handlers push ids
 * into a shared vector that is compared after the raise.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/Event.h"

namespace skyrend {
namespace {

struct Recorder {
  std::vector<int>* calls;
  int id;
  void OnRaised() { calls->push_back(id); }
};

TEST(EventTest, HandlersRunInSubscriptionOrderAndTwiceWhenSubscribedTwice) {
  std::vector<int> calls;
  Recorder a{&calls, 1}, b{&calls, 2};
  Event<> e;
  e.Subscribe(&a, &Recorder::OnRaised);
  e.Subscribe(&b, &Recorder::OnRaised);
  e.Subscribe(&a, &Recorder::OnRaised);
  e.Raise();
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 1}));
  calls.clear();
  // Removing the first occurrence instead would leave 2, 1.
  e.Unsubscribe(&a, &Recorder::OnRaised);  // removes the last occurrence
  e.Raise();
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

TEST(EventTest, RaiseUsesTheListAsItWasWhenTheRaiseBegan) {
  std::vector<int> calls;
  Event<> e;
  Recorder late{&calls, 9}, victim{&calls, 3};
  e.Subscribe(&calls, [&] {
    calls.push_back(1);
    e.Subscribe(&late, &Recorder::OnRaised);
    e.Unsubscribe(&victim, &Recorder::OnRaised);
  });
  e.Subscribe(&victim, &Recorder::OnRaised);
  e.Raise();
  EXPECT_EQ(calls, (std::vector<int>{1, 3}));  // victim still called, late not yet
  calls.clear();
  // The lambda was subscribed under the address of calls, so that address removes it. Left in, it
  // would push 1 and subscribe late again.
  e.Unsubscribe(&calls);
  e.Raise();
  EXPECT_EQ(calls, (std::vector<int>{9}));
}

TEST(EventTest, ExceptionPropagatesToTheRaiser) {
  Event<int> e;
  int token = 0;
  e.Subscribe(&token, [](int v) {
    if (v > 0) throw std::out_of_range("v");
  });
  EXPECT_NO_THROW(e.Raise(0));
  EXPECT_THROW(e.Raise(1), std::out_of_range);
}

TEST(EventTest, MethodsOfDifferentObjectsAreDistinct) {
  std::vector<int> calls;
  Recorder a{&calls, 1}, b{&calls, 2};
  Event<> e;
  e.Subscribe(&a, &Recorder::OnRaised);
  // Both recorders share the method, so only the object pointer tells them apart.
  e.Unsubscribe(&b, &Recorder::OnRaised);  // not subscribed: no effect
  e.Raise();
  EXPECT_EQ(calls, (std::vector<int>{1}));
  EXPECT_EQ(e.SubscriberCount(), 1);
}

}  // namespace
}  // namespace skyrend
