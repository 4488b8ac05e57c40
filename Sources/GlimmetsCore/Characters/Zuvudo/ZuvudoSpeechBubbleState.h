#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace glimmets {

// What Zuvudo's speech bubble says: a tip's text, or nothing (the bubble is hidden).
class ZuvudoSpeechBubbleState {
public:
    static ZuvudoSpeechBubbleState tip(std::string text) { return ZuvudoSpeechBubbleState(std::move(text)); }
    static ZuvudoSpeechBubbleState none() { return {}; }

    ZuvudoSpeechBubbleState() = default;

    bool isNone() const { return !text_; }
    // The tip's text; none while the bubble is hidden.
    const std::optional<std::string>& text() const { return text_; }
    bool shows(std::string_view text) const { return text_ && *text_ == text; }

    bool operator==(const ZuvudoSpeechBubbleState&) const = default;

private:
    explicit ZuvudoSpeechBubbleState(std::string text) : text_(std::move(text)) {}
    std::optional<std::string> text_;
};

}  // namespace glimmets
