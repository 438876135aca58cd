// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the ini text layer and the job file reader, then checks that
// whatever was read survives a save and a second read unchanged in shape.
#include "core/common/IniFile.h"
#include "core/documents/TJobDocument.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

QString shapeOf(const TJobDocument &doc)
{
    QString shape;
    for (const QModelIndex &index : doc.preOrder()) {
        int depth = 0;
        for (QModelIndex p = index.parent(); p.isValid(); p = p.parent())
            ++depth;
        shape += QString::number(depth) + u'/' + doc.nodeData(index)->Caption + u'/'
            + QString::number(doc.nodeData(index)->NodeType) + u'/' +
            // A type whose low byte is 0 reads back as a group, without its check box.
            (doc.nodeData(index)->NodeType == ntGroup ? QString() : QString::number(doc.isChecked(index))) + u'\n';
    }
    return shape;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static QTemporaryDir dir;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString path = dir.filePath(QStringLiteral("input.zal"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            std::abort();
    }
    IniFile ini;
    if (IniFile::readFile(path, ini, nullptr)) {
        QBuffer written;
        written.open(QIODevice::WriteOnly);
        if (!ini.writeTo(written))
            std::abort();
    }
    TJobDocument doc;
    if (!doc.LoadFromFile(path))
        std::abort();
    if (!doc.SaveToFile(path))
        std::abort();
    TJobDocument back;
    if (!back.LoadFromFile(path))
        std::abort();
    // Captions, types, checks and nesting written by us read back as they were, except
    // captions that reading alters (blanks at the ends, enclosing quotes); those only
    // come from outside and are renamed once.
    if (shapeOf(back) != shapeOf(doc)) {
        bool alteredByReading = false;
        for (const QModelIndex &index : doc.preOrder()) {
            const QString caption = doc.nodeData(index)->Caption;
            if (caption.size() >= 2 && (caption.front() == u'"' || caption.front() == u'\'')
                && caption.back() == caption.front())
                alteredByReading = true;
        }
        if (!alteredByReading)
            std::abort();
    }
    return 0;
}
