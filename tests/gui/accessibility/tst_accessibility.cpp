// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader and a keyboard user meet: every control of every window answers
// with a name through QAccessible, the main parts say what they are, and every command is
// reachable from the keyboard.
#include "../support/SampleJobFiles.h"
#include "../support/TScriptedPrompts.h"
#include "core/language/Translations.h"
#include "core/queue/TQueueModel.h"
#include "gui/archives/TfrmArchives.h"
#include "gui/documents/TJobDefinitionTree.h"
#include "gui/documents/TTreeTabSheet.h"
#include "gui/documents/TfrmAddItem.h"
#include "gui/mainwindow/TfrmMainForm.h"
#include "gui/queue/TJobTree.h"
#include "gui/queue/TOutputDock.h"
#include "gui/windows/TfrmAbout.h"
#include "gui/windows/TfrmContact.h"
#include "gui/windows/TfrmOptions.h"
#include "gui/windows/TfrmSchedule.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>

#include <functional>
#include <memory>

namespace {

// The mnemonic of a caption ("&Run" -> 'r'), or 0 when it has none.
QChar mnemonicOf(const QString &caption)
{
    // Stopping one short of the end means a lone "&" in last place is never looked past. In "Save
    // && &Exit" the pair at 5 and 6 is skipped and the marker at 8 gives 'e'.
    for (qsizetype at = 0; at + 1 < caption.size(); ++at) {
        if (caption.at(at) != u'&')
            continue;
        // Lower case, so that "&Run" and "&read" count as the same key when the callers compare
        // them.
        if (caption.at(at + 1) != u'&')
            return caption.at(at + 1).toLower();
        // Steps over the second "&" of an escaped pair; otherwise "&&Run" would answer 'r'
        // although it only shows an ampersand.
        ++at;
    }
    return {};
}

// Controls a user works with: a screen reader has to say what each one is.
bool isControl(const QWidget *widget)
{
    // Scroll bars, tab bars and headers are read as parts of what they move, show and head.
    if (qobject_cast<const QScrollBar *>(widget) || qobject_cast<const QTabBar *>(widget)
        || qobject_cast<const QHeaderView *>(widget))
        return false;
    // QHeaderView is itself a QAbstractItemView, so the exclusion above has to come before this
    // test. The casts accept subclasses too, which is how tool buttons and tree views are covered.
    return qobject_cast<const QAbstractButton *>(widget) || qobject_cast<const QLineEdit *>(widget)
        || qobject_cast<const QComboBox *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget)
        || qobject_cast<const QAbstractItemView *>(widget) || qobject_cast<const QPlainTextEdit *>(widget)
        || qobject_cast<const QTextEdit *>(widget);
}

// Besides being the failure text, this string is what unnamedControlsOnEveryPage compares, so two
// controls of the same class and object name found on different pages are listed once.
QString describe(const QWidget *widget)
{
    return QStringLiteral("%1 \"%2\"").arg(QLatin1String(widget->metaObject()->className()), widget->objectName());
}

// The controls of `window` shown now that answer without a name.
QStringList unnamedControls(QWidget *window)
{
    QStringList unnamed;
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        // Visibility is asked relative to the window, so a control on a tab page that is not
        // current is left out here; unnamedControlsOnEveryPage turns the pages to reach it.
        if (!isControl(widget) || !widget->isVisibleTo(window))
            continue;
        // A spin box's or combo box's own line edit is named through its owner.
        if (qobject_cast<QLineEdit *>(widget)
            && (qobject_cast<QAbstractSpinBox *>(widget->parentWidget())
                || qobject_cast<QComboBox *>(widget->parentWidget())))
            continue;
        // A control without any accessible interface is as silent as one with an empty name, and a
        // name of blanks alone counts as empty.
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
        if (face == nullptr || face->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << describe(widget);
    }
    return unnamed;
}

// Every page of every tab widget in turn, so controls on hidden pages are walked too.
QStringList unnamedControlsOnEveryPage(QWidget *window)
{
    // The first walk takes the window as it stands, which is also the whole answer for a window
    // without tab widgets.
    QStringList unnamed = unnamedControls(window);
    const QList<QTabWidget *> tabs = window->findChildren<QTabWidget *>();
    for (QTabWidget *tab : tabs) {
        const int shown = tab->currentIndex();
        for (int page = 0; page < tab->count(); ++page) {
            tab->setCurrentIndex(page);
            // The whole window is walked again for each page, so controls outside the tabs turn up
            // repeatedly; the check below keeps a single entry of each.
            for (const QString &control : unnamedControls(window))
                if (!unnamed.contains(control))
                    unnamed << control;
        }
        // Put back so that the next tab widget is walked with this one on the page it showed at
        // first.
        tab->setCurrentIndex(shown);
    }
    return unnamed;
}

