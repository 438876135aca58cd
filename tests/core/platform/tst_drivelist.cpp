// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/platform/DriveList_linux.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

using Platform::LinuxDriveRoots;
using Platform::UsbDrive;

namespace {

// A sysfs tree shaped like the kernel's, with only the entries the reader looks at: the
// dev/block/MAJ:MIN and class/block/NAME links, the device directories and their "subsystem"
// links.
class SysfsTree
{
public:
    // Makes the folders that later links are placed in or point to, since symlink() creates no
    // folders itself.
    explicit SysfsTree(const QString &root)
        : m_root(root)
    {
        for (const char *dir : { "dev/block", "bus/usb", "bus/pci", "bus/scsi", "class/nvme", "class/block" })
            QVERIFY(QDir(m_root).mkpath(QString::fromLatin1(dir)));
    }

    // A device directory under devices/ that belongs to `subsystem` ("bus/usb", "class/block",
    // ...); devices shared by several disks (a hub, a controller) are added once.
    void addDevice(const QString &path, const QString &subsystem)
    {
        // The link doubles as the mark that the device was added before. Sticks on the same hub
        // share directories, such as usb2 for sdb and sdc, and a second symlink() at the same path
        // would fail.
        const QString subsystemLink = m_root + u'/' + path + QStringLiteral("/subsystem");
        if (QFileInfo(subsystemLink).isSymLink())
            return;
        // Parents are made along the way, but without a "subsystem" link; those that need one are
        // added by a call of their own.
        QVERIFY(QDir(m_root).mkpath(path));
        link(m_root + u'/' + subsystem, subsystemLink);
    }

    // A whole disk at `path` (".../block/sdb") with its dev/block/MAJ:MIN and class/block/sdb
    // links.
    void addDisk(const QString &path, const QString &device)
    {
        // Comes first because it makes the directory; writeFile() below creates only the file.
        addDevice(path, QStringLiteral("class/block"));
        writeFile(path + QStringLiteral("/dev"), device.toLatin1() + '\n');
        addDeviceLink(device, path);
        // The last part of the path is the kernel's name: ".../block/sdb" is linked as
        // class/block/sdb.
        link(m_root + u'/' + path, m_root + QStringLiteral("/class/block/") + path.section(u'/', -1));
    }

    // A partition: a directory inside its whole disk's, marked by a "partition" file.
    void addPartition(const QString &path, const QString &device, int number)
    {
        // A partition has a device number and both links just as a disk does. Only the "partition"
        // file and its place inside the disk's directory set it apart.
        addDisk(path, device);
        writeFile(path + QStringLiteral("/partition"), QByteArray::number(number) + '\n');
    }

    // dev/block/MAJ:MIN -> ../../<path>, as the kernel links it.
    void addDeviceLink(const QString &device, const QString &path)
    {
        // For 8:16 this makes dev/block/8:16, the way from a device number in the mount table to
        // the device directory.
        link(m_root + u'/' + path, m_root + QStringLiteral("/dev/block/") + device);
    }

    // A relative link, as sysfs and udev make them.
    static void link(const QString &target, const QString &linkPath)
    {
        // Counted from the folder that holds the link: from devices/pci0000:00/0000:00:17.0 to
        // bus/pci it is "../../../bus/pci". Both paths include the root, as the method knows no
        // tree of its own.
        const QString relative = QDir(QFileInfo(linkPath).path()).relativeFilePath(target);
        QVERIFY2(::symlink(QFile::encodeName(relative).constData(), QFile::encodeName(linkPath).constData()) == 0,
            qPrintable(linkPath));
    }

private:
    // `path` is relative to the root, and its folder must exist already.
    void writeFile(const QString &path, const QByteArray &contents)
    {
        QFile file(m_root + u'/' + path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(contents), contents.size());
    }

