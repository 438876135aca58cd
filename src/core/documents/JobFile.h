// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

// The job file (".zal"): an ini text with a warning, the document's layout and one section
// per tree node, numbered in pre-order. TJobDocument reads and writes it.
namespace JobFile {

inline const QString WarningSection = QStringLiteral("WARNING");
inline const QString WarningKey = QStringLiteral("IMPORTANT");
inline const QString warningText = QStringLiteral("This is automatically generated file, do not edit");

inline const QString GeneralSection = QStringLiteral("General");
inline const QString FileVersionKey = QStringLiteral("FileVersion");
inline const QString FileVersion = QStringLiteral("1.00");
inline const QString DetailPercentKey = QStringLiteral("DetailTabInPerc");
// By column index: Caption, Items To Pack, Destination Archive, Exclude List.
inline const QString WidthKeys[] = {
    QStringLiteral("CaptionWidth"),
    QStringLiteral("ItemsToPackWidth"),
    QStringLiteral("DestArchiveWidth"),
    QStringLiteral("ExcludeExtWidth"),
};

// The keys of a node section, in the order they are written.
inline const QString CaptionKey = QStringLiteral("Caption");
inline const QString CheckedKey = QStringLiteral("Checked");
inline const QString DestinationKey = QStringLiteral("DestinationDirectory");
inline const QString ItemsToPackKey = QStringLiteral("ItemsToPack");
inline const QString ExcludeKey = QStringLiteral("ExcludeFileList");
inline const QString NodeTypeKey = QStringLiteral("NodeType");
inline const QString GroupNameKey = QStringLiteral("GroupName");
inline const QString ExpandedKey = QStringLiteral("Expanded");
// Written last, and only when not 0: files without it stay as they were.
inline const QString KeepArchivesKey = QStringLiteral("KeepArchives");
// Written only when off ("0"), after KeepArchives, for the same reason.
inline const QString BuildOnPreviousKey = QStringLiteral("BuildOnPrevious");
// The remote path each archive is also copied to ("REMOTE:PATH"); written last, and only when set.
inline const QString CopyToKey = QStringLiteral("CopyTo");

inline const QString DefaultCaption = QStringLiteral("Caption");
constexpr int DefaultChecked = 1;

// A section is a node when its name converts to a non-zero integer; the number itself is
// not used, the file order is.
inline bool isNodeSection(QStringView name)
{
    bool isNumber = false;
    return name.toInt(&isNumber) != 0 && isNumber;
}

} // namespace JobFile
