// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing job files (".zal").
#include "JobFile.h"

#include "TJobDocument.h"
#include "core/common/IniFile.h"

#include <utility>

using namespace JobFile;

namespace {

// What one node section holds. Sections of one name all take it from the first of them,
// read once: a later namesake never looks through that section's entries again.
struct NodeSection
{
    int nodeType = 0;
    QString caption;
    QString groupName;
    bool checked = false;
    bool expanded = false;
    TJobNodeData fields; // the job's texts
};

NodeSection readNodeSection(const IniFile &ini, qsizetype section)
{
    NodeSection read;
    read.nodeType = ini.readInteger(section, NodeTypeKey, 0);
    read.caption = ini.readString(section, CaptionKey, DefaultCaption);
    read.groupName = ini.readString(section, GroupNameKey, QString());
    // Only jobs have a check box and only groups open: other keys are not looked for.
    read.checked = read.nodeType != 0 && ini.readInteger(section, CheckedKey, DefaultChecked) > 0;
    read.expanded = (read.nodeType & 0xFF) == ntGroup && ini.readInteger(section, ExpandedKey, 0) > 0;
    read.fields.DestinationDirectory = ini.readString(section, DestinationKey, QString());
    read.fields.ItemsToPack = ini.readString(section, ItemsToPackKey, QString());
    read.fields.ExcludeFileList = ini.readString(section, ExcludeKey, QString());
    read.fields.KeepArchives = std::max(ini.readInteger(section, KeepArchivesKey, 0), 0);
    read.fields.BuildOnPrevious = ini.readInteger(section, BuildOnPreviousKey, 1) != 0;
    read.fields.CopyTo = ini.readString(section, CopyToKey, QString());
    return read;
}

} // namespace

bool TJobDocument::LoadFromFile(const QString &fileName, QString *error, const IniFile::Limits &limits)
{
    IniFile ini;
    if (!IniFile::readFile(fileName, ini, error, limits))
        return false;

    m_detailPercent = std::clamp(
        ini.readInteger(GeneralSection, DetailPercentKey, DefaultDetailPercent), MinDetailPercent, MaxDetailPercent);
    for (int column = 0; column < ColumnCount; ++column)
        m_columnWidths[size_t(column)]
            = ini.readInteger(GeneralSection, WidthKeys[column], DefaultColumnWidths[size_t(column)]);

    beginResetModel();
    m_store.clear(ini.sectionCount());
    std::vector<Node *> marked;
    // The first sections of names that occur again: what was read there, and its node.
    struct ReadAgain
    {
        NodeSection read;
        const Node *node = nullptr;
    };
    QHash<qsizetype, ReadAgain> readAgain;
    for (qsizetype section = 0; section < ini.sectionCount(); ++section) {
        if (!isNodeSection(ini.sectionName(section)))
            continue;
        const qsizetype first = ini.firstSectionNamedAs(section);
        const ReadAgain *namesake = first == section ? nullptr : &readAgain[first];
        const NodeSection read = namesake ? namesake->read : readNodeSection(ini, section);

        Node *parentNode = m_store.root();
        if (!read.groupName.isEmpty()) {
            if (Node *found = nodeFor(FindNodeByCaption(read.groupName)))
                parentNode = found;
        }
        // An empty caption read becomes 1 or the next free number. A namesake shares the job
        // fields of the first node read from its section.
        Node *node = m_store.appendNode(
            parentNode, std::uint8_t(read.nodeType & 0xFF), namesake ? TJobNodeData() : read.fields, read.caption);
        if (namesake)
            node->job = namesake->node->job;
        else if (ini.isReadAgain(section))
            readAgain.insert(section, ReadAgain { read, node });
        if (node->nodeType == ntGroup && read.expanded)
            marked.push_back(node);
        if (read.nodeType != 0) {
            node->hasCheckBox = true;
            node->checked = read.checked;
        }
    }
    // A marked group opens together with everything below it.
    m_store.walkSubtrees(std::move(marked), [](Node *node) {
        if (node->expanded)
            return false; // opened already, with everything below it
        node->expanded = true;
        return true;
    });
    endResetModel();
    SetChanged(false);
    return true;
}

bool TJobDocument::SaveToFile(const QString &fileName, QString *error) const
{
    // Only the comment lines before the first section outlive a save.
    IniFile ini = IniFile::leadingCommentsOf(fileName);
    const QString one = QStringLiteral("1");
    const QString zero = QStringLiteral("0");

    ini.writeString(WarningSection, WarningKey, warningText);
    ini.writeString(GeneralSection, FileVersionKey, FileVersion);
    ini.writeInteger(GeneralSection, DetailPercentKey, m_detailPercent);
    for (int column = 0; column < ColumnCount; ++column)
        ini.writeInteger(GeneralSection, WidthKeys[column], m_columnWidths[size_t(column)]);

    int n = 0;
    const JobNodeStore::JobFields none({}, {}, {});
    for (const QModelIndex &index : preOrder()) {
        const Node *node = nodeFor(index);
        const JobNodeStore::JobFields &job = node->job ? *node->job : none;
        ini.appendSection(QString::number(++n));
        ini.appendEntry(CaptionKey, m_store.captionOf(node));
        ini.appendEntry(CheckedKey, node->hasCheckBox && node->checked ? one : zero);
        ini.appendEntry(DestinationKey, job.DestinationDirectory);
        ini.appendEntry(ItemsToPackKey, job.ItemsToPack);
        ini.appendEntry(ExcludeKey, job.ExcludeFileList);
        ini.appendEntry(NodeTypeKey, QString::number(node->nodeType));
        if (node->parent != m_store.root())
            ini.appendEntry(GroupNameKey, m_store.captionOf(node->parent));
        if (node->nodeType == ntGroup)
            ini.appendEntry(ExpandedKey, node->expanded ? one : zero);
        if (job.KeepArchives != 0)
            ini.appendEntry(KeepArchivesKey, QString::number(job.KeepArchives));
        if (!job.BuildOnPrevious)
            ini.appendEntry(BuildOnPreviousKey, zero);
        if (!job.CopyTo.isEmpty())
            ini.appendEntry(CopyToKey, job.CopyTo);
    }
    return ini.writeFile(fileName, error);
}
