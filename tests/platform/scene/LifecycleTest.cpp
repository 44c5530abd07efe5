#include <gtest/gtest.h>

#include "ProbeBehaviour.h"
#include "platform/Log.h"

namespace skyrend {
namespace {
using testing::Journal;
using testing::ProbeBehaviour;
using Lines = std::vector<std::string>;

TEST(LifecycleTest, CreateAndEnableRunInsideAddComponent) {
  Journal j;  // outlives the world, whose teardown still writes to it
  World w;
  auto& o = w.CreateObject("a");
  o.AddComponent<ProbeBehaviour>(j, "a");
  EXPECT_EQ(j.lines, (Lines{"a.create", "a.enable"}));
}

TEST(LifecycleTest, InactiveObjectCreatesOnFirstActivation) {
  Journal j;  // outlives the world, whose teardown still writes to it
  World w;
  auto& o = w.CreateObject("a");
  o.SetActive(false);
  auto* p = o.AddComponent<ProbeBehaviour>(j, "a");
  EXPECT_TRUE(j.lines.empty());
  EXPECT_FALSE(p->IsCreated());
  o.SetActive(true);
  EXPECT_EQ(j.lines, (Lines{"a.create", "a.enable"}));
  o.SetActive(false);
  o.SetActive(true);
  EXPECT_EQ(j.Count("a.create"), 1);
  EXPECT_EQ(j.Count("a.enable"), 2);
}

TEST(LifecycleTest, InstantiatedTemplateIsAwakeWhenInstantiateReturns) {
  Journal j;  // outlives the world, whose teardown still writes to it
  World w;
  FunctionTemplate t("pair", [&](World& world, SceneObject* parent) -> SceneObject& {
    auto& root = world.CreateObject("root", parent);
    root.AddComponent<ProbeBehaviour>(j, "root");
    auto& child = world.CreateObject("child", &root);
    child.AddComponent<ProbeBehaviour>(j, "child");
    EXPECT_TRUE(j.lines.empty());  // nothing wakes while building
    return root;
  });
  auto& parent = w.CreateObject("holder");
  auto& made = w.Instantiate(t, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0), &parent);
  EXPECT_EQ(j.lines, (Lines{"root.create", "root.enable", "child.create", "child.enable"}));
  EXPECT_EQ(made.Parent(), &parent);
  EXPECT_EQ(made.Children().at(0)->Position(), glm::vec3(1, 2, 3));
}

TEST(LifecycleTest, StartRunsOnceBeforeTheFirstHookWhicheverComesFirst) {
  Journal j;  // outlives the world, whose teardown still writes to it
  World w;
  w.CreateObject("a").AddComponent<ProbeBehaviour>(j, "a");
  w.Frame(0.01f);  // no physics step due yet: start comes before the first frame
  w.Frame(0.01f);  // 0.02 s gathered: one physics step
  EXPECT_EQ(j.lines, (Lines{"a.create", "a.enable", "a.start", "a.frame", "a.after", "a.physics", "a.frame",
                            "a.after"}));
}

TEST(LifecycleTest, HookOrderIsTypeOrderThenCreationOrder) {
  Journal j;  // outlives the world, whose teardown still writes to it
  World w;
  w.CreateObject("late").AddComponent<ProbeBehaviour>(j, "late", 10);
  w.CreateObject("b").AddComponent<ProbeBehaviour>(j, "b");
  w.CreateObject("early").AddComponent<ProbeBehaviour>(j, "early", -5);
  w.CreateObject("c").AddComponent<ProbeBehaviour>(j, "c");
  j.lines.clear();
  w.Frame(0.001f);
  Lines frames;
  for (auto& l : j.lines)
    if (l.ends_with(".frame")) frames.push_back(l);
  EXPECT_EQ(frames, (Lines{"early.frame", "b.frame", "c.frame", "late.frame"}));
}

TEST(LifecycleTest, ObjectMadeDuringAHookGetsThatHookFromTheNextFrame) {
  Journal j;  // outlives the world, whose teardown still writes to it
  World w;
  auto* spawner = w.CreateObject("spawner").AddComponent<ProbeBehaviour>(j, "spawner");
  bool made = false;
  spawner->onFrame = [&] {
    if (made) return;
    made = true;
    w.CreateObject("kid").AddComponent<ProbeBehaviour>(j, "kid");
  };
  w.Frame(0.001f);
  EXPECT_EQ(j.Count("kid.frame"), 0);
  EXPECT_EQ(j.Count("kid.start"), 1);
  EXPECT_LT(j.IndexOf("kid.start"), j.IndexOf("kid.after"));
  w.Frame(0.001f);
  EXPECT_EQ(j.Count("kid.frame"), 1);
}

TEST(LifecycleTest, DisablingStopsHooksAtOnceEvenMidDispatch) {
  Journal j;  // outlives the world, whose teardown still writes to it
  World w;
  auto* a = w.CreateObject("a").AddComponent<ProbeBehaviour>(j, "a");
  auto* b = w.CreateObject("b").AddComponent<ProbeBehaviour>(j, "b");
  bool once = false;
  a->onFrame = [&] {
    if (!once) b->SetEnabled(false);
    once = true;
  };
  w.Frame(0.001f);
  EXPECT_EQ(j.Count("b.frame"), 0);
  EXPECT_EQ(j.Count("b.disable"), 1);
  b->SetEnabled(true);
  w.Frame(0.001f);
  EXPECT_EQ(j.Count("b.frame"), 1);
  EXPECT_EQ(j.Count("b.start"), 1);  // started once only, even across disable/enable
}

TEST(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrame) {
  Journal j;  // outlives the world, whose teardown still writes to it
  World w;
  auto& victim = w.CreateObject("victim");
  victim.AddComponent<ProbeBehaviour>(j, "victim");
  auto& kid = w.CreateObject("kid", &victim);
  kid.AddComponent<ProbeBehaviour>(j, "kid");
  Handle<SceneObject> hv(&victim), hk(&kid);
  auto* killer = w.CreateObject("killer").AddComponent<ProbeBehaviour>(j, "killer", -1);
  killer->onFrame = [&] {
    if (hv) w.Destroy(hv.Get());
  };
  j.lines.clear();
  w.Frame(0.001f);
  // Still called this frame (the destruction waits), then disabled and destroyed at the end.
  EXPECT_EQ(j.Count("victim.frame"), 1);
  EXPECT_EQ(j.Count("victim.after"), 1);
  EXPECT_GT(j.IndexOf("victim.destroy"), j.IndexOf("victim.after"));
  EXPECT_LT(j.IndexOf("kid.disable"), j.IndexOf("kid.destroy"));
  EXPECT_FALSE(hv);
  EXPECT_FALSE(hk);
  EXPECT_THROW(hv->Name(), MissingReferenceError);
}

TEST(LifecycleTest, DelayedDestroyAndComponentDestroy) {
  Journal j;  // outlives the world, whose teardown still writes to it
  World w;
  auto& o = w.CreateObject("o");
  auto* p = o.AddComponent<ProbeBehaviour>(j, "p");
  auto* q = o.AddComponent<ProbeBehaviour>(j, "q");
  Handle<ProbeBehaviour> hp(p);
  w.Destroy(q);
  w.Frame(0.1f);
  EXPECT_EQ(o.GetComponents<ProbeBehaviour>().size(), 1u);
  w.Destroy(&o, 0.25f);
  w.Frame(0.1f);
  EXPECT_TRUE(hp);
  w.Frame(0.1f);
  EXPECT_TRUE(hp);
  w.Frame(0.1f);
  EXPECT_FALSE(hp);
}

TEST(LifecycleTest, ExceptionsInHooksAreLoggedWithTheObjectNameAndTheFrameGoesOn) {
  Journal j;  // outlives the world, whose teardown still writes to it
  World w;
  LogCapture log;
  auto* bad = w.CreateObject("Boom").AddComponent<ProbeBehaviour>(j, "bad");
  w.CreateObject("good").AddComponent<ProbeBehaviour>(j, "good");
  bad->onFrame = [] { throw std::runtime_error("kaput"); };
  w.Frame(0.001f);
  EXPECT_EQ(j.Count("good.frame"), 1);
  EXPECT_TRUE(log.Contains("Boom"));
  EXPECT_TRUE(log.Contains("kaput"));
}

TEST(LifecycleTest, QuitAndPauseReachLiveBehaviours) {
  Journal j;  // outlives the world, whose teardown still writes to it
  World w;
  w.CreateObject("a").AddComponent<ProbeBehaviour>(j, "a");
  auto& off = w.CreateObject("off");
  off.AddComponent<ProbeBehaviour>(j, "off");
  off.SetActive(false);
  w.RaiseApplicationPause(true);
  w.RaiseApplicationPause(false);
  w.RaiseApplicationQuit();
  EXPECT_EQ(j.Count("a.pause"), 1);
  EXPECT_EQ(j.Count("a.resume"), 1);
  EXPECT_EQ(j.Count("a.quit"), 1);
  EXPECT_EQ(j.Count("off.quit"), 0);
}

TEST(LifecycleTest, PauseAndQuitBeforeTheFirstFrameDoNotStartAnything) {
  Journal j;  // outlives the world, whose teardown still writes to it
  World w;
  w.CreateObject("a").AddComponent<ProbeBehaviour>(j, "a");
  w.RaiseApplicationPause(true);
  w.RaiseApplicationPause(false);
  w.RaiseApplicationQuit();
  EXPECT_EQ(j.lines, (Lines{"a.create", "a.enable", "a.pause", "a.resume", "a.quit"}));
  w.Frame(0.001f);  // its first frame is where it starts
  EXPECT_EQ(j.Count("a.start"), 1);
  EXPECT_LT(j.IndexOf("a.start"), j.IndexOf("a.frame"));
}

TEST(LifecycleTest, ABehaviourMadeDuringThePhysicsStepsJoinsThemNextFrame) {
  struct Case {
    const char* name;
    bool fromContacts;  // made by the contacts stage (a trigger callback) rather than by OnPhysicsStep
  };
  for (const Case& c : {Case{"OnPhysicsStep", false}, Case{"contacts", true}}) {
    SCOPED_TRACE(c.name);
    Journal j;  // outlives the world, whose teardown still writes to it
    World w;
    auto* spawner = w.CreateObject("spawner").AddComponent<ProbeBehaviour>(j, "spawner");
    bool made = false;
    auto spawn = [&] {
      if (made) return;
      made = true;
      w.CreateObject("kid").AddComponent<ProbeBehaviour>(j, "kid");
    };
    if (c.fromContacts)
      w.AddStageHook(FrameStage::PhysicsContacts, [&](float) { spawn(); });
    else
      spawner->onPhysics = spawn;
    w.Frame(0.04f);  // two physics steps; the kid is made in the first
    EXPECT_EQ(j.Count("spawner.physics"), 2);
    EXPECT_EQ(j.Count("kid.physics"), 0);
    EXPECT_EQ(j.Count("kid.frame"), 1);  // a different hook: it is not the one whose dispatch made it
    EXPECT_LT(j.IndexOf("kid.start"), j.IndexOf("kid.frame"));
    w.Frame(0.04f);
    EXPECT_EQ(j.Count("kid.physics"), 2);
  }
}

TEST(LifecycleTest, FindComponentsByClassInterfaceChildrenAndParents) {
  struct IMarker {
    virtual ~IMarker() = default;
  };
  struct Marked : Behaviour, IMarker {};
  Journal j;  // outlives the world, whose teardown still writes to it
  World w;
  auto& root = w.CreateObject("root");
  auto& mid = w.CreateObject("mid", &root);
  auto& leaf = w.CreateObject("leaf", &mid);
  auto* m = mid.AddComponent<Marked>();
  leaf.AddComponent<ProbeBehaviour>(j, "leaf");
  EXPECT_EQ(root.GetComponentInChildren<IMarker>(), m);
  EXPECT_EQ(leaf.GetComponentInParent<IMarker>(), m);
  EXPECT_EQ(root.GetComponent<IMarker>(), nullptr);
  EXPECT_EQ(root.FindChild("mid/leaf"), &leaf);
  mid.SetActive(false);
  EXPECT_EQ(root.GetComponentInChildren<IMarker>(), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<IMarker>(true), m);
  EXPECT_EQ(w.FindObjectsOfType<IMarker>().size(), 0u);
  mid.SetActive(true);
  EXPECT_EQ(w.FindObjectsOfType<IMarker>().size(), 1u);

  // Creation order, whatever slots earlier destruction freed.
  auto& first = w.CreateObject("first");
  first.AddComponent<ProbeBehaviour>(j, "first");
  w.DestroyNow(first);
  auto& second = w.CreateObject("second");
  auto& third = w.CreateObject("third");
  auto* ms = second.AddComponent<Marked>();
  auto* mt = third.AddComponent<Marked>();
  auto* mr = root.AddComponent<Marked>();
  EXPECT_EQ(w.FindObjectsOfType<IMarker>(), (std::vector<IMarker*>{mr, m, ms, mt}));
  Handle<IMarker> hm(m);
  EXPECT_TRUE(hm);
}

TEST(LifecycleTest, FixedPhysicsStepsAreBoundedPerFrame) {
  Journal j;  // outlives the world, whose teardown still writes to it
  World w;
  w.CreateObject("a").AddComponent<ProbeBehaviour>(j, "a");
  w.Frame(1.0f);  // fifty steps are due; at most the bound run
  EXPECT_EQ(j.Count("a.physics"), w.Time().maxPhysicsStepsPerFrame);
  j.lines.clear();
  for (int i = 0; i < 60; ++i) w.Frame(1.0f / 60.0f);
  EXPECT_EQ(j.Count("a.physics"), 50);  // one second of game time at 0.02 s a step
}

TEST(LifecycleTest, TimeScaleScalesGameTimeNotRealTime) {
  World w;
  w.Time().timeScale = 0.5f;
  w.Frame(0.1f);
  EXPECT_FLOAT_EQ(w.Time().deltaTime, 0.05f);
  EXPECT_FLOAT_EQ(w.Time().unscaledDeltaTime, 0.1f);
  EXPECT_NEAR(w.Time().time, 0.05, 1e-6);
  EXPECT_NEAR(w.Time().unscaledTime, 0.1, 1e-6);
}

}  // namespace
}  // namespace skyrend
