// SPDX-License-Identifier: GPL-3.0-or-later
#include "IniFile.h"

#include "AsciiCase.h"
#include "BlankTrim.h"

#include <QByteArrayView>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringEncoder>

#include <algorithm>
#include <limits>

namespace {

constexpr qsizetype noSection = -1;

// Where a section name starts its search in the index.
size_t slotOf(QStringView name)
{
    return AsciiCase::spread(AsciiCase::hashOn(AsciiCase::seededStart(), name));
}

// Keys are short, so a plain loop finds the "=" sooner than a general search.
qsizetype equalsSignIn(QStringView line)
{
    const auto found = std::find(line.begin(), line.end(), u'=');
    return found == line.end() ? -1 : qsizetype(found - line.begin());
}

bool isSectionLine(QStringView line)
{
    return line.size() >= 2 && line.front() == u'[' && line.back() == u']';
}

// Calls `visit` with every line, trimmed, until it returns false.
template<typename Visit> void forEachLine(QStringView all, Visit visit)
{
    const char16_t *const text = all.utf16();
    const qsizetype size = all.size();
    qsizetype pos = 0;
    while (pos < size) {
        qsizetype end = pos;
        // One comparison for nearly every character: line ends are below every printable one.
        while (end < size && (text[end] > u'\r' || (text[end] != u'\r' && text[end] != u'\n')))
            ++end;
        const QStringView line = trimmedOfBlanks(all.sliced(pos, end - pos));
        pos = end;
        if (pos < all.size())
            pos += (all[pos] == u'\r' && pos + 1 < all.size() && all[pos + 1] == u'\n') ? 2 : 1;
        if (!line.isEmpty() && !visit(line))
            return;
    }
}

// The length of the valid UTF-8 sequence at `at`; 0 when none starts there (overlong forms,
// surrogates and code points past U+10FFFF are not valid).
qsizetype utf8SequenceAt(QByteArrayView bytes, qsizetype at)
{
    const auto byte = [&](qsizetype i) { return at + i < bytes.size() ? uchar(bytes[at + i]) : uchar(0); };
    const auto isTail = [&](qsizetype i) { return (byte(i) & 0xC0) == 0x80; };
    const uchar lead = byte(0);
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return isTail(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        const uchar low = lead == 0xE0 ? 0xA0 : 0x80;
        const uchar high = lead == 0xED ? 0x9F : 0xBF;
        return byte(1) >= low && byte(1) <= high && isTail(2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const uchar low = lead == 0xF0 ? 0x90 : 0x80;
        const uchar high = lead == 0xF4 ? 0x8F : 0xBF;
        return byte(1) >= low && byte(1) <= high && isTail(2) && isTail(3) ? 4 : 0;
    }
    return 0;
}

QString decoded(QByteArrayView bytes)
{
    if (bytes.isValidUtf8())
        return QString::fromUtf8(bytes);
    // Old files written by other programs are often Latin-1, and a file edited by hand may
    // mix both: every valid UTF-8 sequence stays what it is, and only a byte that starts
    // none is read as Latin-1, so one stray byte cannot change every other text.
    QString text;
    text.reserve(bytes.size());
    qsizetype at = 0;
    while (at < bytes.size()) {
        const qsizetype runStart = at;
        for (qsizetype length; at < bytes.size() && (length = utf8SequenceAt(bytes, at)) > 0;)
            at += length;
        text += QString::fromUtf8(bytes.sliced(runStart, at - runStart));
        if (at < bytes.size())
            text += QChar(char16_t(uchar(bytes[at++])));
    }
    return text;
}

// "64 MB" for whole megabytes, else the bytes.
QString sizeText(qint64 bytes)
{
    constexpr qint64 megabyte = 1024 * 1024;
    return bytes % megabyte == 0 ? QStringLiteral("%1 MB").arg(bytes / megabyte)
                                 : QStringLiteral("%1 bytes").arg(bytes);
}

// A value enclosed in a pair of the same quote, " or ', is read without them.
QStringView unquoted(QStringView value)
{
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == u'"' || first == u'\'') && value.back() == first)
            return value.sliced(1, value.size() - 2);
    }
    return value;
}

