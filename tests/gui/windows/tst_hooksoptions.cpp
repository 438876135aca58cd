// SPDX-License-Identifier: GPL-3.0-or-later
// The commands run before and after each backup in the options and the settings file: read at
// start, shown and changed in the dialog, handed to the queue, written back only once set.
#include "../support/ModalDialogs.h"
#include "../support/TScriptedPrompts.h"
#include "core/queue/TQueueModel.h"
#include "gui/mainwindow/TfrmMainForm.h"
#include "gui/windows/TfrmOptions.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// Runs the main form, the options dialog and the queue together over a settings file in a
// temporary directory. A test calls start() with the bytes of that file, opens the dialog through
// the form's action, and then compares the queue's hooks or the bytes that closeAndReadSettings()
// finds after the form has closed. The queue, form and dialog exist only from start() on, so
// nothing may touch them earlier. init() gives each test a new directory, and cleanup() takes down
// what start() built.
class TestHooksOptions : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void commandsGoFromTheOptionsToTheQueueAndTheFile();
    void aFileWithoutCommandsGainsNoKey();

private:
    void start(const QByteArray &settings);
    QByteArray closeAndReadSettings();
    QString path(const QString &name) const { return m_dir->filePath(name); }

    // Members are destroyed in reverse order, so the form goes before the queue and prompts it was
    // given by reference, and the directory goes last.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TScriptedPrompts> m_prompts;
    std::unique_ptr<TQueueModel> m_queue;
    std::unique_ptr<TfrmMainForm> m_form;
    // Not owned here: start() passes the main form as its parent. Usable only between start() and
    // cleanup().
    TfrmOptions *m_options = nullptr;
};

void TestHooksOptions::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QFile zip(path(QStringLiteral("zip.exe")));
    // Opening for writing is enough to create the file, which stays empty.
    QVERIFY(zip.open(QIODevice::WriteOnly));
    m_prompts = std::make_unique<TScriptedPrompts>();
}

void TestHooksOptions::cleanup()
{
    // The form was built on a reference to the queue, so it has to go first.
    m_form.reset();
    m_queue.reset();
}

void TestHooksOptions::start(const QByteArray &settings)
{
    QFile file(path(QStringLiteral("Corvalent.ini")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(settings);
    // The bytes must be on disk before the form is made below, because the settings are read at
    // start.
    file.close();
    m_queue = std::make_unique<TQueueModel>();
    m_form = std::make_unique<TfrmMainForm>(*m_prompts, *m_queue, m_dir->path());
    m_options = new TfrmOptions(m_form.get());
    m_form->setWindows(m_options, nullptr, nullptr, nullptr);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

QByteArray TestHooksOptions::closeAndReadSettings()
{
    m_form->close();
    QFile file(path(QStringLiteral("Corvalent.ini")));
    // A file that cannot be opened gives an empty array, which callers have to tell apart from a
    // file without the key.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestHooksOptions::commandsGoFromTheOptionsToTheQueueAndTheFile()
{
    start("[General]\r\nRunAfterBackup=/usr/local/bin/mail-failure \"anna@example.org\"\r\n");
    QCOMPARE(m_queue->hooks().before, QString());
    QCOMPARE(m_queue->hooks().after, QStringLiteral("/usr/local/bin/mail-failure \"anna@example.org\""));

    // Cancel keeps them; Ok takes what was typed.
    QStringList shown;
    const auto edit = [&shown](QDialog *dialog, bool accept) {
        auto *options = static_cast<TfrmOptions *>(dialog);
        // Noted before anything is typed, so the second showing reveals whether the cancelled text
        // was left in the fields.
        shown << options->edtRunBeforeBackup()->text() + u'|' + options->edtRunAfterBackup()->text();
        // The outer spaces are typed on purpose: the queue must get the command without them, but
        // with the space inside the quotes.
        options->edtRunBeforeBackup()->setText(QStringLiteral(" /usr/local/bin/mount-backup \"/media/my disk\" "));
        options->edtRunAfterBackup()->clear();
        (accept ? options->btnOk() : options->btnCancel())->click();
    };
    // Set up before the trigger, as the checks right after trigger() count on the dialog having
    // been answered by then.
    WhenShown(m_options, [&edit](QDialog *dialog) { edit(dialog, false); });
    m_form->actOptions()->trigger();
    QCOMPARE(m_queue->hooks().after, QStringLiteral("/usr/local/bin/mail-failure \"anna@example.org\""));
    WhenShown(m_options, [&edit](QDialog *dialog) { edit(dialog, true); });
    m_form->actOptions()->trigger();
    QCOMPARE(shown, QStringList(2, QStringLiteral("|/usr/local/bin/mail-failure \"anna@example.org\"")));
    QCOMPARE(m_queue->hooks().before, QStringLiteral("/usr/local/bin/mount-backup \"/media/my disk\""));
    QCOMPARE(m_queue->hooks().after, QString());

    const QByteArray written = closeAndReadSettings();
    // The line breaks on both sides pin the whole line, so added quoting or escaping of the value
    // would fail here.
    QVERIFY2(written.contains("\r\nRunBeforeBackup=/usr/local/bin/mount-backup \"/media/my disk\"\r\n"),
        written.constData());
    // Once set, a key stays, empty, when the command is taken away.
    QVERIFY2(written.contains("\r\nRunAfterBackup=\r\n"), written.constData());
}

void TestHooksOptions::aFileWithoutCommandsGainsNoKey()
{
    start("[General]\r\nShowBackupConsole=0\r\n");
    WhenShown(m_options, [](QDialog *dialog) { static_cast<TfrmOptions *>(dialog)->btnOk()->click(); });
    m_form->actOptions()->trigger();
    const QByteArray written = closeAndReadSettings();
    // Without this check, an unreadable file would pass the next one, since an empty array
    // contains neither key.
    QVERIFY(!written.isEmpty());
    QVERIFY2(!written.contains("RunBeforeBackup") && !written.contains("RunAfterBackup"), written.constData());
}

QTEST_MAIN(TestHooksOptions)
#include "tst_hooksoptions.moc"
