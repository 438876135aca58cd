// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSpinBox>

// A spin edit that keeps whatever whole number is typed while it is typed, even one beyond
// its bounds, and brings it to the nearer bound once the text is taken: when the field is
// left, Enter is pressed or interpretText() is called. An emptied field gives back the
// value it had.
class TBoundedSpinEdit : public QSpinBox
{
    Q_OBJECT

public:
    using QSpinBox::QSpinBox;

protected:
    QValidator::State validate(QString &text, int &position) const override;
    void fixup(QString &text) const override;
};
