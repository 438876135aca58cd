// SPDX-License-Identifier: GPL-3.0-or-later
#include "SampleJobFiles.h"

#include "core/documents/TJobDocument.h"

// Fills a TJobDocument in memory, first the group with its jobs and then a loose job, and saves it
// to the path, returning whether that worked.
bool WriteSampleJobFile(const QString &path, const QString &group, const QStringList &jobs)
{
    TJobDocument document;
    const QModelIndex groupNode = document.AddGroup(group);
    for (const QString &job : jobs) {
        TJobNodeData record;
        record.NodeType = ntJob;
        record.Caption = job;
        // Each item is quoted and ended by a bar: "Docs" gives "/home/user/Docs"|"/home/user/Docs
        // archive"|.
        record.ItemsToPack = QStringLiteral("\"/home/user/%1\"|\"/home/user/%1 archive\"|").arg(job);
        record.DestinationDirectory = QStringLiteral("\"/media/backup/%1\"").arg(job);
        record.ExcludeFileList = QStringLiteral("*.tmp *.bak");
        document.AddJob(groupNode, record);
    }
    // An empty list has no last row to uncheck; with three jobs it is row 2.
    if (!jobs.isEmpty())
        document.setChecked(document.index(int(jobs.size()) - 1, 0, groupNode), false);
    TJobNodeData loose;
    loose.NodeType = ntJob;
    loose.Caption = QStringLiteral("Loose notes");
    loose.ItemsToPack = QStringLiteral("\"/home/user/notes.txt\"|");
    loose.DestinationDirectory = QStringLiteral("/media/backup");
    // The invalid parent index puts this job at the top level.
    document.AddJob({}, loose);
    document.setExpanded(groupNode, true);
    return document.SaveToFile(path);
}
