#include "PackingProgram.h"

#include <QByteArrayView>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>

namespace PackingProgram {

namespace {

const std::array<const char *, HighestKnownExitStatus + 1> ExitStatusMessages {
    "OK",
    "",
    "unexpected end of zip file",
    "a generic error in the zipfile format was detected",
    "zip was unable to allocate memory for one or more buffers during program initialization",
    "a severe error in the zipfile format was detected",
    "",
    "invalid comment format",
    "zip -T failed or out of memory",
    "the user aborted zip prematurely with CTRL-C (or similar)",
    "zip encountered an error while using a temp file",
    "read or seek error",
    "zip has nothing to do",
    "missing or empty zip file",
    "error writing to a file",
    "zip was unable to create a file to write to",
    "bad command line parameters",
    "",
    "zip could not open a specified file to read",
};

// "13K" and the like: zip's sizes with one of its unit letters.
std::optional<double> sizeOf(QByteArrayView text)
{
    static constexpr std::string_view units = "KMGTPE";
    double factor = 1;
    if (!text.isEmpty()) {
        if (const auto unit = units.find(text.back()); unit != std::string_view::npos) {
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

// The dots at the end of an open line, after the blank zip writes before the first one; a
// name that ends in dots has no blank before them.
qsizetype trailingDots(QByteArrayView text)
{
    qsizetype dots = 0;
    while (dots < text.size() && text[text.size() - 1 - dots] == '.')
        ++dots;
    return dots > 0 && dots < text.size() && text[text.size() - 1 - dots] == ' ' ? dots : 0;
}

} // namespace

int ProgressPercent(QByteArrayView line)
{
    const qsizetype open = line.indexOf('[');
    const qsizetype close = line.indexOf(']');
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
    if (*done + *left <= 0)
        return 0;
    return std::clamp(int(100 * (*done + trailingDots(line.sliced(close + 1)) * DotSize) / (*done + *left)), 0, 100);
}

QString DotSizeSwitch()
{
    return QStringLiteral("1m");
}

QString FileName()
{
    return QStringLiteral("zip.exe");
}

QString ExitStatusMessage(int status)
{
    if (status < 0 || status > HighestKnownExitStatus)
        return {};
    return QString::fromLatin1(ExitStatusMessages[static_cast<std::size_t>(status)]);
}

QProcessEnvironment Environment()
{
    // Nearly always neither is set: zip then inherits this program's environment as it is,
    // without a copy made and converted for every run.
    if (!qEnvironmentVariableIsSet("ZIPOPT") && !qEnvironmentVariableIsSet("ZIP"))
        return QProcessEnvironment(QProcessEnvironment::InheritFromParent);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("ZIPOPT"));
    environment.remove(QStringLiteral("ZIP"));
    return environment;
}

} // namespace PackingProgram
