// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/Picture.h"

#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/Log.h"
#include "picture/Wmf.h"

#include <QBuffer>
#include <QCache>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace picture {
namespace {

// Walks a GIF's blocks without decoding them and tells whether the file runs to its trailer. Qt's
// reader shows the part of a cut-short file that it could decode and says nothing, so this is how the
// program notices a damaged picture and says so.
bool gifRunsToItsEnd(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    qsizetype at = 13; // header and logical screen descriptor
    if (size < at) return false;
    const auto colourTable = [](unsigned char flags) -> qsizetype {
        return (flags & 0x80) ? 3 * (qsizetype(1) << ((flags & 0x07) + 1)) : 0;
    };
    at += colourTable(p[10]);
    const auto skipSubBlocks = [&] {
        while (at < size) {
            const unsigned length = p[at++];
            if (length == 0) return true;
            at += length;
        }
        return false;
    };
    while (at < size) {
        switch (p[at++]) {
        case 0x3B: return true; // trailer
        case 0x21:              // extension: its label, then data sub-blocks
            if (++at > size || !skipSubBlocks()) return false;
            break;
        case 0x2C: // image: descriptor, local colour table, LZW code size, data sub-blocks
            if (at + 9 > size) return false;
            at += 9 + colourTable(p[at + 8]);
            if (++at > size || !skipSubBlocks()) return false;
            break;
        default: return false;
        }
    }
    return false;
}

// No picture the program shows comes near this; a larger file is refused before it is decoded.
constexpr qsizetype kMaxPictureBytes = 32 * 1024 * 1024;

// Metafiles rendered at the size they are shown, keyed by their bytes and that size: a page shown
// again, or the same drawing on another page, is a copy rather than a new drawing.
struct Rendered {
    QImage image;
    QString limits; // what the drawing limits left out at this size
};
constexpr int kCacheKiB = 24 * 1024;
constexpr qint64 kMaxRenderedPixels = 4096LL * 4096;

QCache<QString, Rendered>& renderedCache()
{
    static QCache<QString, Rendered> cache(kCacheKiB);
    return cache;
}


// A sharper copy, read like any picture from outside (a regular file, at most kMaxPictureBytes, so a
// pipe or a file that claims gigabytes cannot hold the screen up) and decoded from those bytes only
// when it is a PNG of exactly the expected size. Anything else: one line, and the bitmap is drawn.
QImage readSharperCopy(const QString& file, QSize expected)
{
    const platform::FileBytes bytes = platform::readRegularFile(file, kMaxPictureBytes);
    if (!bytes.ok()) {
        qCWarning(lcPicture).noquote() << "sharper picture" << bytes.problem() << "(not used):" << file;
        return {};
    }
    QBuffer buffer;
    buffer.setData(bytes.bytes);
    QImageReader reader(&buffer, "png");
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(false);
    // Its size comes from its header: a copy of another size is another picture, and is not decoded.
    QImage image;
    if (bytes.bytes.startsWith("\x89PNG\r\n\x1a\n") && reader.size() == expected) image = reader.read();
    if (image.size() != expected) {
        qCWarning(lcPicture).noquote() << "sharper picture unreadable or of the wrong size:" << file;
        return {};
    }
    return image;
}

} // namespace

// The sharper copies of a bitmap, read the first time a screen is large enough to need one.
struct Picture::Sharper {
    struct Copy {
        int times;
        QString file;
        mutable QImage image;
        mutable bool read = false;
    };
    std::vector<Copy> copies; // fewest pixels first
};

Picture::Picture(QImage image) : image_(std::move(image)) {}

Picture Picture::fromData(const QByteArray& bytes)
{
    Picture p;
    if (looksLikeWmf(bytes)) {
        p.wmf_ = WmfDocument::parse(bytes);
        p.origin_ = std::make_shared<Origin>();
        return p;
    }
    QBuffer buffer;
    buffer.setData(bytes);
    // Named from the first bytes, the format goes straight to its reader; otherwise Qt first loads every
    // image plugin it has (and the JPEG library) to ask each about the bytes, on the way to the first
    // window.
    QByteArray format;
    if (bytes.startsWith("\x89PNG\r\n\x1a\n")) format = "png";
    else if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a")) format = "gif";
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(format.isEmpty());
    reader.setAutoTransform(false);
    p.image_ = reader.read();
    return p;
}

