#pragma once

namespace glimmets {

// Zuvudo's motion state.
enum class ZuvudoState { idle, walking, petting, grabbed, flying, landing };

}  // namespace glimmets
