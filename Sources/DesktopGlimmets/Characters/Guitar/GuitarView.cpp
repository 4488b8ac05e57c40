/*
 * Draws the felt Guitar and its performance overlay from cached state, and routes window and
 * pointer events. applyBehavior links the performer to the model and reduces the snapshot's cues
 * to a PerformancePresentation plus a playback position. It repaints on any change, and on every
 * apply while a performance prepares or runs. overlay() lays out the body, lit strings and hands
 * in y-up design units from whichever images are ready. paintEvent flips that layout into Qt's
 * y-down space, scaled to the widget's width.
 */
#include "Characters/Guitar/GuitarView.h"

#include "Characters/Guitar/GuitarOverlayLayout.h"
#include "Foundation/GlimmetMonotonicClock.h"
#include "Runtime/Accessibility/GlimmetImageAccessible.h"
#include "Runtime/Catalog/GlimmetCreatureServices.h"
#include "Runtime/Rendering/FeltPuppetDraw.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Windowing/GlimmetPanel.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/Windowing/VisualPerformanceWindowObserver.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace glimmets {

namespace {

using Lane = VisualPerformanceLane;
using Light = VisualPerformanceStringLight;
using Phase = VisualPerformanceSessionPhase;
namespace Layout = GuitarOverlayLayout;

// Landing progress or position moving by no more than this does not by itself count as a change.
constexpr double changeTolerance = 0.001;

// The default lookup returns the store's bitmap when it is ready and a null QImage otherwise, so
// drawing never waits for art.
QImage storeImage(const char* stem) {
    const PixelArtImageRef ready = PixelArt::readyImage(stem);
    return ready ? ready->bitmap() : QImage();
}

// Returns the lane's cue payload as T. It is empty when the lane has no cue or the payload holds
// another type, and callers then use the lane's resting value.
template <class T>
std::optional<T> cueValue(const VisualPerformanceSnapshot& snapshot, Lane lane) {
    const std::optional<VisualPerformanceCue>& cue = snapshot[lane];
    if (!cue) return std::nullopt;
    if (const T* value = cue->payload.valueIf<T>()) return *value;
    return std::nullopt;
}

std::optional<QColor> lightColour(Light light) {
    switch (light) {
    case Light::green: return QColor::fromRgbF(0.2f, 1.0f, 0.4f);
    case Light::yellow: return QColor::fromRgbF(1.0f, 0.92f, 0.18f);
    case Light::red: return QColor::fromRgbF(1.0f, 0.22f, 0.28f);
    case Light::off:
    case Light::neutral: break;
    }
    return std::nullopt;
}

DesktopSize sizeOf(const QImage& image) { return {double(image.width()), double(image.height())}; }

}  // namespace

// A null defaults pointer falls back to the standard preferences, and an empty lookup falls back
// to storeImage. The background is translucent and unfilled, so only the drawn felt shows.
GuitarView::GuitarView(std::shared_ptr<PreferencesSuite> defaults, ImageLookup images)
    : defaults_(defaults ? std::move(defaults) : GlimmetCreatureServices::standardPreferences()),
      images_(images ? std::move(images) : ImageLookup(&storeImage)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::ClickFocus);
    localPixelScale_ = defaults_ ? storedLocalPixelScale(*defaults_) : 1;
    GlimmetImageAccessible::install(*this, QString::fromLatin1(accessibilityName), QString::fromUtf8(accessibilityHelp));
    observer_ = new VisualPerformanceWindowObserver(
        *this, {[this] { windowHidden(); }, [this] { windowVisibleAgain(); }, [this] { screensChanged(); }});
}

// The observer is deleted first, so no window callback reaches the view while the link cancels
// with the teardown reason.
GuitarView::~GuitarView() {
    delete observer_;
    observer_ = nullptr;
    performer_.cancel(VisualPerformanceInterruptionReason::teardown);
}

// A stored 1.2 reads as 1, while 1.5 or 3 read as 2, so a value read from preferences is only ever
// 1 or 2.
double GuitarView::storedLocalPixelScale(const PreferencesSuite& defaults) {
    return defaults.doubleValue(localPixelScaleDefaultsKey) >= 1.5 ? 2 : 1;
}

GlimmetWindowController* GuitarView::host() const { return dynamic_cast<GlimmetWindowController*>(glimmetDelegate()); }

GuitarModel* GuitarView::liveModel() const { return performer_.model(); }