    QString m_root;
};

// Relative to the tree's root, like the paths below. buildMachine() picks parts of these paths by
// position, so a changed depth here needs changed depths there.
const QString usbController = QStringLiteral("devices/pci0000:00/0000:00:14.0");
// A stick formatted without a partition table.
const QString labelledStick = usbController + QStringLiteral("/usb2/2-1/2-1:1.0/host6/target6:0:0/6:0:0:0/block/sdb");
// A stick with one partition.
const QString plainStick = usbController + QStringLiteral("/usb2/2-2/2-2:1.0/host7/target7:0:0/7:0:0:0/block/sdc");
// A hard disk in a USB enclosure (UAS on the SuperSpeed bus).
const QString usbHardDisk = usbController + QStringLiteral("/usb4/4-1/4-1:1.0/host8/target8:0:0/8:0:0:0/block/sdd");
// Counted from 0 at "devices", host0 is part 4, the target part 5 and the LUN part 6.
const QString sataDisk = QStringLiteral("devices/pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0/block/sda");
const QString nvmeController = QStringLiteral("devices/pci0000:00/0000:00:1d.0/0000:3d:00.0");

// Fills a tree with one SATA and one NVMe disk and, if asked, three USB disks. Which disks count
// as USB can be told only from the devices above them, as the SATA and the USB disks alike hang
// below SCSI hosts.
void buildMachine(SysfsTree &sysfs, bool withUsb)
{
    sysfs.addDevice(QStringLiteral("devices/pci0000:00/0000:00:17.0"), QStringLiteral("bus/pci"));
    // host0, target0:0:0 and 0:0:0:0 belong to the scsi bus.
    for (int depth : { 4, 5, 6 })
        sysfs.addDevice(sataDisk.section(u'/', 0, depth), QStringLiteral("bus/scsi"));
    sysfs.addDisk(sataDisk, QStringLiteral("8:0"));
    sysfs.addPartition(sataDisk + QStringLiteral("/sda1"), QStringLiteral("8:1"), 1);
    sysfs.addPartition(sataDisk + QStringLiteral("/sda2"), QStringLiteral("8:2"), 2);
    sysfs.addDevice(nvmeController, QStringLiteral("bus/pci"));
    sysfs.addDevice(nvmeController + QStringLiteral("/nvme/nvme0"), QStringLiteral("class/nvme"));
    // The NVMe disk lies directly in its controller's directory, with no "block" folder between as
    // the SCSI disks have.
    sysfs.addDisk(nvmeController + QStringLiteral("/nvme/nvme0/nvme0n1"), QStringLiteral("259:0"));
    sysfs.addPartition(nvmeController + QStringLiteral("/nvme/nvme0/nvme0n1/nvme0n1p2"), QStringLiteral("259:2"), 2);
    // The links for major 0 are left out too, since they need a stick to point to.
    if (!withUsb)
        return;
    // The USB controller is itself a PCI device, so a USB disk has both buses among its parents.
    sysfs.addDevice(usbController, QStringLiteral("bus/pci"));
    for (const QString &disk : { labelledStick, plainStick, usbHardDisk }) {
        // usbN, the port's device and its interface belong to the usb bus; the SCSI host,
        // target and LUN below them to the scsi bus.
        for (int depth : { 3, 4, 5 })
            sysfs.addDevice(disk.section(u'/', 0, depth), QStringLiteral("bus/usb"));
        for (int depth : { 6, 7, 8 })
            sysfs.addDevice(disk.section(u'/', 0, depth), QStringLiteral("bus/scsi"));
    }
    // This stick has no partition, so the whole disk 8:16 is what gets mounted. On the next one it
    // is the partition 8:33.
    sysfs.addDisk(labelledStick, QStringLiteral("8:16"));
    sysfs.addDisk(plainStick, QStringLiteral("8:32"));
    sysfs.addPartition(plainStick + QStringLiteral("/sdc1"), QStringLiteral("8:33"), 1);
    sysfs.addDisk(usbHardDisk, QStringLiteral("8:48"));
    sysfs.addPartition(usbHardDisk + QStringLiteral("/sdd1"), QStringLiteral("8:49"), 1);
    // Device-less mounts (major 0) have no entry in a real sysfs. These lead into a USB
    // stick, so a reader that looked them up at all would offer them.
    sysfs.addDeviceLink(QStringLiteral("0:55"), labelledStick);
    // Used for a FUSE mount in one row and for a tmpfs in another.
    sysfs.addDeviceLink(QStringLiteral("0:60"), labelledStick);
}

// What every machine has mounted.
const QStringList baseMounts = {
    QStringLiteral("22 28 0:21 / /proc rw,nosuid,nodev,noexec,relatime shared:12 - proc proc rw"),
    QStringLiteral("23 28 0:22 / /sys rw,nosuid,nodev,noexec,relatime shared:2 - sysfs sysfs rw"),
    QStringLiteral("24 28 0:5 / /dev rw,nosuid,relatime shared:8 - devtmpfs udev rw,size=8000000k"),
    QStringLiteral("25 28 0:25 / /run rw,nosuid,nodev,noexec,relatime shared:5 - tmpfs tmpfs rw,mode=755"),
    QStringLiteral("28 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw,errors=remount-ro"),
};

} // namespace

