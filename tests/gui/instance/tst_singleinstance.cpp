// SPDX-License-Identifier: GPL-3.0-or-later
// One program per user: the first start listens in the user's runtime folder, later starts
// hand their job files over. Every test has a runtime folder of its own, so test processes
// running at the same time never meet. The later start is the real program where it can be,
// else a start in another thread (the first one must serve events meanwhile).
#include "gui/instance/TSingleInstance.h"

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <future>
#include <memory>

#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Upper bound in milliseconds, 30 s, for a later start, a child process or a socket signal.
constexpr int Timeout = 30000;

// Carries a later start's result out of its thread by value, as the TSingleInstance that made it
// is destroyed there before the thread ends.
struct LaterStart
{
    TSingleInstance::Role role;
    QString error;
};

// A later start in a thread of its own, as a second process would do it.
std::future<LaterStart> startLater(const QString &folder, const QStringList &files)
{
    // launch::async forces a real thread. A deferred call would run only inside get(), on the
    // thread that has to answer it, and waitFor() would poll in vain. Folder and files are
    // captured by copy because the caller's may be gone before the thread reads them.
    return std::async(std::launch::async, [folder, files] {
        TSingleInstance later(folder);
        LaterStart result;
        result.role = later.start(files, &result.error);
        return result;
    });
}

// Serves this thread's events, where the first start answers, until the later one is done.
LaterStart waitFor(std::future<LaterStart> &later)
{
    QDeadlineTimer deadline(Timeout);
    // Polls with a zero wait and serves events for 5 ms in between. Blocking in get() instead
    // would lock both sides: the later start waits for an answer that this thread has to give.
    while (later.wait_for(std::chrono::seconds(0)) != std::future_status::ready && !deadline.hasExpired())
        QTest::qWait(5);
    // Ends the whole test program, since simply returning would not help: the destructor of a
    // future from std::async blocks until its thread is done.
    if (later.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        qFatal("a later start did not end");
    return later.get();
}

// A socket file nobody listens on, as a start that crashed leaves it.
bool leaveStaleSocket(const QString &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    // The name needs one byte more for its closing zero, hence >= and not >. With the 108 bytes
    // Linux gives sun_path, 107 characters still fit and 108 are refused.
    if (fd < 0 || size_t(name.size()) >= sizeof(address.sun_path))
        return false;
    std::copy(name.cbegin(), name.cend(), address.sun_path);
    // bind() creates the file, and listen() is left out. Closing the descriptor does not remove
    // the file, so the path stays behind with nobody to answer on it.
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0;
    ::close(fd);
    return bound;
}

// Points the child at the test's own runtime folder, away from that of the user running the tests.
// The offscreen platform lets it run without a display; everything else is inherited.
QProcessEnvironment programEnvironment(const QString &runtimeFolder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

// Runs the real program with `arguments` while this thread serves events; its exit status,
// or -1 when it did not end (it is then killed).
int runProgram(const QString &runtimeFolder, const QStringList &arguments, const QString &workingFolder = QString())
{
    QProcess program;
    program.setProcessEnvironment(programEnvironment(runtimeFolder));
    if (!workingFolder.isEmpty())
        program.setWorkingDirectory(workingFolder);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The spy's wait() runs an event loop, in which a first start living in this thread can answer
    // the child. QProcess::waitForFinished() would block it.
    QSignalSpy finished(&program, &QProcess::finished);
    program.start(QStringLiteral(CORVALENT_PROGRAM_DIR "corvalent"), arguments);
    // A program that could not be started sends no finished signal either, so that case also ends
    // here, after the full timeout.
    if (!finished.wait(Timeout)) {
        program.kill();
        program.waitForFinished();
        return -1;
    }
    // The exit code means something only after a normal exit, so a crash is reported as -1 too.
    return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
}

} // namespace

// init() gives each test a private runtime folder, and startFirst() puts a listening first start
// into it, with a spy on what it is handed. Tests then play the later start in a thread, as the
// real program or as a bare socket, and compare the roles and the files received.
class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void laterStartHandsItsFilesOver();
    void secondStartOfTheProgramHandsOverAndEnds();
    void helpAndVersionNeverTalkToTheRunningStart();
    void staleSocketOfACrashedStartIsReplaced();
    void closedWindowLetsTheNextStartBeTheFirst();
    void strangersOnTheSocketAreTurnedAway();
    void folderThatIsNotPrivateIsNotUsed_data();
    void folderThatIsNotPrivateIsNotUsed();
    void anotherUserCannotReachTheSocket();
    void runtimeFolderPlantedByAnotherUserIsNotUsed();

private:
    // The first start in the test's runtime folder, listening, and what it is handed.
    void startFirst();

    // The order of these three matters: the spy watches the instance, and the instance has its
    // socket in the folder, so they are released from last to first.
    std::unique_ptr<QTemporaryDir> m_runtime;
    std::unique_ptr<TSingleInstance> m_first;
    std::unique_ptr<QSignalSpy> m_handedOver;
};

