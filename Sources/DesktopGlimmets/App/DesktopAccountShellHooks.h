#pragma once

#include "AccountPresentationReducer.h"
#include "App/GlimmetShellHooks.h"
#include "Features/Account/DesktopAccountCoordinator.h"
#include "Features/Settings/GlimmetSettingsWindowController.h"

#include <memory>

namespace glimmets {

// The account feature in the shell: the launch restore (a work-device session found there is checked
// once with the service), sign-in callback links, the control centre's Sign in and Sign out, and the
// presentation state the coordinator's events fold into.
class DesktopAccountShellHooks final : public GlimmetAccountHooks {
public:
    explicit DesktopAccountShellHooks(std::shared_ptr<DesktopAccountCoordinator> coordinator);
    ~DesktopAccountShellHooks() override;

    const std::shared_ptr<DesktopAccountCoordinator>& coordinator() const { return coordinator_; }
    const AccountPresentationState& presentationState() const { return *presentationState_; }
    // The settings' account card, over the coordinator.
    GlimmetSettingsWindowController::Account settingsAccount() const;

    void restoreInBackground() override;
    void consumeSignInCallback(const std::string& code, const std::string& state) override;
    bool isSignedIn() const override;
    void signIn(std::function<void()> finished = {}) override;
    std::string signInProblem() const override;
    void signOut() override;
    void authorizeThisComputer() override;

private:
    std::shared_ptr<DesktopAccountCoordinator> coordinator_;
    std::shared_ptr<AccountPresentationState> presentationState_ = std::make_shared<AccountPresentationState>();
};

}  // namespace glimmets
