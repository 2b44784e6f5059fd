// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/Picture.h"

#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/Log.h"
#include "picture/Wmf.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <list>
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
// again, or the same drawing on another page, is a copy rather than a new drawing. A control on screen
// shares its drawing with the cache; what no control shares is let go beyond a reserve as large as
// the most the screens have shared at once (one gallery's drawings at this screen's size), so a long
// lesson does not gather every drawing it has shown.
struct Rendered {
    QString key;
    QImage image;
    QString limits; // what the drawing limits left out at this size
    qsizetype kib = 0;
};
constexpr qsizetype kMaxRenderKiB = 12 * 1024; // a larger drawing is drawn straight onto its target
constexpr qint64 kMaxRenderedPixels = 4096LL * 4096;

class RenderCache {
public:
    Rendered* find(const QString& key)
    {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->key != key) continue;
            entries_.splice(entries_.begin(), entries_, it); // most recently used first
            return &entries_.front();
        }
        return nullptr;
    }
    // The new drawing goes in after the trim, so it outlives it at least until the next.
    Rendered* insert(Rendered fresh)
    {
        trim();
        entries_.push_front(std::move(fresh));
        return &entries_.front();
    }
    void trim()
    {
        qsizetype shared = 0;
        for (const Rendered& r : entries_)
            if (!r.image.isDetached()) shared += r.kib;
        reserve_ = std::max(reserve_, shared);
        qsizetype unshared = 0;
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (it->image.isDetached() && (unshared += it->kib) > reserve_) it = entries_.erase(it);
            else ++it;
        }
    }
    qsizetype kib(bool unsharedOnly) const
    {
        qsizetype total = 0;
        for (const Rendered& r : entries_)
            if (!unsharedOnly || r.image.isDetached()) total += r.kib;
        return total;
    }

private:
    std::list<Rendered> entries_;
    qsizetype reserve_ = 0;
};

RenderCache& renderCache()
{
    static RenderCache cache;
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
        mutable bool unusable = false; // read once and found wrong: the bitmap is drawn instead
    };
    std::vector<Copy> copies; // fewest pixels first
};

// A bitmap's pixels, decoded when the picture is read and again whenever it is drawn anew. Once a
// control holds its drawing they are let go: the file's bytes are a tenth of them or less, and a
// page keeps only what it shows.
struct Picture::Bitmap {
    QSize size;
    QByteArray bytes; // empty for a picture made from an image: its pixels are all there is
    QByteArray format;
    mutable QImage image;

    const QImage& pixels() const
    {
        if (image.isNull() && !bytes.isEmpty()) image = decode(bytes, format);
        return image;
    }
    static QImage decode(const QByteArray& bytes, const QByteArray& format)
    {
        QBuffer buffer;
        buffer.setData(bytes);
        QImageReader reader(&buffer, format);
        reader.setAutoDetectImageFormat(format.isEmpty());
        reader.setAutoTransform(false);
        return reader.read();
    }
};

Picture::Picture(QImage image)
{
    if (image.isNull()) return;
    auto bitmap = std::make_shared<Bitmap>();
    bitmap->size = image.deviceIndependentSize().toSize();
    bitmap->image = std::move(image);
    bitmap_ = std::move(bitmap);
}

Picture Picture::fromData(const QByteArray& bytes)
{
    Picture p;
    if (looksLikeWmf(bytes)) {
        p.wmf_ = WmfDocument::parse(bytes);
        p.origin_ = std::make_shared<Origin>();
        return p;
    }
    // Named from the first bytes, the format goes straight to its reader; otherwise Qt first loads every
    // image plugin it has (and the JPEG library) to ask each about the bytes, on the way to the first
    // window.
    QByteArray format;
    if (bytes.startsWith("\x89PNG\r\n\x1a\n")) format = "png";
    else if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a")) format = "gif";
    QImage image = Bitmap::decode(bytes, format);
    if (image.isNull()) return p;
    auto bitmap = std::make_shared<Bitmap>();
    bitmap->size = image.deviceIndependentSize().toSize();
    bitmap->bytes = bytes;
    bitmap->format = format;
    bitmap->image = std::move(image);
    p.bitmap_ = std::move(bitmap);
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
    return bitmap_ ? bitmap_->size : QSize();
}

void Picture::findSharperCopies(const QString& file)
{
    if (!bitmap_) return;
    const QFileInfo info(file);
    auto sharper = std::make_shared<Sharper>();
    for (int times : {2, 4}) {
        const QString copy = info.dir().filePath(info.completeBaseName() + QStringLiteral("@%1x.png").arg(times));
        if (QFileInfo::exists(copy)) sharper->copies.push_back({times, copy});
    }
    if (!sharper->copies.empty()) sharper_ = std::move(sharper);
}

int Picture::sourceTimes(QSizeF pixels) const
{
    const QImage source = sourceFor(pixels);
    return bitmap_ && bitmap_->size.width() > 0 ? source.width() / bitmap_->size.width() : 1;
}

