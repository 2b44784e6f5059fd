// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/Catalogue.h"

#include <array>

namespace catalogue {
namespace {

// The rows of content/instruments.tsv, generated at build time; the build checks that each family's
// rows stand together, which family() relies on.
#include "InstrumentRows.inc"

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