void TestSingleInstance::init()
{
    m_runtime = std::make_unique<QTemporaryDir>();
    QVERIFY(m_runtime->isValid());
    // Sets the mode outright, because a folder that others can enter makes start() answer Alone,
    // and the tests with a first start would then fail for the wrong reason.
    QVERIFY(::chmod(QFile::encodeName(m_runtime->path()).constData(), 0700) == 0);
}

void TestSingleInstance::cleanup()
{
    m_handedOver.reset();
    m_first.reset();
    m_runtime.reset();
}

// The spy is in place before listening starts, so no handover can be missed. A failed check leaves
// only this helper, not the test that called it.
void TestSingleInstance::startFirst()
{
    m_first = std::make_unique<TSingleInstance>(m_runtime->path());
    m_handedOver = std::make_unique<QSignalSpy>(m_first.get(), &TSingleInstance::filesHandedOver);
    QString error;
    QCOMPARE(m_first->start({}, &error), TSingleInstance::Role::First);
    QVERIFY(error.isEmpty());
}

void TestSingleInstance::laterStartHandsItsFilesOver()
{
    startFirst();
    TSingleInstance &first = *m_first;
    QSignalSpy &handedOver = *m_handedOver;
    QCOMPARE(first.socketPath(), m_runtime->filePath(QStringLiteral("corvalent.socket")));
    // Only its user may talk to it.
    struct stat info = {};
    // lstat() looks at the path itself and does not follow a link, so the socket must really lie
    // in this folder.
    QCOMPARE(::lstat(QFile::encodeName(first.socketPath()).constData(), &info), 0);
    QVERIFY(S_ISSOCK(info.st_mode));
    // Keeps the group and other bits alone: 0600 or 0700 gives 0, while 0660 would leave 060 and
    // fail.
    QCOMPARE(info.st_mode & (S_IRWXG | S_IRWXO), 0u);

    // A blank and a line break are both legal in file names, so the handover may not use either to
    // tell one path from the next.
    const QStringList files { QStringLiteral("/home/a b/daily.zal"), QStringLiteral("/srv/line\nbreak.zal") };
    std::future<LaterStart> later = startLater(m_runtime->path(), files);
    const LaterStart result = waitFor(later);
    QCOMPARE(result.role, TSingleInstance::Role::HandedOver);
    // The later start can know its role before this thread has delivered the signal, so the count
    // is awaited rather than read once.
    QTRY_COMPARE(handedOver.size(), 1);
    QCOMPARE(handedOver.first().first().toStringList(), files);

    // Again, without files: the window only comes forward.
    later = startLater(m_runtime->path(), {});
    QCOMPARE(waitFor(later).role, TSingleInstance::Role::HandedOver);
    QTRY_COMPARE(handedOver.size(), 2);
    // The signal comes without files as well, carrying an empty list, which is how a plain second
    // start is noticed.
    QCOMPARE(handedOver.last().first().toStringList(), QStringList());
}

void TestSingleInstance::secondStartOfTheProgramHandsOverAndEnds()
{
    startFirst();
    QSignalSpy &handedOver = *m_handedOver;
    QTemporaryDir work;
    // Given relative to its own folder, handed over as absolute paths, missing ones too.
    QCOMPARE(
        runProgram(m_runtime->path(), { QStringLiteral("daily.zal"), QStringLiteral("sub/../gone.zal") }, work.path()),
        0);
    // Read without waiting: the program has ended with 0, and its handover was served while
    // runProgram() waited for it.
    QCOMPARE(handedOver.size(), 1);
    // The child sees its working folder with links resolved, so the expected paths start from the
    // canonical path. Neither file exists, nor does "sub": "sub/../gone.zal" must still arrive as
    // "gone.zal" directly in the folder.
    const QDir folder(QDir(work.path()).canonicalPath());
    QCOMPARE(handedOver.first().first().toStringList(),
        QStringList({ folder.filePath(QStringLiteral("daily.zal")), folder.filePath(QStringLiteral("gone.zal")) }));
}

