// SPDX-License-Identifier: GPL-3.0-or-later
// The notice at the end of the queue, against a fake notification service on a private
// session bus started by this test, with real runs of the real zip.
#include "JobRecord.h"
#include "NotificationBus.h"
#include "core/documents/TJobDocument.h"
#include "core/engine/TBackupEngine.h"
#include "core/queue/TQueueModel.h"
#include "gui/queue/TQueueEndNotice.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

namespace {

constexpr int Timeout = 60000;
using NotificationBus::Path;
using NotificationBus::Service;

} // namespace

class TestQueueEndNotice : public QObject
{
    Q_OBJECT

public:
    explicit TestQueueEndNotice(const QString &busAddress)
        : m_busAddress(busAddress)
    {
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void texts_data();
    void texts();
    void oneNoticePerEndWhileTheWindowIsInactive();
    void nothingWhileTheWindowIsActive();
    void nothingWithoutAService();

private:
    // Queues `ok` jobs that pack a file and `failing` jobs whose source is missing, and
    // waits until the engine has gone idle.
    void runJobs(int ok, int failing);
    void registerFake();
    // Returns once every message this program sent on the session bus before has reached
    // the fake service: one connection's messages arrive in order.
    void barrier();

    QString m_busAddress;
    QDBusConnection m_fakeBus { QString() };
    FakeNotifications m_fake;
    std::unique_ptr<QTemporaryDir> m_work;
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<TQueueModel> m_queue;
    std::unique_ptr<TJobDocument> m_document;
};

void TestQueueEndNotice::initTestCase()
{
    QVERIFY2(!m_busAddress.isEmpty(), "dbus-daemon did not start");
    QVERIFY(QDBusConnection::sessionBus().isConnected());
    m_fakeBus = QDBusConnection::connectToBus(m_busAddress, QStringLiteral("fake notification service"));
    QVERIFY(m_fakeBus.isConnected());
    QVERIFY(m_fakeBus.registerObject(Path, &m_fake, QDBusConnection::ExportAllSlots));
}

void TestQueueEndNotice::init()
{
    m_fake.notices.clear();
    m_work = std::make_unique<QTemporaryDir>();
    m_window = std::make_unique<QWidget>();
    m_queue = std::make_unique<TQueueModel>();
    m_queue->setProgramDirectory(QStringLiteral(CORVALENT_PROGRAM_DIR));
    m_document = std::make_unique<TJobDocument>();
    new TQueueEndNotice(m_queue.get(), m_window.get());
    registerFake();
}

void TestQueueEndNotice::cleanup()
{
    m_window.reset();
    m_queue.reset();
    m_fakeBus.unregisterService(Service);
}

void TestQueueEndNotice::registerFake()
{
    QVERIFY(m_fakeBus.registerService(Service));
    // The program's own connection is the private bus.
    QVERIFY(QDBusConnection::sessionBus().interface()->isServiceRegistered(Service));
}

void TestQueueEndNotice::barrier()
{
    const QDBusPendingCall call = QDBusConnection::sessionBus().asyncCall(
        QDBusMessage::createMethodCall(Service, Path, Service, QStringLiteral("GetCapabilities")));
    QTRY_VERIFY(call.isFinished());
    QVERIFY(!call.isError());
}

void TestQueueEndNotice::runJobs(int ok, int failing)
{
    QFile source(m_work->filePath(QStringLiteral("a.txt")));
    QVERIFY(source.open(QIODevice::WriteOnly));
    source.write("alpha");
    source.close();
    QSignalSpy ended(m_queue.get(), &TQueueModel::EngineEnded);
    for (int i = 0; i < ok + failing; ++i) {
        const QString item = i < ok ? source.fileName() : m_work->filePath(QStringLiteral("missing"));
        const QModelIndex job = m_document->AddJob({},
            jobRecord(QStringLiteral("Job%1").arg(i), m_work->filePath(QStringLiteral("out")),
                QStringLiteral("\"%1\"|").arg(item)));
        QVERIFY(!m_queue->AddJob(m_document.get(), job, QString()).isEmpty());
    }
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, Timeout);
}

