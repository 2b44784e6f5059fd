// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The explanation pages before each gallery: a title, a text panel, one or two pictures, "Verder" (or
// "Sluiten") and "WOORDEN- LIJST", which hides the page while the word list is open.

#include "ui/Screen.h"

class ExplanationPage : public ui::Screen {
public:
    // Where the page's pictures stand.
    enum class Layout { Standard, Strings6a, Wind6b, Wind6b2, Wind6b3, OlderStrings, OlderStringsNoScroll, Mouthpiece };

protected:
    ExplanationPage(const char* className, const char* title, const char* glossaryCode, Layout layout,
                    bool closes = false);
    void build() override;
    virtual void cmdEinde_Click() = 0;
    void cmdLijst_Click();

private:
    const char* title_;
    const char* glossaryCode_;
    Layout layout_;
    bool closes_;
};

class frmMusivero6a final : public ExplanationPage {
public:
    frmMusivero6a();

protected:
    void cmdEinde_Click() override;
};

class frmMusivero6a2 final : public ExplanationPage {
public:
    frmMusivero6a2();

protected:
    void cmdEinde_Click() override;
};

class frmMusivero6b final : public ExplanationPage {
public:
    frmMusivero6b();

protected:
    void cmdEinde_Click() override;
};

class frmMusivero6b2 final : public ExplanationPage {
public:
    frmMusivero6b2();

protected:
    void cmdEinde_Click() override;
};

// The last wind page: it leads to the woodwind or the brass gallery, and its monkey opens the
// mouthpiece pages.
class frmMusivero6b3 final : public ExplanationPage {
public:
    frmMusivero6b3();

protected:
    void build() override;
    void cmdEinde_Click() override;

private:
    void Image1_Click();
};

// The two mouthpiece pages: a click on a picture plays its demonstration sound.
class MouthpiecePage : public ExplanationPage {
protected:
    MouthpiecePage(const char* className, const char* title, const char* glossaryCode, const char16_t* upperSound,
                   const char16_t* lowerSound, ui::Twips lowerPicture, ui::Twips lowerLabel, bool closes);
    void build() override;
    HOST_CONTROL_NAME(Image2);
    HOST_CONTROL_NAME(Image3);
    HOST_CONTROL_NAME(Label1);
    HOST_CONTROL_NAME(Label3);
    void SpeelVoorbeeld();

private:
    void Image2_Click();
    void Image3_Click();
    const char16_t* upperSound_;
    const char16_t* lowerSound_;
    ui::Twips lowerPicture_;
    ui::Twips lowerLabel_;
};

class frmMusivero6b4 final : public MouthpiecePage {
public:
    frmMusivero6b4();

protected:
    void cmdEinde_Click() override;
};

class frmMusivero6b5 final : public MouthpiecePage {
public:
    frmMusivero6b5();

protected:
    void cmdEinde_Click() override;
};

class frmMusivero6c final : public ExplanationPage {
public:
    frmMusivero6c();

protected:
    void cmdEinde_Click() override;
};

class frmMusivero6c2 final : public ExplanationPage {
public:
    frmMusivero6c2();

protected:
    void cmdEinde_Click() override;
};

class frmMusivero6c3 final : public ExplanationPage {
public:
    frmMusivero6c3();

protected:
    void cmdEinde_Click() override;
};

class frmMusivero6d2 final : public ExplanationPage {
public:
    frmMusivero6d2();

protected:
    void cmdEinde_Click() override;
};

class frmMusivero6d3 final : public ExplanationPage {
public:
    frmMusivero6d3();

protected:
    void cmdEinde_Click() override;
};

class frmMusivero6d4 final : public ExplanationPage {
public:
    frmMusivero6d4();

protected:
    void cmdEinde_Click() override;
};