void TestSingleInstance::helpAndVersionNeverTalkToTheRunningStart()
{
    // A plain server in its place counts every connection.
    QLocalServer listener;
    QVERIFY(listener.listen(m_runtime->filePath(QStringLiteral("corvalent.socket"))));
    QSignalSpy connections(&listener, &QLocalServer::newConnection);
    for (const QString &option : { QStringLiteral("--help"), QStringLiteral("--version") })
        QCOMPARE(runProgram(m_runtime->path(), { option }), 0);
    // Nobody takes connections from this server, so one that was made would show up in the spy or
    // still be pending. Both are checked.
    QCOMPARE(connections.size(), 0);
    QVERIFY(!listener.hasPendingConnections());
}

void TestSingleInstance::staleSocketOfACrashedStartIsReplaced()
{
    const QString socket = m_runtime->filePath(QStringLiteral("corvalent.socket"));
    QVERIFY(leaveStaleSocket(socket));
    QVERIFY(QFileInfo::exists(socket));
    // Binding to a path that already exists fails, so becoming First here requires the leftover
    // file to be cleared away. The handover that follows shows that the new socket answers.
    startFirst();
    QSignalSpy &handedOver = *m_handedOver;
    std::future<LaterStart> later = startLater(m_runtime->path(), { QStringLiteral("/a.zal") });
    QCOMPARE(waitFor(later).role, TSingleInstance::Role::HandedOver);
    QTRY_COMPARE(handedOver.size(), 1);
}

void TestSingleInstance::closedWindowLetsTheNextStartBeTheFirst()
{
    startFirst();
    TSingleInstance &first = *m_first;
    first.stopListening();
    QVERIFY(!QFileInfo::exists(first.socketPath()));
    // The old instance still exists at this point. The place is therefore freed by stopListening()
    // itself, not by its destructor.
    TSingleInstance next(m_runtime->path());
    QString error;
    QCOMPARE(next.start({}, &error), TSingleInstance::Role::First);
}

void TestSingleInstance::strangersOnTheSocketAreTurnedAway()
{
    startFirst();
    TSingleInstance &first = *m_first;
    QSignalSpy &handedOver = *m_handedOver;
    QLocalSocket stranger;
    QSignalSpy closed(&stranger, &QLocalSocket::disconnected);
    stranger.connectToServer(first.socketPath());
    QVERIFY(stranger.waitForConnected(Timeout));
    // These 64 bytes are no handover message, and the first start must close the connection by
    // itself. Both ends live in this thread, so the wait below serves them both.
    stranger.write(QByteArray(64, 'x'));
    QVERIFY(closed.wait(Timeout));
    QCOMPARE(handedOver.size(), 0);
    // The socket still serves the program's own starts.
    std::future<LaterStart> later = startLater(m_runtime->path(), {});
    QCOMPARE(waitFor(later).role, TSingleInstance::Role::HandedOver);
}

// "how" is either an octal mode for the folder or one of two keywords. Even 0711, which lets
// others pass through but not list the folder, is refused, and so is a link whose target is
// private.
void TestSingleInstance::folderThatIsNotPrivateIsNotUsed_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("others may enter") << QStringLiteral("0711");
    QTest::newRow("others may write") << QStringLiteral("0777");
    QTest::newRow("a link to a private folder") << QStringLiteral("link");
    QTest::newRow("missing") << QStringLiteral("missing");
}

void TestSingleInstance::folderThatIsNotPrivateIsNotUsed()
{
    QFETCH(QString, how);
    QString folder = m_runtime->filePath(QStringLiteral("runtime"));
    QVERIFY(QDir().mkpath(folder));
    // mkpath() applies the process's umask, so the mode is set explicitly. Each case then differs
    // from an acceptable folder in one respect.
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0700) == 0);
    if (how == QLatin1String("link")) {
        QVERIFY(QFile::link(folder, m_runtime->filePath(QStringLiteral("link"))));
        folder = m_runtime->filePath(QStringLiteral("link"));
    } else if (how == QLatin1String("missing")) {
        folder = m_runtime->filePath(QStringLiteral("missing"));
    } else {
        // Read in base 8: "0711" becomes the mode 0711, which is 457 in decimal.
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), how.toUInt(nullptr, 8)) == 0);
    }
    TSingleInstance start(folder);
    QString error;
    // Alone means the program neither listens nor hands anything over. The message has to name the
    // variable that the folder comes from.
    QCOMPARE(start.start({}, &error), TSingleInstance::Role::Alone);
    QVERIFY(error.contains(QStringLiteral("XDG_RUNTIME_DIR")));
    QVERIFY(start.socketPath().isEmpty());
    // Looks into the real folder even for the link and the missing one. QDir::System is needed
    // because sockets are left out of a listing without it.
    QVERIFY(QDir(m_runtime->filePath(QStringLiteral("runtime")))
                .isEmpty(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot));
}

