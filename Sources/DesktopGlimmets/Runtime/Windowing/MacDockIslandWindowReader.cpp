/*
 * Keeps the last known Dock window frames for the Dock probe without blocking the main thread. The
 * window list is read on the observation queue, and the filtered bounds come back through a
 * main-thread mailbox. framesAndReadAgain answers from that stored result and then starts the next
 * read. readInFlight_ lets only one read run at a time.
 */
#include "Runtime/Windowing/MacDockIslandWindowReader.h"

#include "Runtime/WindowPhysics/MacExternalWindowAdapter.h"
#include "Runtime/Windowing/MacDockGeometryProbe.h"

namespace glimmets {

MacDockIslandWindowReader::MacDockIslandWindowReader(std::shared_ptr<WindowListSource> windows,
                                                     std::shared_ptr<WindowObservationQueue> queue,
                                                     std::shared_ptr<WindowObservationRootCoordinates> coordinates,
                                                     std::function<double()> primaryMaxY)
    : windows_(std::move(windows)), queue_(std::move(queue)), coordinates_(std::move(coordinates)),
      primaryMaxY_(std::move(primaryMaxY)), mailbox_(std::make_shared<WindowObservationMainThreadMailbox>()) {
    // Starts the first read at once; until it lands, requests get an empty list.
    read();
}

MacDockIslandWindowReader::~MacDockIslandWindowReader() { mailbox_->close(); }

std::vector<WindowObservationBounds> MacDockIslandWindowReader::dockCandidateBounds(const std::vector<WindowInfo>& list) {
    std::vector<WindowObservationBounds> result;
    for (const WindowInfo& entry : list) {
        if (!MacExternalWindowAdapter::isOnScreen(entry, true)) continue;
        const WindowInfoValue* type = MacExternalWindowAdapter::value(entry, WindowInfoKey::windowType);
        const WindowInfoValue* owner = MacExternalWindowAdapter::value(entry, WindowInfoKey::ownerName);
        const auto* typeName = type ? std::get_if<std::string>(type) : nullptr;
        const auto* ownerName = owner ? std::get_if<std::string>(owner) : nullptr;
        // A window counts when either its type or its owner name matches; a missing or non-string
        // value simply fails that test.
        const bool dock = (typeName && *typeName == "DOCK") ||
                          (ownerName && MacDockGeometryProbe::dockOwnerNames.count(*ownerName) > 0);
        if (!dock) continue;
        const auto bounds = MacExternalWindowAdapter::quartzBounds(MacExternalWindowAdapter::value(entry, WindowInfoKey::bounds));
        if (bounds && bounds->width > 0 && bounds->height > 0) result.push_back(*bounds);
    }
    return result;
}

std::vector<DesktopRect> MacDockIslandWindowReader::framesAndReadAgain() {
    const double top = primaryMaxY_ ? primaryMaxY_() : 0;
    std::vector<DesktopRect> frames;
    frames.reserve(latest_.size());
    for (const WindowObservationBounds& root : latest_) {
        const WindowObservationBounds q = coordinates_ ? coordinates_->toQuartz(root) : root;
        // The flip turns a top-down y into a bottom-up one against the primary screen's max Y:
        // with top 1080, y 1040 and height 40 the desktop y is 1080 − 1040 − 40 = 0.
        frames.push_back(DesktopRect{q.x, top - q.y - q.height, q.width, q.height});
    }
    read();
    return frames;
}

void MacDockIslandWindowReader::read() {
    // Without a list source or a queue no read ever starts, and requests keep getting an empty
    // list; a request made during a read starts nothing new.
    if (readInFlight_ || !windows_ || !queue_) return;
    readInFlight_ = true;
    // The list source and mailbox are captured as shared pointers so the worker's job holds them;
    // this object is touched only in the job posted back to the main thread.
    queue_->async([windows = windows_, mailbox = mailbox_, this] {
        const std::vector<WindowInfo> list = windows->copyWindowList();
        // Runs only while the reader lives: it closes the mailbox when it goes.
        mailbox->post([this, bounds = dockCandidateBounds(list)] {
            latest_ = bounds;
            readInFlight_ = false;
        });
    });
}

}  // namespace glimmets
