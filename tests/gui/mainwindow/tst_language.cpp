// SPDX-License-Identifier: GPL-3.0-or-later
// The window in another language: its texts are translated, the files it writes are not.
#include "../support/TScriptedPrompts.h"
#include "JobRecord.h"
#include "core/documents/TJobDocument.h"
#include "core/language/Translations.h"
#include "core/queue/TQueueModel.h"
#include "gui/documents/TTreeTabSheet.h"
#include "gui/documents/TfrmAddItem.h"
#include "gui/mainwindow/TfrmMainForm.h"
#include "gui/queue/TJobTree.h"
#include "gui/queue/TSkippedJobsNotice.h"
#include "gui/remote/TRemoteField.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

namespace {

// An unreadable file yields a marker instead of empty bytes, so a file that was never written
// differs from an empty one. Two missing files still compare equal, so a caller must check the
// content of one before comparing.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// Takes out every translation installed so far.
void removeTranslations()
{
    // findChildren returns its own list, so deleting while looping does not disturb it. Deleting a
    // QTranslator also takes it out of the application. Only translators parented to the
    // application object are found here.
    for (QTranslator *translator : QCoreApplication::instance()->findChildren<QTranslator *>())
        delete translator;
}

} // namespace

class TestLanguage : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void theWindowSpeaksTheLanguageAndWritesTheSameFiles();
    void theJobEditorsHintIsNotCoveredByItsButtons_data();
    void theJobEditorsHintIsNotCoveredByItsButtons();

private:
    // Fields stay empty when useTheWindow returns early, so a session that broke off shows up as a
    // failed comparison with the expected texts.
    struct Session
    {
        QString menu;
        QString button;
        QString header;
        QString notice;
        QString filter;
        QByteArray jobFile;
        QByteArray settings;
    };
    // One use of the window in `language`, in the same folder each time: a job file made,
    // a job that cannot run, saved, and the window closed.
    Session useTheWindow(const QString &language);

    QTemporaryDir m_dir;
};

// Qt Test calls this after every test function and every data row, also after a failed one, so no
// language leaks into the next.
void TestLanguage::cleanup()
{
    removeTranslations();
}

TestLanguage::Session TestLanguage::useTheWindow(const QString &language)
{
    Session seen;
    // Qt falls back to translators installed earlier when the newest lacks a text, so a leftover
    // language could show through.
    removeTranslations();
    if (!language.isEmpty()) {
        const QString installed = Translations::install(
            *QCoreApplication::instance(), language, Translations::folderFor(QStringLiteral(CORVALENT_PROGRAM_DIR)));
        // Only a warning, because this function returns a value and QVERIFY needs a void one. The
        // wrong texts then fail in the caller.
        if (installed != language)
            qWarning("the translation %s was not installed", qPrintable(language));
    }
    // Files left by the previous session must not feed into this one. The folder itself stays the
    // same, so paths written into the files cannot make them differ between languages.
    const QDir dir(m_dir.path());
    for (const QString &name : dir.entryList(QDir::Files))
        QFile::remove(dir.filePath(name));
    // The window only asks that a packing program is there.
    QFile zip(dir.filePath(QStringLiteral("zip.exe")));
    if (!zip.open(QIODevice::WriteOnly))
        return seen;
    zip.close();
    // The job's destination is a file: it cannot run, and says why.
    QFile blocker(dir.filePath(QStringLiteral("out")));
    if (!blocker.open(QIODevice::WriteOnly))
        return seen;
    blocker.close();

    TScriptedPrompts prompts;
    TQueueModel queue;
    queue.setProgramDirectory(m_dir.path() + u'/');
    {
        // The inner scope destroys the window before the files are read back, while the prompts
        // and the queue it refers to outlive it.
        TfrmMainForm form(prompts, queue, m_dir.path());
        form.setWindows(nullptr, new TfrmAddItem(prompts, &form), nullptr, nullptr);
        form.show();
        if (!QTest::qWaitForWindowExposed(&form))
            return seen;
        seen.menu = form.menuBar()->actions().constFirst()->text();
        seen.button = form.findChild<QPushButton *>(QStringLiteral("btnStartNew"))->text();
        seen.header = form.JobTree()->model()->headerData(TQueueModel::ColStatus, Qt::Horizontal).toString();

        form.actNew()->trigger();
        TJobDocument *document = form.activePage()->document();
        const QModelIndex group = document->AddGroup(QStringLiteral("Home"));
        const QModelIndex job = document->AddJob(
            group, jobRecord(QStringLiteral("Docs"), dir.filePath(QStringLiteral("out")), QStringLiteral("\"/etc\"|")));
        document->setChecked(job, true);
        form.actRunBackup()->trigger();
        // The notice gathers the command's jobs once the command has ended.
        QLabel *notice = form.skippedJobsNotice()->lblText();
        // Runs the event loop until the label has text. On a timeout the notice stays empty and
        // the caller's comparison fails.
        if (QTest::qWaitFor([notice] { return !notice->text().isEmpty(); }))
            seen.notice = notice->text();

        // The answer has to be scripted before the action is triggered, since the path is asked
        // for while Save As runs.
        prompts.scriptPath(dir.filePath(QStringLiteral("jobs.zal")));
        form.actSaveAs()->trigger();
        seen.filter = prompts.lastChooser.nameFilters.value(0);
        form.close();
        // Delivers events still posted after the close while the window exists.
        QCoreApplication::processEvents();
    }
    seen.jobFile = readAll(dir.filePath(QStringLiteral("jobs.zal")));
    seen.settings = readAll(dir.filePath(QStringLiteral("Corvalent.ini")));
    return seen;
}

