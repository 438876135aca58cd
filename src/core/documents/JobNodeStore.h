// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaptionIndex.h"
#include "TJobNodeData.h"

#include <QHash>
#include <QSharedData>
#include <QString>

#include <deque>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

// The nodes of one job tree: where they live, their children, and their captions kept
// unique and findable. The document builds its item model and its operations on it.
class JobNodeStore
{
public:
    // What a job holds besides its name; groups and empty jobs hold none. Never changed in
    // place, so sections of a file that share a name, and a job and its copy, share one.
    struct JobFields : QSharedData
    {
        JobFields(const QString &items, const QString &destination, const QString &exclude, int keepArchives = 0,
            bool buildOnPrevious = true, const QString &copyTo = {})
            : ItemsToPack(items)
            , DestinationDirectory(destination)
            , ExcludeFileList(exclude)
            , KeepArchives(keepArchives)
            , BuildOnPrevious(buildOnPrevious)
            , CopyTo(copyTo)
        {
        }
        const QString ItemsToPack;
        const QString DestinationDirectory;
        const QString ExcludeFileList;
        const int KeepArchives;
        const bool BuildOnPrevious;
        const QString CopyTo;
    };
    // Kept small, since a file of many tiny sections makes as many nodes: the caption is a
    // shared text and a number, job fields are held only where there are any, and the
    // children of the few nodes that have some are listed aside.
    struct Node
    {
        Node *parent = nullptr;
        QExplicitlySharedDataPointer<const JobFields> job;
        NodeCaption caption;
        int row = 0;
        std::uint8_t nodeType = ntGroup;
        bool destinationError : 1 = false;
        bool hasCheckBox : 1 = false;
        bool checked : 1 = false;
        bool expanded : 1 = false;
        // Whether its children list holds any: asked for every row a view lays out, which
        // a look-up in the children map would make the dearest part of that.
        bool hasChildren : 1 = false;
    };

    JobNodeStore();
    ~JobNodeStore();
    JobNodeStore(const JobNodeStore &) = delete;
    JobNodeStore &operator=(const JobNodeStore &) = delete;

    // The node above the top level; it has no caption.
    Node *root() const { return m_root.get(); }
    std::span<Node *const> childrenOf(const Node *node) const;
    int childCount(const Node *node) const { return int(childrenOf(node).size()); }
    // The children list of `node`, made when it has none, for the caller to change; rows
    // and hasChildren after a change are set again through renumber().
    std::vector<Node *> &ownChildren(const Node *node);
    void renumber(Node *parent, int fromRow);
    QString captionOf(const Node *node) const { return m_captionTexts.text(node->caption); }

    // A new last child of `parent` holding the type and the job fields of `record`, named
    // uniqueName(enteredName) as if it were in the tree already without a caption, so that
    // an empty name becomes 1 or the next free number.
    Node *appendNode(Node *parent, std::uint8_t nodeType, const TJobNodeData &record, const QString &enteredName);
    // What a job holds besides its name: taken over when a job is added, edited or read.
    static void assignJobFields(Node *node, const TJobNodeData &record);
    // Names `node` after `enteredName` made unique, its old caption not counting as a clash.
    void rename(Node *node, const QString &enteredName);
    // Sets a caption as given, even one that equals another node's.
    void setCaption(Node *node, const QString &caption);
    // The name a node entered as `name` would get: cleaned, and numbered when taken.
    QString uniqueName(const QString &name) const;
    // The caption rename(renamed, enteredName) would give; with no node, the caption
    // appendNode gives a new node entered as `enteredName`.
    QString nameFor(const Node *renamed, const QString &enteredName) const;
    // The first node in pre-order whose caption equals `name`, folding A to Z only.
    Node *findByCaption(const QString &name) const;
    // Frees a node with everything below it, and its captions' texts with their last user.
    // The caller has taken it out of its parent's children.
    void freeSubtree(Node *top);
    // Frees every node; `expectedNodes` are about to be added.
    void clear(qsizetype expectedNodes = 0);
    qsizetype heldCaptionTexts() const { return m_captionTexts.textCount(); }

    // Walks the subtrees below `pending` without recursion (a hand-edited file can nest
    // nodes deeper than the stack allows); `visit` returns whether to go below a node.
    template<typename Visit> void walkSubtrees(std::vector<Node *> pending, Visit visit) const
    {
        while (!pending.empty()) {
            Node *node = pending.back();
            pending.pop_back();
            if (visit(node)) {
                for (Node *child : childrenOf(node))
                    pending.push_back(child);
            }
        }
    }
    // The rows from the top level down to `node`.
    static std::vector<int> rowPath(const Node *node);

private:
    // A caption as uniqueName makes it: the cleaned name and the number after it.
    struct UniqueCaption
    {
        QString base;
        std::uint32_t number = 0;
    };
    // `renamed` counts as having no caption, as while rename() names it again.
    UniqueCaption uniqueCaption(const QString &name, bool unnamedNodeInTree, const Node *renamed = nullptr) const;
    NodeCaption captionFor(const UniqueCaption &unique);
    void indexCaption(Node *node);
    // Takes the caption of `node` out of the index and frees its text with its last user.
    void dropCaption(Node *node);

    std::unique_ptr<Node> m_root;
    // The children of every node that has some, the top level's included. A map whose
    // entries stay where they are, so that a list stays valid while another one is made.
    std::unordered_map<const Node *, std::vector<Node *>> m_children;
    // Every node, allocated a block of them at a time: one allocation a node would cost a
    // file of tiny sections a fifth more memory.
    std::deque<Node> m_nodes;
    CaptionTexts m_captionTexts;
    CaptionIndex<Node> m_captions { m_captionTexts };
    // Folded base name -> lowest suffix worth trying; see uniqueCaption.
    mutable QHash<QString, int> m_suffixHints;
};
