/*
 * Holds a reduce-motion sampler and the host companion of the spring-loaded grumps. The sampler
 * caches the accessibility setting and rereads it only when refreshInterval has passed or the
 * clock has gone backwards. pushSettings builds preference keys from the cat's species id, caching
 * them for the last species seen, and pushes each switch from the host's defaults into the model.
 * playfieldLimits clamps two far-off origins to find the lowest and highest window origins the cat
 * may take.
 */
#include "SpringLoadedGrumpHostCompanion.h"

#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpModel.h"
#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpPlacement.h"
#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpPreferenceStores.h"
#include "Runtime/Accessibility/GlimmetAccessibilitySettings.h"
#include "Runtime/Core/GlimmetContentView.h"
#include "Runtime/Windowing/GlimmetViewPointer.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include <limits>

namespace glimmets {

namespace {

namespace Key = SpringLoadedGrumpPreferenceKey;

// In the order the switches are pushed.
enum Slot : std::size_t {
    ambient,
    bugDevotion,
    idleSurprise,
    royalRivalry,
    greatYawn,
    silentAgreement,
    hissBattle,
    unblinkingMenace,
    mightyRoar,
    beautyEmergency,
    royalCatastrophe,
    tailBetrayal,
    secretDance,
};

// The array must list one suffix per Slot and in Slot order, because the built keys are indexed by
// Slot.
constexpr std::array<std::string_view, 13> suffixes{
    Key::ambientScenes,   Key::bugDevotion,      Key::idleSurprise, Key::royalRivalry,    Key::greatYawn,
    Key::silentAgreement, Key::hissBattle,       Key::unblinkingMenace, Key::mightyRoar, Key::beautyEmergency,
    Key::royalCatastrophe, Key::tailBetrayal,   Key::secretDance,
};

// A view that gives no size counts as the placeholder's.
constexpr DesktopSize fallbackPreferredSize{104, 144};

}  // namespace

SpringLoadedGrumpReducedMotion::SpringLoadedGrumpReducedMotion(
    std::function<std::shared_ptr<const GlimmetAccessibilitySettings>()> settings, std::function<double()> clock)
    : settings_(std::move(settings)), clock_(std::move(clock)) {}

bool SpringLoadedGrumpReducedMotion::reduceMotion() {
    const double now = clock_ ? clock_() : 0;
    // A clock reading earlier than the last sample also forces a reread.
    if (!sampledAt_ || now - *sampledAt_ >= refreshInterval || now < *sampledAt_) {
        const auto settings = settings_ ? settings_() : nullptr;
        // With no settings provider, or with null settings, motion counts as not reduced.
        value_ = settings && settings->reduceMotion();
        sampledAt_ = now;
    }
    return value_;
}

SpringLoadedGrumpReducedMotion& SpringLoadedGrumpReducedMotion::shared() {
    // The shared sampler is a function-local static built on first use, reading the shared
    // accessibility settings against view-pointer uptime.
    static SpringLoadedGrumpReducedMotion sampler([] { return GlimmetAccessibilitySettings::shared(); },
                                                  &GlimmetViewPointer::uptime);
    return sampler;
}

SpringLoadedGrumpHostCompanion::SpringLoadedGrumpHostCompanion(SpringLoadedGrumpReducedMotion& reducedMotion)
    : reducedMotion_(reducedMotion) {}

const SpringLoadedGrumpHostCompanion::Keys& SpringLoadedGrumpHostCompanion::keysFor(SpringLoadedGrumpIdentity identity) {
    const std::string_view id = speciesID(identity);
    // Keys are rebuilt only when the species changes, so alternating between two species rebuilds
    // them on every call.
    if (!keys_ || keys_->speciesID != id) {
        Keys keys{std::string(id), {}};
        for (std::size_t i = 0; i < suffixes.size(); ++i) keys.values[i] = Key::key(id, suffixes[i]);
        keys_ = std::move(keys);
    }
    return *keys_;
}

void SpringLoadedGrumpHostCompanion::pushSettings(GlimmetWindowController& host) {
    // Hosts whose behaviour is not a grump model are left untouched.
    auto* model = dynamic_cast<SpringLoadedGrumpModel*>(&host.behavior());
    if (!model) return;
    const PreferencesSuite& defaults = host.environment().defaults;
    const SpringLoadedGrumpIdentity identity = model->identity();
    const Keys& keys = keysFor(identity);
    // Every switch reads as on when the defaults hold no value for it.
    const auto on = [&](Slot slot) { return Key::read(defaults, keys.values[slot], true); };

    model->setReducedMotionEnabled(reducedMotion_.reduceMotion());
    // The ambient, bug-devotion and secret-dance switches are set only for the identities named
    // here; other cats' models keep whatever those settings held.
    if (identity == SpringLoadedGrumpIdentity::grumble || identity == SpringLoadedGrumpIdentity::scratch) {
        model->setAmbientEnabled(on(ambient));
    } else if (identity == SpringLoadedGrumpIdentity::munch) {
        model->setMunchBugDevotionEnabled(on(bugDevotion));
    }
    model->setIdleSurpriseEnabled(on(idleSurprise));
    model->setRoyalRivalryEnabled(on(royalRivalry));
    model->setGreatYawnEnabled(on(greatYawn));
    model->setSilentAgreementEnabled(on(silentAgreement));
    model->setHissBattleEnabled(on(hissBattle));
    model->setUnblinkingMenaceEnabled(on(unblinkingMenace));
    model->setMightyRoarEnabled(on(mightyRoar));
    model->setBeautyEmergencyEnabled(on(beautyEmergency));
    model->setRoyalCatastropheEnabled(on(royalCatastrophe));
    model->setTailBetrayalEnabled(on(tailBetrayal));
    if (identity == SpringLoadedGrumpIdentity::shimmy) model->setSpringLoadedShimmyEnabled(on(secretDance));
}

std::optional<GlimmetPlayfieldLimits> SpringLoadedGrumpHostCompanion::playfieldLimits(const GlimmetWindowController& host,
                                                                                      DesktopSize size,
                                                                                      const DesktopRect& visible,
                                                                                      double floorY) const {
    const auto* model = dynamic_cast<const SpringLoadedGrumpModel*>(&host.behavior());
    if (!model) return std::nullopt;
    const GlimmetContentView* view = host.glimmetContentView();
    // A host with no content view is measured at the fallback size.
    DesktopSize preferred = view ? view->preferredSize() : fallbackPreferredSize;
    // A zero, negative or NaN size gives no limits rather than a division by it below.
    if (!(preferred.width > 0 && preferred.height > 0)) return std::nullopt;
    const DesktopSize content = SpringLoadedGrumpPlacement::screenContentSize(speciesID(model->identity()), preferred);
    // The insets are worked out at the preferred size, then scaled by the window's size over that
    // size. A window twice the preferred size gets doubled insets.
    const SpringLoadedGrumpScreenInset inset = SpringLoadedGrumpPlacement::pullRoomInsets(preferred, content)
                                                   .scaled(size.width / preferred.width, size.height / preferred.height);
    constexpr double far = std::numeric_limits<double>::max();
    // Clamping origins at the far negative and far positive corners yields the smallest and
    // largest origins that clampedOrigin allows.
    const DesktopPoint lowest = SpringLoadedGrumpScreenPlacement::clampedOrigin({-far, -far}, size, visible, floorY, inset);
    const DesktopPoint highest = SpringLoadedGrumpScreenPlacement::clampedOrigin({far, far}, size, visible, floorY, inset);
    return GlimmetPlayfieldLimits{lowest.x, highest.x, lowest.y, highest.y};
}

}  // namespace glimmets
