#pragma once

#include "Characters/KeyboardDuck/KeyboardDuckReactionPolicy.h"
#include "Keyboard/KeyboardInputObserving.h"
#include "Keyboard/KeyboardSemanticInput.h"
#include "Runtime/Input/KeyboardObservation/KeyboardObserverEnvironment.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class QAction;
class QMenu;

namespace glimmets {

class CGListenOnlyKeyboardObserver;
class GlimmetInteractionParticipant;
class KeyboardObservationRepeatingTimer;

// "React to typing": while on, one listen-only keyboard observer of its own (not the shared
// observation session) serves every desktop duck. Each key-down becomes a special-key input for Space,
// Return and Delete and typing activity for any other key; a 0.35 s tick lets poses and bursts end; the
// pose the reaction policy returns is set on every live duck at once. Key-ups, repeats and modifier
// changes are ignored, and nothing of a key outlives its delivery: the memory keeps times only. Off at
// every launch; a start that fails, a revoked access or a source the system took away leave it off and
// the poses cleared, as does putting the last duck away. Main thread only.
class KeyboardDuckTypingReactionController {
public:
    static constexpr double tickInterval = 0.35;

    using Creatures = std::vector<std::shared_ptr<GlimmetInteractionParticipant>>;
    struct Environment {
        // The key source, timers and monotonic clock of the observer and of the tick; missing ones are
        // the application's.
        KeyboardObserverEnvironment observation;
        // The live creatures; none means the shared roster's.
        std::function<Creatures()> liveCreatures;
        // Runs work later on the main thread; none means the application's event loop.
        std::function<void(std::function<void()>)> postToMainThread;
        // Called with each new observer before it starts (tests give it probes of their own).
        std::function<void(CGListenOnlyKeyboardObserver&)> prepareObserver;
        // The message of one log line of the "KeyboardDuck" component; none means the application's log.
        std::function<void(std::string_view message)> log;
    };

    // The application's controller, made on first use.
    static KeyboardDuckTypingReactionController& shared();

    explicit KeyboardDuckTypingReactionController(Environment environment = {});
    ~KeyboardDuckTypingReactionController();
    KeyboardDuckTypingReactionController(const KeyboardDuckTypingReactionController&) = delete;
    KeyboardDuckTypingReactionController& operator=(const KeyboardDuckTypingReactionController&) = delete;

    bool reactToTypingEnabled() const { return reactToTypingEnabled_; }
    const KeyboardDuckReactionMemory& memory() const { return memory_; }
    bool isObserving() const { return observer_ != nullptr; }
    bool isTicking() const { return tickTimer_ != nullptr; }

    // Starts afresh: the memory cleared, then the observer; on any outcome but started or already
    // observing, it is left off, the poses cleared, and one line logged with the outcome.
    void startObservation();
    // Stops the tick and the observer; with `clearPose` also turns reactions off and clears every pose.
    void stopObservation(bool clearPose);
    // A duck was put away: when no other duck is left on screen, reactions stop and turn off.
    // `leaving` is the duck that goes, still shown while it is told.
    void noteDuckRemoved(const GlimmetInteractionParticipant* leaving = nullptr);
    // The menu item's command: off when on, else a start.
    void toggleReactToTyping();
    // One key event of the observer: while on, a key-down of Space, Return or Delete is a special key,
    // any other key-down typing activity; other phases are ignored.
    void receive(const KeyboardSemanticInputEvent& event);

private:
    void tick();
    void apply(const KeyboardDuckReactionDecision& decision);
    void setPoseOnEveryDuck(KeyboardDuckReactionPose pose);
    void observationLost(std::uint64_t run);
    Creatures liveCreatures() const;
    void log(std::string_view message) const;

    Environment environment_;
    KeyboardObserverEnvironment observation_;  // completed
    bool reactToTypingEnabled_ = false;
    KeyboardDuckReactionMemory memory_ = KeyboardDuckReactionMemory::empty;
    std::unique_ptr<CGListenOnlyKeyboardObserver> observer_;
    std::unique_ptr<KeyboardObservationRepeatingTimer> tickTimer_;
    std::uint64_t run_ = 0;  // counts starts, so that a late loss notice of an earlier run changes nothing
};

// The duck's "React to typing" menu item: checkable, ticked while reactions are on, always enabled.
namespace KeyboardDuckTypingReactionMenuActions {

inline constexpr std::string_view title = "React to typing";

QAction* appendReactToTyping(QMenu& menu, KeyboardDuckTypingReactionController& controller);
// Sets the item's check mark from the controller; the item is always enabled.
void validateMenuItem(QAction& item, const KeyboardDuckTypingReactionController& controller);

}  // namespace KeyboardDuckTypingReactionMenuActions

}  // namespace glimmets
