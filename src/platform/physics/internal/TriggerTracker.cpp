/*
 * Compares the pairs found in this step with those of the step before by walking two sorted lists
 * side by side. Add gathers pairs in any order; EndStep sorts them, derives the contacts and makes
 * them the new live list. RemoveCollider moves pairs out of the live list into the pending exits,
 * which the next EndStep puts among its contacts. Each pair should be added once per step, since
 * every entry yields its own contact.
 */
#include "platform/physics/internal/TriggerTracker.h"

#include <algorithm>
#include <tuple>

namespace skyrend::physics {
namespace {

auto PairKey(const TriggerPair& p) {
  return std::tie(p.trigger, p.other);
}

// Orders contacts of the same pair: an exit left pending by RemoveCollider comes before the enter
// when the same ids are found overlapping again.
int PhaseRank(TriggerPhase phase) {
  switch (phase) {
    case TriggerPhase::Exit:
      return 0;
    case TriggerPhase::Enter:
      return 1;
    case TriggerPhase::Stay:
      return 2;
  }
  return 3;
}

TriggerContact MakeContact(const TriggerPair& p, TriggerPhase phase, TriggerGone gone) {
  TriggerContact c;
  c.phase = phase;
  c.gone = gone;
  c.otherIsTrigger = p.otherIsTrigger;
  c.trigger = p.trigger;
  c.other = p.other;
  c.triggerUserData = p.triggerUserData;
  c.otherUserData = p.otherUserData;
  return c;
}

TriggerGone Combine(TriggerGone a, TriggerGone b) {
  if (a == TriggerGone::None) return b;
  if (b == TriggerGone::None || a == b) return a;
  return TriggerGone::Both;
}

}  // namespace

void TriggerTracker::BeginStep() {
  _found.clear();
}

void TriggerTracker::Add(const TriggerPair& pair) {
  _found.push_back(pair);
}

void TriggerTracker::EndStep() {
  std::sort(_found.begin(), _found.end(),
            [](const TriggerPair& a, const TriggerPair& b) { return PairKey(a) < PairKey(b); });
  _contacts.clear();
  _contacts.insert(_contacts.end(), _pendingExits.begin(), _pendingExits.end());
  _pendingExits.clear();
  std::size_t i = 0, j = 0;
  // With (1,2), (1,3) live and (1,3), (1,4) found, this gives exit (1,2), stay (1,3), enter (1,4).
  while (i < _live.size() || j < _found.size()) {
    if (j == _found.size() || (i < _live.size() && PairKey(_live[i]) < PairKey(_found[j]))) {
      _contacts.push_back(MakeContact(_live[i++], TriggerPhase::Exit, TriggerGone::None));
    } else if (i == _live.size() || PairKey(_found[j]) < PairKey(_live[i])) {
      _contacts.push_back(MakeContact(_found[j++], TriggerPhase::Enter, TriggerGone::None));
    } else {
      _contacts.push_back(MakeContact(_found[j++], TriggerPhase::Stay, TriggerGone::None));
      ++i;
    }
  }
  std::sort(_contacts.begin(), _contacts.end(), [](const TriggerContact& a, const TriggerContact& b) {
    return std::make_tuple(a.trigger, a.other, PhaseRank(a.phase)) <
           std::make_tuple(b.trigger, b.other, PhaseRank(b.phase));
  });
  // _found now holds the old pairs, so BeginStep must clear it before the next Add.
  _live.swap(_found);
}

void TriggerTracker::RemoveCollider(ColliderId id) {
  // A pair whose exit is already pending has left _live, so losing its second collider is recorded
  // here, turning Trigger or Other into Both.
  for (TriggerContact& exit : _pendingExits) {
    if (exit.trigger == id) exit.gone = Combine(exit.gone, TriggerGone::Trigger);
    if (exit.other == id) exit.gone = Combine(exit.gone, TriggerGone::Other);
  }
  // remove_if keeps the remaining pairs in order, which the merge in EndStep relies on.
  auto gone = std::remove_if(_live.begin(), _live.end(), [&](const TriggerPair& p) {
    if (p.trigger != id && p.other != id) return false;
    _pendingExits.push_back(
        MakeContact(p, TriggerPhase::Exit, p.trigger == id ? TriggerGone::Trigger : TriggerGone::Other));
    return true;
  });
  _live.erase(gone, _live.end());
}

}  // namespace skyrend::physics
