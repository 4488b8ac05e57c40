/*
 * Test doubles for the app shell: FakeHost stands in for a creature window and keeps its
 * visibility, airborne, peek and origin state in public fields that tests set and read, while
 * RecordingRoster stands in for the desktop roster. Both append the calls they receive to one
 * shared CallLog, and FakeHost prefixes its host entries with the host's id, so a test can check
 * the order of calls across several hosts and the roster. Neither owns the log, so it must outlive
 * them.
 */
#pragma once

#include "../Runtime/Catalog/CatalogTestSupport.h"
#include "App/AppDelegate.h"
#include "App/GlimmetCreatureHost.h"
#include "App/GlimmetShellHooks.h"

#include <memory>
#include <string>
#include <vector>

namespace glimmets::apptest {

using catalogtest::ensureWidgetApplication;

// Every call of the shell's hooks and hosts, in order.
using CallLog = std::vector<std::string>;

class FakeHost final : public GlimmetCreatureHost {
public:
    FakeHost(std::string id, CallLog& log) : id_(std::move(id)), log_(log) {}

    const std::string& positionStoreId() const override { return id_; }
    void applyChromeSettings() override { note("applyChromeSettings"); }
    void restoreSavedPosition() override { note("restoreSavedPosition"); }
    void show() override {
        ++showCount;
        visible = true;
        note("show");
    }
    void putAway() override {
        visible = false;
        note("putAway");
    }
    bool isVisible() const override { return visible; }
    bool isAirborne() const override { return airborne; }
    DesktopPoint frameOrigin() const override { return origin; }
    void savePosition() override {
        savedOrigins.push_back(origin);
        note("savePosition");
    }
    // Refuses any origin with a negative x and leaves origin and savedOrigins unchanged; otherwise
    // it moves there and records the origin without a log entry.
    bool placeIfOnscreen(DesktopPoint o) override {
        if (o.x < 0) return false;
        origin = o;
        savedOrigins.push_back(o);
        return true;
    }
    bool isWindowPeekAttached() const override { return peeking; }
    void detachWindowPeek() override {
        peeking = false;
        note("detachWindowPeek");
    }
    void syncViewFromBehavior() override { note("syncViewFromBehavior"); }

    bool visible = false;
    bool airborne = false;
    bool peeking = false;
    int showCount = 0;
    DesktopPoint origin{100, 96};
    std::vector<DesktopPoint> savedOrigins;

private:
    // Entries read "<id>.<call>", such as "duve.show".
    void note(const std::string& what) { log_.push_back(id_ + "." + what); }
    std::string id_;
    CallLog& log_;
};

class RecordingRoster final : public GlimmetDesktopRosterRecorder {
public:
    explicit RecordingRoster(CallLog& log) : log_(log) {}
    void record(const std::string& id, DesktopPoint origin) override {
        // Coordinates are cast to int, so origin (100, 96) for id "a" logs "roster.record a
        // 100,96".
        log_.push_back("roster.record " + id + " " + std::to_string(int(origin.x)) + "," + std::to_string(int(origin.y)));
    }
    void forget(const std::string& id) override { log_.push_back("roster.forget " + id); }

private:
    CallLog& log_;
};

}  // namespace glimmets::apptest
