#pragma once

#include <functional>

namespace glimmets {

// The way back to the application's main thread for work finished elsewhere.
namespace MainThread {

// Runs the work on the main thread after what is already queued there; safe from any thread. A program
// without an application object has no main loop: the work then runs at once on the calling thread.
void post(std::function<void()> work);

}  // namespace MainThread

}  // namespace glimmets
