// SPDX-License-Identifier: GPL-3.0-or-later
#include "JobNodeStore.h"

#include "JobText.h"
#include "core/common/AsciiCase.h"

#include <algorithm>

namespace {

// The caption fully folded: the key of the suffix hints. For ASCII, full folding is just A
// to Z made lower case, which is far cheaper than Qt's general folding.
QString captionKey(const QString &caption)
{
    return AsciiCase::isAscii(caption) ? AsciiCase::folded(caption) : caption.toCaseFolded();
}

// The bases whose numbered names could be `foldedCaption`: itself with one to ten trailing
// digits removed, since the numbers given are ints. A caption ending in a long run of
// digits then costs ten copies, not one for every digit.
QStringList numberedBases(const QString &foldedCaption)
{
    constexpr qsizetype maxDigits = 10;
    QStringList bases;
    qsizetype end = foldedCaption.size();
    while (end > 0 && foldedCaption.size() - end < maxDigits && foldedCaption[end - 1].isDigit()
        && foldedCaption[end - 1].unicode() < 128) {
        --end;
        bases.append(foldedCaption.first(end));
    }
    return bases;
}

} // namespace

JobNodeStore::JobNodeStore()
    : m_root(std::make_unique<Node>())
{
}

JobNodeStore::~JobNodeStore() = default;

std::span<JobNodeStore::Node *const> JobNodeStore::childrenOf(const Node *node) const
{
    const auto found = m_children.find(node);
    if (found == m_children.end())
        return {};
    return { found->second.data(), found->second.size() };
}

std::vector<JobNodeStore::Node *> &JobNodeStore::ownChildren(const Node *node)
{
    return m_children[node];
}

void JobNodeStore::renumber(Node *parent, int fromRow)
{
    const std::span<Node *const> children = childrenOf(parent);
    parent->hasChildren = !children.empty();
    for (int i = std::max(fromRow, 0); i < int(children.size()); ++i)
        children[size_t(i)]->row = i;
}

void JobNodeStore::assignJobFields(Node *node, const TJobNodeData &record)
{
    if (record.ItemsToPack.isEmpty() && record.DestinationDirectory.isEmpty() && record.ExcludeFileList.isEmpty()
        && record.KeepArchives == 0 && record.BuildOnPrevious && record.CopyTo.isEmpty()) {
        node->job.reset();
        return;
    }
    node->job
        = QExplicitlySharedDataPointer<const JobFields>(new JobFields(record.ItemsToPack, record.DestinationDirectory,
            record.ExcludeFileList, record.KeepArchives, record.BuildOnPrevious, record.CopyTo));
}

JobNodeStore::Node *JobNodeStore::appendNode(
    Node *parent, std::uint8_t nodeType, const TJobNodeData &record, const QString &enteredName)
{
    const UniqueCaption caption = uniqueCaption(enteredName, true);
    // A deque allocates its elements in blocks and never moves them.
    Node *node = &m_nodes.emplace_back();
    node->caption = captionFor(caption);
    node->nodeType = nodeType;
    assignJobFields(node, record);
    node->parent = parent;
    std::vector<Node *> &siblings = ownChildren(parent);
    node->row = int(siblings.size());
    siblings.push_back(node);
    parent->hasChildren = true;
    indexCaption(node);
    return node;
}

void JobNodeStore::rename(Node *node, const QString &enteredName)
{
    dropCaption(node);
    node->caption = captionFor(uniqueCaption(enteredName, true));
    indexCaption(node);
}

void JobNodeStore::setCaption(Node *node, const QString &caption)
{
    dropCaption(node);
    node->caption = m_captionTexts.add(caption);
    indexCaption(node);
}

void JobNodeStore::freeSubtree(Node *top)
{
    std::vector<Node *> doomed;
    walkSubtrees({ top }, [&doomed](Node *node) {
        doomed.push_back(node);
        return true;
    });
    for (Node *node : doomed) {
        dropCaption(node);
        m_children.erase(node);
        // Its place stays taken until the store is cleared; what it held goes now.
        *node = Node();
    }
}

