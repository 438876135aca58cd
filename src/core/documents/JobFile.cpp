// Reading and writing job files (".zal").
#include "JobFile.h"

#include "TJobDocument.h"
#include "core/common/IniFile.h"

#include <utility>

using namespace JobFile;

bool TJobDocument::LoadFromFile(const QString &fileName, QString *error)
{
    IniFile ini;
    if (!IniFile::readFile(fileName, ini, error))
        return false;

    m_detailPercent = std::clamp(
        ini.readInteger(GeneralSection, DetailPercentKey, DefaultDetailPercent), MinDetailPercent, MaxDetailPercent);
    for (int column = 0; column < ColumnCount; ++column)
        m_columnWidths[size_t(column)]
            = ini.readInteger(GeneralSection, WidthKeys[column], DefaultColumnWidths[size_t(column)]);

    beginResetModel();
    clearTree();
    m_captions.reserve(ini.sectionCount());
    ownChildren(m_root.get()).reserve(size_t(ini.sectionCount()));
    std::vector<Node *> marked;
    // The first sections of names that occur again, with the nodes read from them.
    QHash<qsizetype, const Node *> readAgain;
    for (qsizetype section = 0; section < ini.sectionCount(); ++section) {
        if (!isNodeSection(ini.sectionName(section)))
            continue;
        // A name seen before reads the entries of its first section again, and its node
        // shares the job fields read there.
        const qsizetype read = ini.firstSectionNamedAs(section);
        const Node *namesake = read == section ? nullptr : readAgain.value(read);
        const int nodeType = ini.readInteger(read, NodeTypeKey, 0);
        const QString groupName = ini.readString(read, GroupNameKey, QString());

        Node *parentNode = m_root.get();
        if (!groupName.isEmpty()) {
            if (Node *found = nodeFor(FindNodeByCaption(groupName)))
                parentNode = found;
        }
        TJobNodeData record;
        if (!namesake) {
            record.DestinationDirectory = ini.readString(read, DestinationKey, QString());
            record.ItemsToPack = ini.readString(read, ItemsToPackKey, QString());
            record.ExcludeFileList = ini.readString(read, ExcludeKey, QString());
            record.KeepArchives = std::max(ini.readInteger(read, KeepArchivesKey, 0), 0);
        }
        // An empty caption read becomes 1 or the next free number.
        Node *node = appendNode(
            parentNode, std::uint8_t(nodeType & 0xFF), record, ini.readString(read, CaptionKey, DefaultCaption));
        if (namesake)
            node->job = namesake->job;
        else if (ini.isReadAgain(section))
            readAgain.insert(section, node);
        if (node->nodeType == ntGroup && ini.readInteger(read, ExpandedKey, 0) > 0)
            marked.push_back(node);
        if (nodeType != 0) {
            node->hasCheckBox = true;
            node->checked = ini.readInteger(read, CheckedKey, DefaultChecked) > 0;
        }
    }
    // A marked group opens together with everything below it.
    walkSubtrees(std::move(marked), [](Node *node) {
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

    ini.writeString(WarningSection, WarningKey, WarningText);
    ini.writeString(GeneralSection, FileVersionKey, FileVersion);
    ini.writeInteger(GeneralSection, DetailPercentKey, m_detailPercent);
    for (int column = 0; column < ColumnCount; ++column)
        ini.writeInteger(GeneralSection, WidthKeys[column], m_columnWidths[size_t(column)]);

    int n = 0;
    const JobFields none({}, {}, {});
    for (const QModelIndex &index : preOrder()) {
        const Node *node = nodeFor(index);
        const JobFields &job = node->job ? *node->job : none;
        ini.appendSection(QString::number(++n));
        ini.appendEntry(CaptionKey, captionOf(node));
        ini.appendEntry(CheckedKey, node->hasCheckBox && node->checked ? one : zero);
        ini.appendEntry(DestinationKey, job.DestinationDirectory);
        ini.appendEntry(ItemsToPackKey, job.ItemsToPack);
        ini.appendEntry(ExcludeKey, job.ExcludeFileList);
        ini.appendEntry(NodeTypeKey, QString::number(node->nodeType));
        if (node->parent != m_root.get())
            ini.appendEntry(GroupNameKey, captionOf(node->parent));
        if (node->nodeType == ntGroup)
            ini.appendEntry(ExpandedKey, node->expanded ? one : zero);
        if (job.KeepArchives != 0)
            ini.appendEntry(KeepArchivesKey, QString::number(job.KeepArchives));
    }
    return ini.writeFile(fileName, error);
}
