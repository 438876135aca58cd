// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

// The removable drives archives can be sent to; one source file per platform.
namespace Platform {

struct UsbDrive
{
    // What a menu shows: "<mount point> - [<label>]", or "<mount point> - [Removable Disk]"
    // for a volume without a label.
    QString caption;
    // The directory that receives the archives: the mount point. Kept apart from the caption,
    // which cannot be split back reliably because a label may itself contain " - [".
    QString destination;

    bool operator==(const UsbDrive &) const = default;
};

// The mounted volumes that sit on a USB device (a stick or a USB hard disk alike), in
// mount-point order, each mount point once. Network and other device-less mounts are passed
// over without being touched, so a dead one cannot block the caller.
QList<UsbDrive> ListUsbDrives();

} // namespace Platform
