/*
 * Lists every frame stem a tiny kaiju member's pixel-art renderer can ask for. It builds a default
 * renderer of the species, then joins the view's required stems, the renderer's walk stems and the
 * frame stems of each action row, in that order.
 */
#include "Characters/TinyKaiju/TinyKaijuArtStems.h"

#include "Characters/TinyKaiju/BytewingView.h"
#include "Characters/TinyKaiju/RareduzudeView.h"
#include "Characters/TinyKaiju/VaziverView.h"
#include "Characters/TinyKaiju/VodizadaView.h"
#include "Characters/TinyKaiju/ZidavivudeView.h"
#include "Characters/TinyKaiju/ZozizaviroView.h"

namespace glimmets {

namespace {

template <class View, class PixelArtRenderer>
std::vector<std::string> memberArtStems() {
    // A default-constructed renderer, built only to read its stem tables.
    const PixelArtRenderer renderer;
    std::vector<std::string> stems = View::requiredStems();
    const auto walk = renderer.walkStems();
    stems.insert(stems.end(), walk.begin(), walk.end());
    // A stem used by several rows, or by both the walk and a row, appears once for each use,
    // because the list is not deduplicated.
    for (const auto& row : renderer.stems().actions->rows) {
        stems.insert(stems.end(), row.frameStems.begin(), row.frameStems.end());
    }
    return stems;
}

}  // namespace

std::vector<std::string> tinyKaijuArtStems(std::string_view speciesID) {
    if (speciesID == "bytewing") return memberArtStems<BytewingView, PixelArtBytewingRenderer>();
    if (speciesID == "rareduzude") return memberArtStems<RareduzudeView, PixelArtRareduzudeRenderer>();
    if (speciesID == "vaziver") return memberArtStems<VaziverView, PixelArtVaziverRenderer>();
    if (speciesID == "vodizada") return memberArtStems<VodizadaView, PixelArtVodizadaRenderer>();
    if (speciesID == "zidavivude") return memberArtStems<ZidavivudeView, PixelArtZidavivudeRenderer>();
    if (speciesID == "zozizaviro") return memberArtStems<ZozizaviroView, PixelArtZozizaviroRenderer>();
    // Any id other than these six exact lowercase strings gives an empty list.
    return {};
}

}  // namespace glimmets
