// Reading and writing job files (".zal").
#include "TJobDocument.h"

#include "core/common/IniFile.h"

#include <QFileInfo>

#include <utility>

namespace {

const QString warningSection = QStringLiteral("WARNING");
const QString generalSection = QStringLiteral("General");
const QString widthKeys[TJobDocument::ColumnCount] = {
    QStringLiteral("CaptionWidth"),
    QStringLiteral("ItemsToPackWidth"),
    QStringLiteral("DestArchiveWidth"),
    QStringLiteral("ExcludeExtWidth"),
};

// Job files are small; anything far beyond is not one, and reading it whole would only
// exhaust memory.
constexpr qint64 maxJobFileSize = qint64(512) * 1024 * 1024;

} // namespace

bool TJobDocument::LoadFromFile(const QString &fileName, QString *error)
{
    const QFileInfo info(fileName);
    if (info.exists() && info.size() > maxJobFileSize) {
        if (error)
            *error = QStringLiteral("\"%1\" is too large to be a job file.").arg(fileName);
        return false;
    }
    IniFile ini;
    if (!IniFile::readFile(fileName, ini, error))
        return false;

    m_detailPercent
        = std::clamp(ini.readInteger(generalSection, QStringLiteral("DetailTabInPerc"), DefaultDetailPercent),
            MinDetailPercent, MaxDetailPercent);
    for (int column = 0; column < ColumnCount; ++column)
        m_columnWidths[size_t(column)]
            = ini.readInteger(generalSection, widthKeys[column], DefaultColumnWidths[size_t(column)]);

    beginResetModel();
    clearTree();
    std::vector<Node *> marked;
    const QString captionKeyName = QStringLiteral("Caption");
    for (const QString &section : ini.sectionNames()) {
        bool isNumber = false;
        if (section.toInt(&isNumber) == 0 || !isNumber)
            continue;
        const QString caption = ini.readString(section, captionKeyName, QStringLiteral("Caption"));
        const int checked = ini.readInteger(section, QStringLiteral("Checked"), 1);
        const int nodeType = ini.readInteger(section, QStringLiteral("NodeType"), 0);
        const int expanded = ini.readInteger(section, QStringLiteral("Expanded"), 0);
        const QString groupName = ini.readString(section, QStringLiteral("GroupName"), QString());

        Node *parentNode = m_root;
        if (!groupName.isEmpty()) {
            if (Node *found = nodeFor(FindNodeByCaption(groupName)))
                parentNode = found;
        }
        Node *node = appendNode(parentNode, std::uint8_t(nodeType & 0xFF));
        assignCaption(node, MakeUniqueCaption(caption));
        node->data.DestinationDirectory = ini.readString(section, QStringLiteral("DestinationDirectory"), QString());
        node->data.ItemsToPack = ini.readString(section, QStringLiteral("ItemsToPack"), QString());
        node->data.ExcludeFileList = ini.readString(section, QStringLiteral("ExcludeFileList"), QString());
        if (node->data.NodeType == ntGroup && expanded > 0)
            marked.push_back(node);
        if (nodeType != 0) {
            node->hasCheckBox = true;
            node->checked = checked > 0;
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

    ini.writeString(warningSection, QStringLiteral("IMPORTANT"),
        QStringLiteral("This is automatically generated file, do not edit"));
    ini.writeString(generalSection, QStringLiteral("FileVersion"), QStringLiteral("1.00"));
    ini.writeInteger(generalSection, QStringLiteral("DetailTabInPerc"), m_detailPercent);
    for (int column = 0; column < ColumnCount; ++column)
        ini.writeInteger(generalSection, widthKeys[column], m_columnWidths[size_t(column)]);

    int n = 0;
    for (const QModelIndex &index : preOrder()) {
        const Node *node = nodeFor(index);
        ini.appendSection(QString::number(++n));
        ini.appendEntry(QStringLiteral("Caption"), node->data.Caption);
        ini.appendEntry(QStringLiteral("Checked"), node->hasCheckBox && node->checked ? one : zero);
        ini.appendEntry(QStringLiteral("DestinationDirectory"), node->data.DestinationDirectory);
        ini.appendEntry(QStringLiteral("ItemsToPack"), node->data.ItemsToPack);
        ini.appendEntry(QStringLiteral("ExcludeFileList"), node->data.ExcludeFileList);
        ini.appendEntry(QStringLiteral("NodeType"), QString::number(node->data.NodeType));
        if (node->parent != m_root)
            ini.appendEntry(QStringLiteral("GroupName"), node->parent->data.Caption);
        if (node->data.NodeType == ntGroup)
            ini.appendEntry(QStringLiteral("Expanded"), node->expanded ? one : zero);
    }
    return ini.writeFile(fileName, error);
}
