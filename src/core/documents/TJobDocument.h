#pragma once

#include "CaptionIndex.h"
#include "TJobNodeData.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QList>
#include <QSharedData>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

// One job document: the tree of groups and jobs of one job file, with its flags and
// layout values. Views show it; everything that changes it lives here, so it works
// without a display (the headless runner reads job files through it).
class TJobDocument : public QAbstractItemModel
{
    Q_OBJECT

public:
    enum Column { ColCaption = 0, ColItemsToPack, ColDestination, ColExclude, ColumnCount };
    enum Role {
        NodeTypeRole = Qt::UserRole + 1,
        DestinationErrorRole,
        ExpandedRole,
    };
    enum class DropPosition { Above, OnNode, Below, Nowhere };
    enum class MoveResult { Moved, NothingMoved, RefusedIntoOwnSubtree };

    static constexpr int DefaultDetailPercent = 30;
    static constexpr int MinDetailPercent = 10;
    static constexpr int MaxDetailPercent = 80;
    static constexpr std::array<int, ColumnCount> DefaultColumnWidths { 120, 200, 100, 300 };
    static const QString NodeMimeType;

    explicit TJobDocument(QObject *parent = nullptr);
    ~TJobDocument() override;

    // --- QAbstractItemModel
    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::DropActions supportedDropActions() const override;
    Qt::DropActions supportedDragActions() const override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    bool canDropMimeData(
        const QMimeData *data, Qt::DropAction action, int row, int column, const QModelIndex &parent) const override;
    bool dropMimeData(
        const QMimeData *data, Qt::DropAction action, int row, int column, const QModelIndex &parent) override;

    // --- Records and node state
    // The record of a node, put together on request; none for an invalid index.
    std::optional<TJobNodeData> nodeData(const QModelIndex &index) const;
    bool hasCheckBox(const QModelIndex &index) const;
    bool isChecked(const QModelIndex &index) const;
    // A changed check box marks the document changed.
    void setChecked(const QModelIndex &index, bool checked);
    bool isExpanded(const QModelIndex &index) const;
    void setExpanded(const QModelIndex &index, bool expanded);
    // `problem` says what failed, for the caption's tooltip while the flag is set.
    void setDestinationError(const QModelIndex &index, bool error, const QString &problem = QString());
    // Sets a caption as given; callers name nodes through MakeUniqueCaption.
    void setCaption(const QModelIndex &index, const QString &caption);
    // Every node in pre-order (column 0).
    QModelIndexList preOrder() const;

    // --- Operations
    QModelIndex AddGroup(const QString &enteredName);
    // Appends a checked job under `parentGroup` (invalid: the top level), named through
    // MakeUniqueCaption.
    QModelIndex AddJob(const QModelIndex &parentGroup, const TJobNodeData &record);
    // Replaces a job's record; its old caption does not count as a clash.
    void EditJob(const QModelIndex &job, const TJobNodeData &record);
    // The name a group shall carry after the user entered `enteredText` for `oldName`.
    QString RenameGroup(const QString &oldName, const QString &enteredText);
    // Copies a job next to it; returns the copy, or an invalid index for anything else.
    QModelIndex CopyItem(const QModelIndex &node);
    void DeleteItem(const QModelIndex &node);
    MoveResult moveNode(const QModelIndex &moved, const QModelIndex &target, DropPosition position);

    QString MakeUniqueCaption(const QString &name) const;
    QModelIndex GetGroupNode(const QModelIndex &node) const;
    QModelIndex FindNodeByCaption(const QString &name) const;

    // --- Flags
    bool Changed() const { return m_changed; }
    bool LayoutChanged() const { return m_layoutChanged; }
    void SetChanged(bool value);
    void setLayoutChanged(bool value);
    QString FileName() const { return m_fileName; }
    void setFileName(const QString &fileName) { m_fileName = fileName; }

