#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace glimmets {

// Links of the application's scheme pass here before the deep-link handler sees them, so that an open
// web sign-in can take the one callback meant for it. Main thread only.
class WebAuthCallbackRouter {
public:
    using Token = std::uint64_t;
    // True when the link was taken; it then goes nowhere else.
    using Interceptor = std::function<bool(const std::string& url)>;

    static WebAuthCallbackRouter& shared();

    Token add(Interceptor interceptor);
    void remove(Token token);
    // Offers the link to the interceptors in the order they were added; true once one took it.
    bool offer(const std::string& url);

private:
    std::map<Token, Interceptor> interceptors_;
    Token nextToken_ = 1;
};

}  // namespace glimmets
