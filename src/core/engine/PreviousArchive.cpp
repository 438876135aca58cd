// SPDX-License-Identifier: GPL-3.0-or-later
#include "PreviousArchive.h"
#include "StatusTexts.h"

#include "ArchiveRetention.h"

namespace PreviousArchive {

namespace {

const QByteArray commentStart = QByteArrayLiteral("Corvalent: every file read ");

} // namespace

QByteArray fullReadComment(const QDateTime &moment)
{
    return commentStart + moment.toUTC().toString(Qt::ISODate).toLatin1();
}

QDateTime fullReadMoment(const QByteArray &comment)
{
    if (!comment.startsWith(commentStart))
        return {};
    return QDateTime::fromString(QString::fromLatin1(comment.sliced(commentStart.size())), Qt::ISODate);
}

TPreviousArchive choose(
    const Platform::DirectoryHandle &destination, const TPackerCommand &command, const QDateTime &now, QString *problem)
{
    TPreviousArchive previous;
    if (!command.buildOnPrevious || !destination.isValid())
        return previous;
    previous.name
        = ArchiveRetention::newest(destination.descriptor(), ArchiveRetention::captionOf(command.archiveName));
    if (previous.name.isEmpty() || previous.name == command.archiveName)
        return {};
    // Listed as this user's file a moment ago; opened without following a link, and looked
    // at again once open, since someone who may write to the destination can swap it.
    previous.file = destination.openOwnRegularFile(previous.name);
    if (!previous.file.isValid()) {
        *problem = StatusTexts::text(StatusTexts::BaseNotOpened).arg(previous.name, previous.file.errorString());
        return {};
    }
    previous.facts = ZipArchiveEnd::read(previous.file);
    if (!previous.facts.valid) {
        *problem = StatusTexts::text(StatusTexts::BaseNotWhole).arg(previous.name);
        return {};
    }
    if (command.fullReadAfterDays > 0) {
        // An archive that does not tell when its files were all read was not made by reading
        // them all, as far as anyone can tell.
        const QDateTime fullRead = fullReadMoment(previous.facts.comment);
        if (!fullRead.isValid() || fullRead.addDays(command.fullReadAfterDays) <= now)
            return {};
    }
    return previous;
}

} // namespace PreviousArchive
