#pragma once

#include "Foundation/DesktopGeometry.h"

#include <QImage>
#include <QWidget>

namespace glimmets {

// One fighter of the hero-versus-boss scene: its pose image standing on the bottom of the view, raised,
// tilted, scaled and turned to face its side, with hard pixels. Each change redraws it.
class HeroBossActorView final : public QWidget {
public:
    HeroBossActorView();

    const QImage& image() const { return image_; }
    void setImage(const QImage& image);
    double facing() const { return facing_; }
    void setFacing(double facing);
    double verticalOffset() const { return verticalOffset_; }
    void setVerticalOffset(double offset);
    double rotationDegrees() const { return rotationDegrees_; }
    void setRotationDegrees(double degrees);
    double actorScale() const { return actorScale_; }
    void setActorScale(double scale);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    template <class T>
    void change(T& field, const T& value);

    QImage image_;
    double facing_ = 1;
    double verticalOffset_ = 0;
    double rotationDegrees_ = 0;
    double actorScale_ = 1;
};

// The fight's overlay: a labelled health bar for each fighter along the top and the hit effect centred
// on its point (view points, y up). Each change redraws it.
class HeroBossEffectView final : public QWidget {
public:
    static constexpr QSizeF barSize{148, 14};

    HeroBossEffectView();

    double heroHealth() const { return heroHealth_; }
    void setHeroHealth(double health);
    double bossHealth() const { return bossHealth_; }
    void setBossHealth(double health);
    const QImage& effectImage() const { return effectImage_; }
    void setEffectImage(const QImage& image);
    DesktopPoint effectPoint() const { return effectPoint_; }
    void setEffectPoint(DesktopPoint point);

    // The bars' frames in view points, y up: the hero's at the left, the boss's at the right.
    QRectF heroBarFrame() const;
    QRectF bossBarFrame() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    template <class T>
    void change(T& field, const T& value);

    double heroHealth_ = 1;
    double bossHealth_ = 1;
    QImage effectImage_;
    DesktopPoint effectPoint_;
};

}  // namespace glimmets
