/*
 * Checks the JSON form of WindowObservationSample and the two WindowObservationDisplays helpers.
 * toJson writes each field as a key in field order and omits an absent layer or ownerName.
 * fromJson gives an empty result for malformed, mistyped or out-of-range input rather than a
 * partial sample. Pointer events have a case-sensitive string form limited to four names.
 * quartzFrame flips a rectangle about the primary screen's height, and indexContaining picks the
 * display that shares the largest area with a window.
 */
#include "Sensing/WindowObservationDisplays.h"
#include "Sensing/WindowObservationSample.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace glimmets;

namespace {

// Every field is set, the optional ones included. The time's .25 fraction is exact in binary, so
// the written text can be compared literally.
WindowObservationSample fullSample() {
    return WindowObservationSample{1700000000.25, 4242, {10, 20, 640, 480}, 3, "Editor",
                                   WindowObservationPointerEvent::leftMouseDragged, 7, {0, 0, 1440, 900}};
}

}  // namespace

TEST(WindowObservationSample, EncodesItsFieldsAsKeysInFieldOrderAndDecodesBackEqual) {
    const WindowObservationSample sample = fullSample();
    const std::string json = sample.toJson();
    // Bounds members are doubles and are written with a trailing .0, while windowID, layer and
    // displayID are written as integers.
    EXPECT_EQ(json,
              R"({"sampledAt":1700000000.25,"windowID":4242,"bounds":{"x":10.0,"y":20.0,"width":640.0,"height":480.0},)"
              R"("layer":3,"ownerName":"Editor","pointerEvent":"leftMouseDragged","displayID":7,)"
              R"("displayBounds":{"x":0.0,"y":0.0,"width":1440.0,"height":900.0}})");
    EXPECT_EQ(WindowObservationSample::fromJson(json), sample);
}

TEST(WindowObservationSample, AnAbsentLayerAndOwnerLeaveTheirKeysOutAndDecodeAbsent) {
    WindowObservationSample sample = fullSample();
    sample.layer.reset();
    sample.ownerName.reset();
    const std::string json = sample.toJson();
    // The text is parsed back so that the check is on the presence of keys, not on the exact
    // string.
    const auto object = nlohmann::json::parse(json);
    EXPECT_FALSE(object.contains("layer"));
    EXPECT_FALSE(object.contains("ownerName"));
    EXPECT_EQ(WindowObservationSample::fromJson(json), sample);

    // A null stands for absent as well.
    auto withNulls = object;
    withNulls["layer"] = nullptr;
    withNulls["ownerName"] = nullptr;
    EXPECT_EQ(WindowObservationSample::fromJson(withNulls.dump()), sample);
}

TEST(WindowObservationSample, DecodingRefusesUnknownEventsAndMissingOrMistypedRequiredKeys) {
    const auto valid = nlohmann::json::parse(fullSample().toJson());
    ASSERT_TRUE(WindowObservationSample::fromJson(valid.dump()));
    struct Case {
        const char* name;
        std::function<void(nlohmann::json&)> change;
    };
    // windowID must fit an unsigned 32-bit value, so both −1 and 2^32 are refused. layer and
    // ownerName may be absent or null but not of the wrong type, and every bounds member is
    // required.
    const Case cases[] = {
        {"right button", [](auto& j) { j["pointerEvent"] = "rightMouseDown"; }},
        {"event not a string", [](auto& j) { j["pointerEvent"] = 1; }},
        {"no sampledAt", [](auto& j) { j.erase("sampledAt"); }},
        {"no windowID", [](auto& j) { j.erase("windowID"); }},
        {"negative windowID", [](auto& j) { j["windowID"] = -1; }},
        {"windowID past 32 bits", [](auto& j) { j["windowID"] = 4294967296LL; }},
        {"no bounds", [](auto& j) { j.erase("bounds"); }},
        {"bounds without height", [](auto& j) { j["bounds"].erase("height"); }},
        {"no displayID", [](auto& j) { j.erase("displayID"); }},
        {"no displayBounds", [](auto& j) { j.erase("displayBounds"); }},
        {"layer a string", [](auto& j) { j["layer"] = "3"; }},
        {"owner a number", [](auto& j) { j["ownerName"] = 3; }},
    };
    for (const Case& c : cases) {
        auto json = valid;
        c.change(json);
        EXPECT_FALSE(WindowObservationSample::fromJson(json.dump())) << c.name;
    }
    // Text that is not JSON, or JSON that is not an object, is refused as well.
    EXPECT_FALSE(WindowObservationSample::fromJson("not json"));
    EXPECT_FALSE(WindowObservationSample::fromJson("[]"));
}

