#include "TBackupConsole.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

// Drops whole lines from the front of `text`, keeping about the last `lines` lines.
void keepLastLines(QString &text, int lines)
{
    qsizetype position = text.size();
    for (int seen = 0; seen < lines; ++seen) {
        position = text.lastIndexOf(u'\n', position - 1);
        if (position <= 0)
            return;
    }
    text.remove(0, position + 1);
}

} // namespace

TBackupConsole::TBackupConsole(const QString &caption, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_output(new QPlainTextEdit)
    , m_decoder(QStringDecoder::Utf8)
{
    setObjectName(QStringLiteral("frmBackupConsole"));
    setWindowTitle(caption + QStringLiteral(" - zip.exe"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(640, 360);
    m_output->setObjectName(QStringLiteral("memOutput"));
    m_output->setReadOnly(true);
    m_output->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_output->setMaximumBlockCount(MaxLines);
    m_output->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_output);
    m_flushTimer.setSingleShot(true);
    m_flushTimer.setInterval(FlushIntervalMs);
    connect(&m_flushTimer, &QTimer::timeout, this, &TBackupConsole::flush);
}

void TBackupConsole::appendOutput(const QByteArray &output)
{
    m_pending += m_decoder.decode(output);
    // A backlog beyond what the window keeps would only be dropped after being laid out.
    if (m_pending.size() > 64 * 1024)
        keepLastLines(m_pending, MaxLines);
    if (!m_flushTimer.isActive())
        m_flushTimer.start();
}

void TBackupConsole::appendStatus(const QString &status)
{
    m_pending += m_decoder.decode(QByteArray());
    const bool atLineStart
        = m_pending.isEmpty() ? m_output->document()->lastBlock().text().isEmpty() : m_pending.endsWith(u'\n');
    if (!atLineStart)
        m_pending += u'\n';
    m_pending += status + u'\n';
    flush();
}

void TBackupConsole::flush()
{
    m_flushTimer.stop();
    if (m_pending.isEmpty())
        return;
    keepLastLines(m_pending, MaxLines);
    QScrollBar *bar = m_output->verticalScrollBar();
    const bool following = bar->value() == bar->maximum();
    QTextCursor end(m_output->document());
    end.movePosition(QTextCursor::End);
    end.insertText(m_pending);
    m_pending.clear();
    if (following)
        bar->setValue(bar->maximum());
}

QString TBackupConsole::text() const
{
    return m_output->toPlainText();
}
