#pragma once

#include "HttpClient.h"

#include <deque>
#include <vector>

namespace glimmets {

// URL loading for tests: records every request and answers with the results queued in advance, in order
// (a 200 with an empty body once the queue is empty). Completions run on the main thread like the real one's.
class FakeHttpClient final : public HttpClient {
public:
    void send(HttpRequest request, std::function<void(HttpResult)> completion) override;

    void enqueue(HttpResult result) { answers_.push_back(std::move(result)); }
    const std::vector<HttpRequest>& requests() const { return requests_; }

private:
    std::vector<HttpRequest> requests_;
    std::deque<HttpResult> answers_;
};

}  // namespace glimmets
