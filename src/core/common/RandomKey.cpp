#include "RandomKey.h"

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
