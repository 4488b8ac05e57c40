#pragma once

#include "Characters/Zuvudo/PlaceholderZuvudoRenderer.h"
#include "Characters/Zuvudo/ZuvudoGuideProgressStore.h"
#include "Characters/Zuvudo/ZuvudoModel.h"
#include "Characters/Zuvudo/ZuvudoView.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/Rendering/PixelArtImage.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "../RenderedImageTestSupport.h"

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace glimmets::zuvudotest {

inline const std::string guidePrefix = "desktopglimmets.settings.pack.zuvudo-glimmet-guide.";

// A frame of the given pixel size, transparent but for a filled rectangle.
inline PixelArtImageRef frame(QSize size, QRect painted, QColor colour) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    for (int y = painted.top(); y <= painted.bottom(); ++y) {
        for (int x = painted.left(); x <= painted.right(); ++x) image.setPixelColor(x, y, colour);
    }
    return PixelArtImage::make(image);
}

// Decoded frames by stem, as a test sets them; it records every stem asked for.
struct FakeFrames {
    std::map<std::string, PixelArtImageRef> frames;
    std::vector<std::string> asked;

    std::function<PixelArtImageRef(const std::string&)> lookup() {
        return [this](const std::string& stem) {
            asked.push_back(stem);
            auto found = frames.find(stem);
            return found == frames.end() ? nullptr : found->second;
        };
    }
};

// Records what it was asked to draw.
struct RecordingRenderer final : ZuvudoRenderer {
    mutable std::vector<ZuvudoFigure> drawn;
    void draw(QPainter&, const ZuvudoFigure& figure, const QRectF&) const override { drawn.push_back(figure); }
};

// A blink that opens for 0.1 s, so one frame of 0.2 s closes the eyes.
inline GlimmetAmbientBlink quickBlink() {
    return GlimmetAmbientBlink(ZuvudoView::blinkTuning, [] { return 0.1; });
}

inline QImage render(QWidget& view, QSize size = QSize(104, 80)) {
    view.resize(size);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image.convertToFormat(QImage::Format_ARGB32);
}

using rendertest::paintedBox;

inline void settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The shared guide store over a suite of the test's own, at a step with these lessons.
struct GuideSuite {
    std::shared_ptr<InMemoryPreferencesSuite> suite = std::make_shared<InMemoryPreferencesSuite>("standard");

    explicit GuideSuite(std::optional<ZuvudoGuideStep> step = std::nullopt, std::int64_t lessons = 0) {
        if (step) {
            suite->seed(guidePrefix + "guideVersionSeen", 2);
            suite->seed(guidePrefix + "guideStep", ZuvudoGuideSteps::rawValue(*step));
            suite->seed(guidePrefix + "guideAchievements", lessons);
            if (*step == ZuvudoGuideStep::completed) suite->seed(guidePrefix + "guideCompletedVersion", 2);
        }
        ZuvudoGuideProgressStore::installStandardSuite(suite);
    }
    ~GuideSuite() { ZuvudoGuideProgressStore::installStandardSuite(std::make_shared<InMemoryPreferencesSuite>("standard")); }
    std::shared_ptr<ZuvudoGuideProgressStore> store() const { return ZuvudoGuideProgressStore::shared(); }
};

// Zuvudo on a host over fakes, facing right, with her companions as the app attaches them.
struct ZuvudoHost : testsupport::HostFixture {
    FakeFrames peeks;
    std::shared_ptr<GlimmetWindowController> controller;
    ZuvudoModel* model = nullptr;
    ZuvudoView* view = nullptr;

    explicit ZuvudoHost(std::unique_ptr<ZuvudoRenderer> renderer = nullptr) {
        auto made = std::make_unique<ZuvudoModel>(ZuvudoTuning{}, nullptr, [] { return 0.9; });
        auto madeView = std::make_unique<ZuvudoView>(
            renderer ? std::move(renderer) : std::make_unique<PlaceholderZuvudoRenderer>(), quickBlink(), peeks.lookup());
        model = made.get();
        view = madeView.get();
        controller = GlimmetWindowController::make(std::move(made), std::move(madeView), std::string("zuvudo"), -92,
                                                   environment);
        GlimmetSpeciesRegistrations::attachCompanions(*controller);
    }
};

}  // namespace glimmets::zuvudotest