TEST(WindowObservationSample, PointerEventsAndBoundsHaveTheirOwnForms) {
    for (const auto event : {WindowObservationPointerEvent::none, WindowObservationPointerEvent::leftMouseDown,
                             WindowObservationPointerEvent::leftMouseDragged, WindowObservationPointerEvent::leftMouseUp}) {
        // Every event, none included, must round-trip through its string form.
        EXPECT_EQ(windowObservationPointerEventFromString(toString(event)), event);
    }
    EXPECT_EQ(toString(WindowObservationPointerEvent::leftMouseUp), "leftMouseUp");
    EXPECT_FALSE(windowObservationPointerEventFromString("rightMouseDown"));
    EXPECT_FALSE(windowObservationPointerEventFromString("LeftMouseDown"));

    const WindowObservationBounds bounds{1.5, -2, 300, 200};
    EXPECT_EQ(WindowObservationBounds::fromJson(bounds.toJson()), bounds);
    EXPECT_FALSE(WindowObservationBounds::fromJson(R"({"x":1,"y":2,"width":3})"));
}

TEST(WindowObservationDisplays, QuartzFrameFlipsAboutThePrimaryScreensTop) {
    // The expected values fit y′ = primaryHeight − y − height. For the second display, 900 − 100 −
    // 800 = 0. For (30, 40, 200, 100), 900 − 40 − 100 = 760, and 900 − 760 − 100 gives back 40.
    EXPECT_EQ(WindowObservationDisplays::quartzFrame(0, 0, 1440, 900, 900), (WindowObservationBounds{0, 0, 1440, 900}));
    EXPECT_EQ(WindowObservationDisplays::quartzFrame(1440, 100, 1280, 800, 900), (WindowObservationBounds{1440, 0, 1280, 800}));
    // The same formula converts back.
    const auto q = WindowObservationDisplays::quartzFrame(30, 40, 200, 100, 900);
    EXPECT_EQ(WindowObservationDisplays::quartzFrame(q.x, q.y, q.width, q.height, 900), (WindowObservationBounds{30, 40, 200, 100}));
}

TEST(WindowObservationDisplays, TheDisplayHoldingTheLargestPartWins) {
    const std::vector<WindowObservationBounds> displays{{0, 0, 1000, 800}, {1000, 0, 1000, 800}};
    struct Case {
        const char* name;
        WindowObservationBounds window;
        std::optional<std::size_t> index;
    };
    // Overlap area decides. {800, 100, 300, 200} shares 200 × 200 with the first display and 100 ×
    // 200 with the second, so it gets index 0. Equal areas go to the earlier display. Zero
    // overlap, whether from an edge touch or an empty window, gives no index.
    const Case cases[] = {
        {"inside the second", {1200, 100, 300, 200}, 1},
        {"mostly on the first", {800, 100, 300, 200}, 0},
        {"mostly on the second", {900, 100, 300, 200}, 1},
        {"equal halves: the earlier display", {900, 100, 200, 200}, 0},
        {"touching the first's right edge only", {2000, 100, 50, 50}, std::nullopt},
        {"touching the bottom edge only", {100, 800, 50, 50}, std::nullopt},
        {"nowhere", {5000, 5000, 10, 10}, std::nullopt},
        {"empty window", {100, 100, 0, 10}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(WindowObservationDisplays::indexContaining(c.window, displays), c.index) << c.name;
    // With no displays there is nothing to pick.
    EXPECT_FALSE(WindowObservationDisplays::indexContaining({0, 0, 10, 10}, {}));
    // A window touching one display's edge but inside another belongs to that other.
    EXPECT_EQ(WindowObservationDisplays::indexContaining({1000, 10, 10, 10}, displays), 1u);
}
