// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "ui/Screen.h"

// The maker's contact details and the user agreement.
class frmGebruik final : public ui::Screen {
public:
    frmGebruik();

protected:
    void build() override;

private:
    void cmdSluit_Click();
};