    // --- Layout values stored in the job file
    int detailPercent() const { return m_detailPercent; }
    void setDetailPercent(int percent) { m_detailPercent = percent; }
    int columnWidth(int column) const;
    void setColumnWidth(int column, int width);
    // Panel height as a whole percentage of the page, halves to even; `fallback` when the
    // page has no height.
    static int percentOfHeight(int panelHeight, int pageHeight, int fallback);
    static int heightOfPercent(int pageHeight, int percent);

    // --- Job file
    bool LoadFromFile(const QString &fileName, QString *error = nullptr);
    bool SaveToFile(const QString &fileName, QString *error = nullptr) const;

signals:
    // After every SetChanged, whether or not the value changed.
    void changedStateChanged();
    // A drop into the moved node's own subtree was refused; the view tells the user.
    void moveRefused();

private:
    // What a job holds besides its name; groups and empty jobs hold none. Never changed in
    // place, so sections of a file that share a name, and a job and its copy, share one.
    struct JobFields : QSharedData
    {
        JobFields(const QString &items, const QString &destination, const QString &exclude)
            : ItemsToPack(items)
            , DestinationDirectory(destination)
            , ExcludeFileList(exclude)
        {
        }
        const QString ItemsToPack;
        const QString DestinationDirectory;
        const QString ExcludeFileList;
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
    };

    Node *nodeFor(const QModelIndex &index) const;
    QModelIndex indexFor(const Node *node, int column = 0) const;
    std::span<Node *const> childrenOf(const Node *node) const;
    int childCount(const Node *node) const { return int(childrenOf(node).size()); }
    std::vector<Node *> &ownChildren(const Node *node);
    QString captionOf(const Node *node) const { return m_captionTexts.text(node->caption); }
    // What a job holds besides its name: taken over when a job is added, edited, copied or read.
    static void assignJobFields(Node *node, const TJobNodeData &record);
    // A new last child of `parent` holding the type and the job fields of `record`, named
    // MakeUniqueCaption(enteredName) as if it were in the tree already without a caption,
    // so that an empty name becomes 1 or the next free number.
    Node *appendNode(Node *parent, std::uint8_t nodeType, const TJobNodeData &record, const QString &enteredName);
    // A caption as MakeUniqueCaption makes it: the cleaned name and the number after it.
    struct UniqueCaption
    {
        QString base;
        std::uint32_t number = 0;
    };
    UniqueCaption uniqueCaption(const QString &name, bool unnamedNodeInTree) const;
    NodeCaption captionFor(const UniqueCaption &unique);
    void assignCaption(Node *node, NodeCaption caption);
    void indexCaption(Node *node);
    void unindexCaption(Node *node);
    void renumber(Node *parent, int fromRow);
    // Nodes come from chunks of the document's own and go back there when freed.
    Node *newNode();
    // Unindexes and frees a node with everything below it.
    void freeSubtree(Node *top);
    void clearTree();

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
    static bool isBeforeInPreOrder(const Node *a, const Node *b);
    void emitRowChanged(Node *node);

    std::unique_ptr<Node> m_root;
    // The children of every node that has some, the top level's included. A map whose
    // entries stay where they are, so that a list stays valid while another one is made.
    std::unordered_map<const Node *, std::vector<Node *>> m_children;
    std::vector<std::unique_ptr<Node[]>> m_chunks;
    qsizetype m_usedInLastChunk = 0;
    std::vector<Node *> m_freeNodes;
    CaptionTexts m_captionTexts;
    CaptionIndex<Node> m_captions { m_captionTexts };
    // What failed for the nodes whose destination could not be used (most have none).
    std::unordered_map<const Node *, QString> m_destinationProblems;
    // Folded base name -> lowest suffix worth trying; see MakeUniqueCaption.
    mutable QHash<QString, int> m_suffixHints;

    bool m_changed = false;
    bool m_layoutChanged = false;
    QString m_fileName;
    int m_detailPercent = DefaultDetailPercent;
    std::array<int, ColumnCount> m_columnWidths = DefaultColumnWidths;
};
