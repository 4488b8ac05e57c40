#pragma once

#include "Characters/SillyTurtles/SillyTurtleActionRow.h"
#include "Characters/SillyTurtles/SillyTurtleState.h"

#include <QColor>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace glimmets {

class GlimmetBehavior;
class SillyTurtleModel;
struct SillyTurtlePresentation;

// A colour as red, green, blue and alpha fractions.
struct SillyTurtleColour {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    QColor toQColor() const;
};

// Which edge (or the middle) of a box a coordinate is measured from.
enum class SillyTurtleEdge : std::uint8_t { min, mid, max };

// A point given from a box's edges, in y-up terms: (edge x + dx, edge y + dy).
struct SillyTurtleAnchor {
    SillyTurtleEdge x = SillyTurtleEdge::min;
    double dx = 0;
    SillyTurtleEdge y = SillyTurtleEdge::min;
    double dy = 0;
};

// One shape of a placeholder turtle, laid out on a box (the body for shapes, the whole view for cues).
struct SillyTurtleShape {
    enum class Kind : std::uint8_t {
        boxOval,      // the box itself inset by (width, height)
        oval,         // (at, width, height)
        rect,         // (at, width, height)
        roundedRect,  // (at, width, height) with `cornerRadius`
        triangle,     // at, second, third
        ovalOutline,  // (at, width, height) stroked `lineWidth` wide
        line,         // from at to second, `lineWidth` wide
    };
    Kind kind = Kind::oval;
    SillyTurtleColour colour = {};
    SillyTurtleAnchor at = {};
    double width = 0;
    double height = 0;
    SillyTurtleAnchor second = {};
    SillyTurtleAnchor third = {};
    double lineWidth = 0;
    double cornerRadius = 0;
    // Drawn only from this frame of the action on.
    int fromActionFrame = 0;
};

// The sign of a running action: drawn for the listed actions (by index) or while the model names one
// of the listed body frames, or, with neither listed, for every action no earlier cue claimed.
struct SillyTurtleCue {
    std::vector<int> actions = {};
    std::vector<SillyTurtleShape> shapes = {};
    std::vector<std::string> bodyStems = {};
};

// The frame stems every turtle shares, made from its stem prefix ("doveva" gives "doveva-idle", …).
struct SillyTurtleStems {
    std::string idle;
    std::string idleBlink;
    std::string grabbedHand;
    std::string grabbed;
    std::string flying;
    std::string landing;
    std::array<std::string, 6> walk;

    static SillyTurtleStems of(const std::string& prefix);
};

// Everything that tells one turtle's view and renderers from another's: stems, placeholder shapes,
// colours and cues, the default action, and the few ways a turtle's art path differs.
struct SillyTurtleLook {
    std::string viewName;
    SillyTurtleStems stems;
    // The pose stem of every action, by action index.
    std::vector<std::string> actionStems;
    // Shown until the model says otherwise, and for a model that is not this turtle's.
    int defaultAction = 0;
    // This turtle's own model, or none for any other behaviour.
    const SillyTurtleModel* (*ownModel)(const GlimmetBehavior&) = nullptr;

    // Placeholder: the body box is the view inset by these; shapes on it in drawing order, then the
    // first matching cue on the whole view, then the eyes.
    double bodyInsetX = 18;
    double bodyInsetY = 10;
    std::vector<SillyTurtleShape> shapes = {};
    std::vector<SillyTurtleCue> cues = {};
    double landingSquash = 0.75;
    bool drawsEyes = true;

    // The pixel-art renderer always keeps a loader and takes every frame but walk and action poses
    // from it (also the fallback idle); without one given, the loader is the non-blocking lookup.
    bool loaderServesEveryFrame = false;
    // Every draw first checks that the art exists (the three core frames and a grabbed one) and
    // draws the placeholder otherwise; pixel-exact settings apply only to the image itself.
    bool checksArtOnEveryDraw = false;

