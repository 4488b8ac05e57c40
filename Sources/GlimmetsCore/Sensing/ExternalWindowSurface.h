#pragma once

#include "Sensing/ExternalWindowSnapshot.h"

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

namespace glimmets {

// Turns one read of the window list into a world snapshot. Pure; runs on the window-sampling thread.
namespace ExternalWindowSurface {

// Orders the candidates by list index then window number, keeps the first of each window number
// (counting the rest as duplicates), standardises frames and decides each window's eligibility.
// `selfOwnerNames` are the owner names under which this application's own windows appear.
ExternalWindowSnapshotResult makeSnapshot(const std::vector<ExternalWindowCandidate>& candidates,
                                          const ExternalWindowObservationSessionID& session,
                                          std::uint64_t sampleSequence, double sampledAt,
                                          const std::unordered_set<std::string>& selfOwnerNames);

// Only snapshots of one observation session may be diffed or measured against each other.
bool canCompare(const ExternalWindowWorldSnapshot& a, const ExternalWindowWorldSnapshot& b);

// The four edges (top, bottom, left, right) of an eligible window with finite edges; otherwise none.
std::vector<ExternalWindowEdge> edges(const ExternalWindowSnapshot& window);

}  // namespace ExternalWindowSurface

}  // namespace glimmets
