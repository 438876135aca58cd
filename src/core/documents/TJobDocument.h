// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "JobNodeStore.h"
#include "TJobNodeData.h"
#include "TJobRunMark.h"
#include "core/common/IniFile.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <optional>
#include <unordered_map>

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
        // A job's TJobRunMark::lastOutcome as an int (RunOutcome); none without one.
        RunOutcomeRole,
        // A job: 1 when it needs attention, else 0; a group: how many jobs below it do.
        AttentionRole,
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
    // The run marks of the jobs, by caption (A to Z folded, as captions compare); replace the
    // earlier ones. A job's mark shows in its roles and its caption's tooltip; a job renamed
    // is marked as the history knows its new caption.
    void setRunMarks(const QHash<QString, TJobRunMark> &marksByCaption);
    bool hasRunMarks() const { return !m_runMarks.isEmpty(); }
    // How many jobs of the document need attention.
    int attentionCount() const;
    // Every node in pre-order (column 0).
    QModelIndexList preOrder() const;
    // The jobs a backup takes, in pre-order: every job, or only the checked ones. Groups are
    // passed through: a job is taken by its own check box alone.
    QModelIndexList jobsToBackUp(bool allJobs) const;
    // Caption texts held: one for each caption not numbered after another one; a renamed
    // or deleted node's text is freed with its last user.
    qsizetype heldCaptionTexts() const { return m_store.heldCaptionTexts(); }

    // --- Operations
    QModelIndex AddGroup(const QString &enteredName);
    // Appends a checked job under `parentGroup` (invalid: the top level), named through
    // MakeUniqueCaption.
    QModelIndex AddJob(const QModelIndex &parentGroup, const TJobNodeData &record);
    // Replaces a job's record; its old caption does not count as a clash.
    void editJob(const QModelIndex &job, const TJobNodeData &record);
    // The caption a job entered as `enteredName` gets: with an invalid `job` as AddJob names
    // a new one, else as editJob names that job.
    QString captionForJob(const QModelIndex &job, const QString &enteredName) const;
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

    // --- Job file
    bool LoadFromFile(const QString &fileName, QString *error = nullptr, const IniFile::Limits &limits = {});
    bool SaveToFile(const QString &fileName, QString *error = nullptr) const;

signals:
    // After every SetChanged, whether or not the value changed.
    void changedStateChanged();
    // A drop into the moved node's own subtree was refused; the view tells the user.
    void moveRefused();

private:
    using Node = JobNodeStore::Node;

    Node *nodeFor(const QModelIndex &index) const;
    QModelIndex indexFor(const Node *node, int column = 0) const;
    void emitRowChanged(Node *node);
    // The mark of a job node; nullptr for none.
    const TJobRunMark *runMarkOf(const Node *node) const;
    // How many jobs below `node` (or the node itself) need attention, by node; counted again
    // after the tree or a caption changed.
    const std::unordered_map<const Node *, int> &attentionBelow() const;
    int attentionBelow(const Node *node) const;

    JobNodeStore m_store;
    // What failed for the nodes whose destination could not be used (most have none).
    std::unordered_map<const Node *, QString> m_destinationProblems;
    // By folded caption.
    QHash<QString, TJobRunMark> m_runMarks;
    // See attentionBelow(); only nodes with a count are listed.
    mutable std::unordered_map<const Node *, int> m_attentionBelow;
    mutable bool m_attentionBelowKnown = false;

    bool m_changed = false;
    bool m_layoutChanged = false;
    QString m_fileName;
    int m_detailPercent = DefaultDetailPercent;
    std::array<int, ColumnCount> m_columnWidths = DefaultColumnWidths;
};
