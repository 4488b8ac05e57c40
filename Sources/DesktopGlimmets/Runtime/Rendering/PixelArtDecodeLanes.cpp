#include "PixelArtDecodeLanes.h"

#include <QThread>
#include <QThreadPool>
#include <algorithm>

namespace glimmets {

namespace {

std::unique_ptr<QThreadPool> makeLane(const char* label, int slotCount, QThread::Priority priority) {
    auto pool = std::make_unique<QThreadPool>();
    pool->setObjectName(QString::fromLatin1(label));
    pool->setMaxThreadCount(std::max(1, slotCount));
    pool->setThreadPriority(priority);
    return pool;
}

}  // namespace

PixelArtThreadPoolLanes::PixelArtThreadPoolLanes() : PixelArtThreadPoolLanes(Layout{}) {}

PixelArtThreadPoolLanes::PixelArtThreadPoolLanes(Layout layout)
    : urgent_(makeLane(layout.urgentLabel, layout.slotCount, QThread::NormalPriority)),
      bulk_(makeLane(layout.bulkLabel, layout.slotCount, QThread::LowPriority)) {}

PixelArtThreadPoolLanes::~PixelArtThreadPoolLanes() {
    urgent_->waitForDone();
    bulk_->waitForDone();
}

void PixelArtThreadPoolLanes::submit(Lane lane, std::function<void()> work) {
    if (stopped_) return;
    ++queued_;
    (lane == Lane::urgent ? urgent_ : bulk_)->start([this, work = std::move(work)] {
        --queued_;
        if (stopped_) return;  // taken from the queue just as the lanes stopped
        ++running_;
        work();
        --running_;
    });
}

PixelArtDecodeLanes::StopReport PixelArtThreadPoolLanes::stop() {
    stopped_ = true;
    StopReport report{queued_.load(), running_.load()};
    urgent_->clear();
    bulk_->clear();
    queued_ = 0;
    urgent_->waitForDone();
    bulk_->waitForDone();
    return report;
}

void PixelArtThreadPoolLanes::endIdleWorkers() {
    if (queued_ > 0) return;
    // A pool that has nothing to do lets its threads go when it is waited for; the last work may still
    // be on its way out of its thread (its result already handed over).
    constexpr int finishingMilliseconds = 100;
    urgent_->waitForDone(finishingMilliseconds);
    bulk_->waitForDone(finishingMilliseconds);
}

}  // namespace glimmets
