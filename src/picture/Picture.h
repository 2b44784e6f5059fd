// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture as the image controls hold it: a bitmap (GIF, PNG) or a vector metafile (WMF).

#include <QImage>
#include <QSize>
#include <QString>
#include <memory>

class QPainter;

namespace host {

class WmfDocument;

class Picture {
public:
    Picture() = default;
    explicit Picture(QImage image);

    // Loads from a full path made of backslash pieces; a missing or unreadable file gives an
    // empty picture and one line on stderr. A metafile too large to draw whole is drawn within limits,
    // and one line says what they left out when it is first painted.
    static Picture load(const QString& path);
    // Decodes bytes that are already in memory (used for built-in pictures and by the tests).
    static Picture fromData(const QByteArray& bytes);

    bool isNull() const { return image_.isNull() && !wmf_; }
    bool isVector() const { return static_cast<bool>(wmf_); }
    QSize naturalSize() const; // in device-independent pixels
    // A metafile is rendered once per size on the device and kept in a small cache, so showing a page
    // again does not draw it anew.
    void paint(QPainter& painter, const QRectF& target) const;
    // Renders at a given size (stretched), on transparent.
    QImage toImage(QSize size) const;

private:
    void paintVector(QPainter& painter, const QRectF& target) const;

    QImage image_;
    std::shared_ptr<const WmfDocument> wmf_;
    // The file it came from, and whether its limits were told yet; shared by the copies of one load,
    // so a picture shown on several pages or sizes is named once in the log.
    struct Origin {
        QString path;
        bool limitsTold = false;
    };
    std::shared_ptr<Origin> origin_;
};

} // namespace host
