#pragma once

#include <QObject>

namespace glimmets {

class GlimmetSystemSleepCenter;

// The receiver of logind's PrepareForSleep signal.
class LogindSleepWatcher final : public QObject {
    Q_OBJECT
public:
    explicit LogindSleepWatcher(GlimmetSystemSleepCenter& center) : center_(center) {}

public slots:
    // True before the computer sleeps, false once it woke.
    void prepareForSleep(bool sleeping);

private:
    GlimmetSystemSleepCenter& center_;
};

}  // namespace glimmets
