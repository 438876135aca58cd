// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// Replaces \ / : * ? < > | , " and control characters by "_", then trims blanks at both ends.
QString SanitizeName(const QString &text);

// "a|b|" <-> {"a", "b"}: no quoting of any kind, empty pieces dropped.
QStringList SplitItemsToPack(const QString &text);
QString JoinItemsToPack(const QStringList &items);
