// SPDX-License-Identifier: GPL-3.0-or-later
#include "TBackupConsole.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <deque>

// The lines shown: complete ones, and the last one possibly still open (no line end yet).
class TConsoleLines : public QAbstractListModel
{
public:
    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_lines.size());
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
            return {};
        return m_lines[static_cast<std::size_t>(index.row())];
    }

    bool lastLineOpen() const { return m_lastOpen; }

    void append(const QString &text)
    {
        const QStringList pieces = text.split(u'\n');
        qsizetype first = 0;
        if (m_lastOpen && !m_lines.empty()) {
            m_lines.back() += pieces.first();
            const QModelIndex last = index(rowCount() - 1);
            emit dataChanged(last, last);
            first = 1;
        }
        // Every piece but the last ends with a line feed; the last is open unless empty.
        const qsizetype end = pieces.last().isEmpty() ? pieces.size() - 1 : pieces.size();
        if (first < end) {
            beginInsertRows({}, rowCount(), rowCount() + static_cast<int>(end - first) - 1);
            for (qsizetype i = first; i < end; ++i)
                m_lines.push_back(pieces[i]);
            endInsertRows();
        }
        m_lastOpen = pieces.size() == 1 ? m_lastOpen || !pieces.first().isEmpty() : !pieces.last().isEmpty();
    }

    void keepLast(int count)
    {
        const int excess = rowCount() - count;
        if (excess <= 0)
            return;
        beginRemoveRows({}, 0, excess - 1);
        m_lines.erase(m_lines.begin(), m_lines.begin() + excess);
        endRemoveRows();
    }

    QString text() const
    {
        QString all;
        for (const QString &line : m_lines)
            all += line + u'\n';
        if (m_lastOpen && !all.isEmpty())
            all.chop(1);
        return all;
    }

private:
    std::deque<QString> m_lines;
    bool m_lastOpen = false;
};

// Draws a line as the style's own item drawing does, but without the text layouts that
// drawing makes to measure, elide and place every item: while output floods in, each
// flush brings a window full of new lines to draw.
class TConsoleLineDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The focused line's frame and a mirrored layout are left to the style.
        if (option.state & QStyle::State_HasFocus || option.direction == Qt::RightToLeft) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        const QWidget *widget = option.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, painter, widget);
        const QPalette::ColorGroup group = !(cell.state & QStyle::State_Enabled) ? QPalette::Disabled
            : cell.state & QStyle::State_Active                                  ? QPalette::Normal
                                                                                 : QPalette::Inactive;
        const bool selected = cell.state & QStyle::State_Selected;
        // The margin the style leaves before an item's text.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QFontMetrics &metrics = cell.fontMetrics;
        const int baseline = cell.rect.top() + (cell.rect.height() - metrics.height()) / 2 + metrics.ascent();
        painter->save();
        painter->setClipRect(cell.rect.adjusted(margin, 0, -margin, 0), Qt::IntersectClip);
        painter->setFont(cell.font);
        painter->setPen(cell.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(QPoint(cell.rect.left() + margin, baseline), cell.text);
        painter->restore();
    }
};

namespace {

// Far more than a flush interval of zip's output; a trim costs a scan of the backlog.
constexpr qsizetype MaxPendingCharacters = 4 * 1024 * 1024;

} // namespace

TBackupConsole::TBackupConsole(const QString &caption, std::shared_ptr<QElapsedTimer> flushTurns, QWidget *parent)
    : QWidget(parent)
    , m_lines(std::make_unique<TConsoleLines>())
    , m_flushTurns(std::move(flushTurns))
    , m_view(new QListView)
    , m_decoder(QStringDecoder::Utf8)
{
    setObjectName(QStringLiteral("frmBackupConsole"));
    setWindowTitle(caption + QStringLiteral(" - zip.exe"));
    m_view->setObjectName(QStringLiteral("lstOutput"));
    m_view->setModel(m_lines.get());
    m_view->setItemDelegate(new TConsoleLineDelegate(m_view));
    m_view->setUniformItemSizes(true);
    m_view->setTextElideMode(Qt::ElideNone);
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // One height and a width for long lines, so that no line is measured on its own.
    m_view->setGridSize(
        QSize(m_view->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 300, m_view->fontMetrics().height() + 2));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_flushTimer.setSingleShot(true);
    m_flushTimer.setInterval(FlushIntervalMs);
    connect(&m_flushTimer, &QTimer::timeout, this, &TBackupConsole::flushInTurn);
}

TBackupConsole::~TBackupConsole()
{
    // The view goes before the lines it shows.
    delete m_view;
}

void TBackupConsole::appendOutput(const QByteArray &output)
{
    m_pending += m_decoder.decode(output);
    // Bounds the backlog between two flushes; the flush itself keeps the last lines.
    if (m_pending.size() > MaxPendingCharacters)
        m_pending = TRunOutput::lastLines(m_pending, MaxLines);
    if (!m_flushTimer.isActive())
        m_flushTimer.start();
}

void TBackupConsole::appendStatus(const QString &status)
{
    m_pending += m_decoder.decode(QByteArray());
    const bool atLineStart = m_pending.isEmpty() ? !m_lines->lastLineOpen() : m_pending.endsWith(u'\n');
    if (!atLineStart)
        m_pending += u'\n';
    m_pending += status + u'\n';
    flush();
}

void TBackupConsole::flushInTurn()
{
    const qint64 sinceLastMs = m_flushTurns->isValid() ? m_flushTurns->elapsed() : TurnSpacingMs;
    if (sinceLastMs < TurnSpacingMs) {
        m_flushTimer.start(int(TurnSpacingMs - sinceLastMs));
        return;
    }
    m_flushTurns->start();
    flush();
}

void TBackupConsole::flush()
{
    m_flushTimer.stop();
    if (m_pending.isEmpty())
        return;
    m_pending = TRunOutput::lastLines(m_pending, MaxLines);
    QScrollBar *bar = m_view->verticalScrollBar();
    const bool following = bar->value() == bar->maximum();
    m_lines->append(m_pending);
    // Keeps the buffer for the output still to come.
    m_pending.resize(0);
    m_lines->keepLast(MaxLines);
    if (following)
        m_view->scrollToBottom();
}

QSize TBackupConsole::sizeHint() const
{
    const int frame = 2 * m_view->frameWidth();
    const int width = m_view->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 60;
    return { width + frame, LinesInSight * m_view->gridSize().height() + frame };
}

int TBackupConsole::lineCount() const
{
    return m_lines->rowCount();
}

QString TBackupConsole::text() const
{
    return m_lines->text();
}
