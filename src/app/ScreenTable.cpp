// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ScreenTable.h"

#include "app/App.h"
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

template <class T> Factory make()
{
    return [] { return &ui::New<T>(); };
}

const std::map<QString, Factory>& table()
{
    static const std::map<QString, Factory> screens = {
        {QStringLiteral("frmIntro"), make<frmIntro>()},
        {QStringLiteral("frmInleiding"), make<frmInleiding>()},
        {QStringLiteral("frmStart"), [] { return &ui::Default<frmStart>(); }},
        {QStringLiteral("frmEinde"), make<frmEinde>()},
        {QStringLiteral("frmInfo"), make<frmInfo>()},
        {QStringLiteral("frmInfo2"), make<frmInfo2>()},
        {QStringLiteral("frmGebruik"), make<frmGebruik>()},
        {QStringLiteral("frmMusivero5"), make<frmMusivero5>()},
        {QStringLiteral("frmMusivero6a"), make<frmMusivero6a>()},
        {QStringLiteral("frmMusivero6a2"), make<frmMusivero6a2>()},
        {QStringLiteral("frmMusivero6b"), make<frmMusivero6b>()},
        {QStringLiteral("frmMusivero6b2"), make<frmMusivero6b2>()},
        {QStringLiteral("frmMusivero6b3"), make<frmMusivero6b3>()},
        {QStringLiteral("frmMusivero6b4"), make<frmMusivero6b4>()},
        {QStringLiteral("frmMusivero6b5"), make<frmMusivero6b5>()},
        {QStringLiteral("frmMusivero6c"), make<frmMusivero6c>()},
        {QStringLiteral("frmMusivero6c2"), make<frmMusivero6c2>()},
        {QStringLiteral("frmMusivero6c3"), make<frmMusivero6c3>()},
        {QStringLiteral("frmMusivero6d2"), make<frmMusivero6d2>()},
        {QStringLiteral("frmMusivero6d3"), make<frmMusivero6d3>()},
        {QStringLiteral("frmMusivero6d4"), make<frmMusivero6d4>()},
        {QStringLiteral("frmMusivero7a"), make<frmMusivero7a>()},
        {QStringLiteral("frmMusivero10a"), make<frmMusivero10a>()},
        {QStringLiteral("frmMusivero7b"), make<frmMusivero7b>()},
        {QStringLiteral("frmMusivero10b"), make<frmMusivero10b>()},
        {QStringLiteral("frmMusivero7c"), make<frmMusivero7c>()},
        {QStringLiteral("frmMusivero10c"), make<frmMusivero10c>()},
        {QStringLiteral("frmMusivero8a"), make<frmMusivero8a>()},
        {QStringLiteral("frmMusivero8b"), make<frmMusivero8b>()},
        {QStringLiteral("frmMusivero8c"), make<frmMusivero8c>()},
        {QStringLiteral("frmMusivero9a"), make<frmMusivero9a>()},
        {QStringLiteral("frmMusivero9b"), make<frmMusivero9b>()},
        {QStringLiteral("frmMusivero9c"), make<frmMusivero9c>()},
        {QStringLiteral("frmLijst"), make<frmLijst>()},
        {QStringLiteral("frmHelp"), make<frmHelp>()},
        {QStringLiteral("frmLuisterspel"), make<frmLuisterspel>()},
    };
    return screens;
}

} // namespace

ui::Screen* newScreen(const QString& name)
{
    const auto it = table().find(name);
    return it == table().end() ? nullptr : it->second();
}

QStringList screenNames()
{
    QStringList names;
    for (const auto& entry : table()) names << entry.first;
    return names;
}

void startProgram() { ui::Default<frmIntro>().show(); }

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
