#include "HttpClient.h"

#include "QtHttpClient.h"

namespace glimmets {

std::shared_ptr<HttpClient> HttpClient::processDefault() {
    static const std::shared_ptr<HttpClient> client = std::make_shared<QtHttpClient>();
    return client;
}

}  // namespace glimmets
