// The Marketplace's search: one keystroke narrows the pack grid and the creature grid over the whole
// catalogue and brings the pane up to date (cards of the rows on screen made or dropped, layout and
// paint). The goal is a frame: 16 ms. Runs offscreen (QT_QPA_PLATFORM=offscreen unless set).

#include "Features/Collection/GlimmetCollectionChrome.h"
#include "Features/Collection/GlimmetMarketplaceCards.h"
#include "Features/Collection/GlimmetMarketplaceView.h"

#include "Catalog/GlimmetPackCatalog.h"
#include "Catalog/GlimmetSpeciesCatalog.h"
#include "Collection/GlimmetCollectionPresentation.h"
#include "Collection/GlimmetCollectionSurfaceProjection.h"
#include "BenchmarkApplication.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <benchmark/benchmark.h>

#include <memory>

using namespace glimmets;

namespace {

struct Pane {
    GlimmetCollectionShelfModel shelf;
    GlimmetCollectionSearchModel search;
    GlimmetControlCenterLayoutState layout;
    std::unique_ptr<GlimmetMarketplaceView> view;

    Pane() {
        GlimmetCollectionSectionsInput input;
        input.packs = GlimmetPackCatalog::all();
        input.catalog = GlimmetSpeciesCatalog::all();
        input.categories = GlimmetSpeciesCatalog::categories();
        shelf.setSections(GlimmetCollectionSurfaceProjection::marketplace(GlimmetCollectionPresentation::sections(input)));
        view = std::make_unique<GlimmetMarketplaceView>(shelf, search, layout, nullptr);
        view->resize(596, 600);
        view->show();
        QApplication::processEvents();
    }

    std::size_t productCount() const { return view->derived().products.size(); }

    void key(const QString& text, int code = 0) {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
        QApplication::sendEvent(view->searchRow()->field(), &press);
        QApplication::processEvents();
    }
};

// Typing "tur" into an empty field and taking it back with Backspace, one key per iteration: the
// first key narrows both grids, the last Backspace brings the whole catalogue back.
void BM_MarketplaceKeystrokeOverTheWholeCatalogue(benchmark::State& state) {
    benchmarks::benchmarkApplication();
    Pane pane;
    const QString word = QStringLiteral("tur");
    const std::size_t products = pane.productCount();
    int step = 0;
    for (auto _ : state) {
        const int phase = step++ % 6;
        if (phase < 3) pane.key(word.mid(phase, 1));
        else pane.key(QString(), Qt::Key_Backspace);
    }
    state.counters["products"] = static_cast<double>(products);
}
BENCHMARK(BM_MarketplaceKeystrokeOverTheWholeCatalogue)->Unit(benchmark::kMillisecond);

// The slowest key alone: the Backspace that empties the field and lists every pack and creature again.
void BM_MarketplaceSearchClearedBringsEverythingBack(benchmark::State& state) {
    benchmarks::benchmarkApplication();
    Pane pane;
    for (auto _ : state) {
        state.PauseTiming();
        pane.key(QStringLiteral("t"));
        state.ResumeTiming();
        pane.key(QString(), Qt::Key_Backspace);
    }
    state.counters["products"] = static_cast<double>(pane.productCount());
}
BENCHMARK(BM_MarketplaceSearchClearedBringsEverythingBack)->Unit(benchmark::kMillisecond);

}  // namespace
