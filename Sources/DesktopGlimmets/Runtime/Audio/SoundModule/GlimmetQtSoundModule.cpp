#include "GlimmetQtSoundModule.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QObject>
#include <QSoundEffect>
#include <QUrl>

namespace glimmets {

namespace {

// The player may drop a sound from inside its finished handler, that is, while the effect is still
// emitting; so the effect is cut loose and deleted later rather than destroyed in place.
class QtSound final : public GlimmetSound {
public:
    QtSound(const std::filesystem::path& file, const QAudioDevice& device) : effect_(new QSoundEffect) {
        effect_->setAudioDevice(device);
        effect_->setSource(QUrl::fromLocalFile(QString::fromStdString(file.string())));
        // A sound ends when it stops playing on its own or when its file turns out unreadable.
        QObject::connect(effect_, &QSoundEffect::playingChanged, effect_, [this] {
            if (started_ && !effect_->isPlaying()) finish();
        });
        QObject::connect(effect_, &QSoundEffect::statusChanged, effect_, [this] {
            if (started_ && effect_->status() == QSoundEffect::Error) finish();
        });
    }

    ~QtSound() override {
        QObject::disconnect(effect_, nullptr, effect_, nullptr);
        effect_->stop();
        effect_->deleteLater();
    }

    QtSound(const QtSound&) = delete;
    QtSound& operator=(const QtSound&) = delete;

    bool play() override {
        if (effect_->status() == QSoundEffect::Error) return false;
        effect_->play();
        started_ = effect_->isPlaying();
        return started_;
    }

    bool isPlaying() const override { return started_ && !finished_; }

    void stop() override {
        finished_ = true;
        effect_->stop();
    }

    void setFinishedHandler(std::function<void()> handler) override { handler_ = std::move(handler); }

private:
    void finish() {
        if (finished_) return;
        finished_ = true;
        // A copy: the handler may destroy this sound.
        if (auto handler = handler_) handler();
    }

    QSoundEffect* effect_;
    std::function<void()> handler_;
    bool started_ = false;
    bool finished_ = false;
};

}  // namespace
}  // namespace glimmets

// Exported by name: the app finds it with dlsym.
extern "C" __attribute__((visibility("default"))) glimmets::GlimmetSound* glimmetsMakeQtSound(const char* file,
                                                                                              bool* noDevice) {
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    *noDevice = device.isNull();
    if (*noDevice) return nullptr;
    return new glimmets::QtSound(file, device);
}
