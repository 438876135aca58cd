#pragma once

#include <QString>

// File system and process facts that Qt does not offer.
namespace Platform {

enum class RenameOutcome { Renamed, TargetExists, Failed };
// Renames `from` to `to` unless something (a file, a folder, a link) already stands at `to`;
// never replaces it, never follows a link there. `error` says why on Failed.
RenameOutcome renameWithoutReplacing(const QString &from, const QString &to, QString *error);

// The id of the user this program runs as, comparable with QFileInfo::ownerId().
uint currentUserId();
qint64 currentProcessId();
// Whether a process of that id still exists.
bool processExists(qint64 pid);

} // namespace Platform
