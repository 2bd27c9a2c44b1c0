#pragma once
// One commit for several preference changes: what is set or deleted while a transaction lives
// reaches storage together when it ends (or when Commit is called), never half of it.
//
//     {
//         ps::PreferenceTransaction together(store);
//         store.SetString("PlayerData", record);
//         store.SetString("CastleData", castles);
//     }  // one durable commit
#include "platform/services/preference_store.h"

namespace ps {

class PreferenceTransaction {
  public:
    explicit PreferenceTransaction(PreferenceStore& store) : store_(&store) { store.BeginTransaction(); }
    ~PreferenceTransaction() { Commit(); }
    PreferenceTransaction(const PreferenceTransaction&) = delete;
    PreferenceTransaction& operator=(const PreferenceTransaction&) = delete;

    /// Ends the transaction now; later calls do nothing. False when the commit failed (see
    /// PreferenceStore::CommitTransaction).
    bool Commit() {
        if (!store_) return committed_;
        committed_ = store_->CommitTransaction();
        store_ = nullptr;
        return committed_;
    }

  private:
    PreferenceStore* store_;
    bool committed_ = true;
};

}  // namespace ps
