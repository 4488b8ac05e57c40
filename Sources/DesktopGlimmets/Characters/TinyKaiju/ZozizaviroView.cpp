#include "ZozizaviroView.h"
#include "ZozizaviroViewMaker.h"

#include "Catalog/GlimmetPackIdentities.h"
#include "Rendering/SpriteStemNaming.h"

#include <algorithm>

namespace glimmets {

namespace {

const std::vector<std::string>& walkFrames() {
    static const auto stems = numberedStems("zozizaviro-walk", 0, ZozizaviroTuning::walkFrameCount - 1);
    return stems;
}

}  // namespace

PixelArtZozizaviroRenderer::PixelArtZozizaviroRenderer(const TinyKaijuArt& art)
    : TinyKaijuPinningPixelArtRenderer({std::string(TinyKaijuIdentity::zozizaviroSpeciesID),
                                        ZozizaviroTuning::walkFrameCount, &ZozizaviroActions::table()},
                                       std::make_unique<PlaceholderZozizaviroRenderer>(), art) {}

std::optional<std::vector<std::string>> PixelArtZozizaviroRenderer::sharedLayoutStems(
    const TinyKaijuPresentation& presentation) const {
    if (presentation.state == TinyKaijuState::walking) return walkFrames();
    return std::nullopt;
}

std::optional<PixelArt::SharedBodyLayout> PixelArtZozizaviroRenderer::walkLayout(const TinyKaijuArt& art) {
    return art.sharedLayout(walkFrames(), false);
}

double PixelArtZozizaviroRenderer::walkDesignWidth(const TinyKaijuArt& art) {
    const auto layout = walkLayout(art);
    if (!layout) return TinyKaijuArt::minimumDesignWidth;
    double width = TinyKaijuArt::minimumDesignWidth;
    for (const auto& stem : walkFrames()) width = std::max(width, art.designWidth(stem, layout->bodyHeight).value_or(width));
    return width;
}

DesktopSize PixelArtZozizaviroRenderer::designSize(TinyKaijuState state, ZozizaviroAction action,
                                                   const TinyKaijuArt& art) {
    double width = TinyKaijuArt::minimumDesignWidth;
    switch (state) {
    case TinyKaijuState::idle: width = art.widestOwnWidth({"zozizaviro-idle", "zozizaviro-idle-blink"}); break;
    case TinyKaijuState::walking: width = walkDesignWidth(art); break;
    case TinyKaijuState::grabbed: width = art.widestOwnWidth({"zozizaviro-grabbed"}); break;
    case TinyKaijuState::flying: width = art.widestOwnWidth({"zozizaviro-flying"}); break;
    case TinyKaijuState::landing: width = art.widestOwnWidth({"zozizaviro-landing"}); break;
    case TinyKaijuState::action:
        for (const auto& stem : frameStems(action)) {
            width = std::max(width, art.designWidth(stem).value_or(width));
        }
        break;
    }
    return {width, TinyKaijuArt::designHeight};
}

const std::vector<std::string>& ZozizaviroView::requiredStems() {
    static const std::vector<std::string> stems{"zozizaviro-idle", "zozizaviro-grabbed", "zozizaviro-flying",
                                                "zozizaviro-landing"};
    return stems;
}

std::unique_ptr<TinyKaijuRenderer> ZozizaviroView::chooseRenderer(const TinyKaijuArt& art) {
    if (art.hasImages(requiredStems())) return std::make_unique<PixelArtZozizaviroRenderer>(art);
    return std::make_unique<PlaceholderZozizaviroRenderer>();
}

ZozizaviroView::ZozizaviroView() : ZozizaviroView(chooseRenderer(), GlimmetAmbientBlink(blinkTuning)) {}

ZozizaviroView::ZozizaviroView(std::unique_ptr<TinyKaijuRenderer> renderer, GlimmetAmbientBlink blink,
                               const TinyKaijuArt& art)
    : TinyKaijuView(std::move(renderer), {}, std::move(blink), Resizing::afterEveryChange, art,
                    {{GlimmetWorldObjectKind::escKey, "Place Esc Key\u2026"},
                     {GlimmetWorldObjectKind::stapler, "Place Stapler\u2026"}}) {}

std::unique_ptr<GlimmetContentView> makeZozizaviroView() { return std::make_unique<ZozizaviroView>(); }

}  // namespace glimmets
