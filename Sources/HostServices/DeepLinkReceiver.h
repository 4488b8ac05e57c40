#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <string_view>
#include <variant>

#include <sys/types.h>
#include <unistd.h>

class QLocalSocket;

namespace glimmets {

// One running instance per user receives the links of the application's URL schemes. A second launch
// forwards its link (or its request) over a local socket and exits; the running instance accepts one
// line of at most 2048 characters per connection and refuses anything else, with one log line. The socket lives in a folder only
// this user can enter ($XDG_RUNTIME_DIR, or a private folder of ours in the temporary folder), and
// both ends check the other's user id before a byte is read or sent: a link may carry a sign-in code.
class DeepLinkReceiver final : public QObject {
public:
    // Called on the main thread with each accepted URL.
    using URLHandler = std::function<void(const QString& url)>;

    static constexpr int maximumURLLength = 2048;

    // Why the bytes of one connection are not taken.
    enum class Refusal { empty, tooLong, moreThanOneLine, notText, spaceOrControl, unfinished };
    static std::string_view toString(Refusal refusal);

    // The folder for the user's sockets: $XDG_RUNTIME_DIR when it is a folder of this user that nobody
    // else may enter; otherwise "<temporary folder>/<bundle id>-<uid>", made with mode 0700 or, when it
    // exists, used only if it is a real folder (not a link) of this user, closed to others. None (logged)
    // when neither can be had.
    static std::optional<QString> privateSocketDirectory(const QString& bundleIdentifier);
    // The socket path "<private folder>/<bundle id>.deeplink"; empty when there is no private folder.
    static QString serverName(const QString& bundleIdentifier);
    // The user id of the process at the other end of a connected local socket, none when unknown.
    static std::optional<uid_t> peerUserId(qintptr socketDescriptor);
    // The URL carried by one connection's bytes: a single line (an ending newline is allowed) of
    // 1 to 2048 printable characters; anything else is refused.
    static std::variant<QString, Refusal> judge(const QByteArray& received);
    static std::optional<QString> acceptedURL(const QByteArray& received);
    // The first command-line argument that names a scheme this application handles.
    static std::optional<QString> urlArgument(const QStringList& arguments);
    // Hands the message to a running instance of this user, which judges it; true once it was written
    // to one, whether or not the instance will take it. False when none listens, or when the listener
    // belongs to another user (logged; nothing is sent).
    static bool forward(const QString& serverName, const QString& message, int timeoutMilliseconds = 2000,
                        uid_t expectedPeerUserId = ::getuid());

    // Connections from processes of other users than `expectedPeerUserId` are logged and dropped unread.
    DeepLinkReceiver(QString serverName, URLHandler onURL, QObject* parent = nullptr,
                     uid_t expectedPeerUserId = ::getuid());
    ~DeepLinkReceiver() override;

    // Starts listening, replacing a stale socket that no running instance answers. False when
    // another instance answers, there is no private socket folder or the socket cannot be made.
    bool listen();
    bool isListening() const { return server_.isListening(); }
    // Stops listening and removes the socket; connections already accepted finish.
    void close();

private:
    void acceptConnection();
    void readFrom(QLocalSocket* socket);
    void drop(QLocalSocket* socket, Refusal refusal);
    static void logRefusal(Refusal refusal);

    QString serverName_;
    URLHandler onURL_;
    uid_t expectedPeerUserId_;
    QLocalServer server_;
};

}  // namespace glimmets
