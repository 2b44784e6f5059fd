// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a metafile: parsing and playing never crash, and one paint stays quick.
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
    const auto doc = picture::WmfDocument::parse(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (doc) {
        // At the size of a gallery picture on a large screen, so a file that costs too much to draw
        // shows up as a slow unit (fuzz/run's -timeout).
        QImage img(400, 300, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        doc->render(p, QRectF(0, 0, 400, 300));
    }
    return 0;
}
