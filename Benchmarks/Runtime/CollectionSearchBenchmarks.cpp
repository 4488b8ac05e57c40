// My Collection's search: one keystroke in the search field runs the filter, sort and search over the
// whole catalogue's shelves and brings the pane up to date (rows made or dropped, layout and paint).
// The goal is a frame: 16 ms. Runs offscreen (QT_QPA_PLATFORM=offscreen unless set).

#include "Features/Collection/GlimmetCollectionChrome.h"
#include "Features/Collection/GlimmetCollectionView.h"
#include "Features/Collection/GlimmetCollectionViewModels.h"

#include "Catalog/GlimmetPackCatalog.h"
#include "Catalog/GlimmetSpeciesCatalog.h"
#include "Collection/GlimmetCollectionPresentation.h"
#include "Collection/GlimmetCollectionSectionCollapse.h"
#include "Collection/GlimmetCollectionSurfaceProjection.h"
#include "BenchmarkApplication.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

using namespace glimmets;

namespace {

QApplication& application() { return benchmarks::benchmarkApplication(); }

// The home shelves with a few picks, then every pack and category shelf of the catalogue.
std::vector<GlimmetCollectionSection> wholeCatalogue() {
    GlimmetCollectionSectionsInput input;
    input.packs = GlimmetPackCatalog::all();
    input.catalog = GlimmetSpeciesCatalog::all();
    input.categories = GlimmetSpeciesCatalog::categories();
    input.onDesktopSpeciesIds = {"duve", "paratrooper"};
    input.favoriteSpeciesIds = {"zira", "duve"};
    input.recentSpeciesIds = {"paratrooper", "zira", "vav"};
    return GlimmetCollectionSurfaceProjection::myCollection(GlimmetCollectionPresentation::sections(input), {});
}

struct Pane {
    GlimmetCollectionShelfModel shelf;
    GlimmetCollectionSearchModel search;
    GlimmetDeskSetEditorState editor;
    GlimmetControlCenterLayoutState layout;
    GlimmetCollectionSectionCollapseStore collapse{std::make_shared<InMemoryPreferencesSuite>()};
    std::unique_ptr<GlimmetCollectionView> view;

    Pane() {
        shelf.setSections(wholeCatalogue());
        view = std::make_unique<GlimmetCollectionView>(shelf, search, editor, layout, collapse,
                                                       GlimmetCollectionView::Actions{}, GlimmetCollectionLocale{});
        view->resize(580, 560);
        view->show();
        QApplication::processEvents();
    }

    std::size_t rowCount() const {
        std::size_t rows = 0;
        for (const auto& id : view->shownShelfIds()) rows += view->shownRowKeys(id).size();
        return rows;
    }

    // One key typed into the search field, and everything the pane does before the next frame.
    void key(const QString& text, int code = 0) {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
        QApplication::sendEvent(view->searchField()->field(), &press);
        QApplication::processEvents();
    }
};

// Typing "para" into an empty field and taking it back with Backspace, one key per iteration: the
// first key drops nearly every row, the last Backspace brings them all back.
void BM_SearchKeystrokeOverTheWholeCatalogue(benchmark::State& state) {
    application();
    Pane pane;
    const QString word = QStringLiteral("para");
    const std::size_t rows = pane.rowCount();
    int step = 0;
    for (auto _ : state) {
        const int phase = step++ % 8;
        if (phase < 4) pane.key(word.mid(phase, 1));
        else pane.key(QString(), Qt::Key_Backspace);
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_SearchKeystrokeOverTheWholeCatalogue)->Unit(benchmark::kMillisecond);

// The slowest key alone: the Backspace that empties the field and shows every row again.
void BM_SearchClearedBringsEveryRowBack(benchmark::State& state) {
    application();
    Pane pane;
    for (auto _ : state) {
        state.PauseTiming();
        pane.key(QStringLiteral("p"));
        state.ResumeTiming();
        pane.key(QString(), Qt::Key_Backspace);
    }
    state.counters["rows"] = static_cast<double>(pane.rowCount());
}
BENCHMARK(BM_SearchClearedBringsEveryRowBack)->Unit(benchmark::kMillisecond);

}  // namespace

