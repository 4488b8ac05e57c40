#include "ProcessAllocator.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace glimmets::ProcessAllocator {

void returnLargeBlocksToTheSystem() {
#if defined(__GLIBC__)
    // glibc raises its threshold after the first such block is freed, after which frames land in
    // the heap and the space they leave is kept for the life of the process. A fixed threshold
    // stops that.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace glimmets::ProcessAllocator
