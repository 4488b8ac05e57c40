#pragma once

namespace glimmets {

// The desktop's exchange of achievement progress with the user's other devices.
class AchievementDesktopSyncSession {
public:
    virtual ~AchievementDesktopSyncSession() = default;

    // The local progress document changed. Returns at once; the exchange runs elsewhere.
    virtual void noteLocalProgressChanged() = 0;
};

// A session with nothing to exchange with, for builds and runs without a sync account.
class InactiveAchievementDesktopSyncSession final : public AchievementDesktopSyncSession {
public:
    void noteLocalProgressChanged() override {}
};

}  // namespace glimmets
