// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaptionIndex.h"

#include "core/common/AsciiCase.h"

#include <algorithm>

namespace {

using AsciiCase::hashOn;
using AsciiCase::isAscii;

} // namespace

// Keeps caption texts in slots with a count of users, so that captions differing only in their
// number can share one base text. A caption is a slot index and a number, where 0 means no number
// is shown. add() fills a slot, share() adds a user and release() takes one away; an unused slot
// is given to a later text, so a caption must not be used after its last release. Hashing and
// comparing ignore case.
void CaptionTexts::clear()
{
    m_bases.clear();
    m_freeBases.clear();
}

NodeCaption CaptionTexts::add(const QString &text, std::uint32_t number)
{
    // The new caption is the first user. No search for an equal text is made; sharing is up to the
    // caller.
    const Base base { text, hashOf(text), 1 };
    if (m_freeBases.empty()) {
        m_bases.push_back(base);
        return { std::uint32_t(m_bases.size() - 1), number };
    }
    const std::uint32_t slot = m_freeBases.back();
    m_freeBases.pop_back();
    m_bases[slot] = base;
    return { slot, number };
}

NodeCaption CaptionTexts::share(NodeCaption caption, std::uint32_t number)
{
    ++m_bases[caption.base].users;
    return { caption.base, number };
}

void CaptionTexts::release(NodeCaption caption)
{
    Base &base = m_bases[caption.base];
    if (--base.users == 0) {
        base.text = QString();
        m_freeBases.push_back(caption.base);
    }
}

QString CaptionTexts::text(NodeCaption caption) const
{
    const QString &base = m_bases[caption.base].text;
    // Base "Copy" with number 2 reads "Copy2".
    return caption.number == 0 ? base : base + QString::number(caption.number);
}

size_t CaptionTexts::hashOf(NodeCaption caption) const
{
    const size_t hash = m_bases[caption.base].hash;
    if (caption.number == 0)
        return hash;
    // Ten digits hold the largest 32-bit number, 4294967295.
    char16_t digits[10];
    qsizetype count = 0;
    for (std::uint32_t rest = caption.number; rest > 0; rest /= 10)
        digits[count++] = char16_t(u'0' + rest % 10);
    // The loop yields the last digit first: 120 arrives as "021".
    std::reverse(digits, digits + count);
    // Continues the base's stored hash over the digits. The result must equal hashOf() of the
    // whole text, or lookups by text would miss numbered captions.
    return hashOn(hash, QStringView(digits, count));
}

size_t CaptionTexts::hashOf(QStringView text)
{
    // Full folding: for ASCII that is A to Z made lower case, far cheaper than Qt's folding.
    if (isAscii(text))
        return hashOn(AsciiCase::seededStart(), text);
    return hashOn(AsciiCase::seededStart(), text.toString().toCaseFolded());
}

bool CaptionTexts::equal(NodeCaption caption, QStringView text) const
{
    const QString own = this->text(caption);
    if (isAscii(own) && isAscii(text))
        return AsciiCase::equal(own, text);
    // Needed even when only one side is ASCII: the Kelvin sign U+212A folds to a plain "k".
    return own.toCaseFolded() == text.toString().toCaseFolded();
}
