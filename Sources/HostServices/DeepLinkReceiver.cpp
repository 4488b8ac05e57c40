#include "DeepLinkReceiver.h"

#include "Foundation/Log.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <QVariant>

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace glimmets {

namespace {

// A full line is the URL plus its newline; one byte more means the sender is not playing by the rules.
constexpr qint64 maximumMessageBytes = DeepLinkReceiver::maximumURLLength * 4 + 1;
constexpr int connectionTimeoutMilliseconds = 2000;

constexpr const char* handledSchemes[] = {"desktopglimmets", "tuckitglimmets", "tuckitgrommles"};

}  // namespace

namespace {

constexpr std::string_view logComponent = "DeepLinkReceiver";

// A folder that only this user can enter: ours and closed to group and others.
bool isPrivateFolder(const struct stat& info) {
    return S_ISDIR(info.st_mode) && info.st_uid == ::getuid() && (info.st_mode & 0077) == 0;
}

std::optional<QString> runtimeDirectoryFromEnvironment() {
    const QByteArray value = qgetenv("XDG_RUNTIME_DIR");
    if (value.isEmpty() || !value.startsWith('/')) return std::nullopt;
    struct stat info {};
    if (::stat(value.constData(), &info) != 0 || !isPrivateFolder(info)) {
        logLine(logComponent, "XDG_RUNTIME_DIR is not a private folder of this user; using a folder of our own");
        return std::nullopt;
    }
    return QString::fromLocal8Bit(value);
}

// "<temporary folder>/<bundle id>-<uid>": made private, or taken only when it is already a real folder
// of ours (opened without following a link, so nobody can swap one in between the check and the use;
// the sticky temporary folder keeps others from renaming it afterwards).
std::optional<QString> ownFallbackDirectory(const QString& bundleIdentifier) {
    const QString path = QDir::tempPath() + QLatin1Char('/') + bundleIdentifier + QLatin1Char('-') +
                         QString::number(::getuid());
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) {
        logLine(logComponent, "cannot make the private socket folder " + path.toStdString() + ": " + std::strerror(errno));
        return std::nullopt;
    }
    const int descriptor = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0) {
        logLine(logComponent, "the socket folder " + path.toStdString() + " is not a folder of ours (a link?); no socket");
        return std::nullopt;
    }
    struct stat info {};
    bool usable = ::fstat(descriptor, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid();
    if (usable && (info.st_mode & 0077) != 0) usable = ::fchmod(descriptor, 0700) == 0;
    ::close(descriptor);
    if (!usable) {
        logLine(logComponent, "the socket folder " + path.toStdString() + " belongs to another user; no socket");
        return std::nullopt;
    }
    return path;
}

}  // namespace

std::optional<QString> DeepLinkReceiver::privateSocketDirectory(const QString& bundleIdentifier) {
    if (auto runtime = runtimeDirectoryFromEnvironment()) return runtime;
    return ownFallbackDirectory(bundleIdentifier);
}

QString DeepLinkReceiver::serverName(const QString& bundleIdentifier) {
    const auto folder = privateSocketDirectory(bundleIdentifier);
    return folder ? *folder + QLatin1Char('/') + bundleIdentifier + QStringLiteral(".deeplink") : QString();
}

