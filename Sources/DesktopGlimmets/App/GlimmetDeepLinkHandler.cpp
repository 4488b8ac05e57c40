/*
 * Parses the link text and passes only a desktop sign-in callback's code and state to the
 * consumer. An unparsable link, any other command or an empty consumer does nothing.
 */
#include "GlimmetDeepLinkHandler.h"

#include "Foundation/GlimmetsDeepLinkParser.h"

namespace glimmets {

void GlimmetDeepLinkHandler::handleOpenURL(std::string_view urlText) const {
    const auto command = GlimmetsDeepLinkParser::parse(urlText);
    if (!command) return;
    if (const auto* callback = command->as<GlimmetsDeepLinkCommand::DesktopAppleSignInCallback>()) {
        if (consumeAppleSignInCallback_) consumeAppleSignInCallback_(callback->code, callback->state);
    }
}

}  // namespace glimmets
