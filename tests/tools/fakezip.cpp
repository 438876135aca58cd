// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in for zip.exe in tests: does what its directive arguments say, in order, wherever
// they stand (tests pass them as exclusion patterns, which are not looked at before a start).
//   status=N     exit with status N (default 0)
//   wait=FILE    block until FILE exists (the test creates it to let the run go on); after
//                two minutes give up with status 98, so a failed test leaves no packer behind
//   crash        die from SIGSEGV
//   require=PATH exit with 99 unless PATH exists (it proves a report came first)
//   running=DIR  while alive, keep a marker in DIR; append the number of markers seen at
//                start (the runs going at once) to DIR/concurrency
//   args=FILE    write every argument, one a line, to FILE
//   env=FILE     write the values of ZIPOPT, ZIP and CORVALENT_TEST_MARKER (or "-") to FILE
//   say=TEXT     print TEXT on standard output
//   lines=N      print N lines of 100 bytes on standard output
//   where=FILE   write the real path of the folder the archive is written in to FILE
//   noarchive    write no archive (else the first argument ending in ".zip", or the one after
//                "--out" when given, is written as an empty ZIP archive when the status is 0 or
//                18, as zip would)
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

bool take(const std::string &argument, const char *prefix, std::string &value)
{
    const std::size_t length = std::strlen(prefix);
    if (argument.compare(0, length, prefix) != 0)
        return false;
    value = argument.substr(length);
    return true;
}

int countMarkers(const fs::path &directory)
{
    int count = 0;
    for (const auto &entry : fs::directory_iterator(directory))
        count += entry.path().filename().string().rfind("running.", 0) == 0 ? 1 : 0;
    return count;
}

} // namespace

int main(int argc, char *argv[])
{
    int status = 0;
    fs::path marker;
    fs::path archive;
    fs::path where;
    bool writeArchive = true;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        std::string value;
        if (archive.empty() && argument.size() > 4 && argument.compare(argument.size() - 4, 4, ".zip") == 0) {
            archive = argument;
        } else if (argument == "--out" && i + 1 < argc) {
            // Built on the archive named first: the new one is this.
            archive = argv[++i];
        } else if (argument == "noarchive") {
            writeArchive = false;
        } else if (take(argument, "status=", value)) {
            status = std::atoi(value.c_str());
        } else if (take(argument, "wait=", value)) {
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
            while (!fs::exists(value)) {
                if (std::chrono::steady_clock::now() > giveUp) {
                    fs::remove(marker);
                    return 98;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        } else if (argument == "crash") {
            std::signal(SIGSEGV, SIG_DFL);
            std::raise(SIGSEGV);
        } else if (take(argument, "require=", value)) {
            if (!fs::exists(value))
                return 99;
        } else if (take(argument, "running=", value)) {
            marker = fs::path(value) / ("running." + std::to_string(::getpid()));
            std::ofstream(marker).put('x');
            std::ofstream(fs::path(value) / "concurrency", std::ios::app) << countMarkers(value) << '\n';
        } else if (take(argument, "args=", value)) {
            std::ofstream file(value);
            for (int j = 0; j < argc; ++j)
                file << argv[j] << '\n';
        } else if (take(argument, "env=", value)) {
            std::ofstream file(value);
            for (const char *name : { "ZIPOPT", "ZIP", "CORVALENT_TEST_MARKER" }) {
                const char *set = std::getenv(name);
                file << (set ? set : "-") << '\n';
            }
        } else if (take(argument, "where=", value)) {
            where = value;
        } else if (take(argument, "say=", value)) {
            std::cout << value << std::endl;
        } else if (take(argument, "lines=", value)) {
            const std::string line(99, 'x');
            for (int n = std::atoi(value.c_str()); n > 0; --n)
                std::cout << line << '\n';
            std::cout.flush();
        }
    }
    if (!marker.empty())
        fs::remove(marker);
    if (!where.empty())
        std::ofstream(where) << fs::canonical(archive.parent_path()).string() << '\n';
    if (writeArchive && !archive.empty() && (status == 0 || status == 18)) {
        // A whole archive of one empty entry, "fake.txt": a run that packed nothing is a
        // failure of its own.
        static const char oneEntry[]
            = "PK\x03\x04\x14\0\0\0\0\0\0\0\x21\x5c\0\0\0\0\0\0\0\0\0\0\0\0\x08\0\0\0fake.txt"
              "PK\x01\x02\x14\x03\x14\0\0\0\0\0\0\0\x21\x5c\0\0\0\0\0\0\0\0\0\0\0\0\x08\0\0\0\0\0\0\0\0\0"
              "\0\0\x80\x01\0\0\0\0fake.txt"
              "PK\x05\x06\0\0\0\0\x01\0\x01\0\x36\0\0\0\x26\0\0\0\0\0";
        std::ofstream(archive).write(oneEntry, sizeof oneEntry - 1);
    }
    return status;
}
