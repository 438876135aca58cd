// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

class QCoreApplication;

// The program's languages: which are offered, where their translations lie and putting
// them in place before the first text is made.
namespace Translations {

struct Language
{
    // "en", "de", "fr": the settings' value and the translation file's suffix.
    QString code;
    // Its own name, as its speakers write it.
    QString name;
};

// The languages a user can choose besides the system's, in the order offered.
QList<Language> offered();

// Where the compiled translations lie for a program in `programDir`: a "translations" folder
// beside the program (a build, or a copy of the user's own) before the installed data folder.
QString folderFor(const QString &programDir);

// Loads the program's and Qt's translations for `code` ("" follows the system's locale) from
// `folder` and installs them on the application. A language without a translation of ours
// gets the English one, which mends the wording of the original texts. The language's locale
// becomes the default (QLocale()), for names of days and the like. Returns the language
// whose translation was installed ("" when none could be read).
QString install(QCoreApplication &app, const QString &code, const QString &folder);

// install() for this program: the language chosen in the settings ("Language"), else the
// system's, from the folder beside the program or installed.
QString installChosen(QCoreApplication &app);

} // namespace Translations