int integerOf(QStringView value, int defaultValue)
{
    value = unquoted(value);
    // Nearly every value read as a number is a few digits: read them here, and leave
    // anything else (signs, blanks, overflow) to the general conversion.
    if (!value.isEmpty() && value.size() <= 9) {
        int number = 0;
        qsizetype i = 0;
        for (; i < value.size() && value[i] >= u'0' && value[i] <= u'9'; ++i)
            number = number * 10 + (value[i].unicode() - u'0');
        if (i == value.size())
            return number;
    }
    bool ok = false;
    const int number = value.toInt(&ok, 10);
    return ok ? number : defaultValue;
}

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

QString readError(const QString &fileName, const QString &reason)
{
    return QCoreApplication::translate("IniFile", "Cannot read \"%1\": %2").arg(fileName, reason);
}

} // namespace

bool IniFile::parse(QString text, bool commentsOnly, qsizetype maxSections, IniFile &result)
{
    IniFile ini;
    ini.m_text = std::move(text);
    const QStringView all(ini.m_text);
    const auto spanOf = [&](QStringView piece) {
        return Span { Position(piece.data() - all.data()), Position(piece.size()) };
    };

    if (!commentsOnly) {
        // Counted first, so that the lists are allocated once at their final size.
        qsizetype sections = 0;
        qsizetype entries = 0;
        forEachLine(all, [&](QStringView line) {
            if (isSectionLine(line))
                ++sections;
            else if (equalsSignIn(line) >= 0)
                ++entries;
            return sections <= maxSections;
        });
        if (sections > maxSections)
            return false;
        ini.m_sections.reserve(size_t(sections));
        ini.m_entries.reserve(size_t(entries));
    }

    forEachLine(all, [&](QStringView line) {
        if (line.front() == u';') {
            if (ini.m_sections.empty())
                ini.m_leadingComments.append(line.toString());
            return true;
        }
        if (isSectionLine(line)) {
            if (commentsOnly)
                return false;
            ini.m_sections.push_back(
                Section { spanOf(line.sliced(1, line.size() - 2)), Position(ini.m_entries.size()), 0 });
            ini.indexSection(qsizetype(ini.m_sections.size()) - 1);
            return true;
        }
        if (ini.m_sections.empty())
            return true;
        const qsizetype equals = equalsSignIn(line);
        if (equals < 0)
            return true;
        ini.m_entries.push_back(
            Entry { spanOf(trimmedOfBlanks(line.first(equals))), spanOf(trimmedOfBlanks(line.sliced(equals + 1))) });
        ++ini.m_sections.back().entryCount;
        return true;
    });
    if (commentsOnly)
        ini.m_text.clear();
    result = std::move(ini);
    return true;
}

bool IniFile::readFile(const QString &fileName, IniFile &result, QString *error, const Limits &limits)
{
    const qint64 maxBytes = limits.bytes;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = readError(fileName, file.errorString());
        return false;
    }
    // A regular file tells its size. A pipe or a device tells nothing true (0 for a FIFO,
    // /dev/zero never ends), so it is read until it ends or passes the limit.
    const qint64 reported = file.size();
    QByteArray bytes;
    if (reported <= maxBytes)
        bytes.reserve(qsizetype(reported) + 1);
    while (bytes.size() <= maxBytes) {
        constexpr qint64 chunk = qint64(1) << 20;
        const qsizetype before = bytes.size();
        const qint64 wanted = std::max(chunk, qint64(bytes.capacity() - before));
        bytes.resize(before + qsizetype(std::min(wanted, maxBytes + 1 - before)));
        const qint64 got = file.read(bytes.data() + before, bytes.size() - before);
        if (got < 0) {
            if (error)
                *error = readError(fileName, file.errorString());
            return false;
        }
        bytes.resize(before + qsizetype(got));
        if (got == 0 || (!file.isSequential() && file.atEnd()))
            break;
    }
    if (bytes.size() > maxBytes) {
        if (error)
            *error
                = readError(fileName, QCoreApplication::translate("IniFile", "larger than %1").arg(sizeText(maxBytes)));
        return false;
    }
    QString text = decoded(bytes);
    bytes = QByteArray(); // held once, as text, while it is parsed
    if (!parse(std::move(text), false, limits.sections, result)) {
        if (error)
            *error = readError(
                fileName, QCoreApplication::translate("IniFile", "more than %1 sections").arg(limits.sections));
        return false;
    }
    return true;
}

