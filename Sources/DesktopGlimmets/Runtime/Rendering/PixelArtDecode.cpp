#include "PixelArtDecode.h"

#include "ModulePNG.h"
#include "PixelArtBitmap.h"
#include "Rendering/PixelSheetKey.h"

#include <QFile>
#include <QImageReader>
#include <algorithm>
#include <array>
#include <span>
#include <vector>

namespace glimmets::PixelArt {

namespace {

// Alpha levels of the keying and trimming rules.
constexpr std::uint8_t trimMinimumAlpha = 13;
constexpr std::uint8_t transparentSeedMaximumAlpha = 11;
constexpr std::uint8_t fringeCandidateMinimumAlpha = 12;
constexpr int dragonAndKnightPad = 24;

// The spring art shared by every bobblehead.
constexpr std::string_view bobbleheadSpringStem = "bobble-spring";

constexpr auto asIsPrefixes = std::to_array<std::string_view>({
    "guitarist", "felt-", "zuva", "viraze-glimmifier-hat", "vizud", "zavo", "vozeruzo", "sb-biscuit", "sb-earl",
    "princess-displeasure", "ogc-spring", "ogc-lower-pad",
});

// Art drawn without a backdrop, and the bobbleheads.
constexpr auto unprocessedPrefixes = std::to_array<std::string_view>({
    "rareduzude", "vaziver", "zozizaviro", "bytewing", "zidavivude", "hula-lani", "existential-dread",
    "ame-bobble", "zira-bobble", "zireduv-bobble", "duve-bobble", "zadi-bobble", "dizu-bobble", "shieldy-bobble",
    "axius-bobble", "viraze-bobble", "ruriro-bobble", "zeviriz-bobble", "veveru-bobble", "zororuzez-bobble",
    "bragg-bobble", "vodizada-bobble", "biscuit-bobble", "earl-bobble", "nibbles-bobble", "plonk-bobble",
    "stumps-bobble", "tippy-bobble", "sir-ludwig-red-bobble", "sir-ludwig-blue-bobble", "rex-tape-bobble",
    "princess-dazovov-bobble", "captain-crayon-bobble", "professor-scribbles-bobble", "ghostie-bobble",
    "ruzara-bobble", "zuvudo-bobble",
});

constexpr auto trimmedPrefixes = std::to_array<std::string_view>({
    "slime", "dragon", "knight-landing", "survivor", "zombie", "pirate", "octopus", "monkey", "abuela", "grandson",
    "banana-tree", "silly-penguins-", "ghost-", "ball", "hopper-ball", "sea-lion", "circus-cannon", "crankybox",
    "paratrooper", "banana-owl", "balloon", "sleeper", "keyboard-duck",
});

// Art whose own colours would be mistaken for fringe.
constexpr auto unpunchedPrefixes = std::to_array<std::string_view>({
    "dragon", "knight", "survivor", "zombie", "pirate", "octopus", "abuela", "grandson", "banana-owl",
    "circus-cannon", "circus-clown", "ghost", "felt-ghost", "guitarist", "felt-", "starfish", "balloon", "sleeper",
    "pets-marmalade-", "monkey", "spider", "keyboard-duck", "rooster", "tactical-feed-bucket", "dawn-protocol",
    "repair-drone", "marmalade", "mochi-bunny", "boba-corgi", "truffle-hedgehog", "pip-chinchilla", "noodle-ferret",
    "button", "crumbs", "velvet", "bramble", "thimble", "taffy", "viraze", "crumpet", "beaker", "zeviriz", "dedaz",
    "zororuzez", "ruzara", "ruriro", "veveru", "vuzi", "raridoz-ova", "silly-penguins-", "duvived", "radov",
    "didida", "captain-crayon", "professor-scribbles", "rex-tape", "sir-ludwig", "dino-long-neck-costume",
    "dino-raptor-costume", "dino-hatchling-costume", "dino-tricera-tots", "dino-rexy", "noir-agent", "john-stick",
    "spriggle", "vovad", "razor", "duve", "ame", "zira", "zireduv", "zadi", "dizu", "bragg", "grok", "zuvudo",
    "caffeinated-chibi", "zuva", "parcel", "mopson", "silly-elephant-poc", "riffsnap-poc", "princess-dazovov",
});

template <std::size_t N>
bool hasAnyPrefix(std::string_view stem, const std::array<std::string_view, N>& prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [stem](std::string_view prefix) { return stem.starts_with(prefix); });
}

bool isTrimmed(std::string_view stem) {
    if (stem.starts_with("silly-penguins-") && stem.find("pack-icon") != std::string_view::npos) return false;
    return hasAnyPrefix(stem, trimmedPrefixes);
}

}  // namespace

bool loadsFileAsIs(std::string_view stem) {
    return stem == "sir-hissington-front" || hasAnyPrefix(stem, asIsPrefixes);
}

