/*
 * Builds test art and a test harness for the goats' clip preparation: bitmaps with one painted
 * body, grid sheets whose cells each get their own colour, and a fixture whose store decodes from
 * an in-memory map of art keyed by stem. SetUp makes the test application first and then the
 * store, and TearDown destroys them in the reverse order. The store runs over manually driven
 * lanes. A test adds art with putArt and then either prepares a clip directly with prepared, or
 * asks the store and runs the lanes itself. The store's decode and hasResource callbacks and the
 * test's putArt all use the art map under one lock.
 */
#pragma once

#include "../../Runtime/Rendering/PixelArtTestSupport.h"
#include "Characters/SillyBillies/SillyBillyPreparedClips.h"
#include "Runtime/Rendering/PixelArtBitmap.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QRect>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace sillybillytests {

using Store = glimmets::SillyBillyPreparedClips;
using Kind = glimmets::SillyBillyClipPreparation::Kind;
using Mode = glimmets::SillyBillyClipPreparation::WalkMode;
using Config = glimmets::SillyBillyClipPreparation::Config;
using BodyExtent = glimmets::PixelArt::BodyExtent;
namespace Preparation = glimmets::SillyBillyClipPreparation;

// Gives each cell index its own colour so a test can tell which cell a frame came from. For
// example, index 0 gives (10, 200, 40) and index 3 gives (25, 191, 40). For the 49 cells of a 7 ×
// 7 grid, red stays at most 250 and green at least 56.
inline QColor cellColor(int index) { return QColor(10 + index * 5, 200 - index * 3, 40, 255); }

// A transparent bitmap with one opaque rectangle.
inline QImage withBody(int width, int height, QRect body, QColor color = Qt::darkRed) {
    QImage image(width, height, glimmets::PixelArt::workingFormat);
    image.fill(Qt::transparent);
    // QRect's bottom() and right() are inclusive (top + height − 1), so the loops paint exactly
    // the rect. An empty rect has right < left and paints nothing.
    for (int y = body.top(); y <= body.bottom(); ++y) {
        for (int x = body.left(); x <= body.right(); ++x) image.setPixelColor(x, y, color);
    }
    return image;
}

// A sheet of the clip's grid; `body` paints cell i (nothing painted when it gives an empty rect).
inline QImage sheetOf(const Config& config, int cellWidth, int cellHeight, const std::function<QRect(int)>& body) {
    QImage sheet(config.columns * cellWidth, config.rows * cellHeight, glimmets::PixelArt::workingFormat);
    sheet.fill(Qt::transparent);
    // An empty std::function stops the loop before its first cell, leaving the sheet fully
    // transparent.
    for (int index = 0; index < config.columns * config.rows && body; ++index) {
        // Cell i sits at column i % columns and row i / columns, which is reading order. With 3
        // columns, cell 4 is offset by (cellWidth, cellHeight). An empty rect stays empty after
        // translation, so that cell is left blank.
        const QRect rect = body(index).translated((index % config.columns) * cellWidth, (index / config.columns) * cellHeight);
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) sheet.setPixelColor(x, y, cellColor(index));
        }
    }
    return sheet;
}

inline BodyExtent extentOf(const QImage& image) {
    auto extent = Preparation::extent(image);
    // A frame with no opaque pixel yields all −1, so EXPECT_EQ can compare it rather than
    // dereference an empty optional.
    return extent.value_or(BodyExtent{-1, -1, -1, -1, -1, -1});
}

// Runs the event loop until the condition holds or the deadline passes.
inline bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The condition is checked before the deadline, so one that already holds returns true at
    // once. False is returned only when the deadline has passed and the condition still fails.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        // Handles pending events for up to 5 ms so queued signals can arrive, then sleeps 1 ms
        // before the next check.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Art by stem that the test fills; a store over it whose lanes the test runs.
class SillyBillyClipFixture : public testing::Test {
protected:
    void SetUp() override {
        app = glimmets::testsupport::makeTestApplication();
        store = makeStore(lanes);
    }
    void TearDown() override {
        store.reset();
        app.reset();
    }

    // Takes the lanes as a parameter so a test can build a second store over other lanes. SetUp
    // passes the fixture's manual lanes.
    std::unique_ptr<Store> makeStore(std::shared_ptr<glimmets::PixelArtDecodeLanes> withLanes) {
        Store::Options options;
        options.decode = [this](const std::string& stem) { return decode(stem); };
        // Reports whether a stem has art at all. This lets the store tell a missing sheet apart
        // from one that exists but cannot be cut.
        options.hasResource = [this](const std::string& stem) {
            std::lock_guard guard(artLock);
            return art.contains(stem);
        };
        options.lanes = std::move(withLanes);
        // Left empty, so the tests trigger eviction themselves through evictForMemoryPressure.
        options.memoryPressureReport.reset();
        return std::make_unique<Store>(std::move(options));
    }

    std::optional<QImage> decode(const std::string& stem) {
        std::lock_guard guard(artLock);
        auto found = art.find(stem);
        // An unknown stem decodes to nullopt. A known one returns the stored image.
        if (found == art.end()) return std::nullopt;
        return found->second;
    }
    void putArt(const std::string& stem, QImage image) {
        std::lock_guard guard(artLock);
        art[stem] = std::move(image);
    }

    std::optional<std::vector<QImage>> prepared(const std::string& speciesID, Kind kind) {
        // Runs preparation directly, bypassing the store and its lanes. The config is dereferenced
        // unchecked, so the species and kind must be in the clip table.
        return Preparation::prepare(*Preparation::config(speciesID, kind),
                                    [this](const std::string& stem) { return decode(stem); });
    }

    std::unique_ptr<QGuiApplication> app;
    std::mutex artLock;
    std::map<std::string, QImage> art;
    // Work the store queues here waits until the test calls runAll, so each test decides exactly
    // when preparations land.
    std::shared_ptr<glimmets::testsupport::ManualLanes> lanes = std::make_shared<glimmets::testsupport::ManualLanes>();
    std::unique_ptr<Store> store;
};

}  // namespace sillybillytests

// The suite's one fixture, shared by its files.
using SillyBillyPreparedClips = sillybillytests::SillyBillyClipFixture;
