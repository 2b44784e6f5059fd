// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "ui/Screen.h"

// Help for the word list. The one screen that keeps the window's own close button.
class frmHelp final : public ui::Screen {
public:
    frmHelp();

protected:
    void build() override;
    void closeByWindow() override;

private:
    void cmdEinde_Click();
};