Picture Picture::load(const QString& path)
{
    const QString local = platform::toLocalPath(path);
    const platform::FileBytes file = platform::readRegularFile(local, kMaxPictureBytes);
    if (file.status == platform::FileBytes::Missing) {
        qCWarning(lcPicture).noquote() << "picture not found:" << local;
        return {};
    }
    if (!file.ok()) {
        qCWarning(lcPicture).noquote() << "picture" << file.problem() << "(not shown):" << local;
        return {};
    }
    const QByteArray& bytes = file.bytes;
    Picture p = fromData(bytes);
    if (p.origin_) p.origin_->path = local;
    if (p.isNull()) qCWarning(lcPicture).noquote() << "picture unreadable:" << local;
    else if (bytes.startsWith("GIF8") && !gifRunsToItsEnd(bytes))
        qCWarning(lcPicture).noquote() << "picture damaged or cut short, shown as far as it could be read:" << local;
    p.findSharperCopies(local);
    return p;
}

QSize Picture::naturalSize() const
{
    if (wmf_) {
        const QSizeF s = wmf_->naturalSize();
        return {static_cast<int>(std::lround(s.width())), static_cast<int>(std::lround(s.height()))};
    }
    if (image_.isNull()) return {};
    return image_.deviceIndependentSize().toSize();
}

void Picture::findSharperCopies(const QString& file)
{
    if (image_.isNull()) return;
    const QFileInfo info(file);
    auto sharper = std::make_shared<Sharper>();
    for (int times : {2, 4}) {
        const QString copy = info.dir().filePath(info.completeBaseName() + QStringLiteral("@%1x.png").arg(times));
        if (QFileInfo::exists(copy)) sharper->copies.push_back({times, copy, QImage(), false});
    }
    if (!sharper->copies.empty()) sharper_ = std::move(sharper);
}

int Picture::sourceTimes(QSizeF pixels) const
{
    const QImage& source = sourceFor(pixels);
    return image_.width() > 0 ? source.width() / image_.width() : 1;
}

const QImage& Picture::sourceFor(QSizeF pixels) const
{
    if (!sharper_ || image_.isNull()) return image_;
    const double need = std::max(pixels.width() / image_.width(), pixels.height() / image_.height());
    if (need <= 1.05) return image_;
    const QImage* best = &image_;
    for (const Sharper::Copy& copy : sharper_->copies) {
        if (!copy.read) {
            copy.read = true;
            copy.image = readSharperCopy(copy.file, image_.size() * copy.times);
        }
        if (copy.image.isNull()) continue;
        best = &copy.image;
        if (copy.times >= need * 0.97) break; // the smallest copy with enough pixels
    }
    return *best;
}

void Picture::paint(QPainter& painter, const QRectF& target) const
{
    if (wmf_) {
        paintVector(painter, target);
    } else if (!image_.isNull()) {
        const QTransform t = painter.deviceTransform();
        const QSizeF pixels(target.width() * std::hypot(t.m11(), t.m12()),
                            target.height() * std::hypot(t.m21(), t.m22()));
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, sourceFor(pixels));
        painter.restore();
    }
}

void Picture::paintVector(QPainter& painter, const QRectF& target) const
{
    const QTransform toDevice = painter.deviceTransform();
    const QRectF onDevice = toDevice.mapRect(target);
    const QSize pixels(qRound(onDevice.width()), qRound(onDevice.height()));
    QString limits;
    if (toDevice.type() > QTransform::TxScale || pixels.isEmpty()
        || qint64(pixels.width()) * pixels.height() > kMaxRenderedPixels) {
        limits = wmf_->render(painter, target); // turned, or too large to keep: drawn as it is
    } else {
        const QString key = QStringLiteral("%1/%2x%3").arg(wmf_->contentKey()).arg(pixels.width()).arg(pixels.height());
        Rendered* kept = renderedCache().object(key);
        const qsizetype kib = qsizetype(pixels.width()) * pixels.height() * 4 / 1024 + 1;
        if (!kept && kib <= kCacheKiB / 2) {
            auto fresh = std::make_unique<Rendered>();
            fresh->image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
            fresh->image.fill(Qt::transparent);
            QPainter p(&fresh->image);
            fresh->limits = wmf_->render(p, QRectF(QPointF(0, 0), QSizeF(pixels)));
            p.end();
            kept = fresh.get();
            renderedCache().insert(key, fresh.release(), kib);
        }
        if (!kept) {
            limits = wmf_->render(painter, target); // larger than the cache should hold
        } else {
            painter.save();
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(target, kept->image);
            painter.restore();
            limits = kept->limits;
        }
    }
    if (!wmf_->parseLimits().isEmpty())
        limits = wmf_->parseLimits() + (limits.isEmpty() ? QString() : QStringLiteral("; ") + limits);
    if (limits.isEmpty() || origin_->limitsTold) return;
    origin_->limitsTold = true;
    qCWarning(lcPicture).noquote() << "picture too much to draw, drawn within limits (" + limits + "):"
                                   << (origin_->path.isEmpty() ? QStringLiteral("(in memory)") : origin_->path);
}

QImage Picture::toImage(QSize size) const
{
    QImage out(size, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    if (size.isEmpty()) return out;
    QPainter painter(&out);
    paint(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return out;
}

} // namespace picture