// Captions in `menu` without a mnemonic, and mnemonics used twice there.
QStringList mnemonicFaults(const QMenu *menu)
{
    QStringList faults;
    // Maps a key to the first caption that claimed it, so a clash names both: "&Open" then
    // "&Options" gives "'o' twice: &Open, &Options". A third claimant is again reported against
    // the first.
    QHash<QChar, QString> used;
    // Keys need to differ only within one menu. An entry that opens a submenu is checked here by
    // its own caption; the submenu's entries need a call of their own.
    const QList<QAction *> actions = menu->actions();
    for (const QAction *action : actions) {
        // A disabled line (no drive present) cannot be chosen at all.
        if (action->isSeparator() || !action->isVisible() || !action->isEnabled())
            continue;
        const QChar key = mnemonicOf(action->text());
        if (key.isNull())
            faults << QStringLiteral("no key: %1").arg(action->text());
        else if (used.contains(key))
            faults << QStringLiteral("'%1' twice: %2, %3").arg(key, used.value(key), action->text());
        else
            used.insert(key, action->text());
    }
    return faults;
}

} // namespace

// Qt Test calls a "_data" slot once to fill the rows, then runs the slot of the same name once per
// row, with init() before and cleanup() after each run. No window or file therefore carries over
// from one row to the next.
class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everyControlHasAName_data();
    void everyControlHasAName();
    void mainPartsSayWhatTheyAre_data();
    void mainPartsSayWhatTheyAre();
    void toolBarButtonsCarryTheirCommandsNameAndHint();
    void everyMenuCommandHasItsOwnKey_data();
    void everyMenuCommandHasItsOwnKey();
    void everyToolBarCommandIsInAMenu();
    void jobsAreCheckedWithTheSpaceKey();

private:
    void startMainWindow();

    // The order matters: members are destroyed from the last to the first, so the form goes before
    // the queue and the prompts it was given by reference.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TScriptedPrompts> m_prompts;
    std::unique_ptr<TQueueModel> m_queue;
    // Stays null until startMainWindow() runs; everyControlHasAName relies on that to tell the
    // main window from windows it has to delete itself.
    std::unique_ptr<TfrmMainForm> m_form;
};

void TestAccessibility::initTestCase()
{
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

void TestAccessibility::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_prompts = std::make_unique<TScriptedPrompts>();
}

void TestAccessibility::cleanup()
{
    // Deleting a QTranslator also removes it from the application, so a language installed for one
    // row does not colour the captions of the next. findChildren returns its own list, which the
    // deletions leave intact.
    for (QTranslator *translator : QCoreApplication::instance()->findChildren<QTranslator *>())
        delete translator;
    // Users go before what they use: the form, then the queue and prompts, then the directory.
    // Resetting a pointer that was never filled does nothing, so this also serves tests without a
    // main window.
    m_form.reset();
    m_queue.reset();
    m_prompts.reset();
    m_dir.reset();
}

// Needs init() to have run, since both the directory and the prompts come from there. Once it
// succeeds, the window is shown and a job file with the jobs "Docs" and "Mail" is its active page.
void TestAccessibility::startMainWindow()
{
    QFile zip(m_dir->filePath(QStringLiteral("zip.exe")));
    QVERIFY(zip.open(QIODevice::WriteOnly));
    zip.close();
    m_queue = std::make_unique<TQueueModel>();
    m_queue->setProgramDirectory(m_dir->path() + u'/');
    m_form = std::make_unique<TfrmMainForm>(*m_prompts, *m_queue, m_dir->path());
    // Only the job editor is supplied; the other three places are null, so a test built on this
    // window cannot count on them.
    m_form->setWindows(nullptr, new TfrmAddItem(*m_prompts, m_form.get()), nullptr, nullptr);
    const QString jobs = m_dir->filePath(QStringLiteral("daily.zal"));
    QVERIFY(WriteSampleJobFile(jobs, QStringLiteral("Home"), { QStringLiteral("Docs"), QStringLiteral("Mail") }));
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    m_form->OpenJobFile(jobs);
    // The tests go on to call activePage()->Tree() without a check of their own.
    QVERIFY(m_form->activePage() != nullptr);
}

