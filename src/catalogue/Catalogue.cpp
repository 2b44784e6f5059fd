// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/Catalogue.h"

#include <array>

namespace catalogue {
namespace {

// family, code, name, gallery picture, detail picture, sound, inside view.
// File names are exactly as shipped: most metafiles end in ".WMF" but two in ".wmf", the folk guitar
// shares the guitar's gallery picture, and the didgeridoo's files are spelt two ways.
constexpr std::array<Instrument, 58> kRows = {{
    // clang-format off
    {'a', u"1", u"altviool", u"\\altviool.WMF", u"\\altviool.gif", u"\\Geluid2\\altviool.mp3", false},
    {'a', u"2", u"cello", u"\\cello.WMF", u"\\cello.gif", u"\\Geluid2\\cello.mp3", false},
    {'a', u"3", u"contrabas", u"\\contrabas.WMF", u"\\contrabas.gif", u"\\Geluid2\\contrabas.mp3", false},
    {'a', u"4", u"viool", u"\\viool.WMF", u"\\viool.gif", u"\\Geluid2\\viool.mp3", false},
    {'a', u"5", u"banjo", u"\\banjo.WMF", u"\\banjo.gif", u"\\Geluid2\\banjo.mp3", false},
    {'a', u"6", u"harp", u"\\harp.WMF", u"\\harp.gif", u"\\Geluid2\\harp.mp3", false},
    {'a', u"7", u"gitaar", u"\\gitaar.WMF", u"\\gitaar.gif", u"\\Geluid2\\gitaar.mp3", false},
    {'a', u"8", u"piano", u"\\piano.wmf", u"\\piano.gif", u"\\Geluid2\\piano.mp3", true},
    {'a', u"9", u"luit", u"\\luit.WMF", u"\\luit.gif", u"\\Geluid2\\luit.mp3", false},
    {'a', u"11", u"balalaika", u"\\balalaika2.gif", u"\\balalaika.gif", u"\\Geluid2\\balalaika.mp3", false},
    {'a', u"12", u"berimbau", u"\\berimbau2.gif", u"\\berimbau.gif", u"\\Geluid2\\berimbau.mp3", false},
    {'a', u"13", u"bouzouki", u"\\bouzouki2.gif", u"\\bouzouki.gif", u"\\Geluid2\\bouzouki.mp3", false},
    {'a', u"14", u"sitar", u"\\sitar2.gif", u"\\sitar.gif", u"\\Geluid2\\sitar.mp3", false},
    {'a', u"15", u"koto", u"\\koto2.gif", u"\\koto.gif", u"\\Geluid2\\koto.mp3", false},
    {'a', u"16", u"cymbalom", u"\\cymbalom2.gif", u"\\cymbalom.gif", u"\\Geluid2\\cymbalom.mp3", false},
    {'a', u"17", u"pipa", u"\\pipa2.gif", u"\\pipa.gif", u"\\Geluid2\\pipa.mp3", false},
    {'a', u"18", u"mandoline", u"\\mandoline2.gif", u"\\mandoline.gif", u"\\Geluid2\\mandoline.mp3", false},
    {'a', u"19", u"klavecimbel", u"\\klavecimbel2.gif", u"\\klavecimbel.gif", u"\\Geluid2\\klavecimbel.mp3", false},
    {'a', u"20", u"folkgitaar", u"\\gitaar.WMF", u"\\folkgitaar.gif", u"\\Geluid2\\folkgitaar.mp3", false},
    {'a', u"21", u"pianoforte", u"\\pianoforte2.gif", u"\\pianoforte.gif", u"\\Geluid2\\pianoforte.mp3", false},
    {'b', u"1", u"fluit", u"\\fluit2.gif", u"\\fluit.gif", u"\\Geluid2\\fluit.mp3", false},
    {'b', u"2", u"piccolo", u"\\piccolo.WMF", u"\\piccolo.gif", u"\\Geluid2\\piccolo.mp3", false},
    {'b', u"3", u"dwarsfluit", u"\\dwarsfluit.WMF", u"\\dwarsfluit.gif", u"\\Geluid2\\dwarsfluit.mp3", false},
    {'b', u"4", u"pansfluit", u"\\pansfluit2.gif", u"\\pansfluit.gif", u"\\Geluid2\\pansfluit.mp3", false},
    {'b', u"5", u"saxofoon", u"\\saxofoon.WMF", u"\\saxofoon.gif", u"\\Geluid2\\saxofoon.mp3", false},
    {'b', u"6", u"klarinet", u"\\klarinet.WMF", u"\\klarinet.gif", u"\\Geluid2\\klarinet.mp3", false},
    {'b', u"7", u"hobo", u"\\hobo.WMF", u"\\hobo.gif", u"\\Geluid2\\hobo.mp3", false},
    {'b', u"8", u"fagot", u"\\fagot.WMF", u"\\fagot.gif", u"\\Geluid2\\fagot.mp3", false},
    {'b', u"11", u"trompet", u"\\trompet.WMF", u"\\trompet.gif", u"\\Geluid2\\trompet.mp3", false},
    {'b', u"12", u"trombone", u"\\trombone.WMF", u"\\trombone.gif", u"\\Geluid2\\trombone.mp3", false},
    {'b', u"13", u"tuba", u"\\tuba.WMF", u"\\tuba.gif", u"\\Geluid2\\tuba.mp3", false},
    {'b', u"14", u"hoorn", u"\\hoorn.WMF", u"\\hoorn.gif", u"\\Geluid2\\hoorn.mp3", false},
    {'b', u"15", u"accordeon", u"\\accordeon.WMF", u"\\accordeon.gif", u"\\Geluid2\\accordeon.mp3", false},
    {'b', u"16", u"doedelzak", u"\\doedelzak2.gif", u"\\doedelzak.gif", u"\\Geluid2\\doedelzak.mp3", false},
    {'b', u"17", u"mondharmonica", u"\\mondharmonica.WMF", u"\\mondharmonica.gif", u"\\Geluid2\\mondharmonica.mp3", false},
    {'b', u"18", u"harmonium", u"\\harmonium2.gif", u"\\harmonium.gif", u"\\Geluid2\\harmonium.mp3", false},
    {'b', u"19", u"orgel", u"\\orgel2.gif", u"\\orgel.gif", u"\\Geluid2\\orgel.mp3", false},
    {'b', u"20", u"sheng", u"\\sheng2.gif", u"\\sheng.gif", u"\\Geluid2\\sheng.mp3", false},
    {'b', u"21", u"didgeridoo", u"\\didjeridoo2.gif", u"\\didgeridoo.gif", u"\\Geluid2\\didjeridoo.mp3", false},
    {'c', u"1", u"bekkens", u"\\bekkens.WMF", u"\\bekkens.gif", u"\\Geluid2\\bekkens.mp3", false},
    {'c', u"2", u"bongo's", u"\\bongo.WMF", u"\\bongo.gif", u"\\Geluid2\\bongo.mp3", false},
    {'c', u"3", u"woodblock", u"\\woodblock2.gif", u"\\woodblock.gif", u"\\Geluid2\\woodblock.mp3", false},
    {'c', u"4", u"xylofoon", u"\\xylofoon.WMF", u"\\xylofoon.gif", u"\\Geluid2\\xylofoon.mp3", false},
    {'c', u"5", u"gong", u"\\gong.wmf", u"\\gong.gif", u"\\Geluid2\\gong.mp3", false},
    {'c', u"6", u"grote trom", u"\\grotetrom.WMF", u"\\grotetrom.gif", u"\\Geluid2\\grotetrom.mp3", false},
    {'c', u"7", u"kleine trom", u"\\kleinetrom2.gif", u"\\kleinetrom.gif", u"\\Geluid2\\kleinetrom.mp3", false},
    {'c', u"8", u"pauk", u"\\pauk.WMF", u"\\pauk.gif", u"\\Geluid2\\pauk.mp3", false},
    {'c', u"9", u"tamboerijn", u"\\tamboerijn.WMF", u"\\tamboerijn.gif", u"\\Geluid2\\tamboerijn.mp3", false},
    {'c', u"10", u"triangel", u"\\triangel.WMF", u"\\triangel.gif", u"\\Geluid2\\triangel.mp3", false},
    {'c', u"11", u"buisklokken", u"\\buisklokken.WMF", u"\\buisklokken.gif", u"\\Geluid2\\buisklokken.mp3", false},
    {'c', u"12", u"celesta", u"\\celesta2.gif", u"\\celesta.gif", u"\\Geluid2\\celesta.mp3", false},
    {'c', u"13", u"conga's", u"\\conga2.gif", u"\\conga.gif", u"\\Geluid2\\conga.mp3", false},
    {'c', u"14", u"glasharmonica", u"\\glasharmonica2.gif", u"\\glasharmonica.gif", u"\\Geluid2\\glasharmonica.mp3", false},
    {'c', u"15", u"claves", u"\\claves2.gif", u"\\claves.gif", u"\\Geluid2\\claves.mid", false},
    {'c', u"16", u"timbales", u"\\timbales2.gif", u"\\timbales.gif", u"\\Geluid2\\timbales.mp3", false},
    {'c', u"17", u"djembé", u"\\djembe2.gif", u"\\djembe.gif", u"\\Geluid2\\djembe.mp3", false},
    {'c', u"18", u"castagnetten", u"\\castagnetten2.gif", u"\\castagnetten.gif", u"\\Geluid2\\castagnetten.mp3", false},
    {'c', u"19", u"maracas", u"\\maracas.WMF", u"\\maracas.gif", u"\\Geluid2\\maracas.mp3", false},
    // clang-format on
}};

} // namespace

std::span<const Instrument> all() { return kRows; }

std::span<const Instrument> family(char letter)
{
    const Instrument* first = nullptr;
    size_t count = 0;
    for (const Instrument& row : kRows) {
        if (row.family != letter) continue;
        if (!first) first = &row;
        ++count;
    }
    return first ? std::span<const Instrument>(first, count) : std::span<const Instrument>();
}

const Instrument* find(char letter, QStringView code)
{
    for (const Instrument& row : family(letter)) {
        if (code == QStringView(row.code)) return &row;
    }
    return nullptr;
}

} // namespace catalogue
