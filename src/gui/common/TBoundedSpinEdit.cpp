// SPDX-License-Identifier: GPL-3.0-or-later
#include "TBoundedSpinEdit.h"

#include <QRegularExpression>

namespace {

// An optional sign followed by digits; `digitsRequired` rejects a lone sign.
bool isWholeNumber(const QString &text, bool digitsRequired)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+$"));
    static const QRegularExpression started(QStringLiteral("^[+-]?[0-9]*$"));
    return (digitsRequired ? number : started).match(text.trimmed()).hasMatch();
}

} // namespace

QValidator::State TBoundedSpinEdit::validate(QString &text, int &position) const
{
    const QValidator::State state = QSpinBox::validate(text, position);
    // Without this a digit that takes the number past the maximum would be refused, and
    // a minus sign could not be typed at all while the minimum is not negative.
    if (state == QValidator::Invalid && isWholeNumber(text, false))
        return QValidator::Intermediate;
    return state;
}

void TBoundedSpinEdit::fixup(QString &text) const
{
    if (!isWholeNumber(text, true)) {
        QSpinBox::fixup(text);
        return;
    }
    const QString digits = text.trimmed();
    bool ok = false;
    const qlonglong typed = digits.toLongLong(&ok);
    // Too many digits for any integer: the sign alone says which bound is nearer.
    const qlonglong number = ok ? typed : (digits.startsWith(QLatin1Char('-')) ? minimum() : maximum());
    text = textFromValue(int(qBound(qlonglong(minimum()), number, qlonglong(maximum()))));
}
