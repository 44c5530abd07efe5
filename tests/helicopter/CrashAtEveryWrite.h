#pragma once
// Cuts a group of store writes short at each of its writes in turn, the way a crash or a kill would, and
// checks what a restarted game reads from the file: the state before the group or the state after it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/prefs/PrefsEntry.h"
#include "platform/prefs/PrefsStore.h"

namespace skyrend::testing {

inline std::string Describe(const std::vector<PrefsEntry>& entries) {
  std::string out;
  for (const PrefsEntry& e : entries) {
    out += e.key + "=";
    if (const int* n = std::get_if<int>(&e.value))
      out += std::to_string(*n);
    else
      out += std::get<std::string>(e.value);
    out += " ";
  }
  return out;
}

// What a game started on `path` now would read.
inline std::vector<PrefsEntry> CommittedEntries(const std::string& path) {
  return PrefsStore::Open(path)->Entries();
}

// `setUp` builds the scene afresh on a store in the file it returns; `act` runs the group. For k = 1, 2, ...
// the store fails at the k-th write of `act`, and what the file holds at that moment is what a crash there
// would leave; this goes on until a run gets through without a fault. Returns how many
// writes the group made (0 when it made none, which is itself a failure of the test).
inline int ExpectWholeOrNothingAtEveryWrite(const std::function<std::string()>& setUp,
                                            const std::function<PrefsStore&()>& store,
                                            const std::function<void()>& act) {
  std::vector<std::vector<PrefsEntry>> cutShort;
  std::vector<PrefsEntry> before;
  for (int k = 1; k < 100; ++k) {
    const std::string path = setUp();
    before = CommittedEntries(path);
    std::vector<PrefsEntry> atCrash;
    store().FailAtWrite(k, [&] { atCrash = CommittedEntries(path); });
    try {
      act();
    } catch (const PrefsWriteFault&) {
      // the game would be gone by now; what it left is in atCrash
    }
    const bool faulted = store().FaultFired();
    store().FailAtWrite(0);
    if (faulted) {
      cutShort.push_back(std::move(atCrash));
      continue;
    }
    const std::vector<PrefsEntry> now = CommittedEntries(path);
    EXPECT_NE(now, before) << "the group changed nothing";
    for (size_t i = 0; i < cutShort.size(); ++i)
      EXPECT_TRUE(cutShort[i] == before || cutShort[i] == now)
          << "a crash at write " << i + 1 << " of " << k - 1
          << " left half of the group in the store: " << Describe(cutShort[i]) << " between "
          << Describe(before) << " and " << Describe(now);
    return k - 1;
  }
  ADD_FAILURE() << "the group never ran to its end";
  return 0;
}

}  // namespace skyrend::testing
