/*
 * Keeps interceptors in a map under increasing tokens, so iteration follows the order of adding.
 * offer hands a link to each one in turn until one claims it, and remove drops one by its token.
 */
#include "WebAuthCallbackRouter.h"

#include <vector>

namespace glimmets {

WebAuthCallbackRouter& WebAuthCallbackRouter::shared() {
    static WebAuthCallbackRouter router;
    return router;
}

WebAuthCallbackRouter::Token WebAuthCallbackRouter::add(Interceptor interceptor) {
    // Tokens count up from 1 and are never reused by this router.
    const Token token = nextToken_++;
    interceptors_.emplace(token, std::move(interceptor));
    return token;
}

void WebAuthCallbackRouter::remove(Token token) { interceptors_.erase(token); }

bool WebAuthCallbackRouter::offer(const std::string& url) {
    // A copy: an interceptor that takes the link removes itself.
    std::vector<Interceptor> current;
    // Copied, so an interceptor may remove itself or others mid-loop; one removed during this
    // offer is still asked.
    for (const auto& [token, interceptor] : interceptors_) current.push_back(interceptor);
    for (const auto& interceptor : current) {
        if (interceptor(url)) return true;
    }
    return false;
}

}  // namespace glimmets
