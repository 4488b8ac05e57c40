#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace glimmets {

// Opens the public Curiolog in the user's browser: a species' entry page when it has one, otherwise
// the browse page. A link that cannot be made, or a browser that cannot be asked, is reported in a
// modal alert. Main thread only.
class GlimmetCuriologHandoff {
public:
    struct Environment {
        // Asks the desktop to open the address; false when it could not (default: the desktop's browser).
        std::function<bool(const std::string& url)> openURL;
        // Shows the hand-off alert and returns once it is dismissed (default: a modal message box).
        std::function<void(const QString& title, const QString& message, const QString& button)> presentAlert;
        // Whether the catalogue lists the species (default: the species catalogue).
        std::function<bool(std::string_view speciesId)> isKnownSpecies;
    };

    GlimmetCuriologHandoff();
    explicit GlimmetCuriologHandoff(Environment environment);

    // None or an empty id: the browse page. The id is trimmed by the link builder.
    void openCuriologHandoff(const std::optional<std::string>& speciesId) const;
    void presentCuriologHandoffUnavailableAlert(const QString& message) const;

private:
    Environment environment_;
};

}  // namespace glimmets
