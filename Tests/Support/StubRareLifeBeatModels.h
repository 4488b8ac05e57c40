/*
 * Provides stub models for four rare-life beats. Each one mixes a behaviour base
 * (StubGlimmetBehavior by default) with one beat interface. Offer, start and live questions pass
 * through a StubBeatState, which answers from its fields and, when given a journal, logs entries
 * such as "offer? ufo" and "start ufo" in call order.
 */
#pragma once

#include "StubGlimmetBehavior.h"
#include "World/RareLifeSoloBeats.h"

#include <functional>
#include <string>
#include <vector>

namespace glimmets::testsupport {

// The state a stub beat model keeps: whether it offers, refuses a start, what it played and, when
// given a journal, every question and start in the order the host asked.
struct StubBeatState {
    bool offers = true;
    bool refuses = false;
    bool live = false;
    int starts = 0;
    std::function<void()> onStart;
    std::vector<std::string>* journal = nullptr;

    // Without a journal this does nothing. The journal is not owned, so the caller's vector must
    // outlive the stub.
    void note(const char* what, const char* beat) const {
        if (journal) journal->push_back(std::string(what) + " " + beat);
    }
    // Every attempt is counted and logged, and onStart runs before the refusal check, so it also
    // sees refused starts. A successful start makes the beat live and stops offering, so the next
    // offer question answers false.
    bool begin(const char* beat) {
        ++starts;
        note("start", beat);
        if (onStart) onStart();
        if (refuses) return false;
        live = true;
        offers = false;
        return true;
    }
};

template <class Base = StubGlimmetBehavior>
class StubUFOThoughtModel : public Base, public RareLifeUFOThoughtBeat {
public:
    StubBeatState beat;
    // The comma operator logs the question first, then returns the flag.
    bool canStartUFOThought() const override { return beat.note("offer?", "ufo"), beat.offers; }
    bool startUFOThought() override { return beat.begin("ufo"); }
    bool isUFOThoughtVisible() const override { return beat.note("live?", "ufo"), beat.live; }
};

template <class Base = StubGlimmetBehavior>
class StubCheckNoticedModel : public Base, public RareLifeCheckNoticedBeat {
public:
    StubBeatState beat;  // `live` is the check-noticed state
    bool mischiefPending = false;
    bool canOfferCheckNoticed() const override { return beat.note("offer?", "check"), beat.offers; }
    bool beginCheckNoticed() override {
        const bool started = beat.begin("check");
        // The mischief attempt is pending only after a start that succeeded.
        if (started) mischiefPending = true;
        return started;
    }
    bool hasInFlightMischiefAttempt() const override { return beat.note("live?", "check"), mischiefPending; }
    // Unlike the other models' live questions, this one is not logged; the check beat's "live?"
    // entries come only from hasInFlightMischiefAttempt.
    bool isCheckNoticed() const override { return beat.live; }
};

template <class Base = StubGlimmetBehavior>
class StubDuckGagModel : public Base, public RareLifeDuckGagBeat {
public:
    StubBeatState beat;
    bool canOfferDuckGag() const override { return beat.note("offer?", "duck"), beat.offers; }
    bool startDuckGag() override { return beat.begin("duck"); }
    bool isInDuckGag() const override { return beat.note("live?", "duck"), beat.live; }
};

template <class Base = StubGlimmetBehavior>
class StubReadingSequenceModel : public Base, public RareLifeReadingSequenceBeat {
public:
    StubBeatState beat;
    bool grabbedOrFlying = false;
    bool canOfferRareReadingSequence() const override { return beat.note("offer?", "reading"), beat.offers; }
    bool beginRareReadingSequence() override { return beat.begin("reading"); }
    bool isRareReadingSequenceLive() const override { return beat.note("live?", "reading"), beat.live; }
    // This is a separate field, not derived from the base's held or airborne flags.
    bool isGrabbedOrFlying() const override { return grabbedOrFlying; }
};

}  // namespace glimmets::testsupport
