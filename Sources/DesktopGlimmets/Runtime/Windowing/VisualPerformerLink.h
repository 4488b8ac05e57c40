#pragma once

#include "VisualPerformance/VisualPerformanceSession.h"

#include <memory>

namespace glimmets {

// The performing model a view shows, held without owning it, and what the view's window does to its
// performance: hiding puts it away and has the next showing reset it; a change of screens cancels it.
// `Model` answers `lifetime()`, `cancelVisualPerformance` and `resetVisualPerformance`. Main thread only.
template <class Model>
class VisualPerformerLink {
public:
    // The model last followed while it lives. The host owns it as mutable; the view is only handed it
    // read-only in applyBehavior.
    Model* model() const {
        if (!model_ || alive_.expired()) return nullptr;
        return const_cast<Model*>(model_);
    }
    void follow(const Model& model) {
        model_ = &model;
        alive_ = model.lifetime();
    }
    bool resetWhenVisibleAgain() const { return resetWhenVisibleAgain_; }

    void windowHidden() {
        resetWhenVisibleAgain_ = true;
        cancel(VisualPerformanceInterruptionReason::putAway);
    }
    // False, nothing done, unless the window was hidden before.
    bool windowVisibleAgain() {
        if (!resetWhenVisibleAgain_) return false;
        resetWhenVisibleAgain_ = false;
        if (Model* followed = model()) followed->resetVisualPerformance();
        return true;
    }
    void screensChanged() { cancel(VisualPerformanceInterruptionReason::displayTopologyChanged); }
    void cancel(VisualPerformanceInterruptionReason reason) {
        if (Model* followed = model()) followed->cancelVisualPerformance(reason);
    }

private:
    const Model* model_ = nullptr;
    std::weak_ptr<const bool> alive_;
    bool resetWhenVisibleAgain_ = false;
};

}  // namespace glimmets
