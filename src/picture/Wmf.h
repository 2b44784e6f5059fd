// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Our own Windows metafile player: parses once, then plays the records onto any QPainter (antialiased).
// Every count and size is checked against the bytes that remain; a broken file parses to nothing.

#include <QByteArray>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>
#include <vector>

class QPainter;

namespace picture {

class WmfDocument {
public:
    // nullptr when the bytes are not a complete metafile.
    static std::shared_ptr<const WmfDocument> parse(const QByteArray& bytes);

    // Size at 96 dpi from the placeable header; for a plain metafile the window extent in pixels.
    QSizeF naturalSize() const { return natural_; }
    // Plays the records so that the metafile's frame fills target, within a bounded amount of work:
    // answers what had to be left out or narrowed for that ("" when nothing).
    QString render(QPainter& painter, const QRectF& target) const;
    // What parsing left out to keep the picture small ("" when nothing).
    const QString& parseLimits() const { return parseLimits_; }
    // Tells documents apart by their bytes: equal keys draw the same picture.
    const QString& contentKey() const { return contentKey_; }

    struct Record {
        quint16 function;
        QByteArray params; // the record's parameter words, little-endian
    };

private:
    WmfDocument() = default;
    std::vector<Record> records_;
    QString parseLimits_;
    QString contentKey_;
    QRectF frame_; // logical frame from the placeable header (or the first window), may be empty
    QSizeF natural_;
    int objectSlots_ = 0;
};

// Placeable metafiles begin with this key.
constexpr quint32 kPlaceableKey = 0x9AC6CDD7u;
bool looksLikeWmf(const QByteArray& head);

} // namespace picture
