// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QTabWidget>

// The pages of `tabs` that are a `Page`, in tab order.
template<typename Page> QList<Page *> tabPages(const QTabWidget *tabs)
{
    QList<Page *> pages;
    for (int index = 0; index < tabs->count(); ++index) {
        if (auto *page = qobject_cast<Page *>(tabs->widget(index)))
            pages.append(page);
    }
    return pages;
}
