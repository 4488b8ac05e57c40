#pragma once

// Small helpers the personality penguins' view tests share: drawing a renderer or a view into an image,
// a presentation to draw, a partial sprite bundle, a host for a model and view, and menu titles.

#include "Characters/RezorErarovud/PersonalityPenguinView.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"

#include "../ShippedArtTestSupport.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QPainter>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

namespace glimmets::penguintest {

inline QImage render(const PersonalityPenguinRenderer& renderer, const PersonalityPenguinPresentation& presentation) {
    QImage image(104, 80, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.draw(painter, presentation, QRectF(0, 0, 104, 80));
    painter.end();
    return image;
}

inline QImage grabView(QWidget& view) {
    view.resize(104, 80);
    QImage image(104, 80, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

inline PersonalityPenguinPresentation shown(PersonalityPenguinState state, int walkFrame = 0, int pose = 0,
                                            int frame = 0, bool eyesClosed = false) {
    PersonalityPenguinPresentation p;
    p.state = state;
    p.walkFrame = walkFrame;
    p.personalityPose = pose;
    p.personalityFrame = frame;
    p.eyesClosed = eyesClosed;
    return p;
}

// A bundle holding only the shipped frames named, under the species' folder; in use until the object goes.
struct PartialBundle {
    QTemporaryDir root;
    PartialBundle(const std::string& species, const std::vector<std::string>& stems) {
        arttest::useShippedBundle();
        const QString folder = root.path() + "/Sprites/" + QString::fromStdString(species);
        QDir().mkpath(folder);
        for (const auto& stem : stems) arttest::fileImage(stem).save(folder + "/" + QString::fromStdString(stem) + ".png");
        ModulePNG::useBundleRoot(root.path().toStdString());
        PixelArtStore::shared().evictForMemoryPressure(true);
        PixelArt::preload(stems);
    }
    ~PartialBundle() { arttest::useShippedBundle(); }
};

// A host for a species' model and view, made directly.
template <class Model, class View>
struct PenguinHost : testsupport::HostFixture {
    std::shared_ptr<GlimmetWindowController> controller;
    Model* model = nullptr;
    View* view = nullptr;

    PenguinHost(std::unique_ptr<Model> made, std::unique_ptr<View> madeView, const char* species) {
        model = made.get();
        view = madeView.get();
        controller = GlimmetWindowController::make(std::move(made), std::move(madeView), std::string(species), -120,
                                                   environment);
    }
    std::vector<std::string> titles() {
        auto menu = GlimmetContextMenu::makeDefaultMenu(*controller);
        std::vector<std::string> texts;
        for (QAction* item : menu->actions()) texts.push_back(item->isSeparator() ? "-" : item->text().toStdString());
        return texts;
    }
    std::vector<bool> enabled(const std::vector<const char*>& wanted) {
        auto menu = GlimmetContextMenu::makeDefaultMenu(*controller);
        std::vector<bool> out;
        for (const char* title : wanted) {
            for (QAction* action : menu->actions()) {
                if (action->text() == title) out.push_back(action->isEnabled());
            }
        }
        return out;
    }
};

}  // namespace glimmets::penguintest
