#pragma once

#include "Characters/ZuzoroRozav/ZuzoroRozavModel.h"

#include <utility>

namespace glimmets {

// A member whose every beat is a single pose, over the shared walker `Base`: its cleaned tuning, and
// its beats under its own action enum.
template <class Action, class Tuning, class Base = ZuzoroRozavPropModel>
class ZuzoroRozavPoseMemberModel : public Base {
public:
    const Tuning& tuning() const { return tuning_; }
    // The long pose (sleep or rest) while it lasts.
    Action action() const { return static_cast<Action>(this->beat()); }
    // The beats are single poses.
    int actionFrame() const { return 0; }
    // A manual beat; the long pose starts a manual one, and any beat ends a long pose under way.
    bool startAction(Action action) { return this->startBeat(static_cast<int>(action)); }

protected:
    // `base` are the shared walker's own arguments.
    template <class... BaseArguments>
    explicit ZuzoroRozavPoseMemberModel(const Tuning& tuning, BaseArguments&&... base)
        : Base(std::forward<BaseArguments>(base)...), tuning_(tuning.cleaned()) {}

private:
    Tuning tuning_;
};

}  // namespace glimmets
