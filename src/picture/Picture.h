// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture as the image controls hold it: a bitmap (GIF, PNG) or a vector metafile (WMF).

#include <QImage>
#include <QSize>
#include <QString>
#include <memory>

class QPainter;

namespace picture {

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

    bool isNull() const { return !bitmap_ && !wmf_; }
    bool isVector() const { return static_cast<bool>(wmf_); }
    QSize naturalSize() const; // in device-independent pixels
    // A metafile is rendered once per size on the device and kept in a small cache, so showing a page
    // again does not draw it anew.
    void paint(QPainter& painter, const QRectF& target) const;
    // Renders at a given size (stretched), on transparent.
    QImage toImage(QSize size) const;
    // The same, for a control that keeps what it shows: a metafile's drawing is the cached one itself,
    // shared rather than copied, so a picture on screen is held once.
    QImage render(QSize pixels) const;
    // Lets go of a bitmap's decoded pixels (kept from reading it until it is first drawn); the file's
    // bytes stay, and a drawing decodes them again. For a control that is hidden.
    void letGoOfPixels() const;
    // Lets go of the metafile drawings no control shows any more, beyond a small reserve (one screen
    // of them, so a gallery shown again is not drawn anew). Called when a screen has gone.
    static void trimRenderCache();
    // What the cache holds now, in KiB: all of it, and the part no control shares.
    static qsizetype renderCacheKiB(bool unsharedOnly = false);
    // A bitmap may have sharper copies beside its file (<name>@2x.png, <name>@4x.png: twice and four
    // times its pixels). Drawn into this many device pixels, the copy it takes has this many times the
    // pixels of the bitmap itself (1: the bitmap).
    int sourceTimes(QSizeF pixels) const;
    // Takes the sharper copies that lie beside this bitmap's file (a local path or a resource).
    void findSharperCopies(const QString& file);

private:
    void paintVector(QPainter& painter, const QRectF& target) const;
    // Says once per file what the drawing limits left out.
    void tellLimits(QString limits) const;

    struct Bitmap;
    struct Sharper;
    // The bitmap, or the sharper copy drawing into this many pixels needs. A copy is read for the one
    // drawing and not kept: the control keeps what was drawn, a quarter or a sixteenth of its size.
    QImage sourceFor(QSizeF pixels) const;
    std::shared_ptr<const Bitmap> bitmap_;
    std::shared_ptr<const Sharper> sharper_;
    std::shared_ptr<const WmfDocument> wmf_;
    // The file it came from, and whether its limits were told yet; shared by the copies of one load,
    // so a picture shown on several pages or sizes is named once in the log.
    struct Origin {
        QString path;
        bool limitsTold = false;
    };
    std::shared_ptr<Origin> origin_;
};

// Has Qt load the GIF reader, which comes from a plugin, now. Called before the sound module is
// loaded: a module whose load hangs holds the dynamic loader, and the first GIF a screen shows after
// that would otherwise wait for it, freezing the program.
void loadDecoders();

} // namespace picture