std::optional<uid_t> DeepLinkReceiver::peerUserId(qintptr socketDescriptor) {
    if (socketDescriptor < 0) return std::nullopt;
    struct ucred credentials {};
    socklen_t length = sizeof credentials;
    if (::getsockopt(static_cast<int>(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 ||
        length != sizeof credentials) {
        return std::nullopt;
    }
    return credentials.uid;
}

std::variant<QString, DeepLinkReceiver::Refusal> DeepLinkReceiver::judge(const QByteArray& received) {
    QByteArray line = received;
    if (line.endsWith('\n')) line.chop(1);
    if (line.isEmpty()) return Refusal::empty;
    if (line.size() > maximumMessageBytes) return Refusal::tooLong;
    const QString text = QString::fromUtf8(line);
    if (text.toUtf8() != line) return Refusal::notText;  // not valid UTF-8
    if (text.size() > maximumURLLength) return Refusal::tooLong;
    for (const QChar c : text) {
        if (c == QLatin1Char('\n')) return Refusal::moreThanOneLine;
        if (c.category() == QChar::Other_Control || c.isSpace()) return Refusal::spaceOrControl;
    }
    return text;
}

std::optional<QString> DeepLinkReceiver::acceptedURL(const QByteArray& received) {
    auto judged = judge(received);
    if (auto* url = std::get_if<QString>(&judged)) return std::move(*url);
    return std::nullopt;
}

std::string_view DeepLinkReceiver::toString(Refusal refusal) {
    switch (refusal) {
        case Refusal::empty: return "empty";
        case Refusal::tooLong: return "longer than 2048 characters";
        case Refusal::moreThanOneLine: return "more than one line";
        case Refusal::notText: return "not UTF-8 text";
        case Refusal::spaceOrControl: return "holds a space or a control character";
        case Refusal::unfinished: return "not finished in time";
    }
    return "refused";
}

std::optional<QString> DeepLinkReceiver::urlArgument(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const auto colon = argument.indexOf(QLatin1Char(':'));
        if (colon <= 0) continue;
        const QString scheme = argument.left(colon).toLower();
        for (const char* handled : handledSchemes) {
            if (scheme == QLatin1String(handled)) return argument;
        }
    }
    return std::nullopt;
}

bool DeepLinkReceiver::forward(const QString& serverName, const QString& message, int timeoutMilliseconds,
                               uid_t expectedPeerUserId) {
    if (serverName.isEmpty() || message.isEmpty()) return false;
    QLocalSocket socket;
    socket.connectToServer(serverName, QIODevice::WriteOnly);
    if (!socket.waitForConnected(timeoutMilliseconds)) return false;
    // Whoever listens must be this user's instance before the link leaves.
    const auto peer = peerUserId(socket.socketDescriptor());
    if (peer != expectedPeerUserId) {
        logLine(logComponent, "the socket " + serverName.toStdString() + " belongs to another user (uid " +
                                  (peer ? std::to_string(*peer) : std::string("unknown")) + "); the link was not sent");
        socket.abort();
        return false;
    }
    // The running instance judges what it is handed. A line longer than it reads is cut to one byte
    // over: refused all the same, and no more is sent than the instance takes in.
    QByteArray line = message.toUtf8();
    if (line.size() > maximumMessageBytes) line.truncate(maximumMessageBytes + 1);
    else line += '\n';
    socket.write(line);
    const bool written = socket.waitForBytesWritten(timeoutMilliseconds) || socket.bytesToWrite() == 0;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(timeoutMilliseconds);
    return written;
}

DeepLinkReceiver::DeepLinkReceiver(QString serverName, URLHandler onURL, QObject* parent, uid_t expectedPeerUserId)
    : QObject(parent),
      serverName_(std::move(serverName)),
      onURL_(std::move(onURL)),
      expectedPeerUserId_(expectedPeerUserId) {
    // Only this user may connect.
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    server_.setMaxPendingConnections(8);
    connect(&server_, &QLocalServer::newConnection, this, &DeepLinkReceiver::acceptConnection);
}

DeepLinkReceiver::~DeepLinkReceiver() { server_.close(); }

void DeepLinkReceiver::close() { server_.close(); }

bool DeepLinkReceiver::listen() {
    if (server_.isListening()) return true;
    if (serverName_.isEmpty()) {
        logLine(logComponent, "no private folder for the link socket; links of other launches are not received");
        return false;
    }
    // Listening replaces whatever socket has the name, so first ask whether an instance answers there.
    {
        QLocalSocket probe;
        probe.connectToServer(serverName_);
        if (probe.waitForConnected(500)) {
            probe.abort();
            return false;
        }
    }
    // Nobody answers: a socket left behind by a crash, or none.
    QLocalServer::removeServer(serverName_);
    if (server_.listen(serverName_)) return true;
    logLine(logComponent, "cannot listen: " + server_.errorString().toStdString());
    return false;
}

void DeepLinkReceiver::acceptConnection() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        socket->setParent(this);
        const auto peer = peerUserId(socket->socketDescriptor());
        if (peer != expectedPeerUserId_) {
            logLine(logComponent, "dropped a connection from another user (uid " +
                                      (peer ? std::to_string(*peer) : std::string("unknown")) + ")");
            socket->abort();
            socket->deleteLater();
            continue;
        }
        QPointer<QLocalSocket> guard(socket);
        // A peer that never closes its connection is dropped unheard.
        QTimer::singleShot(connectionTimeoutMilliseconds, this, [this, guard] {
            if (guard && guard->state() != QLocalSocket::UnconnectedState) drop(guard, Refusal::unfinished);
        });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            readFrom(socket);
            // The sender closes after its one line: only then is the message complete.
            if (!socket->property("glimmetsDropped").toBool()) {
                auto judged = judge(socket->property("glimmetsBuffer").toByteArray());
                if (const auto* url = std::get_if<QString>(&judged)) {
                    if (onURL_) onURL_(*url);
                } else {
                    logRefusal(std::get<Refusal>(judged));
                }
            }
            socket->deleteLater();
        });
        readFrom(socket);
    }
}

void DeepLinkReceiver::drop(QLocalSocket* socket, Refusal refusal) {
    logRefusal(refusal);
    socket->setProperty("glimmetsDropped", true);
    socket->abort();
}

void DeepLinkReceiver::logRefusal(Refusal refusal) {
    // A connection that sends nothing is a launch asking whether an instance runs.
    if (refusal == Refusal::empty) return;
    // What was sent stays out of the log: a link may carry a sign-in code.
    logLine(logComponent, "refused what another launch handed over: " + std::string(toString(refusal)));
}

void DeepLinkReceiver::readFrom(QLocalSocket* socket) {
    if (socket->property("glimmetsDropped").toBool()) {
        socket->readAll();
        return;
    }
    QByteArray buffered = socket->property("glimmetsBuffer").toByteArray();
    buffered += socket->readAll();
    if (buffered.size() > maximumMessageBytes + 1) {
        drop(socket, Refusal::tooLong);
        return;
    }
    socket->setProperty("glimmetsBuffer", buffered);
}

}  // namespace glimmets
