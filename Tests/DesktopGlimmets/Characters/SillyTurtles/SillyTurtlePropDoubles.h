/*
 * Test doubles standing in for turtle models when props call on them. Each double inherits a
 * test's base behaviour and one prop-responding interface, and keeps the turtle's state, facing
 * and Stand Still flag as public fields that the test sets directly. The shared template decides
 * whether a begin call may go ahead: `isFree` needs Stand Still off and the state idle or walking,
 * and `mayBegin` also needs `refuses` false. A begin call that goes ahead records itself (a count
 * or the prop taken), moves the state to action and sets the action or phase. A refused call
 * returns false and changes nothing.
 */
#pragma once

#include "Characters/SillyTurtles/SillyTurtlePropResponding.h"
#include "Characters/SillyTurtles/SillyTurtlePropActions.h"

#include <optional>
#include <vector>

namespace glimmets::testsupport {

// A turtle's answers to its props as fields, over the test's own behaviour (`Base`: a model for fake
// hosts, or one that real panels can step). The calls accept only what the turtle models accept: idle
// or walking with Stand Still off, and not while told to refuse.
template <class Base, class Interface>
class SillyTurtleDouble : public Base, public Interface {
public:
    // These defaults make a fresh double free to begin: idle, facing right, Stand Still off and
    // not refusing.
    SillyTurtleState stateValue = SillyTurtleState::idle;
    double facingValue = 1;
    bool standStill = false;
    bool refuses = false;

    SillyTurtleState state() const override { return stateValue; }
    double facing() const override { return facingValue; }
    bool isStandStillEnabled() const override { return standStill; }

protected:
    // Flying, landing, grabbed or action all block a begin, as does Stand Still, whatever
    // `refuses` holds.
    bool isFree() const {
        return !standStill && (stateValue == SillyTurtleState::idle || stateValue == SillyTurtleState::walking);
    }
    bool mayBegin() const { return !refuses && isFree(); }
};

template <class Base>
class DuvivedDouble final : public SillyTurtleDouble<Base, DuvivedClueNoteResponding> {
public:
    DuvivedAction actionValue = DuvivedAction::studyMap;
    int investigations = 0;

    DuvivedAction action() const override { return actionValue; }
    // A successful call sets the state to action, so a second call returns false until the test
    // resets `stateValue`.
    bool beginClueInvestigationFromObject() override {
        if (!this->mayBegin()) return false;
        ++investigations;
        this->stateValue = SillyTurtleState::action;
        actionValue = DuvivedAction::clueDiscovery;
        return true;
    }
};

template <class Base>
class DididaDouble final : public SillyTurtleDouble<Base, DididaDigSiteResponding> {
public:
    // `inactive` is the only phase that lets an excavation begin. The dig phase set by a begin
    // call therefore blocks the next one.
    DididaTrexPhase phase = DididaTrexPhase::inactive;
    std::optional<DesktopRect> anchor;
    int excavations = 0;

    DididaTrexPhase trexPhase() const override { return phase; }
    std::optional<DesktopRect> digSiteAnchor() const override { return anchor; }
    // The double only keeps the anchor a prop notes; beginning an excavation neither sets it nor
    // clears it.
    void noteDigSiteAnchor(const DesktopRect& a) override { anchor = a; }
    // Whether he may; a refusing double still says he may, and then refuses.
    bool canBeginWorldObjectInteraction() const override {
        return this->isFree() && phase == DididaTrexPhase::inactive;
    }
    bool beginExcavationFromObject() override {
        // On success both the dig phase and the action state block any further begin, whichever of
        // the two a test later resets.
        if (this->refuses || !canBeginWorldObjectInteraction()) return false;
        ++excavations;
        phase = DididaTrexPhase::dig;
        this->stateValue = SillyTurtleState::action;
        return true;
    }
};

// The catalogue turtles: they perform the prop's preferred action.
template <class Base>
class DovevaDouble final : public SillyTurtleDouble<Base, DovevaLibraryPropResponding> {
public:
    std::vector<DovevaLibraryProp> taken;
    std::optional<DovevaAction> performing;

    // `taken` grows only on accepted calls, in call order. `performing` holds the prop's preferred
    // action as the included headers define it, and the last accepted prop wins.
    bool beginReadingFromObject(DovevaLibraryProp prop) override {
        if (!this->mayBegin()) return false;
        taken.push_back(prop);
        performing = preferredAction(prop);
        this->stateValue = SillyTurtleState::action;
        return true;
    }
};

template <class Base>
class DoreduDouble final : public SillyTurtleDouble<Base, DoreduMailPropResponding> {
public:
    std::vector<DoreduMailProp> taken;
    std::optional<DoreduAction> performing;

    bool beginDeliveryFromObject(DoreduMailProp prop) override {
        if (!this->mayBegin()) return false;
        taken.push_back(prop);
        performing = preferredAction(prop);
        this->stateValue = SillyTurtleState::action;
        return true;
    }
};

template <class Base>
class VidazDouble final : public SillyTurtleDouble<Base, VidazMechanicPropResponding> {
public:
    std::vector<VidazMechanicProp> taken;
    std::optional<VidazAction> performing;

    bool beginMechanicFromObject(VidazMechanicProp prop) override {
        if (!this->mayBegin()) return false;
        taken.push_back(prop);
        performing = preferredAction(prop);
        this->stateValue = SillyTurtleState::action;
        return true;
    }
};

}  // namespace glimmets::testsupport
