/*
 * Applies one speech-bubble row to a creature host. It checks the row's kind, asks for the line,
 * makes the overlay on first need, then either shows the bubble or orders it out. walkingSpeech
 * builds the row for behaviours that implement GlimmetWalkingSpeechProviding.
 */
#include "GlimmetSpeechBubbleCompanion.h"

#include "GlimmetPanel.h"
#include "GlimmetWindowController.h"
#include "Hosting/GlimmetBehavior.h"
#include "World/GlimmetWalkingSpeechProviding.h"

namespace glimmets {

GlimmetSpeechBubbleCompanion::GlimmetSpeechBubbleCompanion(GlimmetSpeechBubbleRow row) : row_(std::move(row)) {}

// The overlay's panel is ordered out before the overlay is destroyed with the companion.
GlimmetSpeechBubbleCompanion::~GlimmetSpeechBubbleCompanion() { orderOut(); }

void GlimmetSpeechBubbleCompanion::sync(GlimmetWindowController& host) {
    // A row without isOfKind counts as not matching, so the overlay is dropped.
    if (!row_.isOfKind || !row_.isOfKind(host.behavior())) {
        orderOut();
        overlay_.reset();
        return;
    }
    std::optional<std::string> text;
    // The line is asked for only while the panel is visible. A hidden panel orders the bubble out
    // but keeps the overlay.
    if (host.isPanelVisible() && row_.text) text = row_.text(host);
    if (!text) return orderOut();
    if (!overlay_) {
        // A missing maker, or one that returns null, leaves no overlay, and the next sync tries
        // again.
        if (!row_.makeOverlay || !(overlay_ = row_.makeOverlay())) return;
    }
    overlay_->show(*text, host.panelFrame(), host.panel());
}

void GlimmetSpeechBubbleCompanion::orderOut() {
    if (overlay_) overlay_->panel().orderOut();
}

GlimmetSpeechBubbleRow GlimmetSpeechBubbleRows::walkingSpeech(
    std::function<std::unique_ptr<GlimmetSpeechBubbleOverlay>()> makeOverlay) {
    GlimmetSpeechBubbleRow row;
    row.isOfKind = [](const GlimmetBehavior& behavior) {
        return dynamic_cast<const GlimmetWalkingSpeechProviding*>(&behavior) != nullptr;
    };
    row.text = [](const GlimmetWindowController& host) -> std::optional<std::string> {
        // Returning none here keeps a suppressed creature's bubble hidden on later syncs too, not
        // only at hostDidSuppress.
        if (host.isInteractionPresentationSuppressed()) return std::nullopt;
        const auto* speaking = dynamic_cast<const GlimmetWalkingSpeechProviding*>(&host.behavior());
        std::optional<std::string> line = speaking ? speaking->walkingSpeechText() : std::nullopt;
        // An empty line counts as no line and hides the bubble.
        if (!line || line->empty()) return std::nullopt;
        return line;
    };
    row.makeOverlay = std::move(makeOverlay);
    row.hidesWhileSuppressed = true;
    return row;
}

}  // namespace glimmets
