// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

// One program per user. The first start listens on a local socket in the user's runtime
// folder ($XDG_RUNTIME_DIR, or Qt's private fallback for it), which only that user can
// enter; a later start hands its job files over to it and ends. So there is one window with
// one queue, and one process writes the settings.
//
// The socket is created owner-only, and only in a folder that is the user's own and shut to
// everybody else, so no other user can listen on it, take its place or talk to it. A socket
// left by a start that crashed answers nobody and is replaced. Starts racing each other
// decide one after the other under a lock file beside the socket.
class TSingleInstance : public QObject
{
    Q_OBJECT

public:
    enum class Role {
        // This start listens: later ones hand their files to it.
        First,
        // A running start took the files: this one is done.
        HandedOver,
        // No private place for the socket, or it could not be used: this start runs on its
        // own and says why (error).
        Alone,
        // A start runs but did not take the files in time: this one ends and says so.
        NoAnswer,
    };

    // `runtimeFolder` empty: the user's runtime folder.
    explicit TSingleInstance(const QString &runtimeFolder = QString(), QObject *parent = nullptr);
    ~TSingleInstance() override;

    // Decides this start's role, once; `files` (absolute paths) go to a running start.
    // `error` tells why a start runs alone, or why a running start did not take the files.
    Role start(const QStringList &files, QString *error);
    // The window closed for good: a later start becomes the first one.
    void stopListening();
    // Where the socket is (or would be); empty without a private folder.
    QString socketPath() const { return m_socketPath; }

    // How long a later start waits for the running one to take its files.
    static constexpr int AnswerTimeoutMs = 10000;

signals:
    // A later start handed these job files over.
    void filesHandedOver(const QStringList &files);

private:
    enum class HandOver { NoServer, Taken, NoAnswer };
    // Sends `files` to a start listening at the socket.
    HandOver handOver(const QStringList &files) const;
    void serve(QLocalSocket *socket);

    QString m_folder;
    QString m_socketPath;
    QLocalServer *m_server = nullptr;
};
