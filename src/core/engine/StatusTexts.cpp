// SPDX-License-Identifier: GPL-3.0-or-later
#include "StatusTexts.h"

#include "PackingProgram.h"

#include <QCoreApplication>
#include <QList>
#include <QRegularExpression>

#include <algorithm>

namespace StatusTexts {

namespace {

// Statuses longer than this are shown as they are: no status a run writes comes near it.
constexpr qsizetype LongestTranslated = 4096;
// Texts inside texts, at most this deep.
constexpr int DeepestNesting = 6;

struct Pattern
{
    QString source;
    // The literal text before the first place and after the last: a cheap test first.
    QString head;
    QString tail;
    QRegularExpression expression;
    // The place each captured group fills: 1 for "%1".
    QList<int> places;
    qsizetype literalLength = 0;
};

Pattern patternOf(const QString &source)
{
    static const QRegularExpression place(QStringLiteral("%(\\d)"));
    Pattern pattern { source, {}, {}, {}, {}, 0 };
    QString expression = QStringLiteral("\\A");
    qsizetype literalFrom = 0;
    QRegularExpressionMatchIterator places = place.globalMatch(source);
    while (places.hasNext()) {
        const QRegularExpressionMatch match = places.next();
        const QString literal = source.mid(literalFrom, match.capturedStart() - literalFrom);
        if (pattern.places.isEmpty())
            pattern.head = literal;
        pattern.literalLength += literal.size();
        expression += QRegularExpression::escape(literal) + QStringLiteral("(.*)");
        pattern.places << match.captured(1).toInt();
        literalFrom = match.capturedEnd();
    }
    pattern.tail = source.mid(literalFrom);
    if (pattern.places.isEmpty())
        pattern.head = pattern.tail;
    pattern.literalLength += pattern.tail.size();
    pattern.expression
        = QRegularExpression(expression + QRegularExpression::escape(pattern.tail) + QStringLiteral("\\z"),
            QRegularExpression::DotMatchesEverythingOption);
    return pattern;
}

// The texts that are all places but for their joints, in the order they are tried after every
// other: joined parts are split first, so that each is found on its own.
const char *const Joints[] = { Joined, CommandFailed, WithReason };

const char *const Sources[] = { Pending, Paused, AbortedByUser, Processing, Finished, Failed, NotStarted,
    PackerNotStarted, NoPrivateFolder, NoOutputPipe, StagingNotRecorded, FolderNotMade, NothingPacked, Crashed,
    UnknownExitStatus, BaseNotCopied, NoArchiveWritten, ArchiveKept, ArchiveNotKept, ArchiveRenamed, BaseNotBuiltOn,
    EveryFileReadAgain, OnePackedAnew, SomePackedAnew, BaseNotOpened, BaseNotWhole, FolderUnread, OneLost, SomeLost,
    AndMore, OneSpecial, SomeSpecial, OneRemoved, SomeRemoved, NotRemoved, OneRemovedAt, SomeRemovedAt, NotRemovedAt,
    CopyingTo, CopiedTo, CopyFailed, CopyStopped, NameTaken, NameUnusable, NamesTaken, CommandBefore, CommandAfter,
    CommandSignalled, CommandExitStatus, CommandNotStarted, CommandNotNamed, NoDestination, NotAFolder, NotCreated,
    NotWritable, DestinationNotUsable, EmptyPattern, PatternAsOption, PatternAsList, ItemMissing, ItemMatchesNothing,
    LastRunFailed, LastRunNotStarted, OverdueSince, OverdueNever };

// Most literal text first: a text with words of its own wins over a shorter one, and every one
// over the joints.
const QList<Pattern> &patterns()
{
    static const QList<Pattern> all = [] {
        QList<Pattern> list;
        for (const char *source : Sources)
            list << patternOf(text(source));
        for (int status = 0; status <= PackingProgram::HighestKnownExitStatus; ++status) {
            const QString message = PackingProgram::exitStatusMessage(status);
            if (!message.isEmpty())
                list << patternOf(message);
        }
        std::stable_sort(list.begin(), list.end(),
            [](const Pattern &a, const Pattern &b) { return a.literalLength > b.literalLength; });
        for (const char *source : Joints)
            list << patternOf(text(source));
        return list;
    }();
    return all;
}

QString translated(const QString &status, int depth)
{
    if (depth > DeepestNesting)
        return status;
    for (const Pattern &pattern : patterns()) {
        if (!status.startsWith(pattern.head) || !status.endsWith(pattern.tail))
            continue;
        const QRegularExpressionMatch match = pattern.expression.match(status);
        if (!match.hasMatch())
            continue;
        QString result = QCoreApplication::translate("StatusTexts", pattern.source.toUtf8().constData());
        // Filled in one go: a place's text may itself hold "%1".
        QStringList filling(
            pattern.places.isEmpty() ? 0 : *std::max_element(pattern.places.cbegin(), pattern.places.cend()));
        for (qsizetype group = 0; group < pattern.places.size(); ++group)
            filling[pattern.places.at(group) - 1] = translated(match.captured(int(group) + 1), depth + 1);
        switch (filling.size()) {
        case 0:
            return result;
        case 1:
            return result.arg(filling.at(0));
        case 2:
            return result.arg(filling.at(0), filling.at(1));
        case 3:
            return result.arg(filling.at(0), filling.at(1), filling.at(2));
        default:
            return result.arg(filling.at(0), filling.at(1), filling.at(2), filling.at(3));
        }
    }
    return status;
}

} // namespace

QString text(const char *source)
{
    return QString::fromUtf8(source);
}

QString joined(QString status, const QStringList &parts)
{
    for (const QString &part : parts) {
        if (!part.isEmpty())
            status = status.isEmpty() ? part : text(Joined).arg(status, part);
    }
    return status;
}

QString shown(const QString &status)
{
    if (status.isEmpty() || status.size() > LongestTranslated)
        return status;
    return translated(status, 0);
}

} // namespace StatusTexts
