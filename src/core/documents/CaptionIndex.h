// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/common/AsciiCase.h"

#include <QString>
#include <QStringView>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

// A node's caption: a text shared by every node named after it, and the number that makes
// it unique (0: none). A file of many equal sections then holds one text, not one each.
struct NodeCaption
{
    std::uint32_t base = 0;
    std::uint32_t number = 0;
};

// The texts captions are made of. A numbered caption shares the text of the caption it was
// numbered after. Captions compare under full case folding; their hashes follow that, so a
// caption is found without being spelled out. A text is freed with its last caption.
class CaptionTexts
{
public:
    // A caption of a text of its own, followed by `number` unless it is 0.
    NodeCaption add(const QString &text, std::uint32_t number = 0);
    // One more caption of the text of `caption` (its number left out), followed by `number`.
    NodeCaption share(NodeCaption caption, std::uint32_t number);
    // A caption no node carries any more.
    void release(NodeCaption caption);
    const QString &baseText(NodeCaption caption) const { return m_bases[caption.base].text; }
    QString text(NodeCaption caption) const;
    size_t hashOf(NodeCaption caption) const;
    static size_t hashOf(QStringView text);
    bool equal(NodeCaption caption, QStringView text) const;
    // Texts held, for the tests that look for leaks.
    qsizetype textCount() const { return qsizetype(m_bases.size() - m_freeBases.size()); }
    // Forgets every text; captions made before are no longer valid.
    void clear();

private:
    struct Base
    {
        QString text;
        size_t hash; // of the text folded, to go on with the digits of a number
        std::uint32_t users;
    };

    std::vector<Base> m_bases;
    std::vector<std::uint32_t> m_freeBases;
};

// Every node by its caption: an open-addressed table of nodes whose hashes are worked out
// from their captions, so that it costs a pointer a slot. Captions are kept unique, yet a
// caption set as it is given may equal another one: the table holds both.
template<typename Node> class CaptionIndex
{
public:
    explicit CaptionIndex(const CaptionTexts &texts)
        : m_texts(texts)
    {
    }

    bool isEmpty() const { return m_count == 0; }
    void clear()
    {
        m_slots.clear();
        m_count = 0;
    }
    void reserve(qsizetype count)
    {
        if (size_t(count) * 4 > m_slots.size() * 3)
            rehash(size_t(count) * 4 / 3 + 1);
    }

    void insert(Node *node)
    {
        if ((m_count + 1) * 4 > m_slots.size() * 3)
            rehash(std::max<size_t>(16, m_slots.size() * 2));
        size_t slot = home(m_texts.hashOf(node->caption));
        while (m_slots[slot])
            slot = next(slot);
        m_slots[slot] = node;
        ++m_count;
    }

    // Returns whether no node carries that caption any more.
    bool remove(Node *node)
    {
        const size_t hash = m_texts.hashOf(node->caption);
        size_t slot = home(hash);
        while (m_slots[slot] && m_slots[slot] != node)
            slot = next(slot);
        if (!m_slots[slot])
            return false;
        // Backward shift: what follows in the run moves up unless its home lies after the gap.
        size_t gap = slot;
        for (size_t at = next(slot); m_slots[at]; at = next(at)) {
            const size_t wanted = home(m_texts.hashOf(m_slots[at]->caption));
            const bool stays = gap <= at ? (gap < wanted && wanted <= at) : (gap < wanted || wanted <= at);
            if (!stays) {
                m_slots[gap] = m_slots[at];
                gap = at;
            }
        }
        m_slots[gap] = nullptr;
        --m_count;
        const QString text = m_texts.text(node->caption);
        return !contains(text);
    }

    bool contains(QStringView caption) const
    {
        bool found = false;
        forEachCarrying(caption, [&found](const Node *) { found = true; });
        return found;
    }

    // Calls `visit` with every node whose caption equals `caption` under full case folding.
    template<typename Visit> void forEachCarrying(QStringView caption, Visit visit) const
    {
        if (m_count == 0)
            return;
        const size_t hash = CaptionTexts::hashOf(caption);
        for (size_t slot = home(hash); m_slots[slot]; slot = next(slot)) {
            const Node *node = m_slots[slot];
            if (m_texts.hashOf(node->caption) == hash && m_texts.equal(node->caption, caption))
                visit(node);
        }
    }

private:
    size_t home(size_t hash) const { return AsciiCase::spread(hash) % m_slots.size(); }
    size_t next(size_t slot) const { return slot + 1 == m_slots.size() ? 0 : slot + 1; }
    void rehash(size_t size)
    {
        std::vector<Node *> old = std::exchange(m_slots, std::vector<Node *>(size, nullptr));
        m_count = 0;
        for (Node *node : old) {
            if (node)
                insert(node);
        }
    }

    const CaptionTexts &m_texts;
    std::vector<Node *> m_slots;
    size_t m_count = 0;
};
