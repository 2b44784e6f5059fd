// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "host/Screen.h"

// The farewell: thanks the child by name and ends the program three and a half seconds later.
class frmEinde final : public host::Screen {
    Q_OBJECT
public:
    frmEinde();

protected:
    void build() override;
    void Load() override;

private:
    void Timer1_Timer();
};
