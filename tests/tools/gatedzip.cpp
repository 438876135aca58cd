// SPDX-License-Identifier: GPL-3.0-or-later
// The real zip behind a gate, for tests that act while a real run is going. Announces itself
// by creating GATE.started.PID (GATE from the environment variable CORVALENT_GATE), waits
// until GATE exists, then becomes the system's zip with the same arguments. The archive is
// the real zip's own work: this only holds the start.
#include <cstdlib>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

int main(int, char *argv[])
{
    const char *gate = std::getenv("CORVALENT_GATE");
    if (gate != nullptr) {
        std::ofstream(std::string(gate) + ".started." + std::to_string(::getpid())).put('x');
        struct stat info = {};
        const timespec pause { 0, 2'000'000 };
        while (::stat(gate, &info) != 0)
            ::nanosleep(&pause, nullptr);
    }
    argv[0] = const_cast<char *>("zip");
    ::execvp("zip", argv);
    return 127;
}
