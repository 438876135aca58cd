#include "RandomKey.h"

#include <chrono>
#include <random>

namespace {
std::mt19937 &generator()
{
    static std::mt19937 instance;
    return instance;
}
} // namespace

void SeedRandomKey(std::uint32_t seed)
{
    generator().seed(seed);
}

void SeedRandomKeyFromClock()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    SeedRandomKey(std::uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()));
}

QString RandomKey(int length)
{
    static constexpr char16_t letters[] = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static constexpr std::uint64_t letterCount = 52;
    if (length < 1)
        length = 1;
    QString key(length, Qt::Uninitialized);
    for (int i = 0; i < length; ++i) {
        const std::uint64_t r = generator()();
        key[i] = QChar(letters[(r * letterCount) >> 32]);
    }
    return key;
}
