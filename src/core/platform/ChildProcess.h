#pragma once

class QProcess;

namespace Platform {

// Starts `process` in a process group of its own: a terminal's Ctrl-C or a stop sent to our
// whole group then reaches only us, and we decide what becomes of the runs.
void startInOwnProcessGroup(QProcess &process);

// A closed standard output or error must end nothing: writes to it fail instead.
void ignoreBrokenPipes();

} // namespace Platform
