// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The six galleries: pictures of one family's instruments, each with its name near it. A click hands
// the instrument to a new description page; every gallery is built afresh each time it is shown.

#include "ui/Screen.h"

#include <span>

class Gallery : public ui::Screen {
public:
    // Where each picture and name lies; what they show (file, name, code) comes from the catalogue.
    struct Pic {
        const char* name; // "pic" + the instrument's code
        ui::Twips at;
    };
    struct NameLabel {
        const char* name;
        const char16_t* code; // the instrument whose name it shows
        ui::Twips at;
    };
    struct Design {
        const char* className;
        char family;
        std::span<const Pic> pics; // in ascending number: the order the pictures load in
        std::span<const NameLabel> labels;
        std::span<const char* const> order; // the stored order of the controls; later ones lie on top
        const char16_t* returnCode;         // what ToonBeschrijving writes to txtSluiten
        ui::Twips nogMeerAt;                // empty: no "Nog meer" button
    };

    // Gives the keyboard to the picture of the instrument with this code, if the gallery shows it.
    void focusInstrument(const QString& code);

protected:
    explicit Gallery(const Design& design);
    void build() override;
    void Load() override;
    // A new description page of this gallery's family.
    virtual ui::Screen& newDescriptionPage() = 0;
    virtual void cmdEinde_Click() = 0;
    virtual void Command1_Click() {}
    // The first galleries' "Sluiten": back to a new family chooser with the family's own tune.
    void closeWithTune(const char16_t* tune);

private:
    void picClick(const Pic& pic);
    void ToonBeschrijving();
    const Design& design_;
};

class frmMusivero7a final : public Gallery {
public:
    frmMusivero7a();

protected:
    ui::Screen& newDescriptionPage() override;
    void cmdEinde_Click() override;
    void Command1_Click() override;
};

class frmMusivero10a final : public Gallery {
public:
    frmMusivero10a();

protected:
    ui::Screen& newDescriptionPage() override;
    void cmdEinde_Click() override;
    void Command1_Click() override;
};

class frmMusivero7b final : public Gallery {
public:
    frmMusivero7b();

protected:
    ui::Screen& newDescriptionPage() override;
    void cmdEinde_Click() override;
};

class frmMusivero10b final : public Gallery {
public:
    frmMusivero10b();

protected:
    ui::Screen& newDescriptionPage() override;
    void cmdEinde_Click() override;
};

class frmMusivero7c final : public Gallery {
public:
    frmMusivero7c();

protected:
    ui::Screen& newDescriptionPage() override;
    void cmdEinde_Click() override;
    void Command1_Click() override;
};

class frmMusivero10c final : public Gallery {
public:
    frmMusivero10c();

protected:
    ui::Screen& newDescriptionPage() override;
    void cmdEinde_Click() override;
};
