#pragma once

#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpExpression.h"
#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpLifeTypes.h"
#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpTuning.h"
#include "Runtime/Core/GlimmetAnimationTicking.h"
#include "Runtime/Core/GlimmetContentView.h"
#include "Runtime/Windowing/GlimmetSpringPointer.h"

#include <optional>
#include <string>

class QAction;
class QMenu;

namespace glimmets {

class GlimmetWindowController;
class PreferencesSuite;
class SpringLoadedGrumpModel;

// The view of every spring-mounted grump: pad, coil and character drawn from the model's presentation in
// design points, scaled uniformly to the view with hard pixel edges. A press on the pad carries the whole
// panel once the pointer has moved 4 points; a press on the character pulls it on its spring and never
// moves the panel; a press released before that is a click for the model. The context-menu commands store
// the per-species switches in the standard preferences and hand them to the model. Main thread only.
class SpringLoadedGrumpView final : public GlimmetContentView, public GlimmetAnimationTicking {
public:
    static constexpr DesktopSize placeholderSize{104, 144};
    static constexpr ThrowTuning throwTuning{0.12, 1500, 1.0};

    SpringLoadedGrumpView();
    ~SpringLoadedGrumpView() override;

    // The design size: the art's (216 × 276, a gargoyle's window wider) when the identity's art is
    // present, else the placeholder's.
    DesktopSize preferredSize() const override;
    void applyBehavior(const GlimmetBehavior& behavior) override;
    bool usesUniformPixelScale() const override { return true; }
    std::optional<double> uniformPixelScaleOverride() const override { return 1.0; }
    bool advanceAnimation(double deltaTime) override;

    SpringLoadedGrumpModel* model() const { return model_; }
    // The pointer is over this statue's hover rectangle (gargoyles only).
    bool isPointerOverGargoyleArt() const { return isPointerOverGargoyleArt_; }
    // The stem the next frame draws the character from, before the idle stands in for one not ready.
    std::string characterStem() const;
    // min(bounds / design size) when both are usable, else 1.
    double presentationScale() const;
    // A point of the view (Qt's y down) in design points (y up).
    DesktopPoint designPoint(const QPointF& viewPoint) const;
    // The preferences the commands store into: the host's standard suite, or the one given (tests).
    PreferencesSuite* preferences() const;
    void usePreferences(PreferencesSuite* preferences) { preferences_ = preferences; }

    // Context-menu commands; each does nothing without a model.
    void toggleSpringMotionFromContextMenu();
    void toggleSpringAmbientFromContextMenu();
    void toggleMunchBugDevotionFromContextMenu();
    void toggleIdleSurpriseFromContextMenu();
    void toggleRoyalRivalryFromContextMenu();
    void toggleGreatYawnFromContextMenu();
    void toggleSilentAgreementFromContextMenu();
    void toggleHissBattleFromContextMenu();
    void toggleUnblinkingMenaceFromContextMenu();
    void toggleMightyRoarFromContextMenu();
    void toggleBeautyEmergencyFromContextMenu();
    void toggleRoyalCatastropheFromContextMenu();
    void toggleTailBetrayalFromContextMenu();
    void toggleSpringLoadedShimmyFromContextMenu();
    void toggleNameplateFromContextMenu();
    void resetSpringFromContextMenu();
    // Only an item whose data is the raw value of an expression ("happy") sets the resting face.
    void chooseRestingExpressionFromContextMenu(const QAction* sender);

    // The grump's own context-menu items, above the shared tail (which the caller appends): switches,
    // "Reset orientation", then the resting faces, or for Rirarez's spring the edge-chill items.
    static void presentSpringLoadedGrump(QMenu& menu, GlimmetWindowController& controller);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // What a frame shows; a redraw is asked for only when it changes.
    struct Snapshot {
        const SpringLoadedGrumpModel* model = nullptr;
        SpringLoadedGrumpExpression expression = SpringLoadedGrumpExpression::idle;
        DesktopPoint offset;
        double angle = 0;
        bool eyesClosed = false;
        bool isPoked = false;
        bool edgePose = false;
        // The gag props and the fish plate.
        std::optional<UnblinkingMoth> moth;
        std::optional<MightyRoarFeather> feather;
        std::optional<BeautyEmergencyProps> beautyProps;
        std::optional<RoyalCrown> crown;
        std::optional<BetrayalTail> tail;
        std::optional<double> fishPlateDrop;
        // The gargoyles' life: the stare, the ambient frame, the micro act, the dust and Munch's bug.
        bool stoneWatch = false;
        std::optional<std::string_view> ambientStem;
        std::optional<BoredGargoyleMicroPose> microPose;
        std::optional<BoredGargoyleStoneDustMoment> dust;
        std::optional<MunchBugBuzz> bug;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot snapshot() const;
    void refresh();
    DesktopSize designSize() const;
    void storeToggle(std::string_view suffix, bool value) const;
    // Follows the pointer at a point of the view over the statue's hover rectangle.
    void refreshHover(const QPointF& viewPoint);
    void endHover();

    SpringLoadedGrumpModel* model_ = nullptr;
    GlimmetSpringPointer pointer_;
    std::optional<SpringLoadedGrip> grip_;
    std::optional<DesktopPoint> pressLocal_;
    PreferencesSuite* preferences_ = nullptr;
    Snapshot drawn_;
    bool isPointerOverGargoyleArt_ = false;
};

}  // namespace glimmets
