// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// Writes a job file holding one expanded group with `jobs` (the last one unchecked) and
// one top-level job "Loose notes".
bool WriteSampleJobFile(const QString &path, const QString &group, const QStringList &jobs);
