// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The description page of each family: the text of the instrument picked in a gallery, and "Verder" to
// its picture and sound. The page holds every description of its family in hidden text boxes.

#include "ui/Screen.h"

namespace catalogue {
struct Instrument;
}

class DescriptionPage : public ui::Screen {
public:
    HOST_CONTROL_NAME(txtInfo); // the description shown
    // The hidden box that holds the description of the instrument with this code: "txt" + code.
    static ui::ControlName descriptionBox(QStringView code);
    // Names the described instrument in the page's title and on its text, for screen readers.
    static void nameInstrument(ui::Screen& page, const catalogue::Instrument& row);

protected:
    DescriptionPage(const char* className, char family);
    void build() override;
    // A new picture-and-sound page of this family.
    virtual ui::Screen& newPicturePage() = 0;
    // Between the rows "7" and "8" of the strings page: the piano's inside view is offered.
    virtual void pianoStep() {}

private:
    void cmdEinde_Click();
    void KiesGeluid();
    void KiesAfbeelding();
    char family_;
};

class frmMusivero8a final : public DescriptionPage {
public:
    frmMusivero8a();

protected:
    ui::Screen& newPicturePage() override;
    void pianoStep() override;
};

class frmMusivero8b final : public DescriptionPage {
public:
    frmMusivero8b();

protected:
    ui::Screen& newPicturePage() override;
};

class frmMusivero8c final : public DescriptionPage {
public:
    frmMusivero8c();

protected:
    ui::Screen& newPicturePage() override;
};
