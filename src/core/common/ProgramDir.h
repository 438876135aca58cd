#pragma once

#include <QString>

// The directory of the running executable, ending with "/": "Corvalent.ini" and "zip.exe"
// are looked for there. Needs a QCoreApplication.
QString ProgramDir();