void TestLanguage::theWindowSpeaksTheLanguageAndWritesTheSameFiles()
{
    QVERIFY(m_dir.isValid());
    const Session english = useTheWindow(QStringLiteral("en"));
    const Session german = useTheWindow(QStringLiteral("de"));
    const Session french = useTheWindow(QStringLiteral("fr"));

    QCOMPARE(german.menu, QStringLiteral("&Datei"));
    QCOMPARE(german.button, QStringLiteral("&Neue Auftragsdatei"));
    QCOMPARE(german.header, QStringLiteral("Verarbeitungsstatus"));
    // The status a run would keep in English, with the names in it as they are.
    const QString folder = QDir(m_dir.path()).filePath(QStringLiteral("out/"));
    QCOMPARE(german.notice,
        QStringLiteral("1 Auftrag nicht ausgeführt: Ziel nicht nutzbar:\nDocs: „%1“ ist kein Ordner.").arg(folder));
    QCOMPARE(german.filter, QStringLiteral("Auftragsdateien (*.zal)"));
    QCOMPARE(french.menu, QStringLiteral("&Fichier"));
    QVERIFY2(french.notice.startsWith(QStringLiteral("1 tâche non exécutée")), qPrintable(french.notice));
    QVERIFY2(french.notice.endsWith(QStringLiteral("%1\u00a0» n'est pas un dossier.").arg(folder)),
        qPrintable(french.notice));
    // The English translation mends the original's Slovak filter name.
    QCOMPARE(english.filter, QStringLiteral("Job files (*.zal)"));
    QCOMPARE(english.menu, QStringLiteral("&File"));

    // These two checks come first because the comparisons below would also pass if every session
    // had read "(missing)".
    QVERIFY(english.jobFile.contains("Caption=Docs"));
    QVERIFY(english.settings.contains("[LastFilesOpened]"));
    QCOMPARE(german.jobFile, english.jobFile);
    QCOMPARE(german.settings, english.settings);
    QCOMPARE(french.jobFile, english.jobFile);
    QCOMPARE(french.settings, english.settings);
}

// The body runs once per row, and the column name must match the one in its QFETCH.
void TestLanguage::theJobEditorsHintIsNotCoveredByItsButtons_data()
{
    QTest::addColumn<QString>("language");

    // The hint under "Also copy to:" takes two lines at the editor's width in these.
    QTest::newRow("de") << QStringLiteral("de");
    QTest::newRow("fr") << QStringLiteral("fr");
}

void TestLanguage::theJobEditorsHintIsNotCoveredByItsButtons()
{
    QFETCH(QString, language);
    removeTranslations();
    QCOMPARE(Translations::install(*QCoreApplication::instance(), language,
                 Translations::folderFor(QStringLiteral(CORVALENT_PROGRAM_DIR))),
        language);
    // An rclone that knows no remote: its hint is the longer one.
    const QString config = m_dir.filePath(QStringLiteral("rclone.conf"));
    QFile empty(config);
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    // Set before the editor is created, so that a process started from it inherits the empty
    // configuration.
    qputenv("RCLONE_CONFIG", config.toLocal8Bit());
    // A failing QVERIFY returns from the function at once, so the variable is cleared by a guard.
    // Declared before the editor, it runs after the editor is destroyed.
    const auto unset = qScopeGuard([] { qunsetenv("RCLONE_CONFIG"); });
    TScriptedPrompts prompts;
    TfrmAddItem editor(prompts);
    QSignalSpy listed(editor.remoteField(), &TRemoteField::remotesListed);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QVERIFY(listed.wait(60000));
    const auto *hint = editor.findChild<QLabel *>(QStringLiteral("lblRemoteHint"));
    const auto *ok = editor.findChild<QPushButton *>(QStringLiteral("btnOk"));
    QVERIFY(hint != nullptr && ok != nullptr);
    // heightForWidth gives the height the wrapped text needs at the label's present width. If two
    // lines need 34 px and the layout gives 17, the text is cut off and this fails.
    QVERIFY2(hint->height() >= hint->heightForWidth(hint->width()),
        qPrintable(QStringLiteral("%1: %2 of %3 px")
                       .arg(hint->text())
                       .arg(hint->height())
                       .arg(hint->heightForWidth(hint->width()))));
    // Both positions are mapped to the editor, so they compare even if the widgets have different
    // parents. The bottom is one past the last pixel row: a hint at 100 with height 34 ends at
    // 134, so a button starting at 134 passes and one at 130 fails.
    const int hintBottom = hint->mapTo(&editor, QPoint(0, hint->height())).y();
    QVERIFY2(hintBottom <= ok->mapTo(&editor, QPoint(0, 0)).y(),
        qPrintable(QStringLiteral("%1: ends at %2, the buttons begin at %3")
                       .arg(hint->text())
                       .arg(hintBottom)
                       .arg(ok->mapTo(&editor, QPoint(0, 0)).y())));
}

// Creates the QApplication that widgets need. The moc file is included below because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
