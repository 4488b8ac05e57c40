#pragma once

#include "Features/Achievements/Sync/AchievementDesktopSyncSession.h"

namespace glimmets {

// Ties the one achievement sync session of the process to the application's life: it asks for a pass
// whenever the progress document was written, the computer sleeps or wakes, and the application becomes
// active, resigns or quits. Every request is fire-and-forget; whether a pass runs is the session's call,
// and the application never switches sync on, so each request returns there at once.
namespace AchievementDesktopSyncHost {

// Made on first use and never replaced: the desktop documents under <data folder>/Achievements/, the
// default cloud transport, the authored definitions, the recorder's document writer, sync off.
AchievementDesktopSyncSession& session();

// Called once at launch: the progress-write notice (replacing any earlier one) and the sleep and wake
// observers, which are never removed.
void install();

void syncForLifecycle();

// At quit: cancels an exchange in flight and joins the session's worker after its queue. Makes no
// session when none was made.
void stop();

}  // namespace AchievementDesktopSyncHost

}  // namespace glimmets
