#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace glimmets {

// When a walking creature speaks: the wait before its first line, how long a line shows and the
// silence between two lines, in seconds.
class GlimmetWalkingSpeechTiming {
public:
    // Broken inputs fall back to the standard timing; the durations stay positive.
    GlimmetWalkingSpeechTiming(double firstDelay, double visibleDuration, double gapDuration);

    static GlimmetWalkingSpeechTiming standard() { return {0.7, 1.6, 2.8}; }

    double firstDelay() const { return firstDelay_; }
    double visibleDuration() const { return visibleDuration_; }
    double gapDuration() const { return gapDuration_; }

    bool operator==(const GlimmetWalkingSpeechTiming&) const = default;

private:
    double firstDelay_;
    double visibleDuration_;
    double gapDuration_;
};

// Shows short lines in turn while a creature walks: a line after the first delay, cleared after the
// visible time, the next one after the gap. Restarting waits the first delay again but carries on
// with the next line, so the lines come in turn across walks.
class GlimmetWalkingSpeechCadence {
public:
    using LineAt = std::function<std::string(std::int64_t lineIndex)>;

    explicit GlimmetWalkingSpeechCadence(GlimmetWalkingSpeechTiming timing = GlimmetWalkingSpeechTiming::standard());

    bool isEnabled() const { return isEnabled_; }
    // The line shown now; no value means no bubble.
    const std::optional<std::string>& text() const { return text_; }
    const GlimmetWalkingSpeechTiming& timing() const { return timing_; }
    double elapsed() const { return elapsed_; }
    // The index of the next line to ask for; it only grows.
    std::int64_t lineIndex() const { return lineIndex_; }

    void beginWalking();
    void stop();
    // The walking flag does not change the result: the next step starts the wait either way.
    void setEnabled(bool enabled, bool isWalking);
    // Does nothing while disabled or for a step that is not finite and positive.
    void step(double deltaTime, const LineAt& lineAt);

    bool operator==(const GlimmetWalkingSpeechCadence&) const = default;

private:
    enum class Phase { waitingFirst, showing, gap };

    void restart();

    bool isEnabled_ = false;
    std::optional<std::string> text_;
    GlimmetWalkingSpeechTiming timing_;
    Phase phase_ = Phase::waitingFirst;
    double elapsed_ = 0;
    std::int64_t lineIndex_ = 0;
};

}  // namespace glimmets
