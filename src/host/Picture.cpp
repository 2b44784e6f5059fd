// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/Picture.h"

#include "host/Folders.h"
#include "host/Log.h"
#include "host/Wmf.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <cmath>

namespace host {

Picture::Picture(QImage image) : image_(std::move(image)) {}

Picture Picture::fromData(const QByteArray& bytes)
{
    Picture p;
    if (looksLikeWmf(bytes)) {
        p.wmf_ = WmfDocument::parse(bytes);
        return p;
    }
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    reader.setAutoTransform(false);
    p.image_ = reader.read();
    return p;
}

Picture Picture::load(const QString& path)
{
    const QString local = toLocalPath(path);
    QFile file(local);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcPicture).noquote() << "picture not found:" << local;
        return {};
    }
    Picture p = fromData(file.readAll());
    if (p.isNull()) qCWarning(lcPicture).noquote() << "picture unreadable:" << local;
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

void Picture::paint(QPainter& painter, const QRectF& target) const
{
    if (wmf_) {
        wmf_->render(painter, target);
    } else if (!image_.isNull()) {
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, image_);
        painter.restore();
    }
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

} // namespace host
