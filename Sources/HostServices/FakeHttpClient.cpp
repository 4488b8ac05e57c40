/*
 * Records each request and takes the oldest queued answer, or a 200 with an empty body. The
 * completion is handed to MainThread::post instead of being called directly.
 */
#include "FakeHttpClient.h"

#include "MainThread.h"

namespace glimmets {

void FakeHttpClient::send(HttpRequest request, std::function<void(HttpResult)> completion) {
    requests_.push_back(std::move(request));
    HttpResult answer = HttpResponse{200, {}};
    if (!answers_.empty()) {
        answer = std::move(answers_.front());
        answers_.pop_front();
    }
    MainThread::post([completion = std::move(completion), answer = std::move(answer)]() mutable {
        completion(std::move(answer));
    });
}

}  // namespace glimmets
