// One function that a content gives a lower folder, which knows its signature but none of the code
// behind it (the snapshot's player values, a guardian's level). The content registers it from a
// namespace-scope initialiser in its own folder:
//   const bool kProvided = ZUtil::snapshotWorkforce.provide([] { return CommandCenterDataSet::getWorkforce();
//   });
// A slot is constant-initialised, so registrations from any translation unit find it ready; they are
// code, kept for the whole process and across resets.
#pragma once

#include <utility>

#include "core/foundation/Log.h"

namespace game {

template <class Sig>
class Provided;

template <class R, class... Args>
class Provided<R(Args...)> {
  public:
    using Fn = R (*)(Args...);

    // name is the slot's name in the error lines ("ZUtil.snapshotPlayer").
    constexpr explicit Provided(const char* name) : name_(name) {}
    Provided(const Provided&) = delete;
    Provided& operator=(const Provided&) = delete;

    // Registers fn. A second registration is an error: logged, and the first one is kept. Returns
    // true, for use as an initialiser.
    bool provide(Fn fn) {
        if (!fn) return true;
        if (fn_) {
            Log::e("[Provided] registered twice", name_);
            return true;
        }
        fn_ = fn;
        return true;
    }

    bool provided() const { return fn_ != nullptr; }

    // The registered function's result; without one an error line and a value-initialised result.
    R operator()(Args... args) const {
        if (!fn_) {
            Log::e("[Provided] nothing registered for", name_);
            return R();
        }
        return fn_(std::forward<Args>(args)...);
    }

  private:
    const char* name_;
    Fn fn_ = nullptr;
};

}  // namespace game
