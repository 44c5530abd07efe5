/*
 * Brackets a scope with the store's begin and end calls.
 */
#include "platform/prefs/PrefsTransaction.h"

#include "platform/prefs/PrefsStore.h"

namespace skyrend {

PrefsTransaction::PrefsTransaction(PrefsStore& store)
    : _store(store), _exceptionsAtStart(std::uncaught_exceptions()) {
  _store.BeginTransaction();
}

PrefsTransaction::~PrefsTransaction() {
  // Comparing counts rather than testing for zero lets a scope opened during unwinding still ask
  // to commit.
  _store.EndTransaction(std::uncaught_exceptions() == _exceptionsAtStart);
}

}  // namespace skyrend
