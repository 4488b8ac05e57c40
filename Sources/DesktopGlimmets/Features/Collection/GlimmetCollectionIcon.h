#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace glimmets {

// The process-wide loader of the collection's icons, by resource stem. A request is answered at once
// from the cache or the missing set; otherwise it waits in a queue that a pump drains one file per
// turn, turns 8 ms apart, so that a pane full of new rows never stalls the main thread. Loaded
// images stay for the process; a stem that failed stays missing until the installed content packs
// change (their index generation moves), since a new pack may bring it. Main thread only.
class GlimmetCollectionIcon final {
public:
    using Apply = std::function<void(const std::optional<QImage>& image)>;

    struct Environment {
        // The image file of a stem, or none (default: the application's resources and content packs).
        std::function<std::optional<std::filesystem::path>(const std::string& stem)> url;
        // Generation of the installed content packs' index (default: the shared cache store's).
        std::function<std::uint64_t()> packGeneration;
        // Runs the work once after the delay on the main thread (default: a single-shot timer).
        std::function<void(int milliseconds, std::function<void()> work)> schedule;
    };

    static constexpr int pumpDelayMilliseconds = 8;

    static GlimmetCollectionIcon& shared();

    GlimmetCollectionIcon();
    explicit GlimmetCollectionIcon(Environment environment);

    void load(const std::string& stem, Apply apply);
    void schedulePump();
    // The loading lookup: reads the file on the calling thread. Only the pump calls it.
    std::optional<QImage> image(const std::string& stem);
    // One pump turn.
    void pumpTurn();

    bool isPumpScheduled() const { return pumpScheduled_; }
    std::size_t pendingCount() const { return pending_.size(); }
    bool isCached(const std::string& stem) const { return cache_.contains(stem); }
    bool isMissing(const std::string& stem) const { return missing_.contains(stem); }

private:
    struct Request {
        std::string stem;
        Apply apply;
    };

    // Forgets the missing stems when the content packs changed since they were recorded.
    void forgetMissingIfPacksChanged();

    Environment environment_;
    std::unordered_map<std::string, QImage> cache_;
    std::unordered_set<std::string> missing_;
    std::uint64_t missingGeneration_ = 0;
    std::deque<Request> pending_;
    bool pumpScheduled_ = false;
};

// A square icon by stem: the image, drawn pixel-sharp and fitted into `side` × `side`; until it is
// loaded (or when there is none) a soft rounded placeholder; without a stem, nothing at all. It asks
// the loader once, when it is first painted on screen. Where the icon is missing, the creature's own
// art may stand in (`setArtStems`): the first of those stems that loads, cut to its painted pixels and
// drawn at the largest whole scale that fits. Panes differ in how they stand in for a missing image
// (`Look`).
class GlimmetCollectionThumbnail final : public QWidget {
    Q_OBJECT
public:
    struct Look {
        // Drawn in the secondary colour when there is no stem; none: nothing, and no room taken.
        std::optional<QString> symbolWithoutStem;
        double placeholderRadius = 4;
        // The placeholder's fill: the secondary label colour, else the text colour, at this opacity.
        bool placeholderInSecondary = false;
        double placeholderOpacity = 0.09;
    };
    // The marketplace's: a creature symbol without a stem, a 5-point square in the secondary colour at
    // 0.12 until (or instead of) the image.
    static Look marketplaceLook();

    GlimmetCollectionThumbnail(std::optional<std::string> stem, int side, QWidget* parent = nullptr,
                               GlimmetCollectionIcon* loader = nullptr);
    GlimmetCollectionThumbnail(std::optional<std::string> stem, int side, Look look, QWidget* parent = nullptr,
                               GlimmetCollectionIcon* loader = nullptr);

    const Look& look() const { return look_; }

    const std::optional<std::string>& stem() const { return stem_; }
    int side() const { return side_; }
    const std::optional<QImage>& image() const { return image_; }
    // Stems of the creature's art tried in order when the icon's own stem is missing.
    void setArtStems(std::vector<std::string> stems) { artStems_ = std::move(stems); }
    const std::vector<std::string>& artStems() const { return artStems_; }
    // The stem the shown image came from; none until one loaded.
    const std::optional<std::string>& shownStem() const { return shownStem_; }
    // A request waits in the loader's queue.
    bool hasRequested() const { return requested_; }
    // What happens when it comes on screen (also called by its first paint).
    void appear();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Asks for the candidate at `index`: 0 is the icon's stem, then the art stems in order.
    void request(std::size_t index);

    std::optional<std::string> stem_;
    int side_;
    Look look_;
    GlimmetCollectionIcon* loader_;
    std::vector<std::string> artStems_;
    std::optional<QImage> image_;
    std::optional<std::string> shownStem_;
    bool showsArt_ = false;
    bool requested_ = false;
};

}  // namespace glimmets
