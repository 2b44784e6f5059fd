// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a word list: the loader never crashes and keeps words and meanings aligned.
#include "glossary/WordList.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
    const auto list = glossary::parse(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (list.words.size() != list.meanings.size()) std::abort();
    return 0;
}
