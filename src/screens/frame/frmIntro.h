// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "ui/Screen.h"

// The splash screen: the maker's logo and the product name for three seconds.
class frmIntro final : public ui::Screen {
public:
    frmIntro();

    HOST_CONTROL_NAME(Timer1);

protected:
    void build() override;
    bool timersFromFirstPaint() const override { return true; }

private:
    void Timer1_Timer();
};
