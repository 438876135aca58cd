// SPDX-License-Identifier: GPL-3.0-or-later
#include "RandomKey.h"

#include <QRandomGenerator>

#include <chrono>
#include <random>

namespace {
// Draws letter keys from either of two sources through one shared template: a process-wide
// Mersenne Twister or the system's random source. The twister is created on first use with the
// library's fixed seed, so RandomKey() repeats the same keys in every run unless a seeding
// function is called first.
std::mt19937 &generator()
{
    static std::mt19937 instance;
    return instance;
}
} // namespace

void seedRandomKey(std::uint32_t seed)
{
    generator().seed(seed);
}

void seedRandomKeyFromClock()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    seedRandomKey(std::uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()));
}

// `length` letters (at least one), each from a 32-bit number r of `next` as the letter at
// floor(r * 52 / 2^32).
template<typename Generator> QString lettersFrom(int length, Generator next)
{
    static constexpr char16_t letters[] = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // Given as a number because the array also holds the terminating zero, which must not be
    // drawn.
    static constexpr std::uint64_t letterCount = 52;
    if (length < 1)
        length = 1;
    QString key(length, Qt::Uninitialized);
    for (int i = 0; i < length; ++i) {
        const std::uint64_t r = next();
        // The product needs 64 bits. The shift keeps the index within 0 to 51: r = 2^31 gives 26,
        // the letter "A", and the largest r gives 51, "Z".
        key[i] = QChar(letters[(r * letterCount) >> 32]);
    }
    return key;
}

QString RandomKey(int length)
{
    return lettersFrom(length, [] { return generator()(); });
}

QString unpredictableKey(int length)
{
    return lettersFrom(length, [] { return QRandomGenerator::system()->generate(); });
}
