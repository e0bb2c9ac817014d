#pragma once
// One outcome handed from an ad network's worker thread to the main thread without a lock:
// a shared atomic cell holding a small enumeration. The network's event handlers keep their
// own copy of the cell, so a handler that fires late (after a new request, or after the
// controller is gone) writes into a cell that still exists and that nobody reads any more.
#include <atomic>
#include <memory>

namespace Ads {

template <class Outcome>
class SdkHandover {
 public:
  SdkHandover() : cell_(std::make_shared<std::atomic<Outcome>>(Outcome::None)) {}

  Outcome Get() const { return cell_->load(std::memory_order_acquire); }
  bool IsSet() const { return Get() != Outcome::None; }
  void Set(Outcome outcome) { cell_->store(outcome, std::memory_order_release); }
  // Records `outcome` only when nothing is recorded yet; true when it did.
  bool SetIfNone(Outcome outcome) {
    Outcome none = Outcome::None;
    return cell_->compare_exchange_strong(none, outcome, std::memory_order_acq_rel);
  }
  void Clear() { Set(Outcome::None); }

 private:
  std::shared_ptr<std::atomic<Outcome>> cell_;
};

}  // namespace Ads
