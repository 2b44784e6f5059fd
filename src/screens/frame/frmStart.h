// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "audio/MediaPlayer.h"
#include "ui/Screen.h"

#include <QPointer>
#include <memory>

// The main menu. Its default instance lives from the splash screen's tick to a confirmed "Stoppen" and
// holds everything the screens share: the registers, eenForm and both media players.
class frmStart final : public ui::Screen {
public:
    frmStart();
    ~frmStart() override;

    // Controls reached by name: by the menu itself, the farewell hand-off, the introduction and the music switch.
    HOST_CONTROL_NAME(imgKat);
    HOST_CONTROL_NAME(txtNaam);
    HOST_CONTROL_NAME(cmdAan);
    HOST_CONTROL_NAME(cmdUit);

    QPointer<ui::Screen> eenForm;
    audio::MediaPlayer& player1();
    audio::MediaPlayer& player2();

protected:
    void build() override;
    void Load() override;
    void Unloading() override;

private:
    void cmdUit_Click();
    void cmdAan_Click();
    void Command1_Click();
    void cmdInfo_Click();
    void cmdDolmix_Click();
    void cmdEinde_Click();

    std::unique_ptr<audio::MediaPlayer> mediaPlayer1_;
    std::unique_ptr<audio::MediaPlayer> mediaPlayer2_;
};
