// SPDX-License-Identifier: GPL-3.0-or-later
#include "Translations.h"

#include "InstallLayout.h"
#include "core/common/ProgramDir.h"
#include "core/common/ProgramSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace Translations {

namespace {

const QString fileStem = QStringLiteral("corvalent");
const QString english = QStringLiteral("en");

// Installs a translator the application owns; false when none fits `locale` in `folder`.
bool installOne(QCoreApplication &app, const QLocale &locale, const QString &stem, const QString &folder)
{
    auto *translator = new QTranslator(&app);
    if (!translator->load(locale, stem, QStringLiteral("_"), folder)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

} // namespace

QList<Language> offered()
{
    return { { english, QStringLiteral("English") }, { QStringLiteral("de"), QStringLiteral("Deutsch") },
        { QStringLiteral("fr"), QStringLiteral("Français") } };
}

QString folderFor(const QString &programDir)
{
    const QString beside = QDir(programDir).filePath(QStringLiteral("translations"));
    if (QFileInfo(beside).isDir())
        return beside;
    return QDir::cleanPath(
        QDir(programDir).filePath(QString::fromUtf8(DataFromProgramDir) + QStringLiteral("/translations")));
}

QString install(QCoreApplication &app, const QString &code, const QString &folder)
{
    QLocale locale = code.isEmpty() ? QLocale::system() : QLocale(code);
    if (!installOne(app, locale, fileStem, folder)) {
        locale = QLocale(english);
        if (!installOne(app, locale, fileStem, folder))
            return {};
    }
    // Names of days and the like in the same language as the texts.
    QLocale::setDefault(locale);
    // Qt's own texts: the buttons of message boxes, the file choosers' labels.
    installOne(app, locale, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    const QString name = locale.name();
    return name.left(name.indexOf(u'_'));
}

QString installChosen(QCoreApplication &app)
{
    TProgramSettings settings;
    settings.read(TProgramSettings::fileNameFor(ProgramDir()));
    return install(app, settings.language(), folderFor(ProgramDir()));
}

} // namespace Translations
