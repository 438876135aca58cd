// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <cstdint>

// Other values can only come from a hand-edited file; they are kept as read and treated as
// "not a group" everywhere, but never as ntJob where a job is required.
enum TJobNodeType : std::uint8_t {
    ntGroup = 0,
    ntJob = 1,
};

// The record of one node of a job tree, as the document hands it out. Check and expanded
// states belong to the tree.
struct TJobNodeData
{
    std::uint8_t NodeType = ntGroup;
    bool DestinationError = false;
    QString Caption;
    QString ItemsToPack;
    QString DestinationDirectory;
    QString ExcludeFileList;
    // How many of the job's newest archives its destination keeps; 0 keeps all.
    int KeepArchives = 0;
    // Whether a run may build its archive on the job's previous one, reading only the files
    // that changed; off: every run reads every file.
    bool BuildOnPrevious = true;
    // The rclone remote path ("REMOTE:PATH") each archive is also copied to; empty: none.
    QString CopyTo;

    bool isGroup() const { return NodeType == ntGroup; }
    bool isJob() const { return NodeType == ntJob; }
};
