// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a metafile: parsing and playing never crash.
#include "picture/Wmf.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_wmf";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
    const auto doc = host::WmfDocument::parse(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (doc) {
        QImage img(64, 64, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        doc->render(p, QRectF(0, 0, 64, 64));
    }
    return 0;
}