NodeCaption JobNodeStore::captionFor(const UniqueCaption &unique)
{
    // A numbered name shares the text of the node it was numbered after: a file of many
    // equal sections then holds that text once.
    if (unique.number != 0) {
        const Node *namesake = nullptr;
        m_captions.forEachCarrying(unique.base, [&](const Node *node) {
            if (node->caption.number == 0 && m_captionTexts.baseText(node->caption) == unique.base)
                namesake = node;
        });
        if (namesake)
            return m_captionTexts.share(namesake->caption, unique.number);
    }
    return m_captionTexts.add(unique.base, unique.number);
}

void JobNodeStore::indexCaption(Node *node)
{
    m_captions.insert(node);
}

void JobNodeStore::dropCaption(Node *node)
{
    if (m_captions.remove(node) && !m_suffixHints.isEmpty()) {
        // A freed numbered name may be lower than a remembered suffix.
        for (const QString &base : numberedBases(captionKey(captionOf(node))))
            m_suffixHints.remove(base);
    }
    m_captionTexts.release(node->caption);
}

void JobNodeStore::clear(qsizetype expectedNodes)
{
    // Everything at once: the nodes live in the deque, their texts in the caption table.
    m_children.clear();
    m_captions.clear();
    m_nodes.clear();
    m_captionTexts.clear();
    m_suffixHints.clear();
    m_captions.reserve(expectedNodes);
    ownChildren(m_root.get()).reserve(size_t(expectedNodes));
}

std::vector<int> JobNodeStore::rowPath(const Node *node)
{
    std::vector<int> rows;
    for (; node && node->parent; node = node->parent)
        rows.push_back(node->row);
    std::reverse(rows.begin(), rows.end());
    return rows;
}

QString JobNodeStore::uniqueName(const QString &name) const
{
    const UniqueCaption caption = uniqueCaption(name, false);
    return caption.number == 0 ? caption.base : caption.base + QString::number(caption.number);
}

QString JobNodeStore::nameFor(const Node *renamed, const QString &enteredName) const
{
    const UniqueCaption caption = uniqueCaption(enteredName, true, renamed);
    return caption.number == 0 ? caption.base : caption.base + QString::number(caption.number);
}

JobNodeStore::UniqueCaption JobNodeStore::uniqueCaption(
    const QString &name, bool unnamedNodeInTree, const Node *renamed) const
{
    const QString base = SanitizeName(name);
    const auto taken = [this, renamed](const QString &caption) {
        bool byAnother = false;
        m_captions.forEachCarrying(caption, [&](const Node *node) { byAnother = byAnother || node != renamed; });
        return byAnother;
    };
    const bool emptyTaken = unnamedNodeInTree && base.isEmpty();
    if (!emptyTaken && !taken(base))
        return { base, 0 };
    // Suffixes below the hint were all taken when it was stored, and none of those names
    // has been freed since (freeing one drops the hint), so the search resumes there. The
    // renamed node's own name may be below it: then the search starts afresh and the hint
    // stays as it is.
    const QString foldedBase = captionKey(base);
    int i = renamed ? 1 : std::max(1, m_suffixHints.value(foldedBase, 1));
    while (taken(QString(base + QString::number(i))))
        ++i;
    if (!renamed)
        m_suffixHints.insert(foldedBase, i);
    return { base, std::uint32_t(i) };
}

JobNodeStore::Node *JobNodeStore::findByCaption(const QString &name) const
{
    // Equal when folding A to Z implies equal under full case folding, so the full-fold
    // bucket holds every candidate.
    const Node *best = nullptr;
    m_captions.forEachCarrying(name, [&](const Node *node) {
        if (AsciiCase::equal(captionOf(node), name) && (!best || rowPath(node) < rowPath(best)))
            best = node;
    });
    return const_cast<Node *>(best);
}
