// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "ui/Screen.h"

// The word list: pick or type a word, ask its meaning, get help, and go back to the page that asked.
class frmLijst final : public ui::Screen {
public:
    frmLijst();

    HOST_CONTROL_NAME(cboZoek);   // the words
    HOST_CONTROL_NAME(lstKolom2); // their meanings, hidden, in step with the words
    HOST_CONTROL_NAME(txtZoek1);  // the meaning asked for
    HOST_CONTROL_NAME(lblZoek);
    HOST_CONTROL_NAME(lblZoek2);
    HOST_CONTROL_NAME(cmdZoek);

protected:
    void build() override;
    void Load() override;

private:
    void cboZoek_Click();
    void cboZoek_Change();
    void cmdZoek_Click();
    void cmdHelp_Click();
    void cmdMediaPlayer_Click();
    void cmdEinde_Click();
};