DecodeSteps decodeSteps(std::string_view stem) {
    DecodeSteps steps;
    if (stem == "parachute") {
        steps.parachuteCrop = true;
        return steps;
    }
    if (loadsFileAsIs(stem) || hasAnyPrefix(stem, unprocessedPrefixes) || stem == bobbleheadSpringStem) {
        steps.asIs = true;
        return steps;
    }
    steps.trim = isTrimmed(stem);
    steps.punchFringe = !hasAnyPrefix(stem, unpunchedPrefixes);
    steps.paratrooperFringe = stem.starts_with("paratrooper");
    steps.whiteFringe = stem.starts_with("marmalade");
    steps.pad = stem.starts_with("dragon") || stem.starts_with("knight") ? dragonAndKnightPad : 0;
    return steps;
}

std::optional<QImage> imageSourceBitmap(const std::filesystem::path& file) {
    QImageReader reader(QFile::decodeName(file.c_str()));
    QImage image = reader.read();
    if (image.isNull()) return std::nullopt;
    return image;
}

void punchFringeConnectedToTransparency(unsigned char* buffer, int width, int height, bool paratrooperFringe,
                                        bool marmaladeWhiteFringe) {
    if (buffer == nullptr || width < 1 || height < 1) return;
    auto isCandidate = [&](const unsigned char* pixel) {
        if (pixel[3] < fringeCandidateMinimumAlpha) return false;
        const std::uint8_t r = pixel[0], g = pixel[1], b = pixel[2];
        return PixelSheetKey::isFringe(r, g, b) || (marmaladeWhiteFringe && PixelSheetKey::isMarmaladeEdgeHalo(r, g, b)) ||
               (paratrooperFringe && PixelSheetKey::isParatrooperEdgeHalo(r, g, b));
    };
    // Pixel indices; a cleared pixel has alpha 0 and is never a candidate again, so each is pushed once.
    std::vector<std::size_t> stack;
    auto clearCandidateNeighbours = [&](int x, int y) {
        auto visit = [&](int nx, int ny) {
            const std::size_t index = static_cast<std::size_t>(ny) * width + nx;
            unsigned char* pixel = buffer + index * 4;
            if (!isCandidate(pixel)) return;
            std::fill(pixel, pixel + 4, 0);
            stack.push_back(index);
        };
        if (x > 0) visit(x - 1, y);
        if (x + 1 < width) visit(x + 1, y);
        if (y > 0) visit(x, y - 1);
        if (y + 1 < height) visit(x, y + 1);
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t index = static_cast<std::size_t>(y) * width + x;
            if (buffer[index * 4 + 3] <= transparentSeedMaximumAlpha) clearCandidateNeighbours(x, y);
        }
    }
    while (!stack.empty()) {
        const std::size_t index = stack.back();
        stack.pop_back();
        clearCandidateNeighbours(static_cast<int>(index % width), static_cast<int>(index / width));
    }
}

std::optional<QImage> keyedBitmap(const QImage& image, bool punchFringe, bool paratrooperFringe,
                                  bool marmaladeWhiteFringe) {
    auto owned = bitmapOwnedCopy(image);
    if (!owned) return std::nullopt;
    QImage& working = *owned;
    const int width = working.width();
    const int height = working.height();
    unsigned char* bytes = working.bits();
    const std::size_t count = static_cast<std::size_t>(width) * height * 4;
    if (PixelSheetKey::bufferContainsBackdrop(std::span<const std::uint8_t>(bytes, count), count)) {
        for (std::size_t offset = 0; offset < count; offset += 4) {
            if (PixelSheetKey::isBackdrop(bytes[offset], bytes[offset + 1], bytes[offset + 2])) {
                std::fill(bytes + offset, bytes + offset + 4, 0);
            }
        }
        if (punchFringe) {
            punchFringeConnectedToTransparency(bytes, width, height, paratrooperFringe, false);
        } else if (marmaladeWhiteFringe) {
            punchFringeConnectedToTransparency(bytes, width, height, false, true);
        }
    } else if (marmaladeWhiteFringe) {
        punchFringeConnectedToTransparency(bytes, width, height, false, true);
    }
    return working;
}

std::optional<QImage> decodedBitmap(const std::string& stem) {
    const auto file = ModulePNG::url(stem);
    if (!file) return std::nullopt;
    auto image = imageSourceBitmap(*file);
    if (!image) return std::nullopt;
    const DecodeSteps steps = decodeSteps(stem);
    if (steps.parachuteCrop) {
        if (auto cropped = croppedBitmap(*image, 0, 0, trimMinimumAlpha)) return cropped;
        return workingBitmap(*image);
    }
    // Every cached frame shares one pixel layout, so frames taken as is are only converted.
    if (steps.asIs) return workingBitmap(*image);
    auto keyed = keyedBitmap(*image, steps.punchFringe, steps.paratrooperFringe, steps.whiteFringe);
    if (!keyed || !steps.trim) return keyed;
    if (auto cropped = croppedBitmap(*keyed, steps.pad, 0, trimMinimumAlpha)) return cropped;
    return keyed;
}

}  // namespace glimmets::PixelArt
