// SPDX-License-Identifier: GPL-3.0-or-later
#include "TSkippedJobsNotice.h"

#include "core/engine/StatusTexts.h"
#include "core/queue/TQueueModel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

namespace {

QString jobLine(const TSkippedJobsNotice::SkippedJob &job)
{
    return job.caption + QStringLiteral(": ") + StatusTexts::shown(job.reason);
}

} // namespace

TSkippedJobsNotice::TSkippedJobsNotice(TQueueModel &queue, QWidget *parent)
    : QFrame(parent)
    , m_icon(new QLabel)
    , m_text(new QLabel)
    , m_close(new QToolButton)
{
    setObjectName(QStringLiteral("pnlSkippedJobs"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(255, 236, 200));
    colours.setColor(QPalette::WindowText, QColor(60, 40, 0));
    setPalette(colours);
    const int iconSize = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    m_icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(iconSize, iconSize));
    m_icon->setAlignment(Qt::AlignTop);
    m_text->setObjectName(QStringLiteral("lblSkippedJobs"));
    m_text->setWordWrap(true);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_close->setObjectName(QStringLiteral("btnCloseSkippedJobs"));
    m_close->setAutoRaise(true);
    m_close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, this));
    m_close->setToolTip(tr("Close this notice"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 4, 4, 4);
    layout->addWidget(m_icon, 0, Qt::AlignTop);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_close, 0, Qt::AlignTop);
    // The status bar keeps its line until the next backup command.
    connect(m_close, &QToolButton::clicked, this, &QWidget::hide);
    connect(&queue, &TQueueModel::jobSkipped, this, &TSkippedJobsNotice::jobSkipped);
    connect(&queue, &QAbstractItemModel::rowsInserted, this, &TSkippedJobsNotice::scheduleCommandEnd);
    hide();
}

QString TSkippedJobsNotice::summary(int count)
{
    // The one job apart, so that the text reads well before any translation is loaded.
    return count == 1 ? tr("1 job not run: destination not usable")
                      : tr("%n jobs not run: destination not usable", nullptr, count);
}

QString TSkippedJobsNotice::statusText(const QList<SkippedJob> &jobs)
{
    QStringList lines;
    for (const SkippedJob &job : jobs)
        lines << jobLine(job);
    return summary(int(jobs.size())) + QStringLiteral(": ") + lines.join(QStringLiteral("; "));
}

void TSkippedJobsNotice::jobSkipped(const QString &caption, const QString &, const QString &reason)
{
    m_pending.append({ caption, reason });
    scheduleCommandEnd();
}

void TSkippedJobsNotice::scheduleCommandEnd()
{
    if (m_commandEndScheduled)
        return;
    m_commandEndScheduled = true;
    QMetaObject::invokeMethod(this, &TSkippedJobsNotice::commandEnded, Qt::QueuedConnection);
}

void TSkippedJobsNotice::commandEnded()
{
    m_commandEndScheduled = false;
    if (m_pending.isEmpty()) {
        m_shown.clear();
        hide();
        emit statusLineChanged(QString(), QString());
        return;
    }
    m_shown = std::exchange(m_pending, {});
    QStringList all;
    for (const SkippedJob &job : std::as_const(m_shown))
        all << jobLine(job);
    const QString summaryLine = summary(int(m_shown.size())) + u':';
    QStringList listed = all.mid(0, ListedJobs);
    if (all.size() > ListedJobs)
        listed << tr("and %n more", nullptr, int(all.size() - ListedJobs));
    m_text->setText(summaryLine + u'\n' + listed.join(u'\n'));
    const QString details = summaryLine + u'\n' + all.join(u'\n');
    setToolTip(details);
    show();
    emit statusLineChanged(statusText(m_shown), details);
}
