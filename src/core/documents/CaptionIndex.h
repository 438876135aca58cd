#pragma once

#include <QHash>
#include <QMultiHash>
#include <QString>

// A caption as captions are compared for uniqueness: equal under full case folding. ASCII
// captions, nearly all of them, are folded on the fly, so no folded copy is made or kept.
struct FoldedCaption
{
    QString text;

    friend bool operator==(const FoldedCaption &a, const FoldedCaption &b);
    friend size_t qHash(const FoldedCaption &key, size_t seed);
};

// The nodes of a document by caption. Captions are kept unique, so a caption names one
// node; the rare second one (a caption set as it is given) waits aside until the first
// one goes.
template<typename Node> class CaptionIndex
{
public:
    bool isEmpty() const { return m_first.isEmpty(); }
    bool contains(const QString &caption) const { return m_first.contains(FoldedCaption { caption }); }
    void reserve(qsizetype size) { m_first.reserve(size); }
    void clear()
    {
        m_first.clear();
        m_more.clear();
    }

    void insert(const QString &caption, Node *node)
    {
        const FoldedCaption key { caption };
        if (m_first.contains(key))
            m_more.insert(key, node);
        else
            m_first.insert(key, node);
    }

    // Returns whether no node carries that caption any more.
    bool remove(const QString &caption, Node *node)
    {
        const FoldedCaption key { caption };
        const auto first = m_first.find(key);
        if (first == m_first.end())
            return false;
        if (first.value() != node) {
            m_more.remove(key, node);
            return false;
        }
        const auto more = m_more.find(key);
        if (more == m_more.end()) {
            m_first.erase(first);
            return true;
        }
        first.value() = more.value();
        m_more.erase(more);
        return false;
    }

    // Calls `visit` with every node whose caption equals `caption` under full case folding.
    template<typename Visit> void forEachCarrying(const QString &caption, Visit visit) const
    {
        const FoldedCaption key { caption };
        const auto first = m_first.constFind(key);
        if (first == m_first.cend())
            return;
        visit(first.value());
        for (auto it = m_more.constFind(key); it != m_more.cend() && it.key() == key; ++it)
            visit(it.value());
    }

private:
    QHash<FoldedCaption, Node *> m_first;
    QMultiHash<FoldedCaption, Node *> m_more;
};
