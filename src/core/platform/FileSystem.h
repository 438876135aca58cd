// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// File system and process facts that Qt does not offer.
namespace Platform {

enum class RenameOutcome { Renamed, TargetExists, Failed };

// Tells this process apart from every other one that may share a folder with it: the
// machine, the pid namespace and the process id, as "MACHINE-NAMESPACE-PID". Processes of
// another machine, container or namespace never share the first two parts with ours.
QString processInstanceTag();
// The tag's first two parts with their "-": a process with them and id `pid` is ours to
// judge with processExists.
QString localInstancePrefix();
// This machine's id and our pid namespace's, the first two parts of the tag.
QString machineId();
quint64 pidNamespaceId();
// Whether a process of that id still exists in our pid namespace.
bool processExists(qint64 pid);
// The bytes the process `pid` (this user's) has written so far, to files and pipes alike; -1
// when that cannot be told.
qint64 bytesWrittenBy(qint64 pid);
// When the process of that id in our pid namespace started, as "BOOT-TICKS" (this boot's id
// and the clock ticks since it): a later process given the same id never has the same one.
// Empty when no such process exists.
QString processStartMark(qint64 pid);
// Whether `path` is a folder itself (not a link to one) that belongs to this process's user
// and that nobody else may enter, list or write.
bool isPrivateDirectory(const QString &path);

} // namespace Platform
