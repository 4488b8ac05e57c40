// Every creature with sprite art under Art/ ships the icon its collection row and Curiolog tile ask for,
// and the row shows that drawing, crisp, instead of the grey stand-in square.

#include "Features/Collection/GlimmetCollectionIcon.h"

#include "Catalog/GlimmetSpeciesCatalog.h"
#include "Collection/Curiolog/CuriologBrowsePresentation.h"
#include "Collection/Curiolog/CuriologDisplayArt.h"
#include "../../Characters/ShippedArtTestSupport.h"
#include "../../Runtime/Catalog/CatalogTestSupport.h"

#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

namespace glimmets {
namespace {

namespace fs = std::filesystem;
using namespace arttest;

// Folders under Art/ that are no creature of the catalogue, so no collection row shows them.
const std::map<std::string, std::string> foldersWithoutSpecies{
    {"app-icon", "the application's icon"},
    {"guitar", "the felt Guitar, registered but not listed in the catalogue"},
    {"pack-icons", "the Marketplace's pack icons"},
    {"bobble-spring", "the spring every bobblehead sits on"},
    {"booster-rocket", "Rirarez's rocket ship"},
    {"booster-spring", "Rirarez's spring-loaded rocket toy"},
    {"peanut-butter-jelly-combo", "the sandwich Peanut Butter and Jelly make together, never listed on its own"},
    {"overly-grumpy-cats", "the spring and base every grumpy cat shares"},
    {"beer-bottle", "a street fighters' prop"},
    {"police-baton", "a street fighters' prop"},
    {"trash-bin", "a street fighters' prop"},
    {"doveva-library", "Doveva's library props"},
    {"doredu-mail", "Doredu's mail props"},
    {"vidaz-workshop", "Vidaz's workshop props"},
    {"silly-turtle-clues", "Duvived's clue note and Didida's dig site"},
    {"silly-penguins-props", "the penguins' props"},
    {"hay-bale", "the Silly Billies' hay bale"},
    {"blue-giants-band", "the underwater band along a screen's bottom edge, no creature"},
    {"tiny-kaiju-desk-props", "the tiny kaiju's desk props"},
    {"zombie-dirt-mound", "the burial mound over a beaten zombie"},
    {"riffsnap-poc", "a prototype, never listed in the collection"},
    {"silly-elephant-poc", "a prototype, never listed in the collection"},
};

// Folders that hold the art of species with other ids than the folder's name (by default the
// folder's name is its species' id).
const std::map<std::string, std::vector<std::string>> speciesOfFolders{
    {"stick-fighters", {"stick-black", "stick-red"}},
};

struct ArtSpecies {
    std::string folder;
    std::string id;
};

std::vector<ArtSpecies> speciesWithArt() {
    std::vector<ArtSpecies> found;
    for (const auto& entry : fs::directory_iterator(fs::path(GLIMMETS_SOURCE_DIR) / "Art")) {
        if (!entry.is_directory()) continue;
        const std::string folder = entry.path().filename().string();
        if (foldersWithoutSpecies.contains(folder)) continue;
        const auto mapped = speciesOfFolders.find(folder);
        for (const auto& id : mapped != speciesOfFolders.end() ? mapped->second : std::vector<std::string>{folder}) {
            found.push_back({folder, id});
        }
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    return found;
}

std::string iconStem(const std::string& id) { return CuriologBrowsePresentation::collectionIconStem(id); }

struct ShippedIcons : testing::Test {
    void SetUp() override {
        catalogtest::ensureWidgetApplication();
        useShippedBundle();
    }
};

TEST_F(ShippedIcons, EveryCreatureWithArtShipsItsOwnCollectionIcon) {
    const auto species = speciesWithArt();
    ASSERT_GE(species.size(), 30u) << "the Art/ folders were not found";
    std::map<std::string, std::string> iconOwners;  // the PNG's bytes as pixels, to find copies
    for (const auto& [folder, id] : species) {
        SCOPED_TRACE("Art/" + folder);
        ASSERT_NE(GlimmetSpeciesCatalog::listing(id), nullptr)
            << "Art/" << folder << " is not named after a species of the catalogue: list the species it holds in "
            << "speciesOfFolders, or the folder in foldersWithoutSpecies when it holds no creature";
        const std::string stem = iconStem(id);
        ASSERT_TRUE(ModulePNG::url(stem)) << id << " has art but no collection icon: add Art/" << folder << "/"
                                          << stem << ".sprite (Art/README.md, \"Collection icons\")";
        const QImage icon = fileImage(stem);
        ASSERT_FALSE(icon.isNull()) << stem << " does not decode";

        // Crisp in the 40-point row: square, and 40 a whole multiple of its side.
        EXPECT_EQ(icon.width(), icon.height()) << stem;
        EXPECT_TRUE(icon.width() == 20 || icon.width() == 40) << stem << " is " << icon.width() << " wide";

        // A drawing that fills its square, in the species' own shades, never a flat tile.
        int painted = 0;
        std::set<QRgb> colours;
        for (int y = 0; y < icon.height(); ++y) {
            for (int x = 0; x < icon.width(); ++x) {
                const QRgb pixel = icon.pixel(x, y);
                EXPECT_TRUE(qAlpha(pixel) == 0 || qAlpha(pixel) == 255) << stem << " has a soft pixel at " << x << "," << y;
                if (qAlpha(pixel) == 0) continue;
                ++painted;
                colours.insert(pixel);
            }
        }
        EXPECT_GE(painted * 6, icon.width() * icon.height()) << stem << " paints too little of its square";
        EXPECT_GE(colours.size(), 4u) << stem;
        const QRect box = paintedBox(icon);
        EXPECT_GE(std::max(box.width(), box.height()) * 2, icon.width()) << stem << " is a speck in its square";

        const std::string pixels(reinterpret_cast<const char*>(icon.constBits()), icon.sizeInBytes());
        const auto [owner, fresh] = iconOwners.emplace(pixels, id);
        EXPECT_TRUE(fresh) << stem << " is the same picture as " << owner->second << "'s icon";

        // The Curiolog's tile: the species' idle tile where the table names one, else this icon.
        EXPECT_TRUE(ModulePNG::url(CuriologDisplayArt::stem(id))) << CuriologDisplayArt::stem(id);
    }
}

// The row's thumbnail, loaded through the process's loader over the shipped bundle, draws the icon itself
// at a whole scale, where a creature without an icon keeps the placeholder square.
TEST_F(ShippedIcons, TheRowThumbnailDrawsTheIconCrispInsteadOfThePlaceholder) {
    std::vector<std::function<void()>> turns;
    GlimmetCollectionIcon::Environment environment;
    environment.schedule = [&turns](int, std::function<void()> work) { turns.push_back(std::move(work)); };
    environment.packGeneration = [] { return std::uint64_t{0}; };
    GlimmetCollectionIcon loader(std::move(environment));

    const auto drawn = [&](const std::string& stem) {
        GlimmetCollectionThumbnail thumbnail(stem, 40, nullptr, &loader);
        const auto paint = [&] {
            QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            // Only what the thumbnail paints itself, not the window backdrop a top-level widget gets.
            thumbnail.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
            return image.convertToFormat(QImage::Format_ARGB32);
        };
        paint();  // comes on screen and asks the loader
        while (!turns.empty()) {
            auto turn = std::move(turns.front());
            turns.erase(turns.begin());
            turn();
        }
        return paint();
    };

    const QImage placeholder = drawn("no-such-creature-collection-icon");
    ASSERT_GT(paintedBox(placeholder).width(), 30) << "the stand-in square is drawn";
    for (const auto& [folder, id] : speciesWithArt()) {
        const std::string stem = iconStem(id);
        if (!ModulePNG::url(stem)) continue;  // reported by the test above
        SCOPED_TRACE(stem);
        const QImage shown = drawn(stem);
        EXPECT_NE(shown, placeholder);
        const QImage icon = fileImage(stem);
        EXPECT_EQ(shown, icon.scaled(40, 40, Qt::KeepAspectRatio, Qt::FastTransformation))
            << "each art pixel a whole block of points";
    }
}

}  // namespace
}  // namespace glimmets
