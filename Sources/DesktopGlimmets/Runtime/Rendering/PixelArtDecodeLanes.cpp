#include "PixelArtDecodeLanes.h"

#include <QThread>
#include <QThreadPool>

namespace glimmets {

namespace {

std::unique_ptr<QThreadPool> makeLane(const char* label, QThread::Priority priority) {
    auto pool = std::make_unique<QThreadPool>();
    pool->setObjectName(QString::fromLatin1(label));
    pool->setMaxThreadCount(PixelArtThreadPoolLanes::slotsPerLane);
    pool->setThreadPriority(priority);
    return pool;
}

}  // namespace

PixelArtThreadPoolLanes::PixelArtThreadPoolLanes()
    : urgent_(makeLane("glimmets.pixelart.decode.urgent", QThread::NormalPriority)),
      bulk_(makeLane("glimmets.pixelart.decode.bulk", QThread::LowPriority)) {}

PixelArtThreadPoolLanes::~PixelArtThreadPoolLanes() {
    urgent_->waitForDone();
    bulk_->waitForDone();
}

void PixelArtThreadPoolLanes::submit(Lane lane, std::function<void()> work) {
    (lane == Lane::urgent ? urgent_ : bulk_)->start(std::move(work));
}

}  // namespace glimmets