    // A turtle whose model is not a `SillyTurtleModel`: copies that model into the presentation and
    // says true, or says false for any other behaviour.
    bool (*readOwnModel)(const GlimmetBehavior&, SillyTurtlePresentation&) = nullptr;
    // The body frame shown until the model names one, and for a model that is not this turtle's.
    std::string defaultBodyAssetStem = {};
    // In a posed action, the frame the model names is looked up before the action's own.
    bool bodyStemFirst = false;
    // Frames of each action by action index, where an action has more than one; the frame shown is
    // the model's, held at the last one.
    std::vector<std::vector<std::string>> actionFrameStems = {};
    // Tried when an action's frame is missing, before the idle frame.
    std::vector<std::pair<int, std::string>> actionFallbackStems = {};
    // With a loader: an action with none of its frames takes its fallback or the idle frame; when
    // drawing, a posed action without an image draws the placeholder.
    bool loaderPosesFallBackToIdle = false;
    // Queued after the walk and action frames.
    std::vector<std::string> extraPreloadStems = {};
    // The grabbed frame fills the whole view rather than the grounded area.
    bool grabbedFillsBounds = false;
    // A thought drawn above the body while the presentation shows it: the body keeps this share of
    // the height at the bottom; no stem, no thought.
    std::string thoughtStem = {};
    double thoughtBodyShare = 1;
    // During this action's pose (none: -1) the body rises by the lift progress times this share of
    // the height.
    int liftAction = -1;
    double liftShare = 0;

    // The vertical squash of a state, pinned at the bottom edge.
    double squash(SillyTurtleState state) const;
    // The pose stem of an action index; empty outside the table.
    const std::string& actionStem(int action) const;
    // The cue for an action (and the body frame the model names), or none.
    const SillyTurtleCue* cue(int action, const std::string& bodyAssetStem = {}) const;
    // The frame of an action at a frame index (below 0 counts as 0, beyond the last as the last);
    // empty when the action has none.
    const std::string& actionFrameStem(int action, int frame) const;
    // Every frame of an action: its frame list, or its one pose stem; empty when it has no image.
    std::vector<std::string> actionFrames(int action) const;
    // The stem tried when an action's frame is missing; empty when there is none.
    const std::string& actionFallbackStem(int action) const;
    // How far the body rises in a rectangle of this height for a presentation.
    double lift(const SillyTurtlePresentation& presentation, double height) const;
    // The six walk stems, then every action's frames in order, then the extra stems: what the
    // pixel-art renderer queues.
    std::vector<std::string> preloadStems() const;
    // The grabbed, flying and landing frames the host decodes ahead of a throw.
    std::vector<std::string> throwPoseStems() const;
};

template <SillyTurtleActionEnum Action, std::size_t N>
std::vector<int> sillyTurtleActionIndices(const std::array<Action, N>& actions) {
    std::vector<int> indices;
    for (Action action : actions) indices.push_back(static_cast<int>(action));
    return indices;
}

// A look's `ownModel` for the turtle whose model is `Model`.
template <class Model>
const SillyTurtleModel* ownSillyTurtleModel(const GlimmetBehavior& behavior) {
    return dynamic_cast<const Model*>(&behavior);
}

// Short forms for look tables.
namespace SillyTurtleShapes {

using E = SillyTurtleEdge;
using K = SillyTurtleShape::Kind;

inline SillyTurtleAnchor at(E x, double dx, E y, double dy) { return {x, dx, y, dy}; }
inline SillyTurtleShape boxOval(SillyTurtleColour colour, double insetX = 0, double insetY = 0) {
    return {.kind = K::boxOval, .colour = colour, .width = insetX, .height = insetY};
}
inline SillyTurtleShape oval(SillyTurtleAnchor origin, double width, double height, SillyTurtleColour colour) {
    return {.kind = K::oval, .colour = colour, .at = origin, .width = width, .height = height};
}
inline SillyTurtleShape rect(SillyTurtleAnchor origin, double width, double height, SillyTurtleColour colour) {
    return {.kind = K::rect, .colour = colour, .at = origin, .width = width, .height = height};
}
inline SillyTurtleShape roundedRect(SillyTurtleAnchor origin, double width, double height, double radius,
                                    SillyTurtleColour colour) {
    return {.kind = K::roundedRect, .colour = colour, .at = origin, .width = width, .height = height,
            .cornerRadius = radius};
}
inline SillyTurtleShape triangle(SillyTurtleAnchor a, SillyTurtleAnchor b, SillyTurtleAnchor c,
                                 SillyTurtleColour colour) {
    return {.kind = K::triangle, .colour = colour, .at = a, .second = b, .third = c};
}
inline SillyTurtleShape ovalOutline(SillyTurtleAnchor origin, double width, double height, double lineWidth,
                                    SillyTurtleColour colour) {
    return {.kind = K::ovalOutline, .colour = colour, .at = origin, .width = width, .height = height,
            .lineWidth = lineWidth};
}
inline SillyTurtleShape line(SillyTurtleAnchor from, SillyTurtleAnchor to, double lineWidth, SillyTurtleColour colour) {
    return {.kind = K::line, .colour = colour, .at = from, .second = to, .lineWidth = lineWidth};
}

}  // namespace SillyTurtleShapes

}  // namespace glimmets
