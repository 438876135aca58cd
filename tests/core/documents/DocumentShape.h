// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/documents/TJobDocument.h"

// The tree as text: captions in pre-order, children in parentheses, a "*" after a checked
// job, e.g. "Home(Docs*,Mail),Work".
inline QString documentShape(const TJobDocument &doc, const QModelIndex &parent = {})
{
    QStringList parts;
    for (int row = 0; row < doc.rowCount(parent); ++row) {
        const QModelIndex child = doc.index(row, 0, parent);
        QString part = doc.nodeData(child)->Caption;
        if (doc.isChecked(child))
            part += u'*';
        if (doc.rowCount(child) > 0)
            part += u'(' + documentShape(doc, child) + u')';
        parts.append(part);
    }
    return parts.join(u',');
}

inline QModelIndex nodeNamed(const TJobDocument &doc, const QString &caption)
{
    return doc.FindNodeByCaption(caption);
}

// A document built from a compact description: "G:Home" appends a top-level group,
// "G:Inner>Home" a group that becomes the first child of Home (as a drop would place it),
// "J:Docs>Home" a checked job at the end of Home, "J:Solo" a top-level job.
inline void buildDocument(TJobDocument &doc, const QStringList &description)
{
    for (const QString &item : description) {
        const bool group = item.startsWith(u"G:");
        const QString rest = item.mid(2);
        const QString caption = rest.section(u'>', 0, 0);
        const QString parent = rest.section(u'>', 1);
        const QModelIndex parentIndex = parent.isEmpty() ? QModelIndex() : nodeNamed(doc, parent);
        if (group) {
            const QModelIndex added = doc.AddGroup(caption);
            if (parentIndex.isValid())
                doc.moveNode(added, parentIndex, TJobDocument::DropPosition::OnNode);
        } else {
            TJobNodeData record;
            record.Caption = caption;
            record.ItemsToPack = QStringLiteral("\"/data/%1\"|").arg(caption);
            doc.AddJob(parentIndex, record);
        }
    }
    doc.SetChanged(false);
}
