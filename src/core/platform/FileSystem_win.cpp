/*
 * Ends a folder path in a separator when it has none, and tests whether a path can take a new
 * file: CREATE_NEW refuses an existing one, and closing the handle deletes it.
 */
#include "FileSystem.h"

#include <windows.h>

namespace Platform {

QString withTrailingDelimiter(const QString &directory)
{
    return directory.endsWith(u'\\') || directory.endsWith(u'/') ? directory : directory + u'\\';
}

bool createExclusiveTemporaryFile(const QString &path)
{
    const HANDLE handle = CreateFileW(reinterpret_cast<const wchar_t *>(path.utf16()), GENERIC_READ | GENERIC_WRITE, 0,
        nullptr, CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(handle);
    return true;
}

} // namespace Platform
