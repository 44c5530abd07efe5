#pragma once
// A group of store writes that is kept whole or not at all. The scope commits when it ends normally and rolls
// back when it is left by an exception; scopes nest, and only the outermost one commits. A write that fails
// inside the group rolls the whole group back when the scope ends (with the store's one error line).
#include <exception>

namespace skyrend {

class PrefsStore;

class PrefsTransaction {
 public:
  explicit PrefsTransaction(PrefsStore& store);
  ~PrefsTransaction();
  PrefsTransaction(const PrefsTransaction&) = delete;
  PrefsTransaction& operator=(const PrefsTransaction&) = delete;

 private:
  PrefsStore& _store;
  int _exceptionsAtStart;
};

}  // namespace skyrend
