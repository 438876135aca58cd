// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

// A job file of 20,000 nodes: 1,000 expanded groups of 19 checked jobs each, with paths,
// destinations and exclusions of a realistic length.
inline QByteArray largeJobFile(int groups = 1000, int jobsPerGroup = 19)
{
    QByteArray text = "[WARNING]\r\nIMPORTANT=This is automatically generated file, do not edit\r\n\r\n"
                      "[General]\r\nFileVersion=1.00\r\nDetailTabInPerc=30\r\nCaptionWidth=120\r\n"
                      "ItemsToPackWidth=200\r\nDestArchiveWidth=100\r\nExcludeExtWidth=300\r\n";
    int n = 0;
    for (int g = 0; g < groups; ++g) {
        const QByteArray group = "Group " + QByteArray::number(g);
        text += "\r\n[" + QByteArray::number(++n) + "]\r\nCaption=" + group
            + "\r\nChecked=0\r\nDestinationDirectory=\r\nItemsToPack=\r\nExcludeFileList=\r\nNodeType=0\r\nExpanded="
              "1\r\n";
        for (int j = 0; j < jobsPerGroup; ++j) {
            const QByteArray job = "Job " + QByteArray::number(g) + "-" + QByteArray::number(j);
            text += "\r\n[" + QByteArray::number(++n) + "]\r\nCaption=" + job
                + "\r\nChecked=1\r\nDestinationDirectory=\"/srv/backup/" + group + "\"\r\nItemsToPack=\"/home/user/"
                + job + "/documents\"|\"/home/user/" + job
                + "/mail\"|\r\nExcludeFileList=*.tmp *.bak\r\n"
                  "NodeType=1\r\nGroupName="
                + group + "\r\n";
        }
    }
    return text;
}
