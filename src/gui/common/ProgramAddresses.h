// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QUrl>

// The outside addresses the program opens through the desktop.
namespace ProgramAddresses {

inline QUrl donationPage()
{
    return QUrl(QStringLiteral("https://corvalent.example.org/donate"));
}

inline QString makerMail()
{
    return QStringLiteral("maker@corvalent.example.org");
}

// A new message to the maker with the subject "Corvalent".
inline QUrl mailLink()
{
    return QUrl(QStringLiteral("mailto:") + makerMail() + QStringLiteral("?subject=Corvalent"));
}

inline QUrl makerPage()
{
    return QUrl(QStringLiteral("https://corvalent.example.org"));
}

} // namespace ProgramAddresses
