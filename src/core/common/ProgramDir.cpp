// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramDir.h"

#include "InstallLayout.h"
#include "PathText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

// Locates the running program and derives from its folder which runner a schedule should start and
// whether this copy is the user's own. Folders and links are compared in canonical form, so
// different routes to one place count as equal. The ownership test touches the disk, because it
// creates a short-lived file.
QString ProgramDir()
{
    return withTrailingDelimiter(QCoreApplication::applicationDirPath());
}

QString scheduledRunner(const QString &programDir)
{
    const QString name = QStringLiteral("corvalent-run");
    const QString beside = QDir(programDir).filePath(name);
    const QString linked
        = QDir::cleanPath(QDir(programDir).filePath(QString::fromUtf8(BinFromProgramDir) + u'/' + name));
    const QString runner = QFileInfo(beside).canonicalFilePath();
    // canonicalFilePath() is empty for a missing file, so without the first test a missing runner
    // would equal a dangling link.
    if (!runner.isEmpty() && QFileInfo(linked).isSymLink() && QFileInfo(linked).canonicalFilePath() == runner)
        return linked;
    return beside;
}

QStringList systemPrefixes()
{
    const QString injected = qEnvironmentVariable("CORVALENT_SYSTEM_PREFIXES");
    if (!injected.isEmpty())
        return injected.split(u':', Qt::SkipEmptyParts);
    return { QStringLiteral("/usr"), QStringLiteral("/usr/local"), QStringLiteral("/opt") };
}

bool isOwnCopy(const QString &programDir, const QStringList &installPrefixes)
{
    // Links resolved on both sides: /usr/bin/corvalent leads into /usr/lib/corvalent, and a
    // prefix may itself be reached through a link.
    const QString canonicalFolder = QFileInfo(programDir).canonicalFilePath();
    if (canonicalFolder.isEmpty())
        return false;
    const QString folder = withTrailingDelimiter(canonicalFolder);
    for (const QString &prefix : installPrefixes) {
        const QString canonical = QFileInfo(prefix).canonicalFilePath();
        // Both sides end in "/", so "/opt" does not match "/optional". A prefix that does not
        // exist keeps its own spelling: its empty canonical path would become "/" and match every
        // folder.
        if (folder.startsWith(withTrailingDelimiter(canonical.isEmpty() ? prefix : canonical)))
            return false;
    }
    // Tried, not judged from the permission bits: root passes those on a read-only mount.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".corvalent-probe-XXXXXX")));
    // The probe file is removed again when `probe` goes out of scope.
    return probe.open();
}
