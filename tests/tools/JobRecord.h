// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/documents/TJobNodeData.h"

// A job record for tests.
inline TJobNodeData jobRecord(
    const QString &caption, const QString &destination, const QString &items, const QString &exclusions = QString())
{
    // Fields not set below keep the defaults of TJobNodeData, so a test that needs other values
    // changes them on the returned record.
    TJobNodeData record;
    record.NodeType = ntJob;
    record.Caption = caption;
    record.DestinationDirectory = destination;
    record.ItemsToPack = items;
    record.ExcludeFileList = exclusions;
    return record;
}
