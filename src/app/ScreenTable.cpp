// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ScreenTable.h"

#include "app/App.h"
#include "ui/Accessible.h"
#include "ui/Runtime.h"
#include "screens/browse/DescriptionPages.h"
#include "screens/browse/ExplanationPages.h"
#include "screens/browse/Galleries.h"
#include "screens/browse/PicturePages.h"
#include "screens/browse/frmMusivero5.h"
#include "screens/frame/frmEinde.h"
#include "screens/frame/frmGebruik.h"
#include "screens/frame/frmInfo.h"
#include "screens/frame/frmInfo2.h"
#include "screens/frame/frmInleiding.h"
#include "screens/frame/frmIntro.h"
#include "screens/frame/frmStart.h"
#include "screens/glossary/frmHelp.h"
#include "screens/game/frmLuisterspel.h"
#include "screens/glossary/frmLijst.h"

#include <map>

namespace app {
namespace {

using Factory = std::function<ui::Screen*()>;

// What a screen is and what a screen reader calls it when it opens: its own heading, told apart from
// the screens before and after it where their headings read the same.
struct Entry {
    Factory make;
    QString title;
};

template <class T> Factory make()
{
    return [] { return &ui::New<T>(); };
}

const std::map<QString, Entry>& table()
{
    static const std::map<QString, Entry> screens = {
        {QStringLiteral("frmIntro"),
         {make<frmIntro>(), QStringLiteral("MUSIVERO - DEEL 5 - INSTRUMENTEN 1, versie 2.0")}},
        {QStringLiteral("frmInleiding"), {make<frmInleiding>(), QStringLiteral("EEN KORTE INLEIDING.")}},
        {QStringLiteral("frmStart"),
         {[] { return &ui::Default<frmStart>(); }, QStringLiteral("Dag vriendje. Vul even je naam in.")}},
        {QStringLiteral("frmEinde"), {make<frmEinde>(), QStringLiteral("Bedankt")}},
        {QStringLiteral("frmInfo"), {make<frmInfo>(), QStringLiteral("Uitleg over het programma MUSIVERO")}},
        {QStringLiteral("frmInfo2"), {make<frmInfo2>(), QStringLiteral("DOELSTELLINGEN van het programma MUSIVERO")}},
        {QStringLiteral("frmGebruik"), {make<frmGebruik>(), QStringLiteral("GEBRUIKSOVEREENKOMST")}},
        {QStringLiteral("frmMusivero5"),
         {make<frmMusivero5>(), QStringLiteral("KIES DE KNOP VAN HET DEEL WAARMEE JE WIL BEGINNEN")}},
        {QStringLiteral("frmMusivero6a"),
         {make<frmMusivero6a>(), QStringLiteral("Een woordje uitleg over de SNAARINSTRUMENTEN :")}},
        {QStringLiteral("frmMusivero6a2"),
         {make<frmMusivero6a2>(), QStringLiteral("Nog wat meer uitleg over de SNAARINSTRUMENTEN :")}},
        {QStringLiteral("frmMusivero6b"),
         {make<frmMusivero6b>(), QStringLiteral("Een woordje uitleg over de BLAASINSTRUMENTEN :")}},
        {QStringLiteral("frmMusivero6b2"),
         {make<frmMusivero6b2>(), QStringLiteral("Nog wat meer uitleg over de BLAASINSTRUMENTEN :")}},
        {QStringLiteral("frmMusivero6b3"),
         {make<frmMusivero6b3>(), QStringLiteral("Een woordje uitleg over MONDSTUKKEN :")}},
        {QStringLiteral("frmMusivero6b4"),
         {make<frmMusivero6b4>(),
          QStringLiteral("Een woordje uitleg over MONDSTUKKEN : klik op de afbeelding voor het geluid.")}},
        {QStringLiteral("frmMusivero6b5"),
         {make<frmMusivero6b5>(), QStringLiteral("Een woordje uitleg over MONDSTUKKEN (deel 2) :")}},
        {QStringLiteral("frmMusivero6c"),
         {make<frmMusivero6c>(), QStringLiteral("Een woordje uitleg over de SLAGINSTRUMENTEN :")}},
        {QStringLiteral("frmMusivero6c2"),
         {make<frmMusivero6c2>(), QStringLiteral("Nog wat meer uitleg over de SLAGINSTRUMENTEN :")}},
        {QStringLiteral("frmMusivero6c3"),
         {make<frmMusivero6c3>(), QStringLiteral("Nog wat meer uitleg over de SLAGINSTRUMENTEN (vervolg) :")}},
        {QStringLiteral("frmMusivero6d2"),
         {make<frmMusivero6d2>(), QStringLiteral("Een woordje uitleg over enkele SNAARINSTRUMENTEN (deel 1) :")}},
        {QStringLiteral("frmMusivero6d3"),
         {make<frmMusivero6d3>(), QStringLiteral("Een woordje uitleg over enkele SNAARINSTRUMENTEN (deel 2) :")}},
        {QStringLiteral("frmMusivero6d4"),
         {make<frmMusivero6d4>(), QStringLiteral("Een woordje uitleg over enkele SNAARINSTRUMENTEN (deel 3) :")}},
        {QStringLiteral("frmMusivero7a"),
         {make<frmMusivero7a>(),
          QStringLiteral("KLIK OP EEN AFBEELDING voor uitleg over het instrument : snaarinstrumenten")}},
        {QStringLiteral("frmMusivero10a"),
         {make<frmMusivero10a>(),
          QStringLiteral("KLIK OP EEN AFBEELDING voor uitleg over het instrument : meer snaarinstrumenten")}},
        {QStringLiteral("frmMusivero7b"),
         {make<frmMusivero7b>(),
          QStringLiteral("KLIK OP EEN AFBEELDING voor uitleg over het instrument : blaasinstrumenten")}},
        {QStringLiteral("frmMusivero10b"),
         {make<frmMusivero10b>(),
          QStringLiteral("KLIK OP EEN AFBEELDING voor uitleg over het instrument : meer blaasinstrumenten")}},
        {QStringLiteral("frmMusivero7c"),
         {make<frmMusivero7c>(),
          QStringLiteral("KLIK OP EEN AFBEELDING voor uitleg over het instrument : slaginstrumenten")}},
        {QStringLiteral("frmMusivero10c"),
         {make<frmMusivero10c>(),
          QStringLiteral("KLIK OP EEN AFBEELDING voor uitleg over het instrument : meer slaginstrumenten")}},
        {QStringLiteral("frmMusivero8a"), {make<frmMusivero8a>(), QStringLiteral("uitleg over een snaarinstrument")}},
        {QStringLiteral("frmMusivero8b"), {make<frmMusivero8b>(), QStringLiteral("uitleg over een blaasinstrument")}},
        {QStringLiteral("frmMusivero8c"), {make<frmMusivero8c>(), QStringLiteral("uitleg over een slaginstrument")}},
        {QStringLiteral("frmMusivero9a"),
         {make<frmMusivero9a>(), QStringLiteral("afbeelding en geluid van een snaarinstrument")}},
        {QStringLiteral("frmMusivero9b"),
         {make<frmMusivero9b>(), QStringLiteral("afbeelding en geluid van een blaasinstrument")}},
        {QStringLiteral("frmMusivero9c"),
         {make<frmMusivero9c>(), QStringLiteral("afbeelding en geluid van een slaginstrument")}},
        {QStringLiteral("frmLijst"),
         {make<frmLijst>(), QStringLiteral("WOORDENLIJST : klik in de lijst op het woord dat je zoekt.")}},
        {QStringLiteral("frmHelp"), {make<frmHelp>(), QStringLiteral("Hulp bij de woordenlijst")}},
        {QStringLiteral("frmLuisterspel"), {make<frmLuisterspel>(), QStringLiteral("LUISTERSPEL")}},
    };
    return screens;
}

} // namespace

ui::Screen* newScreen(const QString& name)
{
    const auto it = table().find(name);
    installTitles();
    return it == table().end() ? nullptr : it->second.make();
}

QString screenTitle(const QString& name)
{
    const auto it = table().find(name);
    return it == table().end() ? QString() : it->second.title;
}

void installTitles() { ui::setTitles(screenTitle); }

QStringList screenNames()
{
    QStringList names;
    for (const auto& entry : table()) names << entry.first;
    return names;
}

void startProgram()
{
    installTitles();
    ui::Default<frmIntro>().show();
}

bool openScreen(const QString& name)
{
    if (!table().contains(name)) return false;
    mainMenu().ensureLoaded();
    // The registers the way in would have written, so the screen's way out leads somewhere.
    if (name == u"frmInfo") setReg(app::Register::txtInfo, QStringLiteral("1"));
    if (name == u"frmHelp") setReg(app::Register::txtHelp, QStringLiteral("1"));
    ui::Screen* s = newScreen(name);
    if (s != &mainMenu()) mainMenu().eenForm = s;
    s->show();
    return true;
}

} // namespace app