void GuitarView::applyBehavior(const GlimmetBehavior& behavior) {
    const auto* model = dynamic_cast<const GuitarModel*>(&behavior);
    if (!model) return;
    performer_.follow(*model);

    std::optional<PerformancePresentation> shown;
    double position = 0;
    // Without a snapshot there is no performance and the position is 0. A snapshot without cues
    // still supplies the session position.
    if (const auto& snapshot = model->performanceSnapshot()) {
        if (snapshot->performance) {
            const VisualPerformanceSnapshot& cues = *snapshot->performance;
            shown = PerformancePresentation{
                cueValue<VisualPerformanceStrumming>(cues, Lane::strumming).value_or(VisualPerformanceStrumming::rest),
                cueValue<VisualPerformanceFretPosition>(cues, Lane::fretPosition)
                    .value_or(VisualPerformanceFretPosition::neutral),
                cueValue<Light>(cues, Lane::stringLight).value_or(Light::off),
                cueValue<VisualPerformanceAccent>(cues, Lane::accent),
            };
        }
        position = snapshot->session.position.value_or(0);
    }
    const GuitarState state = model->state();
    const double landing = model->landingProgress();
    const Phase phase = model->performancePhase();
    const bool changed = state != state_ || phase != sessionPhase_ || shown != performance_ ||
                         std::fabs(position - position_) > changeTolerance ||
                         std::fabs(landing - landingProgress_) > changeTolerance;
    state_ = state;
    landingProgress_ = landing;
    performance_ = shown;
    sessionPhase_ = phase;
    position_ = position;
    // While a performance prepares or runs, every apply repaints, because the preparing strings
    // pulse with the clock even when no value moved.
    if (changed || model->isVisualPerformancePreparingOrActive()) update();
}

void GuitarView::chooseLocalPixelScale(double scale) {
    // The comparison is exact: choosing the current scale writes nothing and does not refit.
    if (scale == localPixelScale_) return;
    localPixelScale_ = scale;
    if (defaults_) defaults_->set(localPixelScaleDefaultsKey, scale);
    update();
    GlimmetWindowController* controller = host();
    if (!controller) return;
    // Refit from the panel's origin for the new on-screen size.
    const DesktopSize preferred = controller->preferredSize();
    const DesktopSize size = controller->scaledSize(preferred);
    const DesktopRect frame = controller->panel().frame();
    DesktopPoint origin = controller->constrain({frame.x, frame.y}, size);
    origin = controller->applyGroundGravityPin(origin, size);
    origin = controller->settledOrigin(origin, size);
    controller->applyFrame(origin, preferred);
    controller->syncViewFromBehavior();
}

// Refreshes the cached state after the performer link changed the model; does nothing when no
// model is linked.
void GuitarView::reapply() {
    if (GuitarModel* model = liveModel()) applyBehavior(*model);
}

void GuitarView::windowHidden() {
    performer_.windowHidden();
    reapply();
}

void GuitarView::windowVisibleAgain() {
    if (performer_.windowVisibleAgain()) reapply();
}

void GuitarView::screensChanged() {
    performer_.screensChanged();
    reapply();
}

// The fret hand is placed only when its image is ready. A missing up-stroke image falls back to
// the down-stroke, and when neither image is ready no strum hand is set.
void GuitarView::addHands(Overlay& overlay, const PerformancePresentation& shown) const {
    const QImage fret = images_(fretHandStem);
    if (!fret.isNull()) overlay.fretHand = Layout::fretHandRect(overlay.body, shown.fretPosition, sizeOf(fret));
    const char* stem = Layout::strumUsesUpStroke(shown.strumming, position_) ? strumUpStem : strumDownStem;
    QImage strum = images_(stem);
    if (strum.isNull() && stem != strumDownStem) {
        stem = strumDownStem;
        strum = images_(stem);
    }
    if (strum.isNull()) return;
    overlay.strumStem = stem;
    overlay.strumHand = Layout::strumHandRect(overlay.body, shown.strumming, position_, sizeOf(strum));
}

std::optional<GuitarView::Overlay> GuitarView::overlay() const {
    const QImage body = images_(bodyStem);
    if (body.isNull() || body.width() <= 0 || body.height() <= 0) return std::nullopt;
    Overlay overlay;
    // The largest rectangle of the image's aspect in the bounds, centred and standing on the floor.
    const double scale = std::min(designSize.width / body.width(), designSize.height / body.height());
    const double width = body.width() * scale;
    const double height = body.height() * scale;
    overlay.body = {(designSize.width - width) / 2, 0, width, height};

    // Strings light only while the session is active with a presentation, and only for a coloured
    // light on a fret position that has a band.
    if (sessionPhase_ == Phase::active && performance_) {
        const PerformancePresentation& shown = *performance_;
        const std::optional<QColor> colour = lightColour(shown.stringLight);
        const std::optional<Layout::Band> band = Layout::litBandY(shown.fretPosition);
        if (colour && band) {
            overlay.litColour = *colour;
            for (std::size_t i = 0; i < Layout::stringCenterXUVs.size(); ++i) {
                const double x = overlay.body.minX() + Layout::stringCenterXUVs[i] * overlay.body.width;
                // Gives lines their own offsets: string i's start rises by (i mod 3) × 0.8% of the
                // body height and its end drops by half that; i = 2 on a 120-high body gives 1.92
                // and 0.96.
                const double jitter = overlay.body.height * double(i % 3) * 0.008;
                overlay.litStrings.push_back({{x, overlay.body.minY() + band->lo * overlay.body.height + jitter},
                                              {x, overlay.body.minY() + band->hi * overlay.body.height - jitter / 2}});
            }
        }
        addHands(overlay, shown);
    } else if (sessionPhase_ == Phase::preparing) {
        overlay.preparingStrings = true;
        // During the countdown with no presentation yet, the hands use the resting strumming and
        // the neutral fret position.
        addHands(overlay, performance_.value_or(PerformancePresentation{}));
    }
    return overlay;
}

