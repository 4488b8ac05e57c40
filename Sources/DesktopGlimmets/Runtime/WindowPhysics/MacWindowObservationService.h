#pragma once

namespace glimmets {

// The observation of other applications' windows, as far as a creature host needs it so far: user
// drags pause live sampling. While the pause count is above 0 no window is sampled.
class MacWindowObservationService {
public:
    static MacWindowObservationService& shared();

    int userDragSamplingPauses() const { return userDragSamplingPauses_; }
    bool isSamplingPausedForUserDrag() const { return userDragSamplingPauses_ > 0; }
    void addUserDragSamplingPause() { ++userDragSamplingPauses_; }
    // Never below 0.
    void removeUserDragSamplingPause() {
        if (userDragSamplingPauses_ > 0) --userDragSamplingPauses_;
    }

private:
    int userDragSamplingPauses_ = 0;
};

}  // namespace glimmets
