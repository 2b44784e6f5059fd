// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "ui/Screen.h"

// The introduction, read while the tune starts.
class frmInleiding final : public ui::Screen {
public:
    frmInleiding();

    HOST_CONTROL_NAME(Text1);
    HOST_CONTROL_NAME(cmdEinde);

protected:
    void build() override;

private:
    void cmdEinde_Click();
};
