#include "IniFile.h"

#include "AsciiCase.h"

#include <QFile>
#include <QSaveFile>

namespace {

// A job file's node section has eight entries; reserving them spares regrowing each section.
constexpr qsizetype typicalEntryCount = 8;

bool isBlank(QChar c)
{
    return c.unicode() <= 32;
}

QStringView trimmed(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

QString unquoted(const QString &value)
{
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == u'"' || first == u'\'') && value.back() == first)
            return value.sliced(1, value.size() - 2);
    }
    return value;
}

} // namespace

IniFile IniFile::fromBytes(const QByteArray &bytes)
{
    return parse(bytes, false);
}

IniFile IniFile::parse(const QByteArray &bytes, bool commentsOnly)
{
    IniFile ini;
    const QString text = QString::fromUtf8(bytes);
    const QStringView all(text);
    Section *current = nullptr;
    qsizetype pos = 0;
    while (pos < all.size()) {
        qsizetype end = pos;
        while (end < all.size() && all[end] != u'\r' && all[end] != u'\n')
            ++end;
        const QStringView line = trimmed(all.sliced(pos, end - pos));
        pos = end;
        if (pos < all.size())
            pos += (all[pos] == u'\r' && pos + 1 < all.size() && all[pos + 1] == u'\n') ? 2 : 1;

        if (line.isEmpty())
            continue;
        if (line.front() == u';') {
            if (!current)
                ini.m_leadingComments.append(line.toString());
            continue;
        }
        if (line.front() == u'[' && line.back() == u']' && line.size() >= 2) {
            if (commentsOnly)
                break;
            ini.m_sections.append(Section { line.sliced(1, line.size() - 2).toString(), {} });
            current = &ini.m_sections.back();
            current->entries.reserve(typicalEntryCount);
            continue;
        }
        if (!current)
            continue;
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        current->entries.append(
            Entry { trimmed(line.first(equals)).toString(), trimmed(line.sliced(equals + 1)).toString() });
    }
    ini.rebuildIndex();
    return ini;
}

bool IniFile::readFile(const QString &fileName, IniFile &result, QString *error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Cannot read \"%1\": %2").arg(fileName, file.errorString());
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = QStringLiteral("Cannot read \"%1\": %2").arg(fileName, file.errorString());
        return false;
    }
    result = fromBytes(bytes);
    return true;
}

IniFile IniFile::leadingCommentsOf(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Reading stops at the first line that is certainly a section; parse() decides the rest.
    QByteArray head;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        if (line.isEmpty())
            break;
        const QByteArray trimmedLine = line.trimmed();
        if (trimmedLine.startsWith('[') && trimmedLine.endsWith(']'))
            break;
        head += line;
    }
    return parse(head, true);
}

QByteArray IniFile::toBytes() const
{
    qsizetype size = 0;
    for (const QString &comment : m_leadingComments)
        size += comment.size() + 2;
    for (const Section &section : m_sections) {
        size += section.name.size() + 6;
        for (const Entry &entry : section.entries)
            size += entry.key.size() + entry.value.size() + 3;
    }
    QString text;
    text.reserve(size);
    for (const QString &comment : m_leadingComments) {
        text += comment;
        text += QLatin1String("\r\n");
    }
    bool first = true;
    for (const Section &section : m_sections) {
        if (!first)
            text += QLatin1String("\r\n");
        first = false;
        text += u'[';
        text += section.name;
        text += QLatin1String("]\r\n");
        for (const Entry &entry : section.entries) {
            text += entry.key;
            text += u'=';
            text += entry.value;
            text += QLatin1String("\r\n");
        }
    }
    return text.toUtf8();
}

bool IniFile::writeFile(const QString &fileName, QString *error) const
{
    QSaveFile file(fileName);
    const QByteArray bytes = toBytes();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = QStringLiteral("Cannot write \"%1\": %2").arg(fileName, file.errorString());
        return false;
    }
    return true;
}

QStringList IniFile::sectionNames() const
{
    QStringList names;
    names.reserve(m_sections.size());
    for (const Section &section : m_sections)
        names.append(section.name);
    return names;
}

bool IniFile::hasSection(const QString &section) const
{
    return findSection(section) != nullptr;
}

int IniFile::keyCount(const QString &section) const
{
    const Section *found = findSection(section);
    return found ? int(found->entries.size()) : 0;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const QString *value = findValue(section, key);
    return value ? unquoted(*value) : defaultValue;
}

int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    const QString *value = findValue(section, key);
    if (!value)
        return defaultValue;
    bool ok = false;
    const int number = unquoted(*value).toInt(&ok, 10);
    return ok ? number : defaultValue;
}

namespace {
// The form has no escapes: a line break inside a value would end the entry and let the
// rest read as entries or sections of their own, so it is written as a blank.
QString storableValue(const QString &value)
{
    QString result = value;
    if (result.contains(u'\r') || result.contains(u'\n')) {
        result.replace(u'\r', u' ');
        result.replace(u'\n', u' ');
    }
    return result;
}
} // namespace

void IniFile::appendSection(const QString &section)
{
    const QString key = AsciiCase::folded(section);
    if (!m_index.contains(key))
        m_index.insert(key, m_sections.size());
    m_sections.append(Section { section, {} });
    m_sections.back().entries.reserve(typicalEntryCount);
}

void IniFile::appendEntry(const QString &key, const QString &value)
{
    if (m_sections.isEmpty())
        return;
    m_sections.back().entries.append(Entry { key, storableValue(value) });
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    const QString storedValue = storableValue(value);
    Section &target = sectionForWrite(section);
    for (Entry &entry : target.entries) {
        if (AsciiCase::equal(entry.key, key)) {
            entry.value = storedValue;
            return;
        }
    }
    target.entries.append(Entry { key, storedValue });
}

void IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::eraseSection(const QString &section)
{
    const qsizetype before = m_sections.size();
    m_sections.removeIf([&](const Section &s) { return AsciiCase::equal(s.name, section); });
    if (m_sections.size() != before)
        rebuildIndex();
}

const IniFile::Section *IniFile::findSection(const QString &section) const
{
    const auto it = m_index.constFind(AsciiCase::folded(section));
    return it == m_index.cend() ? nullptr : &m_sections[*it];
}

IniFile::Section &IniFile::sectionForWrite(const QString &section)
{
    const QString key = AsciiCase::folded(section);
    const auto it = m_index.constFind(key);
    if (it != m_index.cend())
        return m_sections[*it];
    m_index.insert(key, m_sections.size());
    m_sections.append(Section { section, {} });
    m_sections.back().entries.reserve(typicalEntryCount);
    return m_sections.back();
}

const QString *IniFile::findValue(const QString &section, const QString &key) const
{
    const Section *found = findSection(section);
    if (!found)
        return nullptr;
    for (const Entry &entry : found->entries) {
        if (AsciiCase::equal(entry.key, key))
            return &entry.value;
    }
    return nullptr;
}

void IniFile::rebuildIndex()
{
    m_index.clear();
    m_index.reserve(m_sections.size());
    for (qsizetype i = 0; i < m_sections.size(); ++i) {
        const QString key = AsciiCase::folded(m_sections[i].name);
        if (!m_index.contains(key))
            m_index.insert(key, i);
    }
}
