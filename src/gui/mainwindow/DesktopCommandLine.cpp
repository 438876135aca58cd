// SPDX-License-Identifier: GPL-3.0-or-later
#include "DesktopCommandLine.h"

#include <ProgramVersion.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

// Turns the argument list into a result that holds either the files to open or a text to print,
// without printing or exiting itself. answer() then acts on that result: it prints the text and
// gives an exit code, or gives nothing when the program is to run.
DesktopCommandLine DesktopCommandLine::parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "DesktopCommandLine", "Keeps backup jobs in job files and packs every checked job into a dated ZIP archive."));
    const QCommandLineOption help(QStringList { QStringLiteral("h"), QStringLiteral("help") },
        QCoreApplication::translate("DesktopCommandLine", "Show this help."));
    const QCommandLineOption version(QStringList { QStringLiteral("v"), QStringLiteral("version") },
        QCoreApplication::translate("DesktopCommandLine", "Show the version."));
    parser.addOptions({ help, version });
    parser.addPositionalArgument(QStringLiteral("FILE"),
        QCoreApplication::translate("DesktopCommandLine",
            "Job files (.zal) to open, each in a tab; of the window already open when the "
            "program runs."),
        QStringLiteral("[FILE...]"));

    DesktopCommandLine result;
    // The first argument is taken as the program name. Errors come before help and help before
    // version, so "-v -h" shows the help.
    if (!parser.parse(arguments)) {
        result.outcome = Outcome::Error;
        result.text = parser.errorText() + u'\n';
    } else if (parser.isSet(help)) {
        result.outcome = Outcome::Help;
        result.text = parser.helpText();
    } else if (parser.isSet(version)) {
        result.outcome = Outcome::Version;
        result.text = QStringLiteral("corvalent ") + QLatin1String(ProgramVersion) + u'\n';
    } else {
        // Made absolute here because a running start may have another current folder: from
        // /home/u, "../jobs/a.zal" becomes "/home/jobs/a.zal".
        for (const QString &file : parser.positionalArguments())
            result.files << QDir::cleanPath(QFileInfo(file).absoluteFilePath());
    }
    return result;
}

std::optional<int> DesktopCommandLine::answer() const
{
    if (outcome == Outcome::Run)
        return std::nullopt;
    // Converted to the locale's encoding, since fputs writes plain bytes.
    const QByteArray bytes = text.toLocal8Bit();
    std::fputs(bytes.constData(), outcome == Outcome::Error ? stderr : stdout);
    return outcome == Outcome::Error ? 2 : 0;
}
