// SPDX-License-Identifier: GPL-3.0-or-later
// Run statuses are kept in English and shown in the user's language: every text a status is
// made of is found and translated, the names in it are left as they are.
#include "core/engine/ArchiveRetention.h"
#include "core/engine/StatusTexts.h"
#include "core/hooks/TBackupHooks.h"
#include "core/language/Translations.h"

#include <QTranslator>
#include <QtTest>

// Compares statuses built in English with the texts shown for them, first with the German
// translation installed and then without any. Both tests go through the same list from statuses(),
// which puts most statuses together from the program's own texts, so a changed wording shows up
// here. initTestCase has to install German before the rows are compared, and the last test takes
// the translators out only for its own duration.
class TestStatusTexts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void shownInGerman_data();
    void shownInGerman();
    void withoutATranslationTheStatusStays();
};

void TestStatusTexts::initTestCase()
{
    // The result is the language really installed. If it is not de, the test functions are not
    // run, as they would only fail one by one.
    QCOMPARE(Translations::install(*QCoreApplication::instance(), QStringLiteral("de"),
                 Translations::folderFor(QStringLiteral(CORVALENT_PROGRAM_DIR))),
        QStringLiteral("de"));
}

namespace {

// Statuses as the code makes them, and as a German user reads them.
QList<std::tuple<const char *, QString, QString>> statuses()
{
    using namespace StatusTexts;
    QList<std::tuple<const char *, QString, QString>> rows;
    rows.append({ "a waiting row", text(Pending), QStringLiteral("Wartend …") });
    rows.append({ "zip's own exit message", text(Finished).arg(QStringLiteral("zip has nothing to do")),
        QStringLiteral("Beendet: zip hat nichts zu tun") });
    // The second part comes from ArchiveRetention itself, so a report that StatusTexts no longer
    // recognises fails here.
    rows.append({ "retention's report, from its own code",
        joined(text(Finished).arg(QStringLiteral("OK")),
            ArchiveRetention::removalReport({ QStringLiteral("a.zip"), QStringLiteral("b.zip") }, QString())),
        QStringLiteral("Beendet: OK; 2 alte Archive entfernt: a.zip, b.zip") });
    // The reason in brackets after the file name is zip's and stays English, while the text around
    // it is translated.
    rows.append({ "three parts, zip's reason kept",
        QStringLiteral("Failed; 1 entry not packed: \"docs/a.txt\" (could not open for reading); 1 special file "
                       "(FIFO, socket, device) left out: \"fifo\""),
        QStringLiteral("Fehlgeschlagen; 1 Eintrag nicht gepackt: \"docs/a.txt\" (could not open for reading); "
                       "1 Spezialdatei (FIFO, Socket, Gerät) ausgelassen: \"fifo\"") });
    // Filled from the inside out: the folder goes into NotAFolder, that into DestinationNotUsable,
    // that into NotStarted. Showing it has to undo all three levels.
    rows.append({ "nested three deep",
        text(NotStarted).arg(text(DestinationNotUsable).arg(text(NotAFolder).arg(QStringLiteral("/x/")))),
        QStringLiteral("Nicht gestartet: Ziel nicht nutzbar: „/x/“ ist kein Ordner.") });
    rows.append({ "zip's reason in brackets",
        text(WithReason).arg(text(Crashed).arg(QStringLiteral("zip.exe")), QStringLiteral("zip error: Interrupted")),
        QStringLiteral("Fehlgeschlagen: zip.exe ist abgestürzt (zip error: Interrupted)") });
    rows.append({ "the command after the backup, named by its own code",
        joined(text(Finished).arg(QStringLiteral("OK")),
            { text(CommandFailed)
                    .arg(BackupHooks::stepName(BackupHooks::Step::After), QStringLiteral("notify-send"),
                        text(CommandExitStatus).arg(3)) }),
        QStringLiteral("Beendet: OK; der nach jeder Sicherung ausgeführte Befehl (notify-send) endete mit "
                       "Rückgabewert 3") });
    rows.append({ "the command before, its own reason in brackets",
        text(NotStarted)
            .arg(text(CommandFailed)
                     .arg(BackupHooks::stepName(BackupHooks::Step::Before), QStringLiteral("mount-backup"),
                         text(CommandNotStarted).arg(QStringLiteral("No such file or directory")))),
        QStringLiteral("Nicht gestartet: der vor jeder Sicherung ausgeführte Befehl (mount-backup) konnte nicht "
                       "gestartet werden (No such file or directory)") });
    // arg() does not look into the text it inserts, so the %1 of the name survives the outer call.
    // The translation must not fill it either.
    rows.append({ "a name holding %1", text(NotStarted).arg(text(NotAFolder).arg(QStringLiteral("/tmp/50%1 off/"))),
        QStringLiteral("Nicht gestartet: „/tmp/50%1 off/“ ist kein Ordner.") });
    // The name has brackets and dots of its own, which must not be taken for a reason in brackets
    // or the end of a part.
    rows.append({ "an archive name with brackets",
        joined(text(Finished).arg(QStringLiteral("OK")),
            { text(OnePackedAnew).arg(12).arg(QStringLiteral("Docs_17.12.2026-(02-00-00.118).zip")) }),
        QStringLiteral(
            "Beendet: OK; 1 Eintrag neu gepackt, 12 aus dem vorigen Archiv „Docs_17.12.2026-(02-00-00.118).zip“ "
            "übernommen") });
    rows.append({ "an attention reason", text(LastRunFailed).arg(text(Finished).arg(QStringLiteral("zip error"))),
        QStringLiteral("der letzte Lauf ist fehlgeschlagen: Beendet: zip error") });
    // A text that matches nothing known comes back unchanged.
    rows.append({ "words of no one's", QStringLiteral("zip warning: something new"),
        QStringLiteral("zip warning: something new") });
    return rows;
}

} // namespace

void TestStatusTexts::shownInGerman_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("shown");
    for (const auto &[name, status, shown] : statuses())
        QTest::newRow(name) << status << shown;
}

void TestStatusTexts::shownInGerman()
{
    QFETCH(QString, status);
    QFETCH(QString, shown);
    QCOMPARE(StatusTexts::shown(status), shown);
}

void TestStatusTexts::withoutATranslationTheStatusStays()
{
    // This finds only translators that are children of the application. One with another owner
    // would stay installed, and the comparisons below would meet German.
    const QList<QTranslator *> translators = QCoreApplication::instance()->findChildren<QTranslator *>();
    for (QTranslator *translator : translators)
        QCoreApplication::removeTranslator(translator);
    // A failed QCOMPARE returns from the slot at once, so the guard puts the translators back on
    // that way out too.
    const auto restore = qScopeGuard([&translators] {
        for (QTranslator *translator : translators)
            QCoreApplication::installTranslator(translator);
    });
    // The German column is not used here: without a translation, taking a status apart and joining
    // it again has to give the same text.
    for (const auto &[name, status, shown] : statuses())
        QCOMPARE(StatusTexts::shown(status), status);
}

QTEST_GUILESS_MAIN(TestStatusTexts)
#include "tst_statustexts.moc"
