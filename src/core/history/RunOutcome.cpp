// SPDX-License-Identifier: GPL-3.0-or-later
#include "RunOutcome.h"

#include <array>
#include <utility>

namespace RunOutcomes {

namespace {

// One table pairs each outcome with its word, and word() and fromWord() both search it, so what
// one writes the other reads back. A new outcome needs a row here.
constexpr std::array<std::pair<RunOutcome, const char *>, 4> words { {
    { RunOutcome::Ok, "ok" },
    { RunOutcome::Failed, "failed" },
    { RunOutcome::NotStarted, "not-started" },
    { RunOutcome::Aborted, "aborted" },
} };

} // namespace

bool isNotStartedStatus(const QString &status)
{
    // The run's own words for an end before zip started.
    return status.startsWith(QLatin1String("Not started: "));
}

QString copyFailedStart()
{
    return QStringLiteral("Failed: copy failed: ");
}

bool isCopyFailedStatus(const QString &status)
{
    return status.startsWith(copyFailedStart());
}

// An outcome without a row gives a null string.
QString word(RunOutcome outcome)
{
    for (const auto &[value, text] : words) {
        if (value == outcome)
            return QLatin1String(text);
    }
    return {};
}

// The comparison is exact, case included; TRunRecord::fromLine() drops a line whose word is
// unknown here.
std::optional<RunOutcome> fromWord(QStringView word)
{
    for (const auto &[value, text] : words) {
        if (word == QLatin1String(text))
            return value;
    }
    return std::nullopt;
}

} // namespace RunOutcomes
