// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The instruments in their three families (content/instruments.tsv), and how media file names are formed.

#include <QString>
#include <QStringView>
#include <cstdint>
#include <span>

namespace catalogue {

// The set the listening game asks an instrument in, by how it makes its sound (the table's notes say
// what each holds).
enum class Set : std::uint8_t { Strijk, Tokkel, Hout, Koper, Orgel, Trom, Zelf };
inline constexpr int kSetCount = 7;

// How a sentence names it: "de hobo", "het orgel", "de bongo's" (and then "waren").
enum class Article : std::uint8_t { De, Het, Plural };

struct Instrument {
    char family;                    // 'a' strings, 'b' wind, 'c' percussion
    const char16_t* code;           // "1" … "21", compared as a whole string
    const char16_t* name;           // the Dutch name, as its gallery label shows it (its picture is "pic" + code)
    const char16_t* galleryPicture; // piece inside "\Beeld2", leading backslash included
    const char16_t* detailPicture;  // piece inside "\Beeld3"
    const char16_t* sound;          // "\Geluid2\…" relative to the current folder
    bool insideView;                // the piano: its picture page offers the inside view
    Set set;
    Article article;
};

// The rows of one family in table order (the order the pages try them); empty for another letter.
std::span<const Instrument> family(char family);
// All rows, family by family.
std::span<const Instrument> all();
// The row whose code equals code character for character, or nullptr ("08", " 8" match nothing).
const Instrument* find(char family, QStringView code);

// A media folder below the program's folder.
struct Folder {
    const char16_t* name; // "\Beeld" …
};
inline constexpr Folder kBeeld{u"\\Beeld"};
inline constexpr Folder kBeeld2{u"\\Beeld2"};
inline constexpr Folder kBeeld3{u"\\Beeld3"};

// Plain concatenation: nothing inserted, nothing removed, nothing normalised (a base that ends in a
// backslash gives two in a row).
inline QString join(const QString& base, QStringView first, QStringView second = {})
{
    QString out = base;
    out.append(first);
    out.append(second);
    return out;
}

} // namespace catalogue
