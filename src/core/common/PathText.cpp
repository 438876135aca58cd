#include "PathText.h"

QString WithTrailingDelimiter(const QString &directory)
{
    return directory.endsWith(u'/') ? directory : directory + u'/';
}
