#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <string>

namespace glimmets {

class GlimmetAccessibilitySettings;

// One unlock banner: a dark rounded card with a title over a subtitle, spoken to assistive technology
// as a button. Any mouse press in it counts as a click.
class DesktopAchievementUnlockBannerView final : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* accessibilityIdentifier = "desktopAchievementUnlockBanner";
    static constexpr const char* accessibilityHelp = "Opens Achievements";

    // The settings decide the colours at each drawing (the app's shared reader unless given).
    explicit DesktopAchievementUnlockBannerView(std::shared_ptr<const GlimmetAccessibilitySettings> accessibility = nullptr,
                                                QWidget* parent = nullptr);

    const std::string& titleText() const { return titleText_; }
    void setTitleText(std::string text);
    const std::string& subtitleText() const { return subtitleText_; }
    void setSubtitleText(std::string text);
    const std::string& accessibilityAnnouncementText() const { return announcementText_; }
    void setAccessibilityAnnouncementText(std::string text);

    // The announcement when there is one, else the title, ". " and the subtitle.
    std::string accessibilityLabel() const;

    std::function<void()> onActivate;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void refreshAccessibility();

    std::shared_ptr<const GlimmetAccessibilitySettings> accessibility_;
    std::string titleText_ = "Achievement unlocked";
    std::string subtitleText_;
    std::string announcementText_;
};

}  // namespace glimmets
