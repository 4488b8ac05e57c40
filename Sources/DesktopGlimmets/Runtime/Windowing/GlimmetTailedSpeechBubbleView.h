#pragma once

#include "Runtime/Windowing/GlimmetSpeechBubbleView.h"

class QPainter;

namespace glimmets {

// A speech bubble whose rounded body sits on a tail pointing down at its speaker: the metrics such
// bubbles share and the drawing of body and tail in the shared fill and outline.
class GlimmetTailedSpeechBubbleView : public GlimmetSpeechBubbleView {
public:
    static constexpr double horizontalPadding = 20;  // both sides together
    static constexpr double verticalPadding = 14;    // both sides together, without the tail
    static constexpr double tailHeight = 8;
    static constexpr double tailHalfWidth = 7;
    static constexpr double cornerRadius = 6;
    static constexpr double lineWidth = 1.5;

protected:
    using GlimmetSpeechBubbleView::GlimmetSpeechBubbleView;

    // Turns on antialiasing, then draws the body above the tail and the tail, whose tip touches the
    // bottom edge at `tipX`.
    void drawBody(QPainter& painter, double tipX) const;
};

}  // namespace glimmets