void TestAccessibility::everyControlHasAName_data()
{
    // The rows hold functions that make a window, not windows: they are filled before init() has
    // run, when m_dir and m_prompts are still null. Each function is called inside its test run,
    // when both exist.
    QTest::addColumn<std::function<QWidget *(TestAccessibility &)>>("make");

    // The one row whose window stays owned by the test object. Every other row returns a new
    // window that the caller must delete.
    QTest::newRow("main window") << std::function([](TestAccessibility &test) -> QWidget * {
        test.startMainWindow();
        return test.m_form.get();
    });
    QTest::newRow("job editor") << std::function(
        [](TestAccessibility &test) -> QWidget * { return new TfrmAddItem(*test.m_prompts); });
    QTest::newRow("options") << std::function([](TestAccessibility &) -> QWidget * { return new TfrmOptions; });
    QTest::newRow("schedule") << std::function([](TestAccessibility &test) -> QWidget * {
        return new TfrmSchedule(
            QStringLiteral("/usr/bin/corvalent-run"), test.m_dir->filePath(QStringLiteral("units")));
    });
    QTest::newRow("archives") << std::function([](TestAccessibility &test) -> QWidget * {
        return new TfrmArchives(
            *test.m_prompts, QStringLiteral("Docs"), QStringLiteral("Docs"), { test.m_dir->path() });
    });
    QTest::newRow("about") << std::function([](TestAccessibility &) -> QWidget * { return new TfrmAbout; });
    QTest::newRow("contact") << std::function([](TestAccessibility &) -> QWidget * { return new TfrmContact; });
}

void TestAccessibility::everyControlHasAName()
{
    QFETCH(std::function<QWidget *(TestAccessibility &)>, make);
    QWidget *window = make(*this);
    QVERIFY(window != nullptr);
    // The main window already belongs to m_form and would be deleted twice if it were held here as
    // well. The others are released even when a check below returns early, and before cleanup()
    // destroys the prompts some of them refer to.
    std::unique_ptr<QWidget> owned(window == m_form.get() ? nullptr : window);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QStringList unnamed = unnamedControlsOnEveryPage(window);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral("; "))));
}

void TestAccessibility::mainPartsSayWhatTheyAre_data()
{
    // A key rather than the widget itself, because no window exists yet when the rows are filled.
    // The expected names are the source texts, as no translation is installed for this test.
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("name");

    QTest::newRow("job tree") << QStringLiteral("jobs") << QStringLiteral("Backup jobs");
    QTest::newRow("queue") << QStringLiteral("queue") << QStringLiteral("Backup queue");
    QTest::newRow("job file tabs") << QStringLiteral("tabs") << QStringLiteral("Job files");
    QTest::newRow("toolbar") << QStringLiteral("toolbar") << QStringLiteral("Commands");
}

void TestAccessibility::mainPartsSayWhatTheyAre()
{
    QFETCH(QString, part);
    QFETCH(QString, name);
    startMainWindow();
    const QHash<QString, QWidget *> parts = {
        { QStringLiteral("jobs"), m_form->activePage()->Tree() },
        { QStringLiteral("queue"), m_form->JobTree() },
        { QStringLiteral("tabs"), m_form->PageControl1() },
        { QStringLiteral("toolbar"), m_form->ToolBar1() },
    };
    // A key missing from the table yields a null widget and so no interface, which the next check
    // turns into a failure.
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(parts.value(part));
    QVERIFY(face != nullptr);
    QCOMPARE(face->text(QAccessible::Name), name);
    // The description tells what can be done there, beyond the name.
    QVERIFY(!face->text(QAccessible::Description).isEmpty());
    QVERIFY(face->text(QAccessible::Description) != name);
}

void TestAccessibility::toolBarButtonsCarryTheirCommandsNameAndHint()
{
    startMainWindow();
    const QList<QAction *> actions = m_form->ToolBar1()->actions();
    int buttons = 0;
    for (QAction *entry : actions) {
        // Separators and other entries shown by something other than a tool button give null here
        // and are passed over.
        auto *button = qobject_cast<QToolButton *>(m_form->ToolBar1()->widgetForAction(entry));
        if (button == nullptr)
            continue;
        ++buttons;
        QAction *command = button->defaultAction();
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(button);
        QVERIFY(face != nullptr);
        QCOMPARE(face->role(), QAccessible::Button);
        // Read without the mnemonic's marker.
        QCOMPARE(face->text(QAccessible::Name), command->iconText());
        QVERIFY2(!face->text(QAccessible::Description).isEmpty(), qPrintable(command->objectName()));
    }
    // Without this count a toolbar with no buttons would pass, since the loop would have checked
    // nothing.
    QVERIFY(buttons > 0);
}

void TestAccessibility::everyMenuCommandHasItsOwnKey_data()
{
    QTest::addColumn<QString>("language");

    // A translation may give two commands of one menu the same key.
    QTest::newRow("source texts") << QString();
    for (const Translations::Language &language : Translations::offered())
        QTest::newRow(qPrintable(language.code)) << language.code;
}

