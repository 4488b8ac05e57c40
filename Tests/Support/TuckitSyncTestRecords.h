#pragma once

#include "Sync/TuckitSyncRecord.h"

namespace glimmets::testsupport {

// A live paratrooper record that every validator check accepts at any now from 1000 on.
inline TuckitSyncRecord liveTuckitRecord(double originUpdatedAt = 100, double careUpdatedAt = 100) {
    TuckitSyncRecord record;
    record.speciesId = "paratrooper";
    record.originX = 320;
    record.originY = 48.5;
    record.originUpdatedAt = originUpdatedAt;
    record.hunger = 0.75;
    record.energy = 0.5;
    record.happiness = 0.25;
    record.careLastTick = 90;
    record.playCount = 7;
    record.unlockedStickerDazovov = true;
    record.isGlimmetVisible = true;
    record.careUpdatedAt = careUpdatedAt;
    return record;
}

}  // namespace glimmets::testsupport