IniFile IniFile::leadingCommentsOf(const QString &fileName)
{
    // A pipe or a device holds no comments to keep (and opening a pipe could wait forever).
    const QFileInfo info(fileName);
    if (!info.isFile() || info.size() > Limits().bytes)
        return {};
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
    IniFile ini;
    parse(decoded(head), true, 0, ini);
    return ini;
}

bool IniFile::writeTo(QIODevice &device) const
{
    // In pieces of a bounded text, each encoded into one reused buffer: the whole text in
    // UTF-16 and again in UTF-8 would cost more in fresh memory than the writing does.
    constexpr qsizetype pieceSize = 1 << 16;
    QString piece;
    piece.reserve(pieceSize + 1024);
    QStringEncoder encoder(QStringEncoder::Utf8);
    QByteArray bytes;
    const auto write = [&] {
        bytes.resize(encoder.requiredSpace(piece.size()));
        const qsizetype size = encoder.appendToBuffer(bytes.data(), piece) - bytes.data();
        piece.resize(0);
        return device.write(bytes.constData(), size) == size;
    };
    for (const QString &comment : m_leadingComments) {
        piece += comment;
        piece += QLatin1String("\r\n");
    }
    bool first = true;
    for (const Section &section : m_sections) {
        if (!first)
            piece += QLatin1String("\r\n");
        first = false;
        piece += u'[';
        piece += view(section.name);
        piece += QLatin1String("]\r\n");
        for (qsizetype e = section.firstEntry; e < section.firstEntry + section.entryCount; ++e) {
            piece += view(m_entries[size_t(e)].key);
            piece += u'=';
            piece += view(m_entries[size_t(e)].value);
            piece += QLatin1String("\r\n");
        }
        // Whole lines only, so that no character is cut between two pieces.
        if (piece.size() >= pieceSize && !write())
            return false;
    }
    return write();
}

bool IniFile::writeFile(const QString &fileName, QString *error) const
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || !writeTo(file) || !file.commit()) {
        if (error)
            *error
                = QCoreApplication::translate("IniFile", "Cannot write \"%1\": %2").arg(fileName, file.errorString());
        return false;
    }
    return true;
}

QStringView IniFile::sectionName(qsizetype section) const
{
    return view(m_sections[size_t(section)].name);
}

qsizetype IniFile::firstSectionNamedAs(qsizetype section) const
{
    return findSection(sectionName(section));
}

int IniFile::keyCount(const QString &section) const
{
    const qsizetype found = findSection(section);
    return found == noSection ? 0 : int(m_sections[size_t(found)].entryCount);
}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    return readString(findSection(section), key, defaultValue);
}

int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    return readInteger(findSection(section), key, defaultValue);
}

QString IniFile::readString(qsizetype section, QStringView key, const QString &defaultValue) const
{
    const Entry *entry = findEntry(section, key);
    return entry ? unquoted(view(entry->value)).toString() : defaultValue;
}

int IniFile::readInteger(qsizetype section, QStringView key, int defaultValue) const
{
    const Entry *entry = findEntry(section, key);
    return entry ? integerOf(view(entry->value), defaultValue) : defaultValue;
}

void IniFile::appendSection(const QString &section)
{
    m_sections.push_back(Section { store(section), Position(m_entries.size()), 0 });
    indexSection(qsizetype(m_sections.size()) - 1);
}

void IniFile::appendEntry(const QString &key, const QString &value)
{
    if (!m_sections.empty())
        addEntry(qsizetype(m_sections.size()) - 1, key, storableValue(value));
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    const qsizetype target = sectionForWrite(section);
    const QString storedValue = storableValue(value);
    const Section &found = m_sections[size_t(target)];
    for (qsizetype e = found.firstEntry; e < found.firstEntry + found.entryCount; ++e) {
        if (AsciiCase::equal(view(m_entries[size_t(e)].key), key)) {
            m_entries[size_t(e)].value = store(storedValue);
            return;
        }
    }
    addEntry(target, key, storedValue);
}

void IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::eraseSection(const QString &section)
{
    const auto removed = std::remove_if(m_sections.begin(), m_sections.end(),
        [&](const Section &s) { return AsciiCase::equal(view(s.name), section); });
    if (removed == m_sections.end())
        return;
    // Their entries and texts stay behind unreferenced; a rewrite leaves them out.
    m_sections.erase(removed, m_sections.end());
    rebuildIndex();
}

IniFile::Span IniFile::store(QStringView text)
{
    // What is written comes from a document, which came from files of limited size.
    const Span span { Position(m_text.size()), Position(text.size()) };
    m_text.append(text);
    return span;
}

qsizetype IniFile::findSection(QStringView section) const
{
    if (m_slots.empty())
        return noSection;
    const size_t mask = m_slots.size() - 1;
    for (size_t slot = slotOf(section) & mask;; slot = (slot + 1) & mask) {
        const Position candidate = m_slots[slot];
        if (candidate == noSlot)
            return noSection;
        if (AsciiCase::equal(sectionName(candidate), section))
            return candidate;
    }
}

qsizetype IniFile::sectionForWrite(const QString &section)
{
    const qsizetype found = findSection(section);
    if (found != noSection)
        return found;
    appendSection(section);
    return qsizetype(m_sections.size()) - 1;
}

const IniFile::Entry *IniFile::findEntry(qsizetype section, QStringView key) const
{
    if (section == noSection)
        return nullptr;
    const Section &found = m_sections[size_t(section)];
    for (qsizetype e = found.firstEntry; e < found.firstEntry + found.entryCount; ++e) {
        if (AsciiCase::equal(view(m_entries[size_t(e)].key), key))
            return &m_entries[size_t(e)];
    }
    return nullptr;
}

void IniFile::moveEntriesToEnd(Section &section)
{
    if (section.firstEntry + section.entryCount == m_entries.size())
        return;
    const Position first = Position(m_entries.size());
    for (qsizetype e = section.firstEntry; e < section.firstEntry + section.entryCount; ++e)
        m_entries.push_back(m_entries[size_t(e)]);
    section.firstEntry = first;
}

void IniFile::addEntry(qsizetype section, QStringView key, QStringView value)
{
    Section &target = m_sections[size_t(section)];
    moveEntriesToEnd(target);
    m_entries.push_back(Entry { store(key), store(value) });
    ++target.entryCount;
}

qsizetype IniFile::indexSection(qsizetype section)
{
    if (size_t(m_indexed + 1) * 2 > m_slots.size()) {
        const std::vector<Position> old = std::exchange(m_slots, {});
        m_slots.assign(std::max<size_t>(16, old.size() * 2), noSlot);
        const size_t mask = m_slots.size() - 1;
        for (const Position indexed : old) {
            if (indexed == noSlot)
                continue;
            size_t slot = slotOf(sectionName(indexed)) & mask;
            while (m_slots[slot] != noSlot)
                slot = (slot + 1) & mask;
            m_slots[slot] = indexed;
        }
    }
    const QStringView name = sectionName(section);
    const size_t mask = m_slots.size() - 1;
    for (size_t slot = slotOf(name) & mask;; slot = (slot + 1) & mask) {
        const Position candidate = m_slots[slot];
        if (candidate == noSlot) {
            m_slots[slot] = Position(section);
            ++m_indexed;
            return noSection;
        }
        if (AsciiCase::equal(sectionName(candidate), name)) {
            if (m_readAgain.size() <= candidate)
                m_readAgain.resize(m_sections.size());
            m_readAgain[candidate] = true;
            return candidate;
        }
    }
}

bool IniFile::isReadAgain(qsizetype section) const
{
    return size_t(section) < m_readAgain.size() && m_readAgain[size_t(section)];
}

void IniFile::rebuildIndex()
{
    m_slots.clear();
    m_readAgain.clear();
    m_indexed = 0;
    for (qsizetype i = 0; i < qsizetype(m_sections.size()); ++i)
        indexSection(i);
}
