/*
 * Builds a full keyboard duck product controller for tests over fakes: one screen, recorded art, a
 * scripted key source with timers, access and secure-input probes, and an in-memory settings suite
 * holding only the pixel scale. The education and denial alerts record what they were shown and
 * return answers the test can set beforehand. Helpers run menu actions, put Live Sync on screen at
 * the front, and tap keys on the timer clock. They also report whether the stage is presented and
 * visible.
 */
#pragma once

#include "Characters/KeyboardDuck/KeyboardDuckProductController.h"
#include "Characters/KeyboardDuck/KeyboardDuckProductPreviewHost.h"
#include "Characters/KeyboardDuck/KeyboardDuckStageCoordinator.h"
#include "Runtime/Windowing/GlimmetPanel.h"
#include "Foundation/PreferencesSuite.h"
#include "Hosting/GlimmetSettings.h"
#include "Keyboard/KeyboardObservationProbes.h"
#include "Keyboard/KeyboardObservationSeam.h"
#include "Runtime/Input/KeyboardObservation/CGEventSourceActivityKeyboardObserver.h"
#include "Runtime/Input/KeyboardObservation/CGListenOnlyKeyboardObserver.h"

#include "../../Runtime/Input/KeyboardObservation/KeyboardObserverTestSupport.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "KeyboardStageTestSupport.h"

#include <memory>
#include <vector>

namespace glimmets::producttest {

using Education = KeyboardDuckLiveSyncEducationChoice;
using Denial = KeyboardDuckLiveSyncDenialChoice;

// One 1280 × 800 screen with a 30-point bar along its top.
inline const GlimmetScreen mainScreen{{0, 0, 1280, 800}, {0, 0, 1280, 770}};

// The product over fake screens and art, a session of its own, a scripted key source with probes and
// timers, and alerts the test answers.
struct ProductWorld {
    // All fixtures are declared before product, so they exist when the controller is built and
    // outlive it, because members are destroyed in reverse order.
    testsupport::FakeScreens screens{std::vector<GlimmetScreen>{mainScreen}};
    stagetest::FakeStageArt art;
    testsupport::ScriptedKeyboardObserverWorld world;
    std::shared_ptr<FakeKeyboardObservationAccessProbe> access =
        std::make_shared<FakeKeyboardObservationAccessProbe>(true, true);
    std::shared_ptr<FakeKeyboardObservationSecureInputProbe> secure =
        std::make_shared<FakeKeyboardObservationSecureInputProbe>(false);
    std::shared_ptr<KeyboardObservationSession> session = KeyboardObservationSession::make();
    // The standard suite the pixel scale is read from, holding only that setting.
    std::shared_ptr<InMemoryPreferencesSuite> defaults = [] {
        auto suite = std::make_shared<InMemoryPreferencesSuite>();
        suite->seed("desktopglimmets.settings.pixelScale", PreferenceValue(1.0));
        return suite;
    }();
    // The answers the alert hooks return; set them before the action that raises an alert.
    Education educationAnswer = Education::continue_;
    Denial denialAnswer = Denial::dismiss;
    std::vector<KeyboardDuckLiveSyncEducationContent> educations;
    std::vector<KeyboardDuckLiveSyncDenialContent> denials;
    std::unique_ptr<KeyboardDuckProductController> product;

    // The lambdas capture this, so a world must stay where it was built for as long as its product
    // lives.
    explicit ProductWorld(KeyboardDuckApprovedCapability capability = KeyboardDuckApprovedCapability::exact) {
        testsupport::ensureWidgetApplication();
        KeyboardDuckProductController::Environment environment;
        environment.hosting = hosting();
        environment.observation = world.environment();
        // Runs on each exact observer the controller makes, before use, so the observer reads the
        // world's probes instead of the desktop's.
        environment.prepareExactObserver = [this](CGListenOnlyKeyboardObserver& observer) {
            observer.accessProbe = access;
            observer.secureInputProbe = secure;
        };
        environment.prepareActivityObserver = [this](CGEventSourceActivityKeyboardObserver& observer) {
            observer.secureInputProbe = secure;
        };
        environment.alerts.education = [this](const KeyboardDuckLiveSyncEducationContent& content) {
            // Every alert is recorded before it is answered, so tests can check both how many were
            // raised and what they said.
            educations.push_back(content);
            return educationAnswer;
        };
        environment.alerts.denial = [this](const KeyboardDuckLiveSyncDenialContent& content) {
            denials.push_back(content);
            return denialAnswer;
        };
        environment.capability = capability;
        product = std::make_unique<KeyboardDuckProductController>(std::move(environment));
    }

    KeyboardDuckStageHosting hosting() {
        // The scale lambda copies the shared suite and reads it each time it is called, not once
        // here.
        return {&screens, [defaults = defaults] { return GlimmetSettings(*defaults).pixelScale(); }, art.art(),
                session.get()};
    }

    KeyboardDuckProductController& p() { return *product; }
    KeyboardDuckStageCoordinator& stage() { return product->coordinator(); }
    void perform(KeyboardDuckProductMenuAction action) { KeyboardDuckProductMenuActions::perform(*product, action); }
    // Live Sync from the menu, answered with Continue, and the stage put on screen at the front.
    void liveSyncOnScreen() {
        // The education alert this raises gets educationAnswer, which defaults to continue_.
        perform(KeyboardDuckProductMenuAction::selectLiveSync);
        product->applyRearView(false);
    }
    void tap(std::uint32_t linuxKey) {
        // The source's clock is moved to the timers' clock first, so the tapped key is stamped
        // with the current test time.
        world.source->now = world.timers->now;
        world.source->tap(linuxKey);
    }
    bool stagePresented() {
        // hasCoordinator is checked first because stage() dereferences the coordinator.
        return product->hasCoordinator() && stage().lifecycle().phase() == CompanionStagePhase::presented &&
               stage().presenter().isPanelVisible();
    }
};

}  // namespace glimmets::producttest