void TestQueueEndNotice::texts_data()
{
    QTest::addColumn<int>("finished");
    QTest::addColumn<int>("failed");
    QTest::addColumn<QString>("summary");
    QTest::newRow("all well") << 3 << 0 << QStringLiteral("Backup finished: 3 OK, 0 failed");
    QTest::newRow("mixed") << 12 << 1 << QStringLiteral("Backup finished: 12 OK, 1 failed");
    QTest::newRow("all failed") << 0 << 2 << QStringLiteral("Backup finished: 0 OK, 2 failed");
}

void TestQueueEndNotice::texts()
{
    QFETCH(int, finished);
    QFETCH(int, failed);
    QFETCH(QString, summary);
    QCOMPARE(TQueueEndNotice::summary(finished, failed), summary);
    QCOMPARE(TQueueEndNotice::body(QStringLiteral("01:02:03")), QStringLiteral("Time taken: 01:02:03"));
}

void TestQueueEndNotice::oneNoticePerEndWhileTheWindowIsInactive()
{
    QVERIFY(!m_window->isActiveWindow());
    runJobs(2, 1);
    barrier();
    QCOMPARE(m_fake.notices.size(), 1);
    QCOMPARE(m_fake.notices[0].summary, QStringLiteral("Backup finished: 2 OK, 1 failed"));
    // From the first start to the last end of the runs.
    QDateTime first = m_queue->nodeData(0)->StartTime;
    QDateTime last = m_queue->nodeData(0)->EndTime;
    for (int row = 1; row < m_queue->rowCount(); ++row) {
        first = std::min(first, m_queue->nodeData(row)->StartTime);
        last = std::max(last, m_queue->nodeData(row)->EndTime);
    }
    QCOMPARE(m_fake.notices[0].body, QStringLiteral("Time taken: ") + TQueueModel::ProcessingTime(first, last));
    QVERIFY(m_fake.notices[0].body.contains(QRegularExpression(QStringLiteral("^Time taken: \\d\\d.\\d\\d.\\d\\d$"))));
    QCOMPARE(m_fake.notices[0].expireTimeout, -1);
    // From the program by its name; the menu entry, and the icon, by the id they are installed as.
    QCOMPARE(m_fake.notices[0].appName, QStringLiteral("Corvalent"));
    QCOMPARE(m_fake.notices[0].desktopEntry, QVariant(QStringLiteral("io.github.corvalent.Corvalent")));
    QCOMPARE(m_fake.notices[0].appIcon, QStringLiteral("io.github.corvalent.Corvalent"));

    // The next end counts only the runs since the engine went idle.
    runJobs(1, 0);
    barrier();
    QCOMPARE(m_fake.notices.size(), 2);
    QCOMPARE(m_fake.notices[1].summary, QStringLiteral("Backup finished: 1 OK, 0 failed"));
}

void TestQueueEndNotice::nothingWhileTheWindowIsActive()
{
    m_window->show();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    runJobs(1, 1);
    barrier();
    QCOMPARE(m_fake.notices.size(), 0);

    // The runs seen while the window was active are not told later.
    m_window->hide();
    QTRY_VERIFY(!m_window->isActiveWindow());
    runJobs(0, 1);
    barrier();
    QCOMPARE(m_fake.notices.size(), 1);
    QCOMPARE(m_fake.notices[0].summary, QStringLiteral("Backup finished: 0 OK, 1 failed"));
}

void TestQueueEndNotice::nothingWithoutAService()
{
    QVERIFY(m_fakeBus.unregisterService(Service));
    runJobs(1, 0);
    // Nothing blocks and nothing waits to be sent once a service comes.
    registerFake();
    barrier();
    QCOMPARE(m_fake.notices.size(), 0);
    runJobs(1, 0);
    barrier();
    QCOMPARE(m_fake.notices.size(), 1);
    QCOMPARE(m_fake.notices[0].summary, QStringLiteral("Backup finished: 1 OK, 0 failed"));
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const PrivateBus bus;
    // Before the first use of the session bus, which then stays this one.
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8());
    TestQueueEndNotice test(bus.address());
    return QTest::qExec(&test, argc, argv);
}

#include "tst_queueendnotice.moc"
