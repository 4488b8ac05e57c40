#pragma once

#include <QObject>
#include <initializer_list>

class QSocketNotifier;

namespace glimmets {

// Turns SIGTERM/SIGINT into a Qt signal on the main thread (self-pipe: the handler only writes a byte).
class UnixSignalWatcher final : public QObject {
    Q_OBJECT
public:
    explicit UnixSignalWatcher(std::initializer_list<int> signalNumbers, QObject* parent = nullptr);
    ~UnixSignalWatcher() override;

signals:
    void signalReceived(int signalNumber);

private:
    void drain();

    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace glimmets
