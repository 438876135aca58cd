// SPDX-License-Identifier: GPL-3.0-or-later
#include "PackingProgram.h"

#include <QByteArrayView>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>

namespace PackingProgram {

namespace {

// Indexed by exit status, so order matters and a status without a message needs its "" to keep the
// later ones in place. The macro only marks the texts for translation: exitStatusMessage() returns
// them in English.
const std::array<const char *, HighestKnownExitStatus + 1> ExitStatusMessages {
    QT_TRANSLATE_NOOP("StatusTexts", "OK"),
    "",
    QT_TRANSLATE_NOOP("StatusTexts", "unexpected end of zip file"),
    QT_TRANSLATE_NOOP("StatusTexts", "a generic error in the zipfile format was detected"),
    QT_TRANSLATE_NOOP(
        "StatusTexts", "zip was unable to allocate memory for one or more buffers during program initialization"),
    QT_TRANSLATE_NOOP("StatusTexts", "a severe error in the zipfile format was detected"),
    "",
    QT_TRANSLATE_NOOP("StatusTexts", "invalid comment format"),
    QT_TRANSLATE_NOOP("StatusTexts", "zip -T failed or out of memory"),
    QT_TRANSLATE_NOOP("StatusTexts", "the user aborted zip prematurely with CTRL-C (or similar)"),
    QT_TRANSLATE_NOOP("StatusTexts", "zip encountered an error while using a temp file"),
    QT_TRANSLATE_NOOP("StatusTexts", "read or seek error"),
    QT_TRANSLATE_NOOP("StatusTexts", "zip has nothing to do"),
    QT_TRANSLATE_NOOP("StatusTexts", "missing or empty zip file"),
    QT_TRANSLATE_NOOP("StatusTexts", "error writing to a file"),
    QT_TRANSLATE_NOOP("StatusTexts", "zip was unable to create a file to write to"),
    QT_TRANSLATE_NOOP("StatusTexts", "bad command line parameters"),
    "",
    QT_TRANSLATE_NOOP("StatusTexts", "zip could not open a specified file to read"),
};

// "13K" and the like: zip's sizes with one of its unit letters.
std::optional<double> sizeOf(QByteArrayView text)
{
    static constexpr std::string_view units = "KMGTPE";
    double factor = 1;
    if (!text.isEmpty()) {
        if (const auto unit = units.find(text.back()); unit != std::string_view::npos) {
            // K is at index 0 and gives 1024 to the power 1, so "13K" is 13 * 1024 = 13312; M
            // gives the power 2.
            factor = std::pow(1024.0, double(unit + 1));
            text.chop(1);
        }
    }
    bool ok = false;
    const double value = text.toByteArray().toDouble(&ok);
    if (!ok || value < 0)
        return std::nullopt;
    return value * factor;
}

struct WarningPrefix
{
    WarningKind kind;
    // Has to end in ": ", since warningText() cuts off the last two characters.
    std::string_view text;
};

// Every warning zip 3.0 gives about one source path, the path following the text.
constexpr std::array<WarningPrefix, 6> WarningPrefixes { {
    { WarningKind::NotMatched, "name not matched: " },
    { WarningKind::NotOpened, "could not open for reading: " },
    { WarningKind::NotRead, "could not read input file: " },
    { WarningKind::FileAndFolder, "file and directory with the same name: " },
    { WarningKind::Special, "ignoring FIFO (Named Pipe) - use -FI to read: " },
    { WarningKind::Special, "ignoring special file: " },
} };

QByteArrayView withoutLeadingBlanks(QByteArrayView line)
{
    while (!line.isEmpty() && (line.front() == ' ' || line.front() == '\t' || line.front() == '\r'))
        line = line.sliced(1);
    return line;
}

// The dots at the end of an open line, after the blank zip writes before the first one; a
// name that ends in dots has no blank before them.
qsizetype trailingDots(QByteArrayView text)
{
    qsizetype dots = 0;
    while (dots < text.size() && text[text.size() - 1 - dots] == '.')
        ++dots;
    // " ...." gives 4 and "name..." gives 0. Text of nothing but dots gives 0 too, and the size
    // test keeps the index from falling below zero then.
    return dots > 0 && dots < text.size() && text[text.size() - 1 - dots] == ' ' ? dots : 0;
}

} // namespace

Warning parseWarning(QByteArrayView line)
{
    line = withoutLeadingBlanks(line);
    static constexpr QByteArrayView warning = "zip warning: ";
    if (!line.startsWith(warning))
        return {};
    line = line.sliced(warning.size());
    for (const WarningPrefix &prefix : WarningPrefixes) {
        const QByteArrayView text(prefix.text.data(), qsizetype(prefix.text.size()));
        // A prefix with no path after it is not taken as a warning about a path.
        if (line.startsWith(text) && line.size() > text.size())
            return { prefix.kind, line.sliced(text.size()).toByteArray() };
    }
    return {};
}

QString warningText(WarningKind kind)
{
    for (const WarningPrefix &prefix : WarningPrefixes) {
        // Special has two prefixes; the first in the table, the FIFO one, gives its text.
        if (prefix.kind == kind)
            return QString::fromLatin1(prefix.text.data(), qsizetype(prefix.text.size()) - 2);
    }
    return {};
}

QByteArray addedFolder(QByteArrayView line)
{
    // A folder is always stored; a name with a line break never makes a whole line here.
    static constexpr QByteArrayView adding = "adding: ";
    static constexpr QByteArrayView stored = "/ (stored 0%)";
    const qsizetype start = line.indexOf(adding);
    // The length test rules out the two texts overlapping, which would make the length taken below
    // too small or negative.
    if (start < 0 || !line.endsWith(stored) || start + adding.size() + stored.size() > line.size())
        return {};
    // The + 1 keeps the "/" that `stored` begins with: "adding: src/sub/ (stored 0%)" gives
    // "src/sub/".
    return line.sliced(start + adding.size(), line.size() - start - adding.size() - stored.size() + 1).toByteArray();
}

int skippedCount(QByteArrayView line)
{
    line = withoutLeadingBlanks(line);
    static constexpr QByteArrayView skipped = "skipped:";
    if (!line.startsWith("files/entries read:"))
        return -1;
    const qsizetype at = line.indexOf(skipped);
    if (at < 0)
        return -1;
    QByteArrayView count = withoutLeadingBlanks(line.sliced(at + skipped.size()));
    const qsizetype end = count.indexOf(' ');
    bool ok = false;
    // The number ends at the next blank, or at the end of the line when there is none. A failed
    // conversion gives -1, so that 0 still means a summary with nothing skipped.
    const int value = count.first(end < 0 ? count.size() : end).toInt(&ok);
    return ok ? value : -1;
}

int progressPercent(QByteArrayView line)
{
    const qsizetype open = line.indexOf('[');
    const qsizetype close = line.indexOf(']');
    // The entry counts before the bracket must hold a "/", so a line that merely has brackets in
    // it, say in a file name, is not read as progress.
    if (open < 0 || close < open || !line.first(open).trimmed().contains('/'))
        return -1;
    const QByteArrayView bytes = line.sliced(open + 1, close - open - 1);
    const qsizetype slash = bytes.indexOf('/');
    if (slash < 0)
        return -1;
    const std::optional<double> done = sizeOf(bytes.first(slash).trimmed());
    const std::optional<double> left = sizeOf(bytes.sliced(slash + 1).trimmed());
    if (!done || !left)
        return -1;
    // Nothing done and nothing to do, as with only empty files: answered here because the division
    // below would be by zero.
    if (*done + *left <= 0)
        return 0;
    // The total is done plus left. "[ 10M/ 30M]" with four dots at the end of the line gives 100 *
    // (10 + 4) / 40 = 35. The sizes are rounded and dots can carry the sum past the total, hence
    // the clamp.
    return std::clamp(int(100 * (*done + trailingDots(line.sliced(close + 1)) * DotSize) / (*done + *left)), 0, 100);
}

bool isPackedEntryLine(QByteArrayView line)
{
    const qsizetype close = line.indexOf(']');
    if (close < 0)
        return false;
    // The word must follow the bracket directly, so "adding: " further on, inside a name, doesn't
    // count.
    line = withoutLeadingBlanks(line.sliced(close + 1));
    return line.startsWith("adding: ") || line.startsWith("updating: ");
}

bool isArchiveReadError(int status)
{
    // Unexpected end, format errors, a read or seek error, a missing or empty archive.
    return status == 2 || status == 3 || status == 5 || status == 11 || status == 13;
}

QString dotSizeSwitch()
{
    // Must stay equal to DotSize, by which progressPercent() counts each dot; changing one alone
    // would skew the percentage while a big file is packed.
    return QStringLiteral("1m");
}

QString FileName()
{
    return QStringLiteral("zip.exe");
}

bool isPresentIn(const QString &directory)
{
    return QFileInfo::exists(directory + FileName());
}

QString exitStatusMessage(int status)
{
    // Tested before the cast below, which would turn a negative status into a huge index.
    if (status < 0 || status > HighestKnownExitStatus)
        return {};
    return QString::fromLatin1(ExitStatusMessages[static_cast<std::size_t>(status)]);
}

QProcessEnvironment environment()
{
    // Nearly always neither is set: zip then inherits this program's environment as it is,
    // without a copy made and converted for every run.
    if (!qEnvironmentVariableIsSet("ZIPOPT") && !qEnvironmentVariableIsSet("ZIP"))
        return QProcessEnvironment(QProcessEnvironment::InheritFromParent);
    // The inheriting form above holds no variables of its own, so taking two out needs this full
    // copy.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("ZIPOPT"));
    environment.remove(QStringLiteral("ZIP"));
    return environment;
}

} // namespace PackingProgram
