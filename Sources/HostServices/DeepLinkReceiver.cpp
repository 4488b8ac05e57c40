#include "DeepLinkReceiver.h"

#include "Foundation/Log.h"

#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <QVariant>

#include <unistd.h>

namespace glimmets {

namespace {

// A full line is the URL plus its newline; one byte more means the sender is not playing by the rules.
constexpr qint64 maximumMessageBytes = DeepLinkReceiver::maximumURLLength * 4 + 1;
constexpr int connectionTimeoutMilliseconds = 2000;

constexpr const char* handledSchemes[] = {"desktopglimmets", "tuckitglimmets", "tuckitgrommles"};

}  // namespace

QString DeepLinkReceiver::serverName(const QString& bundleIdentifier) {
    return bundleIdentifier + QStringLiteral(".deeplink.") + QString::number(::getuid());
}

std::optional<QString> DeepLinkReceiver::acceptedURL(const QByteArray& received) {
    QByteArray line = received;
    if (line.endsWith('\n')) line.chop(1);
    if (line.isEmpty() || line.size() > maximumMessageBytes) return std::nullopt;
    const QString text = QString::fromUtf8(line);
    if (text.toUtf8() != line) return std::nullopt;  // not valid UTF-8
    if (text.size() > maximumURLLength) return std::nullopt;
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control || c.isSpace()) return std::nullopt;
    }
    return text;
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

bool DeepLinkReceiver::forward(const QString& serverName, const QString& url, int timeoutMilliseconds) {
    if (!acceptedURL(url.toUtf8())) return false;
    QLocalSocket socket;
    socket.connectToServer(serverName, QIODevice::WriteOnly);
    if (!socket.waitForConnected(timeoutMilliseconds)) return false;
    socket.write(url.toUtf8() + '\n');
    const bool written = socket.waitForBytesWritten(timeoutMilliseconds) || socket.bytesToWrite() == 0;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(timeoutMilliseconds);
    return written;
}

DeepLinkReceiver::DeepLinkReceiver(QString serverName, URLHandler onURL, QObject* parent)
    : QObject(parent), serverName_(std::move(serverName)), onURL_(std::move(onURL)) {
    // Only this user may connect.
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    server_.setMaxPendingConnections(8);
    connect(&server_, &QLocalServer::newConnection, this, &DeepLinkReceiver::acceptConnection);
}

DeepLinkReceiver::~DeepLinkReceiver() { server_.close(); }

bool DeepLinkReceiver::listen() {
    if (server_.isListening()) return true;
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
    logLine("DeepLinkReceiver", "cannot listen: " + server_.errorString().toStdString());
    return false;
}

void DeepLinkReceiver::acceptConnection() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        socket->setParent(this);
        QPointer<QLocalSocket> guard(socket);
        // A peer that never closes its connection is dropped unheard.
        QTimer::singleShot(connectionTimeoutMilliseconds, this, [this, guard] {
            if (guard && guard->state() != QLocalSocket::UnconnectedState) drop(guard);
        });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            readFrom(socket);
            // The sender closes after its one line: only then is the message complete.
            if (!socket->property("glimmetsDropped").toBool()) {
                if (const auto url = acceptedURL(socket->property("glimmetsBuffer").toByteArray()))
                    if (onURL_) onURL_(*url);
            }
            socket->deleteLater();
        });
        readFrom(socket);
    }
}

void DeepLinkReceiver::drop(QLocalSocket* socket) {
    socket->setProperty("glimmetsDropped", true);
    socket->abort();
}

void DeepLinkReceiver::readFrom(QLocalSocket* socket) {
    if (socket->property("glimmetsDropped").toBool()) {
        socket->readAll();
        return;
    }
    QByteArray buffered = socket->property("glimmetsBuffer").toByteArray();
    buffered += socket->readAll();
    if (buffered.size() > maximumMessageBytes + 1) {
        drop(socket);
        return;
    }
    socket->setProperty("glimmetsBuffer", buffered);
}

}  // namespace glimmets
