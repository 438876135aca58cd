#include "ProgramDir.h"

#include "PathText.h"

#include <QCoreApplication>

QString ProgramDir()
{
    return WithTrailingDelimiter(QCoreApplication::applicationDirPath());
}
