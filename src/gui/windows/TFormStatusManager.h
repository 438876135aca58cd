// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class TProgramSettings;
class QWidget;

// Keeps the main window's state, monitor and normal bounds in the settings file and puts
// the window back there, falling back to a fixed placement when the stored one no longer fits.
// Bounds are those of the client area, on both sides.
class TFormStatusManager
{
public:
    enum class Verdict { UseStoredBounds, Maximised, WasMinimised, NoSuchMonitor, BadBounds };

    void SaveFormState(TProgramSettings &settings, const QWidget *window) const;
    void RestoreFormState(const TProgramSettings &settings, QWidget *window) const;

    // May move a window that is to be maximised on another monitor than the first.
    Verdict CheckFormState(int top, int left, int width, int height, int state, int monitor, QWidget *window) const;
    void SetDefaultPlacement(QWidget *window) const;
};