QImage Picture::sourceFor(QSizeF pixels) const
{
    if (!bitmap_) return {};
    const QSize size = bitmap_->size;
    if (!sharper_) return bitmap_->pixels();
    const double need = std::max(pixels.width() / size.width(), pixels.height() / size.height());
    if (need <= 1.05) return bitmap_->pixels();
    // The smallest copy with enough pixels, else the largest there is.
    const Sharper::Copy* pick = nullptr;
    for (const Sharper::Copy& copy : sharper_->copies) {
        if (copy.unusable) continue;
        pick = &copy;
        if (copy.times >= need * 0.97) break;
    }
    while (pick) {
        QImage image = readSharperCopy(pick->file, size * pick->times);
        if (!image.isNull()) return image;
        pick->unusable = true; // said once by the reader; the bitmap or another copy is drawn instead
        const Sharper::Copy* next = nullptr;
        for (const Sharper::Copy& copy : sharper_->copies)
            if (!copy.unusable && (!next || copy.times > next->times)) next = &copy;
        pick = next;
    }
    return bitmap_->pixels();
}

void Picture::paint(QPainter& painter, const QRectF& target) const
{
    if (wmf_) {
        paintVector(painter, target);
    } else if (bitmap_) {
        const QTransform t = painter.deviceTransform();
        const QSizeF pixels(target.width() * std::hypot(t.m11(), t.m12()),
                            target.height() * std::hypot(t.m21(), t.m22()));
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, sourceFor(pixels));
        painter.restore();
    }
}

namespace {
// A metafile drawn at exactly this many pixels, from the cache or drawn now and kept there; nullptr
// when it is too large to keep.
Rendered* renderedAt(const WmfDocument& wmf, QSize pixels)
{
    if (pixels.isEmpty() || qint64(pixels.width()) * pixels.height() > kMaxRenderedPixels) return nullptr;
    const QString key = QStringLiteral("%1/%2x%3").arg(wmf.contentKey()).arg(pixels.width()).arg(pixels.height());
    if (Rendered* kept = renderCache().find(key)) return kept;
    const qsizetype kib = qsizetype(pixels.width()) * pixels.height() * 4 / 1024 + 1;
    if (kib > kMaxRenderKiB) return nullptr;
    QImage canvas(pixels, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter p(&canvas);
    QString limits = wmf.render(p, QRectF(QPointF(0, 0), QSizeF(pixels)));
    p.end();
    // An image keeps the painter's engine it was drawn with, and with it the stroker's buffers (some
    // 50 KiB after a metafile); the copy kept is the pixels alone.
    return renderCache().insert({key, canvas.copy(), std::move(limits), kib});
}
} // namespace

void Picture::paintVector(QPainter& painter, const QRectF& target) const
{
    const QTransform toDevice = painter.deviceTransform();
    const QRectF onDevice = toDevice.mapRect(target);
    const QSize pixels(qRound(onDevice.width()), qRound(onDevice.height()));
    QString limits;
    const Rendered* kept = toDevice.type() > QTransform::TxScale ? nullptr : renderedAt(*wmf_, pixels);
    if (!kept) {
        limits = wmf_->render(painter, target); // turned, or too large to keep: drawn as it is
    } else {
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, kept->image);
        painter.restore();
        limits = kept->limits;
    }
    tellLimits(limits);
}

void Picture::tellLimits(QString limits) const
{
    if (!wmf_->parseLimits().isEmpty())
        limits = wmf_->parseLimits() + (limits.isEmpty() ? QString() : QStringLiteral("; ") + limits);
    if (limits.isEmpty() || origin_->limitsTold) return;
    origin_->limitsTold = true;
    qCWarning(lcPicture).noquote() << "picture too much to draw, drawn within limits (" + limits + "):"
                                   << (origin_->path.isEmpty() ? QStringLiteral("(in memory)") : origin_->path);
}

QImage Picture::render(QSize pixels) const
{
    if (wmf_) {
        if (const Rendered* kept = renderedAt(*wmf_, pixels)) {
            tellLimits(kept->limits);
            return kept->image;
        }
    }
    QImage drawn = toImage(pixels);
    // The control keeps the drawing; the decoded pixels are read again should it need another size.
    letGoOfPixels();
    return drawn;
}

void Picture::letGoOfPixels() const
{
    if (bitmap_ && !bitmap_->bytes.isEmpty()) bitmap_->image = QImage();
}

void Picture::trimRenderCache() { renderCache().trim(); }

qsizetype Picture::renderCacheKiB(bool unsharedOnly) { return renderCache().kib(unsharedOnly); }

QImage Picture::toImage(QSize size) const
{
    QImage out(size, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    if (size.isEmpty()) return out;
    QPainter painter(&out);
    paint(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return out;
}

void loadDecoders()
{
    // The smallest GIF there is: one transparent pixel.
    static const char kPixel[] = "GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff"
                                 "!\xf9\x04\x01\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02"
                                 "D\x01\x00;";
    QImage::fromData(QByteArray::fromRawData(kPixel, sizeof kPixel - 1), "gif");
}

} // namespace picture
