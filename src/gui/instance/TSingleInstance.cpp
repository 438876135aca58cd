// SPDX-License-Identifier: GPL-3.0-or-later
#include "TSingleInstance.h"

#include "core/platform/FileSystem.h"

#include <QDataStream>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

namespace {

// Opens every message, so that anything else talking to the socket is turned away.
constexpr quint32 Magic = 0x436f7276;
// Far more than any list of job files; a bigger message is not waited for.
constexpr qint64 MaxMessageBytes = 4 * 1024 * 1024;
constexpr char Taken = 'K';

} // namespace

TSingleInstance::TSingleInstance(const QString &runtimeFolder, QObject *parent)
    : QObject(parent)
    , m_folder(
          runtimeFolder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) : runtimeFolder)
{
    // Qt checks the runtime folder too, but the socket's safety rests on it alone.
    if (!m_folder.isEmpty() && Platform::isPrivateDirectory(m_folder))
        m_socketPath = QDir(m_folder).filePath(QStringLiteral("corvalent.socket"));
}

TSingleInstance::~TSingleInstance()
{
    stopListening();
}

TSingleInstance::Role TSingleInstance::start(const QStringList &files, QString *error)
{
    if (m_socketPath.isEmpty()) {
        *error = tr("There is no runtime folder of your own (XDG_RUNTIME_DIR) for telling other starts "
                    "of the program that this one runs: they will open windows of their own.");
        return Role::Alone;
    }
    QLockFile lock(QDir(m_folder).filePath(QStringLiteral("corvalent.lock")));
    if (!lock.tryLock(AnswerTimeoutMs)) {
        *error = tr("Another start of the program holds \"%1\": this one runs on its own.").arg(lock.fileName());
        return Role::Alone;
    }
    switch (handOver(files)) {
    case HandOver::Taken:
        return Role::HandedOver;
    case HandOver::NoAnswer:
        *error = tr("Corvalent is running already but did not answer. The job files were not opened.");
        return Role::NoAnswer;
    case HandOver::NoServer:
        break;
    }
    // Nobody listens: whatever is there was left by a start that ended without cleaning up.
    QLocalServer::removeServer(m_socketPath);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_socketPath)) {
        *error = tr("Other starts of the program cannot reach this one (%1): they will open windows of their own.")
                     .arg(m_server->errorString());
        delete m_server;
        m_server = nullptr;
        return Role::Alone;
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection())
            serve(socket);
    });
    return Role::First;
}

void TSingleInstance::stopListening()
{
    // Closing removes the socket.
    delete m_server;
    m_server = nullptr;
}

TSingleInstance::HandOver TSingleInstance::handOver(const QStringList &files) const
{
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    if (!socket.waitForConnected(AnswerTimeoutMs)) {
        const QLocalSocket::LocalSocketError failure = socket.error();
        return failure == QLocalSocket::ServerNotFoundError || failure == QLocalSocket::ConnectionRefusedError
            ? HandOver::NoServer
            : HandOver::NoAnswer;
    }
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << Magic << files;
    socket.write(message);
    if (!socket.waitForBytesWritten(AnswerTimeoutMs))
        return HandOver::NoAnswer;
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(AnswerTimeoutMs))
            return HandOver::NoAnswer;
    }
    char answer = 0;
    return socket.getChar(&answer) && answer == Taken ? HandOver::Taken : HandOver::NoAnswer;
}

void TSingleInstance::serve(QLocalSocket *socket)
{
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        // A message in pieces stays buffered until it is whole.
        if (socket->bytesAvailable() > MaxMessageBytes) {
            socket->abort();
            return;
        }
        QDataStream in(socket);
        in.setVersion(QDataStream::Qt_6_4);
        in.startTransaction();
        quint32 magic = 0;
        QStringList files;
        in >> magic;
        if (magic == Magic)
            in >> files;
        if (!in.commitTransaction())
            return;
        if (magic != Magic) {
            socket->abort();
            return;
        }
        // Answered first: opening the files may ask the user something, and the other start
        // must not wait for that.
        socket->putChar(Taken);
        socket->flush();
        socket->disconnectFromServer();
        emit filesHandedOver(files);
    });
}