// The sysfs trees are built once and then only read. Each row writes its own mount table and label
// links to a fresh folder, lets ListUsbDrives() read all three places and compares captions and
// destinations, order included.
class TestDriveList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void listsUsbVolumes_data();
    void listsUsbVolumes();
    void missingMountTableListsNothing();

private:
    // Two machines' sysfs trees, shared by all cases: with and without USB storage.
    QTemporaryDir m_machines;
    // Only the path; the tree is there once initTestCase() has run.
    QString sysfsWithUsb() const { return m_machines.filePath(QStringLiteral("usb/sys")); }
    QString sysfsWithoutUsb() const { return m_machines.filePath(QStringLiteral("plain/sys")); }
};

// Qt Test runs this once before the first row, which spares each row building some dozens of
// directories and links.
void TestDriveList::initTestCase()
{
    QVERIFY(m_machines.isValid());
    SysfsTree withUsb(sysfsWithUsb());
    buildMachine(withUsb, true);
    SysfsTree withoutUsb(sysfsWithoutUsb());
    buildMachine(withoutUsb, false);
}

// The lines in `mounts` have the form of /proc/self/mountinfo. The first number is the mount's ID
// and the second its parent's; 28 is the root file system in baseMounts. The third field is the
// device number that leads into the sysfs tree.
void TestDriveList::listsUsbVolumes_data()
{
    QTest::addColumn<bool>("withUsb");
    QTest::addColumn<QStringList>("mounts");
    // "escaped name=link target" of /dev/disk/by-label; without any, the folder is absent,
    // as on a machine without labelled volumes.
    QTest::addColumn<QStringList>("labels");
    // A caption is the mount point and, in brackets, the label, or "Removable Disk" where none is
    // found. The destination is the mount point alone.
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("destinations");

    const QStringList stickLabel = { QStringLiteral("BACKUP=../../sdb"), QStringLiteral("rootfs=../../sda1") };

    // 8:16 leads to sdb, and the label link that ends in sdb supplies BACKUP.
    QTest::newRow("USB stick with a label")
        << true
        << QStringList { QStringLiteral(
               "40 28 8:16 / /media/ann/BACKUP rw,nosuid,nodev,relatime shared:120 - vfat /dev/sdb rw,uid=1000") }
        << stickLabel << QStringList { QStringLiteral("/media/ann/BACKUP - [BACKUP]") }
        << QStringList { QStringLiteral("/media/ann/BACKUP") };
    // Without a label the folder by-label does not even exist, which must not keep the drive off
    // the list.
    QTest::newRow("USB stick without a label")
        << true
        << QStringList { QStringLiteral(
               "41 28 8:33 / /media/ann/3A1F-0C22 rw,nosuid,nodev,relatime shared:121 - vfat /dev/sdc1 rw") }
        << QStringList {} << QStringList { QStringLiteral("/media/ann/3A1F-0C22 - [Removable Disk]") }
        << QStringList { QStringLiteral("/media/ann/3A1F-0C22") };
    // The folder exists this time, but its links name sdb and sda1, not the mounted sdc1.
    QTest::newRow("another device's label is not taken")
        << true
        << QStringList { QStringLiteral(
               "41 28 8:33 / /media/ann/3A1F-0C22 rw,nosuid,nodev,relatime shared:121 - vfat /dev/sdc1 rw") }
        << stickLabel << QStringList { QStringLiteral("/media/ann/3A1F-0C22 - [Removable Disk]") }
        << QStringList { QStringLiteral("/media/ann/3A1F-0C22") };
    // The escapes stand for bytes: \x20 is a blank, \xc3\xbc together the UTF-8 form of one
    // letter, and \x2f a slash, which a file name could not hold. Decoding each byte as a
    // character of its own would give the wrong letter. The mount point lies outside /media, so
    // the place plays no part.
    QTest::newRow("partition of a USB hard disk, label with escapes")
        << true
        << QStringList { QStringLiteral("42 28 8:49 / /mnt/archive rw,relatime shared:122 - ext4 /dev/sdd1 rw") }
        << QStringList { QStringLiteral("Archiv\\x20f\\xc3\\xbcr\\x2fAnn=../../sdd1") }
        << QStringList { QString::fromUtf8("/mnt/archive - [Archiv f\xc3\xbcr/Ann]") }
        << QStringList { QStringLiteral("/mnt/archive") };
    // Both volumes are found in sysfs and have labels, yet neither has a USB device above it.
    QTest::newRow("SATA and NVMe disks")
        << true
        << QStringList { QStringLiteral("43 28 8:2 / /home rw,relatime shared:30 - ext4 /dev/sda2 rw"),
               QStringLiteral("44 28 259:2 / /data rw,relatime shared:31 - xfs /dev/nvme0n1p2 rw") }
        << QStringList { QStringLiteral("home=../../sda2"), QStringLiteral("data=../../nvme0n1p2") } << QStringList {}
        << QStringList {};
    // No dev/block/8:64 exists in the tree, so nothing shows that the device is a USB one.
    QTest::newRow("device missing from sysfs")
        << true
        << QStringList { QStringLiteral("45 28 8:64 / /media/ann/gone rw,relatime shared:123 - vfat /dev/sde rw") }
        << QStringList {} << QStringList {} << QStringList {};
    // Two kinds of escapes meet here: the mount table writes octal numbers (\040 a blank, \134 a
    // backslash, \011 a tab), the label link hexadecimal ones (\x20).
    QTest::newRow("blank and backslash in the mount point")
        << true
        << QStringList {
               QStringLiteral("40 28 8:16 / /media/ann/My\\040Stick rw,relatime shared:120 - vfat /dev/sdb rw"),
               QStringLiteral("41 28 8:33 / /media/ann/a\\134b\\011c rw,relatime shared:121 - vfat /dev/sdc1 rw"),
           }
        << QStringList { QStringLiteral("My\\x20Stick=../../sdb") }
        << QStringList { QStringLiteral("/media/ann/My Stick - [My Stick]"),
               QStringLiteral("/media/ann/a\\b\tc - [Removable Disk]") }
        << QStringList { QStringLiteral("/media/ann/My Stick"), QStringLiteral("/media/ann/a\\b\tc") };
    // The caption holds the separator twice, so the mount point cannot be cut out of it reliably;
    // the destination has to come separately. The mount line also lacks the optional "shared:"
    // field.
    QTest::newRow("label containing \" - [\"")
        << true << QStringList { QStringLiteral("40 28 8:16 / /media/ann/stick rw,relatime - vfat /dev/sdb rw") }
        << QStringList { QStringLiteral("Tom\\x20-\\x20[old]=../../sdb") }
        << QStringList { QStringLiteral("/media/ann/stick - [Tom - [old]]") }
        << QStringList { QStringLiteral("/media/ann/stick") };
    // 0:55 and 0:60 have links to the labelled stick in this tree, so looking either one up would
    // add a drive to the empty list expected here.
    QTest::newRow("NFS and FUSE mounts are never looked up")
        << true
        << QStringList {
               QStringLiteral("50 28 0:55 / /mnt/nfs rw,relatime shared:80 - nfs4 server:/export rw,vers=4.2"),
               QStringLiteral("51 25 0:60 / /run/user/1000/gvfs rw,nosuid,nodev,relatime shared:81 - "
                              "fuse.gvfsd-fuse gvfsd-fuse rw,user_id=1000"),
           }
        << stickLabel << QStringList {} << QStringList {};
    // Both places are offered with the same label, sorted by mount point and not in the order of
    // the table.
    QTest::newRow("same device at two mount points")
        << true
        << QStringList { QStringLiteral("60 28 8:16 / /srv/copy rw,relatime shared:90 - vfat /dev/sdb rw"),
               QStringLiteral("40 28 8:16 / /media/ann/BACKUP rw,relatime shared:120 - vfat /dev/sdb rw") }
        << stickLabel
        << QStringList { QStringLiteral("/media/ann/BACKUP - [BACKUP]"), QStringLiteral("/srv/copy - [BACKUP]") }
        << QStringList { QStringLiteral("/media/ann/BACKUP"), QStringLiteral("/srv/copy") };
    // Mount 61 has 40 as its parent and lies on top of it at the same place, so only one entry
    // remains.
    QTest::newRow("same device mounted twice on one mount point")
        << true
        << QStringList { QStringLiteral("40 28 8:16 / /media/ann/BACKUP rw,relatime shared:120 - vfat /dev/sdb rw"),
               QStringLiteral("61 40 8:16 / /media/ann/BACKUP rw,relatime shared:120 - vfat /dev/sdb rw") }
        << stickLabel << QStringList { QStringLiteral("/media/ann/BACKUP - [BACKUP]") }
        << QStringList { QStringLiteral("/media/ann/BACKUP") };
    // Both have the parent 28, so neither is known to cover the other. The later line counts: 8:33
    // is sdc1, which has no label, hence "Removable Disk" and not BACKUP.
    QTest::newRow("mount point listed twice without a link between the two")
        << true
        << QStringList { QStringLiteral("40 28 8:16 / /media/ann/BACKUP rw,relatime shared:120 - vfat /dev/sdb rw"),
               QStringLiteral("41 28 8:33 / /media/ann/BACKUP rw,relatime shared:121 - vfat /dev/sdc1 rw") }
        << stickLabel << QStringList { QStringLiteral("/media/ann/BACKUP - [Removable Disk]") }
        << QStringList { QStringLiteral("/media/ann/BACKUP") };
    // The parent IDs decide, not the order of lines. 62 covers 40 although it is listed first, so
    // the stick disappears; 63 covers 43, so sdc1 is listed where the SATA partition was.
    QTest::newRow("a mount on top decides, wherever the table lists it")
        << true
        << QStringList {
               // A stick hidden under a tmpfs is not reachable there any more ...
               QStringLiteral("62 40 0:60 / /media/ann/BACKUP rw,relatime - tmpfs tmpfs rw"),
               QStringLiteral("40 28 8:16 / /media/ann/BACKUP rw,relatime shared:120 - vfat /dev/sdb rw"),
               // ... while one mounted over a SATA partition is.
               QStringLiteral("43 28 8:2 / /mnt/spare rw,relatime shared:30 - ext4 /dev/sda2 rw"),
               QStringLiteral("63 43 8:33 / /mnt/spare rw,relatime shared:121 - vfat /dev/sdc1 rw"),
           }
        << stickLabel << QStringList { QStringLiteral("/mnt/spare - [Removable Disk]") }
        << QStringList { QStringLiteral("/mnt/spare") };
    // Sorted by character code: 'M' comes before 'a', and 'a' before 'z'. An order that ignored
    // case would put Mid between the other two.
    QTest::newRow("mount-point order")
        << true
        << QStringList { QStringLiteral("40 28 8:16 / /media/ann/zeta rw,relatime - vfat /dev/sdb rw"),
               QStringLiteral("41 28 8:33 / /media/ann/alpha rw,relatime - vfat /dev/sdc1 rw"),
               QStringLiteral("42 28 8:49 / /media/ann/Mid rw,relatime - ext4 /dev/sdd1 rw") }
        << stickLabel
        << QStringList { QStringLiteral("/media/ann/Mid - [Removable Disk]"),
               QStringLiteral("/media/ann/alpha - [Removable Disk]"), QStringLiteral("/media/ann/zeta - [BACKUP]") }
        << QStringList { QStringLiteral("/media/ann/Mid"), QStringLiteral("/media/ann/alpha"),
               QStringLiteral("/media/ann/zeta") };
    // An empty line, one with too few fields, and two whose third field is not a pair of numbers.
    // The good line after them must still be read.
    QTest::newRow("malformed lines are skipped")
        << true
        << QStringList { QString(), QStringLiteral("40 28"), QStringLiteral("41 28 8-16 / /media/ann/bad rw"),
               QStringLiteral("42 28 x:16 / /media/ann/worse rw"),
               QStringLiteral("43 28 8:16 / /media/ann/BACKUP rw,relatime - vfat /dev/sdb rw") }
        << stickLabel << QStringList { QStringLiteral("/media/ann/BACKUP - [BACKUP]") }
        << QStringList { QStringLiteral("/media/ann/BACKUP") };
    // btrfs reports a device number with major 0, here 0:48, which has no link in the tree. The
    // name in the mount source, sdd1, leads to the disk through class/block instead.
    QTest::newRow("btrfs on a USB hard disk, found by its mount source")
        << true
        << QStringList { QStringLiteral("70 28 0:48 / /media/ann/Archive rw,relatime shared:130 - btrfs /dev/sdd1 "
                                        "rw,space_cache=v2,subvolid=5,subvol=/") }
        << QStringList { QStringLiteral("Archive=../../sdd1") }
        << QStringList { QStringLiteral("/media/ann/Archive - [Archive]") }
        << QStringList { QStringLiteral("/media/ann/Archive") };
    // None of the four may appear: sda2 is a SATA partition, mapper/vault has no entry in
    // class/block, and ".." is no device name although it would be a valid path step.
    QTest::newRow("btrfs on SATA, on an unknown device, or without a device")
        << true
        << QStringList { QStringLiteral("71 28 0:49 / /srv rw,relatime shared:131 - btrfs /dev/sda2 rw,subvol=/"),
               QStringLiteral("72 28 0:50 / /media/ann/Vault rw,relatime - btrfs /dev/mapper/vault rw"),
               QStringLiteral("73 28 0:51 / /media/ann/odd rw,relatime - btrfs /dev/.. rw"),
               // Only btrfs is looked up by its source: this one leads into a stick too.
               QStringLiteral("74 28 0:52 / /media/ann/fuse rw,relatime - fuse.sshfs /dev/sdb rw") }
        << stickLabel << QStringList {} << QStringList {};
    // The same kinds of mounts on the tree without USB disks, where 0:55 has no link at all.
    QTest::newRow("no USB at all")
        << false
        << QStringList { QStringLiteral("43 28 8:2 / /home rw,relatime shared:30 - ext4 /dev/sda2 rw"),
               QStringLiteral("50 28 0:55 / /mnt/nfs rw,relatime shared:80 - nfs4 server:/export rw") }
        << QStringList { QStringLiteral("home=../../sda2") } << QStringList {} << QStringList {};
}

