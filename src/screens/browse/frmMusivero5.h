// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "ui/Screen.h"

// The family chooser: the door to the instruments.
class frmMusivero5 final : public ui::Screen {
public:
    frmMusivero5();

protected:
    void build() override;

private:
    void cmdKiezen_Click();
    void cmdOmschrijf_Click();
    void cmdTrappen_Click();
    void cmdWoorden_Click();
    void cmdEinde_Click();
    void cmdLuisterspel_Click();
    void openWind(const QString& blaas2);
};
