// SPDX-License-Identifier: GPL-3.0-or-later
#include "DriveList_linux.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QSet>

namespace Platform {

namespace {

struct Mount
{
    QByteArray id;
    QByteArray parentId;
    // "MAJ:MIN" of the mounted device.
    QByteArray device;
    bool hasBlockDevice = false;
    QString mountPoint;
    // After the " - " separator: the file system type and the mount source.
    QByteArray fileSystem;
    QByteArray source;
};

bool isOctalDigit(char c)
{
    return c >= '0' && c <= '7';
}

// The kernel writes blank, tab, line feed and backslash in mountinfo paths as \ooo.
QByteArray unescapeOctal(const QByteArray &text)
{
    QByteArray result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 3 < text.size() && isOctalDigit(text[i + 1]) && isOctalDigit(text[i + 2])
            && isOctalDigit(text[i + 3])) {
            result.append(char(((text[i + 1] - '0') << 6) | ((text[i + 2] - '0') << 3) | (text[i + 3] - '0')));
            i += 3;
        } else {
            result.append(text[i]);
        }
    }
    return result;
}

int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// udev names the by-label links after the label with unsafe bytes written as \xHH.
QByteArray unescapeHex(const QByteArray &text)
{
    QByteArray result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool escaped = text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x'
            && hexDigitValue(text[i + 2]) >= 0 && hexDigitValue(text[i + 3]) >= 0;
        if (escaped) {
            result.append(char(hexDigitValue(text[i + 2]) << 4 | hexDigitValue(text[i + 3])));
            i += 3;
        } else {
            result.append(text[i]);
        }
    }
    return result;
}

// Fields: mount id, parent id, MAJ:MIN, root in the file system, mount point, options, ...
QList<Mount> readMountInfo(const QString &path)
{
    QList<Mount> mounts;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return mounts;
    for (QByteArray line = file.readLine(); !line.isEmpty(); line = file.readLine()) {
        const QList<QByteArray> fields = line.trimmed().split(' ');
        if (fields.size() < 5)
            continue;
        const QList<QByteArray> majorMinor = fields[2].split(':');
        if (majorMinor.size() != 2)
            continue;
        bool majorOk = false;
        const uint major = majorMinor[0].toUInt(&majorOk);
        if (!majorOk)
            continue;
        // Major 0 is a mount without a block device of its own: network, FUSE and pseudo file
        // systems, and btrfs, which numbers its volumes anonymously.
        Mount mount { fields[0], fields[1], fields[2], major != 0, QFile::decodeName(unescapeOctal(fields[4])), {},
            {} };
        const qsizetype separator = fields.indexOf("-", 6);
        if (separator > 0 && separator + 2 < fields.size()) {
            mount.fileSystem = fields[separator + 1];
            mount.source = unescapeOctal(fields[separator + 2]);
        }
        mounts.append(mount);
    }
    return mounts;
}

// The mount each mount point reaches: one stacked on top of another (its parent is the mount
// below, on the same mount point) hides it. Should the table still list a mount point twice
// without that link, the later entry is the later mount and wins.
QMap<QString, Mount> visibleMounts(const QList<Mount> &mounts)
{
    QSet<QPair<QByteArray, QString>> covered;
    for (const Mount &mount : mounts)
        covered.insert({ mount.parentId, mount.mountPoint });
    QMap<QString, Mount> visible;
    for (const Mount &mount : mounts) {
        if (!covered.contains({ mount.id, mount.mountPoint }))
            visible.insert(mount.mountPoint, mount);
    }
    return visible;
}

// Kernel device name ("sdb1") -> label, from the links' names and targets.
QHash<QString, QString> readLabels(const QString &byLabel)
{
    QHash<QString, QString> labels;
    QDirIterator links(byLabel, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    while (links.hasNext()) {
        const QFileInfo link(links.next());
        if (!link.isSymLink())
            continue;
        const QString label = QString::fromUtf8(unescapeHex(QFile::encodeName(link.fileName())));
        labels.insert(QFileInfo(link.symLinkTarget()).fileName(), label);
    }
    return labels;
}

// The sysfs directory of a block device lies under the devices it hangs from, e.g.
// devices/pci0000:00/0000:00:14.0/usb2/2-1/2-1:1.0/host6/.../block/sdb/sdb1; a partition's
// parent directory is its whole disk. The device counts as USB when one of its ancestors
// belongs to the usb bus (its "subsystem" link leads to bus/usb), which holds for sticks,
// card readers and USB hard disks alike. `deviceLink` is a sysfs link to the device's
// directory. Returns the kernel device name, empty when not USB.
QString usbDeviceName(const QString &sysfs, const QString &usbBus, const QString &deviceLink)
{
    const QString deviceDir = QFileInfo(deviceLink).canonicalFilePath();
    if (deviceDir.isEmpty())
        return {};
    const QString devicesRoot = sysfs + QStringLiteral("/devices");
    for (QString dir = deviceDir; dir.startsWith(devicesRoot + u'/'); dir = QFileInfo(dir).path()) {
        if (QFileInfo(dir + QStringLiteral("/subsystem")).canonicalFilePath() == usbBus)
            return QFileInfo(deviceDir).fileName();
    }
    return {};
}

// The sysfs link to a mount's block device; empty for a mount that has none, which is never
// looked up further. A btrfs volume's own device number is anonymous (major 0); its mount
// source names the device it was mounted from ("/dev/sdb1"), found in class/block by name.
QString deviceLinkOf(const Mount &mount, const QString &sysfs)
{
    if (mount.hasBlockDevice)
        return sysfs + QStringLiteral("/dev/block/") + QString::fromLatin1(mount.device);
    if (mount.fileSystem != "btrfs" || !mount.source.startsWith("/dev/"))
        return {};
    const QString name = QFile::decodeName(mount.source.mid(mount.source.lastIndexOf('/') + 1));
    if (name.isEmpty() || name == u'.' || name == QStringLiteral(".."))
        return {};
    return sysfs + QStringLiteral("/class/block/") + name;
}

} // namespace

QList<UsbDrive> ListUsbDrives(const LinuxDriveRoots &roots)
{
    const QString sysfs = QFileInfo(roots.sysfs).canonicalFilePath();
    const QString usbBus = QFileInfo(sysfs + QStringLiteral("/bus/usb")).canonicalFilePath();
    if (sysfs.isEmpty() || usbBus.isEmpty())
        return {};

    const QHash<QString, QString> labels = readLabels(roots.byLabel);
    QList<UsbDrive> drives;
    for (const Mount &mount : visibleMounts(readMountInfo(roots.mountInfo))) {
        const QString name = usbDeviceName(sysfs, usbBus, deviceLinkOf(mount, sysfs));
        if (name.isEmpty())
            continue;
        const QString label = labels.value(name);
        const QString shown = label.isEmpty() ? QCoreApplication::translate("DriveList", "Removable Disk") : label;
        drives.append({ mount.mountPoint + QStringLiteral(" - [") + shown + u']', mount.mountPoint });
    }
    return drives;
}

QList<UsbDrive> ListUsbDrives()
{
    return ListUsbDrives(LinuxDriveRoots {});
}

} // namespace Platform