void TestDriveList::listsUsbVolumes()
{
    QFETCH(bool, withUsb);
    QFETCH(QStringList, mounts);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, destinations);

    // New for each row, so a label folder from an earlier row cannot remain.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The mount table, the sysfs root and the label folder, in this order. All three point into
    // temporary folders, so the disks of the machine running the test do not matter.
    const LinuxDriveRoots roots { dir.filePath(QStringLiteral("mountinfo")),
        withUsb ? sysfsWithUsb() : sysfsWithoutUsb(), dir.filePath(QStringLiteral("dev/disk/by-label")) };

    QFile mountInfo(roots.mountInfo);
    QVERIFY(mountInfo.open(QIODevice::WriteOnly));
    // The usual system mounts stand before the row's own in each table, so each row also checks
    // that they are not offered. An empty string in `mounts` becomes an empty line.
    mountInfo.write((baseMounts + mounts).join(u'\n').toUtf8() + '\n');
    // Closing writes out what is still buffered; ListUsbDrives() opens the file by its path.
    mountInfo.close();

    for (const QString &label : labels) {
        // Inside the loop on purpose: a row without labels leaves the folder absent. For a second
        // label the call finds the folder there and succeeds too.
        QVERIFY(QDir().mkpath(roots.byLabel));
        const QString name = label.section(u'=', 0, 0);
        const QString target = label.section(u'=', 1);
        // The name keeps its escapes, as udev would write it. The target, such as "../../sdb", is
        // not created in this folder, so the link dangles and its text alone has to tell the
        // device.
        QVERIFY(
            ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(roots.byLabel + u'/' + name).constData())
            == 0);
    }

    QStringList gotCaptions;
    QStringList gotDestinations;
    for (const UsbDrive &drive : Platform::ListUsbDrives(roots)) {
        gotCaptions << drive.caption;
        gotDestinations << drive.destination;
    }
    // Compared as whole lists, so an extra drive, a missing one or a different order fails the
    // row.
    QCOMPARE(gotCaptions, captions);
    QCOMPARE(gotDestinations, destinations);
}

// The sysfs tree is the one with USB disks, so the empty result comes from the missing mount table
// and not from a lack of drives.
void TestDriveList::missingMountTableListsNothing()
{
    const LinuxDriveRoots roots { m_machines.filePath(QStringLiteral("no-mountinfo")), sysfsWithUsb(),
        m_machines.filePath(QStringLiteral("no-by-label")) };
    QVERIFY(Platform::ListUsbDrives(roots).isEmpty());
}

// Files and links are all the test needs, so it runs without a display.
QTEST_GUILESS_MAIN(TestDriveList)
#include "tst_drivelist.moc"
