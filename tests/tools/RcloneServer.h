// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

// A real rclone server on 127.0.0.1 over a folder (`rclone serve sftp` or `rclone serve
// webdav`), on a port it picks itself, and a private rclone configuration naming it: the
// configuration is the test's own file, handed to every rclone through RCLONE_CONFIG.
class RcloneServer
{
public:
    enum Kind { Sftp, WebDav };

    RcloneServer(Kind kind, const QString &folder)
        : m_kind(kind)
        , m_folder(folder)
    {
        QDir().mkpath(folder);
    }
    ~RcloneServer() { stop(); }

    // Starts the server (on `port`, or one it picks) and waits for the line that tells where
    // it listens; false when it ends or never says so.
    bool start(int port = 0)
    {
        m_process.setProgram(QStringLiteral("rclone"));
        m_process.setArguments(
            { QStringLiteral("serve"), m_kind == Sftp ? QStringLiteral("sftp") : QStringLiteral("webdav"), m_folder,
                QStringLiteral("--addr"), QStringLiteral("127.0.0.1:%1").arg(port), QStringLiteral("--user"), user(),
                QStringLiteral("--pass"), password(), QStringLiteral("--config"), QStringLiteral("/dev/null") });
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.setStandardInputFile(QProcess::nullDevice());
        m_process.start();
        static const QRegularExpression listening(QStringLiteral(R"((listening on|started on) \S*127\.0\.0\.1:(\d+))"));
        QByteArray log;
        while (m_process.waitForReadyRead(30000)) {
            log += m_process.readAll();
            if (const QRegularExpressionMatch match = listening.match(QString::fromUtf8(log)); match.hasMatch()) {
                m_port = match.captured(2).toInt();
                return true;
            }
        }
        qWarning() << "rclone serve did not start:" << log;
        return false;
    }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.kill();
        m_process.waitForFinished(-1);
    }

    int port() const { return m_port; }
    QString folder() const { return m_folder; }

    // The configuration section of a remote `name` that reaches this server.
    QString remoteSection(const QString &name) const
    {
        const QString obscured = obscure(password());
        if (m_kind == Sftp)
            return QStringLiteral("[%1]\ntype = sftp\nhost = 127.0.0.1\nport = %2\nuser = %3\npass = %4\n"
                                  "shell_type = none\n\n")
                .arg(name)
                .arg(m_port)
                .arg(user(), obscured);
        return QStringLiteral(
            "[%1]\ntype = webdav\nurl = http://127.0.0.1:%2/\nvendor = other\nuser = %3\npass = %4\n\n")
            .arg(name)
            .arg(m_port)
            .arg(user(), obscured);
    }

    // rclone's own hiding of a password in its configuration.
    static QString obscure(const QString &password)
    {
        QProcess process;
        process.start(QStringLiteral("rclone"), { QStringLiteral("obscure"), password });
        process.waitForFinished(30000);
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }

    // A `crypt` remote `name` over `remotePath`, with fixed passwords.
    static QString cryptSection(const QString &name, const QString &remotePath)
    {
        return QStringLiteral("[%1]\ntype = crypt\nremote = %2\npassword = %3\npassword2 = %4\n\n")
            .arg(name, remotePath, obscure(QStringLiteral("crypt-one")), obscure(QStringLiteral("crypt-two")));
    }

    static QString user() { return QStringLiteral("tester"); }
    static QString password() { return QStringLiteral("a-test-password"); }

private:
    Kind m_kind;
    QString m_folder;
    QProcess m_process;
    int m_port = 0;
};

// Writes `text` as the private rclone configuration `fileName` and hands it to every rclone
// started from now on.
inline void useRcloneConfig(const QString &fileName, const QString &text)
{
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
    file.close();
    QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    qputenv("RCLONE_CONFIG", QFile::encodeName(fileName));
}
