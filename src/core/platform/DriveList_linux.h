// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DriveList.h"

namespace Platform {

// Where the Linux drive list reads the system's state; tests point it at fixture trees.
struct LinuxDriveRoots
{
    // The mount table in the mountinfo format.
    QString mountInfo = QStringLiteral("/proc/self/mountinfo");
    // The root of a sysfs tree: dev/block/MAJ:MIN links, devices/, bus/usb.
    QString sysfs = QStringLiteral("/sys");
    // Links named after volume labels (escaped as \xHH) that point to the block devices.
    QString byLabel = QStringLiteral("/dev/disk/by-label");
};

// ListUsbDrives() over the given roots instead of the running system's.
QList<UsbDrive> ListUsbDrives(const LinuxDriveRoots &roots);

} // namespace Platform
