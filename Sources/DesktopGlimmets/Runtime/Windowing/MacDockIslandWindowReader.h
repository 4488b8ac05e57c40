#pragma once

#include "Foundation/DesktopGeometry.h"
#include "Runtime/WindowPhysics/WindowObservationLiveDesktop.h"
#include "Runtime/WindowPhysics/WindowObservationQueue.h"
#include "Sensing/WindowObservationSample.h"
#include "WindowListSource.h"

#include <functional>
#include <memory>
#include <vector>

namespace glimmets {

// The Dock's windows for the Dock probe's island, without ever waiting for the window list on the
// main thread: each request answers from the latest finished read and starts the next read on the
// observation worker, unless one is under way. So a full Dock sampling sees the panels as they were
// at the sampling before it (or at the first read, started when the reader is made).
class MacDockIslandWindowReader {
public:
    MacDockIslandWindowReader(std::shared_ptr<WindowListSource> windows, std::shared_ptr<WindowObservationQueue> queue,
                              std::shared_ptr<WindowObservationRootCoordinates> coordinates,
                              std::function<double()> primaryMaxY);
    ~MacDockIslandWindowReader();
    MacDockIslandWindowReader(const MacDockIslandWindowReader&) = delete;
    MacDockIslandWindowReader& operator=(const MacDockIslandWindowReader&) = delete;

    // The Dock windows of the latest finished read in desktop space; starts another read. Main thread.
    std::vector<DesktopRect> framesAndReadAgain();
    bool readInFlight() const { return readInFlight_; }

    // The on-screen Dock windows of a list, in list order: window type "DOCK" or an owner in the
    // probe's Dock owner names, with positive width and height. Bounds as the list gives them.
    static std::vector<WindowObservationBounds> dockCandidateBounds(const std::vector<WindowInfo>& list);

private:
    void read();

    std::shared_ptr<WindowListSource> windows_;
    std::shared_ptr<WindowObservationQueue> queue_;
    std::shared_ptr<WindowObservationRootCoordinates> coordinates_;
    std::function<double()> primaryMaxY_;
    std::shared_ptr<WindowObservationMainThreadMailbox> mailbox_;
    std::vector<WindowObservationBounds> latest_;  // root coordinates, turned into desktop space when asked
    bool readInFlight_ = false;
};

}  // namespace glimmets
