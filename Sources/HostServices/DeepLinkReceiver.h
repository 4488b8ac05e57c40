#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

#include <optional>

class QLocalSocket;

namespace glimmets {

// One running instance per user receives the links of the application's URL schemes. A second launch
// given a link forwards it over a per-user local socket and exits; the running instance accepts one
// URL line of at most 2048 characters per connection and drops anything else.
class DeepLinkReceiver final : public QObject {
    Q_OBJECT
public:
    static constexpr int maximumURLLength = 2048;

    // "<bundle id>.deeplink.<uid>": one server per user and application.
    static QString serverName(const QString& bundleIdentifier);
    // The URL carried by one connection's bytes: a single line (an ending newline is allowed) of
    // 1 to 2048 printable characters; anything else is none.
    static std::optional<QString> acceptedURL(const QByteArray& received);
    // The first command-line argument that names a scheme this application handles.
    static std::optional<QString> urlArgument(const QStringList& arguments);
    // Hands the URL to a running instance; true once it was written to one. False when none listens.
    static bool forward(const QString& serverName, const QString& url, int timeoutMilliseconds = 2000);

    explicit DeepLinkReceiver(QString serverName, QObject* parent = nullptr);
    ~DeepLinkReceiver() override;

    // Starts listening, replacing a stale socket that no running instance answers. False when
    // another instance is listening or the socket cannot be made.
    bool listen();
    bool isListening() const { return server_.isListening(); }

signals:
    void urlReceived(const QString& url);

private:
    void acceptConnection();
    void readFrom(QLocalSocket* socket);
    void drop(QLocalSocket* socket);

    QString serverName_;
    QLocalServer server_;
};

}  // namespace glimmets