void GuitarView::paintEvent(QPaintEvent*) {
    const std::optional<Overlay> shown = overlay();
    if (!shown) return;  // the loader fetches the body for a later frame
    QPainter painter(this);
    const double viewHeight = height();
    const double k = width() > 0 ? width() / designSize.width : 1;
    painter.scale(k, k);
    const double designHeight = viewHeight / k;
    // The design is y-up; the painter is y-down.
    auto toQt = [&](const DesktopRect& r) { return QRectF(r.x, designHeight - r.y - r.height, r.width, r.height); };
    auto toQtPoint = [&](DesktopPoint p) { return QPointF(p.x, designHeight - p.y); };

    const QRectF body = toQt(shown->body);
    const QImage bodyImage = images_(bodyStem);
    if (state_ == GuitarState::landing && landingProgress_ < 1) {
        // The landing squash pivots on the bottom centre. At progress 0, sy = 0.88 and sx = 1 +
        // 0.55 × 0.12 = 1.066, and both reach 1 at progress 1.
        const double sy = 1 - 0.12 * (1 - landingProgress_);
        const double sx = 1 + 0.55 * (1 - sy);
        painter.save();
        painter.translate(body.center().x(), body.bottom());
        painter.scale(sx, sy);
        painter.translate(-body.center().x(), -body.bottom());
        FeltPuppetDraw::draw(painter, bodyImage, body, 1);
        painter.restore();
    } else {
        FeltPuppetDraw::draw(painter, bodyImage, body, 1);
    }

    painter.setRenderHint(QPainter::Antialiasing);
    if (!shown->litStrings.empty() && performance_) {
        // Swings between 0.64 and 1.0 with position, times 0.78 without an accent.
        const double brightness =
            (0.82 + 0.18 * std::sin(10 * position_)) * (performance_->accent ? 1.0 : 0.78);
        const double core = std::max(shown->body.width * 0.012, 1.0);
        // Draws the same lines twice: a wide faint glow at 0.22 alpha and 2.2× width, then a
        // narrow core at 0.95 alpha.
        for (const auto& [alpha, lineWidth] : {std::pair{0.22, 2.2 * core}, std::pair{0.95, core}}) {
            QColor colour = shown->litColour;
            colour.setAlphaF(float(std::clamp(alpha * brightness, 0.0, 1.0)));
            painter.setPen(QPen(colour, lineWidth, Qt::SolidLine, Qt::RoundCap));
            for (const auto& line : shown->litStrings) painter.drawLine(toQtPoint(line.from), toQtPoint(line.to));
        }
    }
    if (shown->preparingStrings) {
        const double t = GlimmetMonotonicClock::now();
        const double p = std::sin(2.2 * std::numbers::pi * t);
        const double lineWidth = std::max(shown->body.width * 0.009, 0.75);
        for (std::size_t i = 0; i < Layout::stringCenterXUVs.size(); ++i) {
            const double u = Layout::stringCenterXUVs[i];
            // Multiplies the 0.45–1.0 pulse by a 0.7–1.0 per-string ripple and then by 0.18, so
            // alpha stays between about 0.057 and 0.18.
            const double alpha = ((0.5 * p + 0.5) * 0.55 + 0.45) *
                                 (0.15 * std::sin(3.1 * std::numbers::pi * t + 0.35 * double(i)) + 0.85) * 0.18;
            QColor white = QColor::fromRgbF(0.97f, 0.97f, 0.97f);
            white.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
            painter.setPen(QPen(white, lineWidth, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(toQtPoint(Layout::point(shown->body, {u, Layout::stringSpanY.bridge})),
                             toQtPoint(Layout::point(shown->body, {u, Layout::stringSpanY.nut})));
        }
    }
    if (shown->fretHand) FeltPuppetDraw::draw(painter, images_(fretHandStem), toQt(*shown->fretHand), 1);
    if (shown->strumHand && shown->strumStem) {
        FeltPuppetDraw::draw(painter, images_(shown->strumStem), toQt(*shown->strumHand), 1);
    }
}

void GuitarView::mousePressEvent(QMouseEvent* event) {
    // Events the pointer helper does not take fall through to the base content view.
    if (!pointer_.mousePress(*this, *event)) GlimmetContentView::mousePressEvent(event);
}

void GuitarView::mouseMoveEvent(QMouseEvent* event) {
    if (!pointer_.mouseMove(*this, *event)) GlimmetContentView::mouseMoveEvent(event);
}

void GuitarView::mouseReleaseEvent(QMouseEvent* event) {
    if (!pointer_.mouseRelease(*this, *event)) GlimmetContentView::mouseReleaseEvent(event);
}

}  // namespace glimmets
