// SPDX-License-Identifier: GPL-3.0-or-later
// The job editor's "Also copy to:": the remotes rclone knows, the hint, rclone missing, and
// what "Ok" says about a text that is no remote's path.
#include "../support/TScriptedPrompts.h"
#include "RcloneServer.h"
#include "gui/documents/TfrmAddItem.h"
#include "gui/remote/TRemoteField.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Runs the job editor against throwaway rclone configurations and checks the remotes offered, the
// hint below them and the warnings. A test first sets up the environment rclone is looked up in,
// then calls showEditor, which fills the editor and returns after the listing has ended, and then
// reads the widgets. PATH and RCLONE_CONFIG belong to the whole process, so cleanup puts them in
// order before the next test or data row.
class TestRemoteField : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void listsTheRemotesAndKeepsTheText();
    void tellsHowToAddTheFirstRemote();
    void tellsThatRcloneIsMissing();
    void okWarnsAboutATextThatIsNoRemotesPath_data();
    void okWarnsAboutATextThatIsNoRemotesPath();

private:
    // Shows the editor with `copyTo` and waits for the remotes' listing.
    void showEditor(const QString &copyTo);

    std::unique_ptr<QTemporaryDir> m_work;
    // PATH as init found it, because tellsThatRcloneIsMissing replaces it.
    QByteArray m_path;
    TScriptedPrompts m_prompts;
    std::unique_ptr<TfrmAddItem> m_editor;
};

void TestRemoteField::init()
{
    m_work = std::make_unique<QTemporaryDir>();
    m_path = qgetenv("PATH");
}

// QTest calls this after a failed test too, so a changed PATH does not reach the next one. The
// editor goes first, while the directory it was shown with still exists.
void TestRemoteField::cleanup()
{
    m_editor.reset();
    qputenv("PATH", m_path);
    qunsetenv("RCLONE_CONFIG");
    m_work.reset();
}

// A QVERIFY that fails here records the failure but returns only from this helper, so the calling
// test still runs on.
void TestRemoteField::showEditor(const QString &copyTo)
{
    m_editor = std::make_unique<TfrmAddItem>(m_prompts);
    TJobNodeData record;
    record.Caption = QStringLiteral("Docs");
    record.CopyTo = copyTo;
    m_editor->setRecord(record);
    // Connected before show(), since a listing that ends during show() would otherwise go
    // uncounted. wait() accepts only a new signal, hence the look at the spy first.
    QSignalSpy listed(m_editor->remoteField(), &TRemoteField::remotesListed);
    m_editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_editor.get()));
    // Without rclone the listing ends at once, maybe while the window was being shown.
    QVERIFY(!listed.isEmpty() || listed.wait(30000));
}

void TestRemoteField::listsTheRemotesAndKeepsTheText()
{
    // The crypt remote wraps a folder of the first one. Its password is obscured because rclone
    // expects that form in its configuration.
    useRcloneConfig(m_work->filePath(QStringLiteral("rclone.conf")),
        QStringLiteral("[offsite]\ntype = local\n\n[safe]\ntype = crypt\nremote = offsite:sealed\npassword = %1\n")
            .arg(RcloneServer::obscure(QStringLiteral("secret"))));
    showEditor(QStringLiteral("safe:backups/laptop"));
    const QComboBox *remote = m_editor->remoteField()->cbxRemote();
    QCOMPARE(remote->count(), 2);
    QCOMPARE(remote->itemText(0), QStringLiteral("offsite:"));
    QCOMPARE(remote->itemText(1), QStringLiteral("safe:"));
    // The listing never replaces what the job holds.
    QCOMPARE(m_editor->record().CopyTo, QStringLiteral("safe:backups/laptop"));
    QCOMPARE(m_editor->remoteField()->lblHint()->text(),
        QStringLiteral("Add another remote with \"rclone config\" in a terminal."));
    QCOMPARE(m_editor->findChild<QLabel *>(QStringLiteral("lblCopyTo"))->text(), QStringLiteral("Also copy to:"));
    // Nothing of the configuration but the remotes' names is shown.
    QVERIFY(!m_editor->remoteField()->lblHint()->text().contains(QStringLiteral("sealed")));
    m_editor->remoteField()->setText(QString());
    QCOMPARE(m_editor->record().CopyTo, QString());
}

void TestRemoteField::tellsHowToAddTheFirstRemote()
{
    // An empty configuration differs from a missing rclone: the listing works but yields nothing,
    // and the hint changes.
    useRcloneConfig(m_work->filePath(QStringLiteral("rclone.conf")), QString());
    showEditor(QString());
    QCOMPARE(m_editor->remoteField()->cbxRemote()->count(), 0);
    QCOMPARE(m_editor->remoteField()->lblHint()->text(),
        QStringLiteral("rclone knows no remote yet: add one with \"rclone config\" in a terminal."));
    QCOMPARE(m_editor->record().CopyTo, QString());
}

void TestRemoteField::tellsThatRcloneIsMissing()
{
    // The fresh directory holds no program, so a search of PATH cannot find rclone.
    qputenv("PATH", QFile::encodeName(m_work->path()));
    showEditor(QStringLiteral("offsite:backups"));
    QCOMPARE(m_editor->remoteField()->lblHint()->text(),
        QStringLiteral("rclone is missing: install the package rclone to copy archives to a remote."));
    // The job's remote stays, to be cleared or kept.
    QCOMPARE(m_editor->record().CopyTo, QStringLiteral("offsite:backups"));
}

void TestRemoteField::okWarnsAboutATextThatIsNoRemotesPath_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("warned");
    QTest::newRow("a remote's path") << "offsite:backups/laptop" << false;
    QTest::newRow("none") << "" << false;
    QTest::newRow("a local folder") << "/mnt/backups" << true;
    // It has colons, but nothing stands before the first one, so it names no remote.
    QTest::newRow("a connection string") << ":sftp,host=h,pass=x:b" << true;
}

void TestRemoteField::okWarnsAboutATextThatIsNoRemotesPath()
{
    QFETCH(QString, text);
    QFETCH(bool, warned);
    // No remote is configured, yet "offsite:backups/laptop" must pass: the text's form is judged,
    // not whether rclone knows the name.
    useRcloneConfig(m_work->filePath(QStringLiteral("rclone.conf")), QString());
    showEditor(text);
    const QString warning = QStringLiteral(
        "\"%1\" is not a remote's path: a remote's name, \":\" and a folder, e.g. offsite:backups/laptop.")
                                .arg(text);
    // Looks for this exact message only, so other warnings about the sparsely filled record do not
    // matter.
    QCOMPARE(m_editor->warnings().contains(warning), warned);
}

QTEST_MAIN(TestRemoteField)
#include "tst_remotefield.moc"
