#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// A command line held as one text is split into arguments by the rules of the Windows C
// runtime, so that the same text means the same arguments on every platform:
// - only blanks and tabs separate arguments; double quotes toggle quoting and are removed;
// - inside quotes, two double quotes give one literal double quote;
// - backslashes are literal except before a double quote: 2n of them give n and the quote
//   toggles, 2n+1 give n and a literal quote;
// - the first argument (the program) knows no backslash rule: quotes toggle, nothing else.
namespace CommandLineText {

QStringList split(QStringView text);
// Splits as an argument after the program name would be split (no program-name rule).
QStringList splitArguments(QStringView text);

enum class Quoting { WhenNeeded, Always };
// The text that split() reads back as exactly `argument` (not for the program name).
QString quote(const QString &argument, Quoting quoting = Quoting::WhenNeeded);

} // namespace CommandLineText
