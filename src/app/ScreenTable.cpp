// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ScreenTable.h"

#include "app/App.h"
#include "host/Runtime.h"
#include "screens/browse/frmMusivero5.h"
#include "screens/frame/frmEinde.h"
#include "screens/frame/frmGebruik.h"
#include "screens/frame/frmInfo.h"
#include "screens/frame/frmInfo2.h"
#include "screens/frame/frmInleiding.h"
#include "screens/frame/frmIntro.h"
#include "screens/frame/frmStart.h"

#include <map>

namespace app {
namespace {

using Factory = std::function<host::Screen*()>;

template <class T> Factory make()
{
    return [] { return &host::New<T>(); };
}

const std::map<QString, Factory>& table()
{
    static const std::map<QString, Factory> screens = {
        {QStringLiteral("frmIntro"), make<frmIntro>()},
        {QStringLiteral("frmInleiding"), make<frmInleiding>()},
        {QStringLiteral("frmStart"), [] { return &host::Default<frmStart>(); }},
        {QStringLiteral("frmEinde"), make<frmEinde>()},
        {QStringLiteral("frmInfo"), make<frmInfo>()},
        {QStringLiteral("frmInfo2"), make<frmInfo2>()},
        {QStringLiteral("frmGebruik"), make<frmGebruik>()},
        {QStringLiteral("frmMusivero5"), make<frmMusivero5>()},
    };
    return screens;
}

} // namespace

host::Screen* newScreen(const QString& name)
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

void startProgram() { host::Default<frmIntro>().show(); }

bool openScreen(const QString& name)
{
    if (!table().contains(name)) return false;
    main().ensureLoaded();
    host::Screen* s = newScreen(name);
    if (s != &main()) main().eenForm = s;
    s->show();
    return true;
}

} // namespace app
