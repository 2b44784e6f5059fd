// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture-and-sound page of each family: the instrument's large picture while its sound plays,
// "MUZIEK" to hear it again and "Sluiten" back to the gallery it came from. The strings page can also
// show the inside of the piano.

#include "ui/Screen.h"

namespace catalogue {
struct Instrument;
}

class PicturePage : public ui::Screen {
public:
    HOST_CONTROL_NAME(imgInstrument); // the description page sets its picture
    // Names the shown instrument on the page and in its title, for screen readers.
    static void nameInstrument(ui::Screen& page, const catalogue::Instrument& row);

protected:
    PicturePage(const char* className, char family, int catTop);
    void build() override;
    // New instances of this family's first and second gallery.
    virtual ui::Screen& firstGallery() = 0;
    virtual ui::Screen& secondGallery() = 0;

private:
    void cmdMediaPlayer_Click();
    void cmdEinde_Click();
    char family_;
    int catTop_;
};

class frmMusivero9a final : public PicturePage {
public:
    frmMusivero9a();

    // The inside of the piano and what offers it; the description page shows the offer for the piano.
    HOST_CONTROL_NAME(imgPiano2);
    HOST_CONTROL_NAME(Label3);
    HOST_CONTROL_NAME(Command1);

protected:
    void build() override;
    ui::Screen& firstGallery() override;
    ui::Screen& secondGallery() override;

private:
    void Command1_Click();
};

class frmMusivero9b final : public PicturePage {
public:
    frmMusivero9b();

protected:
    ui::Screen& firstGallery() override;
    ui::Screen& secondGallery() override;
};

class frmMusivero9c final : public PicturePage {
public:
    frmMusivero9c();

protected:
    ui::Screen& firstGallery() override;
    ui::Screen& secondGallery() override;
};
