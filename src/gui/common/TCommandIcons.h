// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QString>

// Pictures drawn by the program itself, used where the desktop's icon theme has none.
enum class TCommandPicture {
    Run,
    Pause,
    Stop,
    NewFile,
    OpenFile,
    SaveFile,
    SaveFileAs,
    CloseFile,
    Exit,
    AddItem,
    CopyItem,
    EditItem,
    DeleteItem,
    AddGroup,
    Drive,
    TotalBackup,
    Options,
    Donate,
    Help,
    Contact,
    About,
    Queue,
    OpenFolder,
    ClearRows,
};

// The desktop theme's icon `themeName` when the theme can draw it, else our own picture,
// so that no command is ever shown without an image.
QIcon commandIcon(const QString &themeName, TCommandPicture fallback);

// Our own picture alone, at the usual menu and toolbar sizes.
QIcon bundledIcon(TCommandPicture picture);

// The main window's popup image list (imlPopupMenus), shared by the job trees' popups and
// the queue's row popup: 0 queue, 1 run, 2 remove, 3 open folder. Other indices: no image.
QIcon popupMenuImage(int index);

// Looks in the common desktop theme for icons the current theme lacks.
void useIconThemeFallback();