void TestSingleInstance::anotherUserCannotReachTheSocket()
{
    if (::geteuid() != 0)
        QSKIP("another user's attempts need root to act as that user");
    startFirst();
    TSingleInstance &first = *m_first;
    QSignalSpy &handedOver = *m_handedOver;
    // The folder is shut to others; even a socket opened to them would refuse them.
    for (const QString &target : { first.socketPath(), QStringLiteral("ALLOWED") }) {
        QString path = target;
        if (target == QLatin1String("ALLOWED")) {
            QVERIFY(::chmod(QFile::encodeName(m_runtime->path()).constData(), 0711) == 0);
            path = first.socketPath();
        }
        QProcess attacker;
        const QString script = QStringLiteral("import socket,sys\n"
                                              "s = socket.socket(socket.AF_UNIX)\n"
                                              "try:\n"
                                              "    s.connect(sys.argv[1])\n"
                                              "except PermissionError:\n"
                                              "    sys.exit(13)\n"
                                              "s.sendall(b'x' * 64)\n");
        // The system's python, which the other user can start.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
        attacker.setProcessEnvironment(environment);
        attacker.start(QStringLiteral("setpriv"),
            { QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"), QStringLiteral("--clear-groups"),
                QStringLiteral("python3"), QStringLiteral("-c"), script, path });
        QSignalSpy finished(&attacker, &QProcess::finished);
        QVERIFY(finished.wait(Timeout));
        // Only a refused permission ends the script with 13. A connection that succeeds would end
        // with 0, and another Python error with 1, so neither can pass for a refusal.
        QCOMPARE(attacker.exitCode(), 13);
    }
    QCOMPARE(handedOver.size(), 0);
}

void TestSingleInstance::runtimeFolderPlantedByAnotherUserIsNotUsed()
{
    if (::geteuid() != 0)
        QSKIP("another user's folder needs root to make");
    // Owned by someone else, shut to everybody but them: where they would listen.
    const QString folder = m_runtime->filePath(QStringLiteral("planted"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0700) == 0);
    // The test runs as root, which may enter this folder in spite of its mode. Trying the access
    // would therefore prove nothing; the owner has to be compared.
    QVERIFY(::chown(QFile::encodeName(folder).constData(), 65534, 65534) == 0);
    TSingleInstance start(folder);
    QString error;
    QCOMPARE(start.start({ QStringLiteral("/secret.zal") }, &error), TSingleInstance::Role::Alone);
    QVERIFY(start.socketPath().isEmpty());

    // Without XDG_RUNTIME_DIR the runtime folder is TMPDIR/runtime-USER, which another user
    // may have made first in a shared TMPDIR.
    const QString shared = m_runtime->filePath(QStringLiteral("tmp"));
    QVERIFY(QDir().mkpath(shared));
    // World-writable with the sticky bit, the usual mode of a shared temporary folder: anybody may
    // create entries in it.
    QVERIFY(::chmod(QFile::encodeName(shared).constData(), 01777) == 0);
    const QString fallback
        = shared + QStringLiteral("/runtime-") + QString::fromLocal8Bit(::getpwuid(::geteuid())->pw_name);
    QVERIFY(QDir().mkpath(fallback));
    QVERIFY(::chmod(QFile::encodeName(fallback).constData(), 0700) == 0);
    QVERIFY(::chown(QFile::encodeName(fallback).constData(), 65534, 65534) == 0);
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray temporary = qgetenv("TMPDIR");
    // Runs on each way out of the test, including a failed check, which returns early. A null
    // value means the variable was not set at all, so it is removed again instead of being left
    // empty.
    const auto restore = qScopeGuard([runtime, temporary] {
        qputenv("XDG_RUNTIME_DIR", runtime);
        qputenv("TMPDIR", temporary);
        if (runtime.isNull())
            qunsetenv("XDG_RUNTIME_DIR");
        if (temporary.isNull())
            qunsetenv("TMPDIR");
    });
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(shared));
    // Made without a folder argument, so it derives the folder from the environment, which must
    // have been changed before this line.
    TSingleInstance defaultStart;
    QCOMPARE(defaultStart.start({ QStringLiteral("/secret.zal") }, &error), TSingleInstance::Role::Alone);
    QVERIFY(defaultStart.socketPath().isEmpty());
    QVERIFY(QDir(fallback).isEmpty(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot));
}

QTEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
