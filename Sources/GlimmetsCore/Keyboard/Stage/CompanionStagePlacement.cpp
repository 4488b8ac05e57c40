/*
 * Turns a keyboard layout into the stage's size, key rectangles and named anchors, then places the
 * stage on the desktop. stageSize scales board key units by keyUnitPoints. The stageLocal
 * conversions flip y, because key units run down from the top while stage points run up from the
 * bottom. solve uses the same attachment anchor to hang the stage under the duck, and falls back
 * to clampOrigin when the stage would leave the visible frame.
 */
#include "CompanionStagePlacement.h"

#include <algorithm>

namespace glimmets {

namespace KeyboardDuckStageMetrics {

DesktopSize stageSize(double characterScale, const KeyboardLayout& layout) {
    const double k = keyUnitPoints(characterScale);
    return {layout.boardWidth() * k, layout.boardHeight() * k};
}

DesktopRect stageLocalRect(const KeyboardRect& keyUnits, DesktopSize stageSize, const KeyboardLayout& layout) {
    const double sx = stageSize.width / layout.boardWidth();
    const double sy = stageSize.height / layout.boardHeight();
    // The key's lower edge on the board (maxY in key units) becomes its minimum y in stage points;
    // e.g. board height 5, stage height 140 and a key spanning y 1..2 give sy 28, y = 140 - 2*28 =
    // 84 and height 28.
    return {keyUnits.x * sx, stageSize.height - keyUnits.maxY() * sy, keyUnits.width * sx, keyUnits.height * sy};
}

DesktopPoint stageLocalPoint(KeyboardPoint keyUnits, DesktopSize stageSize, const KeyboardLayout& layout) {
    const double sx = stageSize.width / layout.boardWidth();
    const double sy = stageSize.height / layout.boardHeight();
    return {keyUnits.x * sx, stageSize.height - keyUnits.y * sy};
}

DesktopPoint stageLocalPoint(KeyboardPoint normalizedTopLeft, DesktopSize stageSize) {
    return {normalizedTopLeft.x * stageSize.width, (1 - normalizedTopLeft.y) * stageSize.height};
}

std::unordered_map<CompanionStageAnchorID, DesktopPoint> namedAnchors(DesktopSize stageSize) {
    std::unordered_map<CompanionStageAnchorID, DesktopPoint> anchors;
    for (const auto& entry : KeyboardDuckStageNormalizedAnchors::all) {
        anchors.emplace(CompanionStageAnchorID(entry.id), stageLocalPoint(entry.normalizedTopLeft, stageSize));
    }
    return anchors;
}

CompanionStageDescriptor descriptor(const CompanionStageID& id, double characterScale, const KeyboardLayout& layout) {
    const DesktopSize size = stageSize(characterScale, layout);
    std::optional<DesktopRect> safe;
    for (const auto& key : layout.keys()) {
        const DesktopRect rect = stageLocalRect(key.boundsInKeyUnits, size, layout).normalized();
        // The first key seeds the union; with no keys the loop never runs and the safe bounds stay
        // empty.
        if (!safe) {
            safe = rect;
            continue;
        }
        const double minX = std::min(safe->minX(), rect.minX());
        const double minY = std::min(safe->minY(), rect.minY());
        const double maxX = std::max(safe->maxX(), rect.maxX());
        const double maxY = std::max(safe->maxY(), rect.maxY());
        safe = DesktopRect{minX, minY, maxX - minX, maxY - minY};
    }
    return {id, DesktopRect{0, 0, size.width, size.height}, namedAnchors(size), safe, characterScale};
}

DesktopPoint duckContactPoint(const DesktopRect& frame) { return {frame.midX(), frame.minY()}; }

DesktopPoint attachmentAnchor(CompanionStageAttachmentMode mode, DesktopSize stageSize) {
    namespace Normalized = KeyboardDuckStageNormalizedAnchors;
    const double fromTop =
        mode == CompanionStageAttachmentMode::rear ? Normalized::rearTyping.y : Normalized::frontPerformerReady.y;
    // Anchor fractions are measured from the top, so for the front mode 0.58 becomes 0.42 of the
    // height above the stage's bottom.
    return {0.5 * stageSize.width, (1 - fromTop) * stageSize.height};
}

}  // namespace KeyboardDuckStageMetrics

namespace CompanionStagePlacementSolver {

namespace {

bool contains(const DesktopRect& outer, const DesktopRect& inner) {
    return outer.minX() <= inner.minX() && inner.maxX() <= outer.maxX() && outer.minY() <= inner.minY() &&
           inner.maxY() <= outer.maxY();
}

}  // namespace

CompanionStagePlacement solve(const CompanionStagePlacementInput& input) {
    const DesktopSize size = KeyboardDuckStageMetrics::stageSize(input.characterScale, input.layout);
    const double anchorHeight = KeyboardDuckStageMetrics::attachmentAnchor(input.attachmentMode, size).y;
    const DesktopRect duck = input.duckFrame.normalized();
    const DesktopRect visible = input.visibleFrame.normalized();

    // The anchor lands exactly on the duck's feet.
    const DesktopRect anchored{duck.midX() - size.width * 0.5, duck.minY() - anchorHeight, size.width, size.height};
    // With an empty visible frame the containment test is skipped and clampOrigin leaves the
    // origin alone, so the result is the anchored frame and the duck's own origin, flagged as a
    // fallback.
    if (visible.width > 0 && visible.height > 0 && contains(visible, anchored)) {
        return {anchored, duck.origin(), false};
    }

    const DesktopPoint origin = clampOrigin(anchored.origin(), size, visible);
    const DesktopRect stage = DesktopRect::at(origin, size);
    // Inverts the anchoring: the duck's bottom centre goes to the stage's centre x at anchor
    // height, so its origin sits half the duck's width to the left.
    const DesktopPoint duckTarget{stage.x + size.width * 0.5 - duck.width * 0.5, stage.y + anchorHeight};
    return {stage, duckTarget, true};
}

DesktopPoint clampOrigin(DesktopPoint origin, DesktopSize size, const DesktopRect& bounds) {
    const DesktopRect into = bounds.normalized();
    if (!(into.width > 0) || !(into.height > 0)) return origin;
    // Each axis is clamped between the bounds' minimum and its maximum minus the size; e.g. bounds
    // x 0..1000 and width 300 turn origin -50 into 0 and origin 900 into 700.
    const double x =
        size.width <= into.width ? std::min(into.maxX() - size.width, std::max(origin.x, into.minX())) : into.minX();
    const double y = size.height <= into.height ? std::min(into.maxY() - size.height, std::max(origin.y, into.minY()))
                                                : into.minY();
    return {x, y};
}

}  // namespace CompanionStagePlacementSolver

}  // namespace glimmets
