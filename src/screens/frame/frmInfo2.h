// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "ui/Screen.h"

// The goals of music teaching that the program serves.
class frmInfo2 final : public ui::Screen {
public:
    frmInfo2();

protected:
    void build() override;

private:
    void cmdEinde_Click();
};
