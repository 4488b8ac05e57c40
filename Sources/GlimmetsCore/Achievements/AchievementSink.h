#pragma once

#include "Achievements/AchievementIdentity.h"
#include "Achievements/AchievementSemanticEvent.h"

namespace glimmets {

// Where creatures report what they achieved. Creatures never reach for the recording writer or the
// file system themselves; the application hands them one sink at launch. record() must not block.
class AchievementSink {
public:
    virtual ~AchievementSink() = default;
    virtual void record(AchievementSemanticEvent event) = 0;
    // The time stamped on events.
    virtual AchievementDate now() const = 0;
};

}  // namespace glimmets
