// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 58 instruments in their three families, and how media file names are formed.

#include <QString>
#include <QStringView>
#include <span>

namespace catalogue {

struct Instrument {
    char family;                    // 'a' strings, 'b' wind, 'c' percussion
    const char16_t* code;           // "1" … "21", compared as a whole string
    const char16_t* name;           // the Dutch name, as its gallery label shows it (its picture is "pic" + code)
    const char16_t* galleryPicture; // piece inside "\Beeld2", leading backslash included
    const char16_t* detailPicture;  // piece inside "\Beeld3"
    const char16_t* sound;          // "\Geluid2\…" relative to the current folder
    bool insideView;                // the piano: its picture page offers the inside view
};

// The rows of one family in table order (the order the pages try them); empty for another letter.
std::span<const Instrument> family(char family);
// All 58 rows.
std::span<const Instrument> all();
// The row whose code equals code character for character, or nullptr ("08", " 8" match nothing).
const Instrument* find(char family, QStringView code);

// Which base folder a media folder is read from.
enum class Base { ProgramFolder, CurrentFolder };
struct Folder {
    const char16_t* name; // "\Beeld" …
    Base base;
};
inline constexpr Folder kBeeld{u"\\Beeld", Base::ProgramFolder};
inline constexpr Folder kBeeld2{u"\\Beeld2", Base::ProgramFolder};
inline constexpr Folder kBeeld3{u"\\Beeld3", Base::ProgramFolder};
inline constexpr Folder kGeluid2{u"\\Geluid2", Base::CurrentFolder};
inline constexpr Folder kData{u"\\Data", Base::CurrentFolder};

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
