// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "ui/Screen.h"

// The farewell: thanks the child by name and ends the program three and a half seconds later.
class frmEinde final : public ui::Screen {
public:
    frmEinde();

    HOST_CONTROL_NAME(imgKat);
    HOST_CONTROL_NAME(txtNaam2); // the child's name, filled in by the main menu
    HOST_CONTROL_NAME(Timer1);

protected:
    void build() override;
    void Load() override;

private:
    void Timer1_Timer();
};
