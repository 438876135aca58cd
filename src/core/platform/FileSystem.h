#pragma once

#include <QString>

// File system pieces that differ between platforms; one source file per platform.
namespace Platform {

// `directory` ending in the platform's path delimiter: "/" on Linux, a backslash on
// Windows unless it already ends in a backslash or a slash.
QString withTrailingDelimiter(const QString &directory);

// Creates `path` for reading and writing, shared with nobody, failing when it exists, and
// deletes it again on closing. True when the creation succeeded.
bool createExclusiveTemporaryFile(const QString &path);

} // namespace Platform