void TestAccessibility::everyMenuCommandHasItsOwnKey()
{
    QFETCH(QString, language);
    // Installed before the window is built, so that its captions are made in that language. The
    // call has to answer with the very code asked for. An empty language installs nothing and
    // tests the source texts.
    if (!language.isEmpty())
        QCOMPARE(Translations::install(*QCoreApplication::instance(), language,
                     Translations::folderFor(QStringLiteral(CORVALENT_PROGRAM_DIR))),
            language);
    startMainWindow();
    QMenuBar *bar = m_form->menuBar();
    // Gathered over all menus and reported together, so one run shows every clash of a language,
    // for instance "&File: no key: Exit".
    QStringList faults;
    QHash<QChar, QString> used;
    const QList<QAction *> menus = bar->actions();
    for (QAction *menuAction : menus) {
        const QChar key = mnemonicOf(menuAction->text());
        // The menu bar is a scope of its own: a key used here may be used again inside a menu.
        if (key.isNull() || used.contains(key))
            faults << QStringLiteral("menu bar: %1").arg(menuAction->text());
        used.insert(key, menuAction->text());
        QMenu *menu = menuAction->menu();
        QVERIFY(menu != nullptr);
        // Submenus fill as they open, as the user opens them.
        emit menu->aboutToShow();
        for (const QString &fault : mnemonicFaults(menu))
            faults << menuAction->text() + QStringLiteral(": ") + fault;
        // The entries are asked for only after the signal above, so those added on opening are
        // included. The same order holds for each submenu, one level down.
        for (QAction *item : menu->actions()) {
            if (QMenu *sub = item->menu()) {
                emit sub->aboutToShow();
                for (const QString &fault : mnemonicFaults(sub))
                    faults << item->text() + QStringLiteral(": ") + fault;
            }
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

void TestAccessibility::everyToolBarCommandIsInAMenu()
{
    startMainWindow();
    QSet<QAction *> inMenus;
    // A std::function, because the lambda has to call itself by name for submenus; it captures
    // itself and the set by reference.
    std::function<void(const QMenu *)> collect = [&](const QMenu *menu) {
        for (QAction *item : menu->actions()) {
            inMenus.insert(item);
            if (item->menu())
                collect(item->menu());
        }
    };
    for (QAction *menuAction : m_form->menuBar()->actions())
        collect(menuAction->menu());
    for (QAction *entry : m_form->ToolBar1()->actions()) {
        auto *button = qobject_cast<QToolButton *>(m_form->ToolBar1()->widgetForAction(entry));
        if (button == nullptr)
            continue;
        // The set compares pointers, so the menu must hold the same QAction as the button; another
        // action with the same caption does not count.
        QVERIFY2(inMenus.contains(button->defaultAction()), qPrintable(button->defaultAction()->objectName()));
    }
}

void TestAccessibility::jobsAreCheckedWithTheSpaceKey()
{
    startMainWindow();
    TJobDefinitionTree *tree = m_form->activePage()->Tree();
    tree->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    // Plain indexes, not persistent ones: they can be used after the key presses only as long as
    // checking a job leaves the rows in place.
    const QModelIndex group = tree->model()->index(0, 0);
    const QModelIndex job = tree->model()->index(0, 0, group);
    QVERIFY(job.isValid());
    tree->setCurrentIndex(job);
    // A screen reader hears the job's name and whether it is checked, as the eye sees it.
    QAccessibleTableInterface *table = QAccessible::queryAccessibleInterface(tree)->tableInterface();
    QVERIFY(table != nullptr);
    const auto cell = [&]() -> QAccessibleInterface * {
        // The accessible table numbers the visible rows of all levels in one run, so the job's row
        // in its group is no use: with the group at 0, its first job is at 1. Hence the search by
        // name.
        for (int row = 0; row < table->rowCount(); ++row) {
            QAccessibleInterface *first = table->cellAt(row, 0);
            if (first != nullptr && first->text(QAccessible::Name) == job.data().toString())
                return first;
        }
        return nullptr;
    };
    QVERIFY(cell() != nullptr);
    QVERIFY(cell()->state().checkable);
    // Taken from the model rather than assumed, so the test holds whichever way the sample job
    // starts: unchecked, it must go to checked and back.
    const bool before = job.data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked;
    QCOMPARE(bool(cell()->state().checked), before);
    QTest::keyClick(tree, Qt::Key_Space);
    QCOMPARE(job.data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked, !before);
    QCOMPARE(bool(cell()->state().checked), !before);
    // The second press shows that the key toggles, and does not merely set the check.
    QTest::keyClick(tree, Qt::Key_Space);
    QCOMPARE(job.data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked, before);
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
