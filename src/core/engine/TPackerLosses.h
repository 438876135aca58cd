// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "EngineTypes.h"
#include "PackingProgram.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// What zip's output tells about the sources it could not pack. Fed zip's output line by line
// while it runs (the paths it names are looked at then), read once it has ended.
//
// Lost: a path zip did not find or could not name, a file it could not open or read, and a
// folder it added but could not list (zip says nothing about that one). Left out: FIFOs,
// sockets and devices, which an archive cannot hold; they do not fail a run.
class TPackerLosses
{
public:
    // `packedPaths`: the sources zip was given, in every pass.
    explicit TPackerLosses(const QList<QByteArray> &packedPaths = {});

    void takeLine(QByteArrayView line);

    int lostCount() const { return m_lostCount; }
    int specialCount() const { return int(m_special.size()); }
    // Left-out paths as zip printed them, in the order it did.
    QStringList specialFiles() const { return m_special; }

    // Status text and code of a run whose archive was written, zip having ended with
    // `exitStatus` (0, or 18 when it skipped something).
    std::pair<QString, TItemProcessingStatus> outcome(int exitStatus) const;
    // Status text of a run that packed nothing of what was chosen, zip having ended with
    // `exitStatus` (12, nothing to do, or an archive without entries): never OK.
    QString nothingPacked(int exitStatus) const;

private:
    struct Item
    {
        // The source argument without its trailing "/" ...
        QByteArray path;
        // ... and the name zip gives it inside the archive (no leading "/" or "./").
        QByteArray name;
        // Given with a "/" at its end: a link to a folder, packed as that folder.
        bool asFolder = false;
    };

    void lose(const QByteArray &path, const QString &reason);
    // What the status tells of the lost and of the left-out paths; "" for none.
    QString lostText() const;
    QString specialText() const;
    // The path on disk of an entry zip named `name`; empty when no item holds it.
    QByteArray pathOf(const QByteArray &name) const;
    bool isFolderItem(const QByteArray &name) const;

    QList<Item> m_items;
    int m_lostCount = 0;
    QString m_firstLost;
    QString m_firstReason;
    QStringList m_special;
    // Entries zip counts as skipped that are not losses: sockets, and the folder entry of a
    // link to a folder.
    int m_skippedOnPurpose = 0;
    int m_skipped = -1;
};
