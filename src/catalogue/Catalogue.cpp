// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/Catalogue.h"

#include <array>

namespace catalogue {
namespace {

// family, code, name, gallery, gallery picture, text length, detail picture, sound, inside view.
// File names are exactly as shipped: most metafiles end in ".WMF" but two in ".wmf", the folk guitar
// shares the guitar's gallery picture, and the didgeridoo's files are spelt two ways.
constexpr std::array<Instrument, 58> kRows = {{
    {'a', u"1", u"altviool", "frmMusivero7a", u"\\altviool.WMF", 1265, u"\\altviool.gif", u"\\Geluid2\\altviool.mp3", false},
    {'a', u"2", u"cello", "frmMusivero7a", u"\\cello.WMF", 1491, u"\\cello.gif", u"\\Geluid2\\cello.mp3", false},
    {'a', u"3", u"contrabas", "frmMusivero7a", u"\\contrabas.WMF", 1271, u"\\contrabas.gif", u"\\Geluid2\\contrabas.mp3", false},
    {'a', u"4", u"viool", "frmMusivero7a", u"\\viool.WMF", 3102, u"\\viool.gif", u"\\Geluid2\\viool.mp3", false},
    {'a', u"5", u"banjo", "frmMusivero7a", u"\\banjo.WMF", 1036, u"\\banjo.gif", u"\\Geluid2\\banjo.mp3", false},
    {'a', u"6", u"harp", "frmMusivero7a", u"\\harp.WMF", 2139, u"\\harp.gif", u"\\Geluid2\\harp.mp3", false},
    {'a', u"7", u"gitaar", "frmMusivero7a", u"\\gitaar.WMF", 1850, u"\\gitaar.gif", u"\\Geluid2\\gitaar.mp3", false},
    {'a', u"8", u"piano", "frmMusivero7a", u"\\piano.wmf", 2628, u"\\piano.gif", u"\\Geluid2\\piano.mp3", true},
    {'a', u"9", u"luit", "frmMusivero7a", u"\\luit.WMF", 1931, u"\\luit.gif", u"\\Geluid2\\luit.mp3", false},
    {'a', u"11", u"balalaika", "frmMusivero10a", u"\\balalaika2.gif", 975, u"\\balalaika.gif", u"\\Geluid2\\balalaika.mp3", false},
    {'a', u"12", u"berimbau", "frmMusivero10a", u"\\berimbau2.gif", 657, u"\\berimbau.gif", u"\\Geluid2\\berimbau.mp3", false},
    {'a', u"13", u"bouzouki", "frmMusivero10a", u"\\bouzouki2.gif", 471, u"\\bouzouki.gif", u"\\Geluid2\\bouzouki.mp3", false},
    {'a', u"14", u"sitar", "frmMusivero10a", u"\\sitar2.gif", 779, u"\\sitar.gif", u"\\Geluid2\\sitar.mp3", false},
    {'a', u"15", u"koto", "frmMusivero10a", u"\\koto2.gif", 1094, u"\\koto.gif", u"\\Geluid2\\koto.mp3", false},
    {'a', u"16", u"cymbalom", "frmMusivero10a", u"\\cymbalom2.gif", 1457, u"\\cymbalom.gif", u"\\Geluid2\\cymbalom.mp3", false},
    {'a', u"17", u"pipa", "frmMusivero10a", u"\\pipa2.gif", 335, u"\\pipa.gif", u"\\Geluid2\\pipa.mp3", false},
    {'a', u"18", u"mandoline", "frmMusivero10a", u"\\mandoline2.gif", 1256, u"\\mandoline.gif", u"\\Geluid2\\mandoline.mp3", false},
    {'a', u"19", u"klavecimbel", "frmMusivero10a", u"\\klavecimbel2.gif", 1677, u"\\klavecimbel.gif", u"\\Geluid2\\klavecimbel.mp3", false},
    {'a', u"20", u"folkgitaar", "frmMusivero10a", u"\\gitaar.WMF", 1206, u"\\folkgitaar.gif", u"\\Geluid2\\folkgitaar.mp3", false},
    {'a', u"21", u"pianoforte", "frmMusivero10a", u"\\pianoforte2.gif", 1234, u"\\pianoforte.gif", u"\\Geluid2\\pianoforte.mp3", false},
    {'b', u"1", u"fluit", "frmMusivero7b", u"\\fluit2.gif", 2253, u"\\fluit.gif", u"\\Geluid2\\fluit.mp3", false},
    {'b', u"2", u"piccolo", "frmMusivero7b", u"\\piccolo.WMF", 914, u"\\piccolo.gif", u"\\Geluid2\\piccolo.mp3", false},
    {'b', u"3", u"dwarsfluit", "frmMusivero7b", u"\\dwarsfluit.WMF", 1329, u"\\dwarsfluit.gif", u"\\Geluid2\\dwarsfluit.mp3", false},
    {'b', u"4", u"pansfluit", "frmMusivero7b", u"\\pansfluit2.gif", 1162, u"\\pansfluit.gif", u"\\Geluid2\\pansfluit.mp3", false},
    {'b', u"5", u"saxofoon", "frmMusivero7b", u"\\saxofoon.WMF", 1773, u"\\saxofoon.gif", u"\\Geluid2\\saxofoon.mp3", false},
    {'b', u"6", u"klarinet", "frmMusivero7b", u"\\klarinet.WMF", 1439, u"\\klarinet.gif", u"\\Geluid2\\klarinet.mp3", false},
    {'b', u"7", u"hobo", "frmMusivero7b", u"\\hobo.WMF", 1899, u"\\hobo.gif", u"\\Geluid2\\hobo.mp3", false},
    {'b', u"8", u"fagot", "frmMusivero7b", u"\\fagot.WMF", 1660, u"\\fagot.gif", u"\\Geluid2\\fagot.mp3", false},
    {'b', u"11", u"trompet", "frmMusivero10b", u"\\trompet.WMF", 2539, u"\\trompet.gif", u"\\Geluid2\\trompet.mp3", false},
    {'b', u"12", u"trombone", "frmMusivero10b", u"\\trombone.WMF", 1606, u"\\trombone.gif", u"\\Geluid2\\trombone.mp3", false},
    {'b', u"13", u"tuba", "frmMusivero10b", u"\\tuba.WMF", 1158, u"\\tuba.gif", u"\\Geluid2\\tuba.mp3", false},
    {'b', u"14", u"hoorn", "frmMusivero10b", u"\\hoorn.WMF", 2736, u"\\hoorn.gif", u"\\Geluid2\\hoorn.mp3", false},
    {'b', u"15", u"accordeon", "frmMusivero10b", u"\\accordeon.WMF", 1174, u"\\accordeon.gif", u"\\Geluid2\\accordeon.mp3", false},
    {'b', u"16", u"doedelzak", "frmMusivero10b", u"\\doedelzak2.gif", 1659, u"\\doedelzak.gif", u"\\Geluid2\\doedelzak.mp3", false},
    {'b', u"17", u"mondharmonica", "frmMusivero10b", u"\\mondharmonica.WMF", 1216, u"\\mondharmonica.gif", u"\\Geluid2\\mondharmonica.mp3", false},
    {'b', u"18", u"harmonium", "frmMusivero10b", u"\\harmonium2.gif", 1258, u"\\harmonium.gif", u"\\Geluid2\\harmonium.mp3", false},
    {'b', u"19", u"orgel", "frmMusivero10b", u"\\orgel2.gif", 2325, u"\\orgel.gif", u"\\Geluid2\\orgel.mp3", false},
    {'b', u"20", u"sheng", "frmMusivero10b", u"\\sheng2.gif", 1458, u"\\sheng.gif", u"\\Geluid2\\sheng.mp3", false},
    {'b', u"21", u"didgeridoo", "frmMusivero10b", u"\\didjeridoo2.gif", 1010, u"\\didgeridoo.gif", u"\\Geluid2\\didjeridoo.mp3", false},
    {'c', u"1", u"bekkens", "frmMusivero7c", u"\\bekkens.WMF", 1196, u"\\bekkens.gif", u"\\Geluid2\\bekkens.mp3", false},
    {'c', u"2", u"bongo's", "frmMusivero7c", u"\\bongo.WMF", 989, u"\\bongo.gif", u"\\Geluid2\\bongo.mp3", false},
    {'c', u"3", u"woodblock", "frmMusivero7c", u"\\woodblock2.gif", 966, u"\\woodblock.gif", u"\\Geluid2\\woodblock.mp3", false},
    {'c', u"4", u"xylofoon", "frmMusivero7c", u"\\xylofoon.WMF", 1143, u"\\xylofoon.gif", u"\\Geluid2\\xylofoon.mp3", false},
    {'c', u"5", u"gong", "frmMusivero7c", u"\\gong.wmf", 1508, u"\\gong.gif", u"\\Geluid2\\gong.mp3", false},
    {'c', u"6", u"grote trom", "frmMusivero7c", u"\\grotetrom.WMF", 1601, u"\\grotetrom.gif", u"\\Geluid2\\grotetrom.mp3", false},
    {'c', u"7", u"kleine trom", "frmMusivero7c", u"\\kleinetrom2.gif", 1661, u"\\kleinetrom.gif", u"\\Geluid2\\kleinetrom.mp3", false},
    {'c', u"8", u"pauk", "frmMusivero7c", u"\\pauk.WMF", 1882, u"\\pauk.gif", u"\\Geluid2\\pauk.mp3", false},
    {'c', u"9", u"tamboerijn", "frmMusivero7c", u"\\tamboerijn.WMF", 924, u"\\tamboerijn.gif", u"\\Geluid2\\tamboerijn.mp3", false},
    {'c', u"10", u"triangel", "frmMusivero7c", u"\\triangel.WMF", 992, u"\\triangel.gif", u"\\Geluid2\\triangel.mp3", false},
    {'c', u"11", u"buisklokken", "frmMusivero10c", u"\\buisklokken.WMF", 962, u"\\buisklokken.gif", u"\\Geluid2\\buisklokken.mp3", false},
    {'c', u"12", u"celesta", "frmMusivero10c", u"\\celesta2.gif", 1026, u"\\celesta.gif", u"\\Geluid2\\celesta.mp3", false},
    {'c', u"13", u"conga's", "frmMusivero10c", u"\\conga2.gif", 775, u"\\conga.gif", u"\\Geluid2\\conga.mp3", false},
    {'c', u"14", u"glasharmonica", "frmMusivero10c", u"\\glasharmonica2.gif", 1447, u"\\glasharmonica.gif", u"\\Geluid2\\glasharmonica.mp3", false},
    {'c', u"15", u"claves", "frmMusivero10c", u"\\claves2.gif", 761, u"\\claves.gif", u"\\Geluid2\\claves.mid", false},
    {'c', u"16", u"timbales", "frmMusivero10c", u"\\timbales2.gif", 999, u"\\timbales.gif", u"\\Geluid2\\timbales.mp3", false},
    {'c', u"17", u"djembé", "frmMusivero10c", u"\\djembe2.gif", 982, u"\\djembe.gif", u"\\Geluid2\\djembe.mp3", false},
    {'c', u"18", u"castagnetten", "frmMusivero10c", u"\\castagnetten2.gif", 420, u"\\castagnetten.gif", u"\\Geluid2\\castagnetten.mp3", false},
    {'c', u"19", u"maracas", "frmMusivero10c", u"\\maracas.WMF", 1054, u"\\maracas.gif", u"\\Geluid2\\maracas.mp3", false},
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
