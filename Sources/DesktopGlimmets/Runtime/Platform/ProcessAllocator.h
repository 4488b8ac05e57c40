#pragma once

namespace glimmets::ProcessAllocator {

// Blocks of 128 KiB and more (decoded frames, their full-size copies, panel images) are mapped on
// their own and go back to the system when freed. Called once, early in the process.
void returnLargeBlocksToTheSystem();

}  // namespace glimmets::ProcessAllocator
