// SPDX-License-Identifier: GPL-3.0-or-later
// What a hostile metafile costs the gallery: for each kind, loading it and its first paint at a
// gallery picture's size on an ordinary screen and on a 4K one, and the process's peak memory.
// Each kind runs in a fresh process, so its peak is its own. Run: build/bench/bench_hostile

#include "picture/Picture.h"
#include "support/HostileMedia.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void measure(const char* kind, int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "musivero.*=false");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("viool.WMF"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    const qint64 size = f.write(hostile::hostileWmf(QString::fromLatin1(kind)));
    f.close();
    std::printf("%-20s %6.1f MB", kind, size / 1e6);
    for (const QSize shown : {QSize(150, 150), QSize(600, 600)}) {
        QElapsedTimer clock;
        clock.start();
        const picture::Picture picture = picture::Picture::load(path);
        const qint64 load = clock.restart();
        QImage page(shown, QImage::Format_ARGB32_Premultiplied);
        page.fill(Qt::white);
        QPainter painter(&page);
        picture.paint(painter, QRectF(QPointF(0, 0), QSizeF(shown)));
        std::printf("   %dpx: load %4lld ms, paint %4lld ms", shown.width(), load, clock.elapsed());
    }
    rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("   peak %4ld MB\n", usage.ru_maxrss / 1024);
}

} // namespace

int main(int argc, char** argv)
{
    std::printf("kind                   file   gallery size (1024x768)           gallery size (4K)\n");
    std::fflush(stdout);
    for (const char* kind : hostile::kWmfKinds) {
        const pid_t child = fork();
        if (child == 0) {
            measure(kind, argc, argv);
            std::fflush(stdout);
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
    }
    return 0;
}
