// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "ui/Screen.h"

// The user guide, with the way to the goals screen.
class frmInfo final : public ui::Screen {
public:
    frmInfo();

protected:
    void build() override;

private:
    void Command1_Click();
    void cmdEinde_Click();
};
