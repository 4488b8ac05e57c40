#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QLocalSocket;

namespace glimmets {

// One running instance per user receives the links of the application's URL schemes. A second launch
// given a link forwards it over a per-user local socket and exits; the running instance accepts one
// URL line of at most 2048 characters per connection and drops anything else.
class DeepLinkReceiver final : public QObject {
public:
    // Called on the main thread with each accepted URL.
    using URLHandler = std::function<void(const QString& url)>;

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

    DeepLinkReceiver(QString serverName, URLHandler onURL, QObject* parent = nullptr);
    ~DeepLinkReceiver() override;

    // Starts listening, replacing a stale socket that no running instance answers. False when
    // another instance answers or the socket cannot be made.
    bool listen();
    bool isListening() const { return server_.isListening(); }

private:
    void acceptConnection();
    void readFrom(QLocalSocket* socket);
    void drop(QLocalSocket* socket);

    QString serverName_;
    URLHandler onURL_;
    QLocalServer server_;
};

}  // namespace glimmets
