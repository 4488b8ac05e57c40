#pragma once

namespace glimmets {

// What the peanut butter and jelly pair did together.
enum class PeanutButterJellyActivityEvent { transformCommitted, separateCommitted, pairCancelledBeforeTransform };

}  // namespace glimmets
