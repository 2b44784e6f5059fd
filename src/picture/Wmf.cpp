// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/Wmf.h"

#include "text/Cp1252.h"

#include <QElapsedTimer>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QStringList>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <optional>

namespace picture {
namespace {

// Reads a Windows metafile from bytes and replays its drawing records on a QPainter.
// WmfDocument::parse() checks the headers, cuts the file into records and works out a natural
// size; WmfDocument::render() then feeds those records in file order to a fresh Player, whose
// play() picks a handler by function code. Handlers decode their fields through Params and either
// change the drawing state and object table or paint. Order matters, because a shape uses whatever
// pen, brush and window earlier records left behind. Shapes, texts and bitmaps are charged against
// a work budget and a clock, and what the limits removed comes back as text for the log.
enum : quint16 {
    META_EOF = 0x0000,
    META_SAVEDC = 0x001E,
    META_CREATEPALETTE = 0x00F7,
    META_SETBKMODE = 0x0102,
    META_SETMAPMODE = 0x0103,
    META_SETPOLYFILLMODE = 0x0106,
    META_RESTOREDC = 0x0127,
    META_SELECTOBJECT = 0x012D,
    META_SETTEXTALIGN = 0x012E,
    META_DIBCREATEPATTERNBRUSH = 0x0142,
    META_DELETEOBJECT = 0x01F0,
    META_CREATEPATTERNBRUSH = 0x01F9,
    META_SETBKCOLOR = 0x0201,
    META_SETTEXTCOLOR = 0x0209,
    META_SETWINDOWORG = 0x020B,
    META_SETWINDOWEXT = 0x020C,
    META_LINETO = 0x0213,
    META_MOVETO = 0x0214,
    META_CREATEPENINDIRECT = 0x02FA,
    META_CREATEFONTINDIRECT = 0x02FB,
    META_CREATEBRUSHINDIRECT = 0x02FC,
    META_POLYGON = 0x0324,
    META_POLYLINE = 0x0325,
    META_ELLIPSE = 0x0418,
    META_RECTANGLE = 0x041B,
    META_TEXTOUT = 0x0521,
    META_POLYPOLYGON = 0x0538,
    META_ROUNDRECT = 0x061C,
    META_CREATEREGION = 0x06FF,
    META_ARC = 0x0817,
    META_PIE = 0x081A,
    META_CHORD = 0x0830,
    META_DIBSTRETCHBLT = 0x0B41,
    META_EXTTEXTOUT = 0x0A32,
    META_STRETCHDIB = 0x0F43,
};

// Bounds-checked reader over one record's parameters. A read past the end marks it bad and yields 0,
// so a short record is simply skipped by its caller.
class Params {
public:
    explicit Params(const QByteArray& b) : b_(b) {}
    bool ok() const { return ok_; }
    qsizetype remaining() const { return b_.size() - pos_; }
    // A failed read also moves to the end, so the wider reads after it fail too and ok_ stays
    // false. A handler can therefore read its fields in a row and test ok() once afterwards.
    qint16 i16()
    {
        if (remaining() < 2) {
            ok_ = false;
            pos_ = b_.size();
            return 0;
        }
        const auto v = qFromLittleEndian<qint16>(b_.constData() + pos_);
        pos_ += 2;
        return v;
    }
    // The cast keeps the bit pattern: a stored 0xFFFF is read as -1 and comes out as 65535.
    quint16 u16() { return static_cast<quint16>(i16()); }
    quint32 u32()
    {
        // Low word first, in two statements: inside one expression C++ would not fix which read
        // happens first. The words 0x5678, 0x1234 give 0x12345678.
        const quint32 lo = u16();
        const quint32 hi = u16();
        return lo | (hi << 16);
    }
    QByteArray bytes(qsizetype n)
    {
        if (n < 0 || remaining() < n) {
            ok_ = false;
            pos_ = b_.size();
            return {};
        }
        QByteArray out = b_.mid(pos_, n);
        pos_ += n;
        return out;
    }
    void skip(qsizetype n) { bytes(n); }

private:
    // A reference, not a copy: the record's bytes must outlive this reader. play() builds one on
    // the stack per record, which keeps to that.
    const QByteArray& b_;
    qsizetype pos_ = 0;
    bool ok_ = true;
};

// Red sits in the lowest byte: 0x000080FF gives red 255, green 128, blue 0. The top byte is
// ignored.
QColor colorRef(quint32 v)
{
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF));
}

// When null is set, currentPen() returns Qt::NoPen and the QPen stored here is not used.
struct PenObj {
    QPen pen;
    bool null = false;
};
// When null is set, strokeAndFill() paints with no brush and afford() charges nothing for the
// fill.
struct BrushObj {
    QBrush brush;
    bool null = false;
};
// The size stays outside the QFont because text() settles it at drawing time, when the scale on
// the page is known. The escapement is in tenths of a degree, counter-clockwise: 900 is a quarter
// turn.
struct FontObj {
    QFont font;
    int height = 0;
    int escapement = 0;
};
// One slot of the object table; a plain struct keeps it simple to copy.
struct Object {
    // Free marks a slot addObject() may hand out again. Other occupies a slot but selectObject()
    // ignores it.
    enum Kind { Free, Pen, Brush, Font, Other } kind = Free;
    PenObj pen;
    BrushObj brush;
    FontObj font;
};

// Everything saveDc() stores and restoreDc() brings back, as one copyable value. It holds copies
// of the selected objects, not slot numbers, so clearing a slot does not disturb a pen in use or
// in a saved state.
struct DcState {
    PenObj pen{QPen(Qt::black, 0), false};
    BrushObj brush{QBrush(Qt::white), false};
    FontObj font{};
    QColor textColor = Qt::black;
    QColor bkColor = Qt::white;
    bool bkOpaque = true;
    Qt::FillRule fillRule = Qt::OddEvenFill;
    quint16 textAlign = 0;
    QPointF windowOrg{0, 0};
    // Zero means no extent is known yet; applyTransform() then draws one unit per target unit on
    // that axis. A negative extent is valid and mirrors the axis.
    QSizeF windowExt{0, 0};
    // In window units. moveTo() and lineTo() set it, and so does text() when the alignment asks
    // for the current position.
    QPointF current{0, 0};
};

constexpr int kMaxObjects = 4096;
constexpr int kMaxSavedStates = 256;

// What one picture may cost. The gallery's drawings have at most a thousand records and a few
// thousand points; these limits leave ample room for drawings of that kind and keep a damaged or
// hostile file from freezing the screen or filling the memory.
constexpr qsizetype kMaxRecords = 50'000;
constexpr qreal kMaxNaturalSide = 1024; // pixels; the screens are 800 x 600
constexpr int kMaxTextLength = 256;     // letters of one text
constexpr int kMaxShapePoints = 8'192;  // corners of one shape
// Painting work, in units that grow as Qt's rasterizer does: the length of a shape's outline on the
// page (in pixels) times the pixel rows it spans; a shape that zigzags across the picture costs the
// square of its size. The largest gallery drawing shown at 1000 x 800 pixels costs some 45 million
// (0.2 s here); a damaged file is stopped at about twice that. The clock is the last resort.
constexpr qint64 kWorkBudget = 100'000'000;
// A quarter of the whole budget. A shape dearer than this is dropped by itself and counted, and
// the picture carries on.
constexpr qint64 kMaxShapeWork = 25'000'000;
// Looked at between drawing steps, in exhausted(), so a Qt call that is already running is not cut
// off.
constexpr qint64 kMaxMilliseconds = 500;
// No pen or letter is drawn wider than this part of the picture's larger side.
constexpr qreal kMaxPenShare = 1.0 / 8;

// Carries the drawing state from record to record. One Player serves one rendering: its clock
// starts in the constructor, and the work and the counters are not reset.
class Player {
public:
    Player(QPainter& p, const QRectF& frame, const QRectF& target, int slots) : p_(p), target_(target)
    {
        // The file's header suggests the slot count, up to 65535, so it is clamped before memory
        // is taken. addObject() can still grow the table up to the same limit.
        objects_.resize(static_cast<size_t>(std::clamp(slots, 0, kMaxObjects)));
        // A frame from the file serves as the window until a window record replaces it. Without
        // one the extent stays zero and the scale is 1.
        if (!frame.isEmpty()) {
            st_.windowOrg = frame.topLeft();
            st_.windowExt = frame.size();
        }
        applyTransform();
        clock_.start();
    }

    void play(const WmfDocument::Record& r);
    bool exhausted() const
    {
        if (work_ > kWorkBudget) return true;
        if (clock_.elapsed() > kMaxMilliseconds) {
            // Pushing the work past the budget makes the timeout stick: later calls return at the
            // first test without reading the clock, and slow_ lets limits() name the reason. That
            // is why both members are mutable.
            work_ = kWorkBudget + 1;
            slow_ = true;
            return true;
        }
        return false;
    }
    // What the limits took away, for one log line.
    QStringList limits(qsizetype played, qsizetype records) const
    {
        QStringList out;
        if (exhausted())
            out << QStringLiteral("stopped after %1 of %2 records (%3)")
                       .arg(played)
                       .arg(records)
                       .arg(slow_ ? QStringLiteral("too slow to draw") : QStringLiteral("too much to draw"));
        if (skippedShapes_ > 0) out << QStringLiteral("%1 shapes too costly to draw left out").arg(skippedShapes_);
        if (narrowedPens_ > 0) out << QStringLiteral("%1 shapes drawn with a narrower pen").arg(narrowedPens_);
        if (cutTexts_ > 0) out << QStringLiteral("%1 texts cut short").arg(cutTexts_);
        if (shrunkFonts_ > 0) out << QStringLiteral("%1 texts in smaller letters").arg(shrunkFonts_);
        return out;
    }

private:
    // Maps the window onto the target: subtract the origin, scale, then add the target's corner
    // (Qt applies the last call first). With origin x 100, extent 2000 and a target 400 wide at 0,
    // x = 1100 lands at (1100 - 100) * 0.2 = 200. setTransform() replaces the painter's transform,
    // so it must run again after each change of the window.
    void applyTransform()
    {
        QSizeF ext = st_.windowExt;
        // Prevents a division by zero; an extent equal to the target gives a scale of 1.
        if (ext.width() == 0) ext.setWidth(target_.width());
        if (ext.height() == 0) ext.setHeight(target_.height());
        QTransform t;
        t.translate(target_.left(), target_.top());
        t.scale(target_.width() / ext.width(), target_.height() / ext.height());
        t.translate(-st_.windowOrg.x(), -st_.windowOrg.y());
        p_.setTransform(t);
    }
    // Takes the lowest free slot, since records name objects by the index this rule yields. With
    // slots 0 to 2 filled and 1 deleted, the next object goes to 1. When the table is full the
    // object is dropped and -1 returned.
    int addObject(Object o)
    {
        for (size_t i = 0; i < objects_.size(); ++i) {
            if (objects_[i].kind == Object::Free) {
                objects_[i] = std::move(o);
                return static_cast<int>(i);
            }
        }
        if (objects_.size() >= kMaxObjects) return -1;
        objects_.push_back(std::move(o));
        return static_cast<int>(objects_.size() - 1);
    }
    // Common end of the closed shapes and arcs. The pen is fetched first so that afford() charges
    // for the width really drawn, and the painter is touched only once the shape is accepted.
    void strokeAndFill(const QPainterPath& path, bool fill)
    {
        const QPen pen = currentPen();
        const bool filled = fill && !st_.brush.null;
        if (!afford(path, pen, filled)) return;
        p_.setPen(pen);
        p_.setBrush(filled ? st_.brush.brush : QBrush(Qt::NoBrush));
        p_.drawPath(path);
    }
    // The selected pen, no wider on the page than a share of the picture: a wider one paints the same
    // blot at many times the cost.
    QPen currentPen()
    {
        if (st_.pen.null) return QPen(Qt::NoPen);
        QPen pen = st_.pen.pen;
        const qreal scale = deviceScale();
        const qreal widest = std::max(target_.width(), target_.height()) * kMaxPenShare;
        // A cosmetic pen keeps its pixel width whatever the scale, so it needs no limit. For
        // others, on an 800 x 600 target the widest is 100 pixels; at scale 0.5 a pen of 400 units
        // would cover 200 pixels and is set to 100 / 0.5 = 200 units.
        if (!pen.isCosmetic() && scale > 0 && pen.widthF() * scale > widest) {
            pen.setWidthF(widest / scale);
            ++narrowedPens_;
        }
        return pen;
    }
    // One figure for both axes: the square root of the area factor, so scales of 0.2 and 0.8 give
    // 0.4. The absolute value is needed because a window mirrored on one axis has a negative
    // determinant.
    qreal deviceScale() const { return std::sqrt(std::abs(p_.transform().determinant())); }
    // Charges one shape's painting work: false (draw nothing) for a shape that alone costs too much,
    // and once the picture has used up what it may cost.
    bool afford(const QPainterPath& path, const QPen& pen, bool filled)
    {
        if (exhausted()) return false;
        const QTransform& t = p_.transform();
        // A stroke counts as at least one pixel wide, which also covers cosmetic pens with their
        // width of 0.
        const qreal pen2 = pen.style() == Qt::NoPen ? 0 : std::max<qreal>(pen.widthF() * deviceScale(), 1);
        const QRectF onPage = t.mapRect(path.boundingRect()).adjusted(-pen2, -pen2, pen2, pen2) & target_;
        // Nothing of it falls on the target, so it is let through without a charge; the clip set
        // in render() keeps it from being painted.
        if (onPage.isEmpty()) return true;
        qreal outline = 0;
        QPointF last;
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element e = path.elementAt(i);
            const QPointF at = t.map(QPointF(e.x, e.y));
            // Measures across plus down instead of the true length, which avoids a square root.
            // Curves are measured along their control points. A move adds nothing but sets where
            // the next piece starts.
            if (!e.isMoveTo()) outline += std::abs(at.x() - last.x()) + std::abs(at.y() - last.y());
            last = at;
        }
        // A stroke has two edges and round ends at every corner.
        const qreal edges = (filled ? outline : 0) + (pen2 > 0 ? 2 * outline + path.elementCount() * 3 * pen2 : 0);
        // A filled square of 100 x 100 pixels without a pen has an outline of 400, so it costs
        // (400 + 1) * (100 + 1) = 40501.
        const qreal cost = std::min<qreal>((edges + 1) * (onPage.height() + 1), 1e15);
        if (cost > kMaxShapeWork) {
            ++skippedShapes_;
            return false;
        }
        work_ += static_cast<qint64>(cost);
        // The shape that crosses the budget is charged but not drawn.
        return !exhausted();
    }
    // Reads count corners of two words each, x before y. The count comes from the file, so it is
    // checked against the bytes present before memory is reserved. No value means the caller
    // should drop the shape; a count of 0 gives an empty polygon.
    std::optional<QPolygonF> points(Params& a, int count)
    {
        if (count < 0 || a.remaining() < qsizetype(count) * 4) return std::nullopt;
        if (count > kMaxShapePoints) {
            ++skippedShapes_;
            return std::nullopt;
        }
        QPolygonF poly;
        poly.reserve(count);
        for (int i = 0; i < count; ++i) {
            const qreal x = a.i16();
            const qreal y = a.i16();
            poly << QPointF(x, y);
        }
        return poly;
    }
    // Accepts the corners in either order, as mirrored drawings and negative bitmap sizes supply
    // them, and gives a rectangle with no negative side.
    static QRectF box(qreal l, qreal t, qreal r, qreal b) { return QRectF(QPointF(l, t), QPointF(r, b)).normalized(); }
    void text(qreal x, qreal y, const QByteArray& bytes);

    // One handler per record kind; the function code tells apart kinds that share a handler.
    void setWindowOrg(quint16, Params& a);
    void setWindowExt(quint16, Params& a);
    void setBkMode(quint16, Params& a);
    void setPolyFillMode(quint16, Params& a);
    void setTextAlign(quint16, Params& a);
    void setColour(quint16 function, Params& a);
    void saveDc(quint16, Params& a);
    void restoreDc(quint16, Params& a);
    void createPen(quint16, Params& a);
    void createBrush(quint16, Params& a);
    void createFont(quint16, Params& a);
    void createOther(quint16, Params& a);
    void selectObject(quint16, Params& a);
    void deleteObject(quint16, Params& a);
    void polygon(quint16 function, Params& a);
    void polyPolygon(quint16, Params& a);
    void moveTo(quint16, Params& a);
    void lineTo(quint16, Params& a);
    void rectangle(quint16 function, Params& a);
    void roundRect(quint16, Params& a);
    void arc(quint16 function, Params& a);
    void textOut(quint16, Params& a);
    void extTextOut(quint16, Params& a);
    void stretchDib(quint16, Params& a);
    void dibStretchBlt(quint16, Params& a);
    void bitmap(Params& a, bool withColourUse);

    QPainter& p_;
    // The rectangle on the page. Besides the transform, it sets the widest pen, the tallest letter
    // and the area afford() counts.
    QRectF target_;
    mutable qint64 work_ = 0;
    mutable bool slow_ = false;
    QElapsedTimer clock_;
    // Tallies of what the limits changed, worded by limits() for the log.
    int skippedShapes_ = 0;
    int narrowedPens_ = 0;
    int cutTexts_ = 0;
    int shrunkFonts_ = 0;
    DcState st_;
    std::vector<DcState> saved_;
    std::vector<Object> objects_;
};

// Each record kind has a small handler; play() looks the handler up in one table.
void Player::play(const WmfDocument::Record& r)
{
    using Handler = void (Player::*)(quint16, Params&);
    struct Entry {
        quint16 function;
        Handler run;
    };
    // Kinds with nearly the same layout share a handler, which gets the function code to tell them
    // apart. Supporting another record takes one row here and a member function with this
    // signature.
    static constexpr Entry kHandlers[] = {
        {META_SETWINDOWORG, &Player::setWindowOrg},
        {META_SETWINDOWEXT, &Player::setWindowExt},
        {META_SETBKMODE, &Player::setBkMode},
        {META_SETPOLYFILLMODE, &Player::setPolyFillMode},
        {META_SETTEXTALIGN, &Player::setTextAlign},
        {META_SETTEXTCOLOR, &Player::setColour},
        {META_SETBKCOLOR, &Player::setColour},
        {META_SAVEDC, &Player::saveDc},
        {META_RESTOREDC, &Player::restoreDc},
        {META_CREATEPENINDIRECT, &Player::createPen},
        {META_CREATEBRUSHINDIRECT, &Player::createBrush},
        {META_CREATEFONTINDIRECT, &Player::createFont},
        {META_CREATEPALETTE, &Player::createOther},
        {META_CREATEPATTERNBRUSH, &Player::createOther},
        {META_DIBCREATEPATTERNBRUSH, &Player::createOther},
        {META_CREATEREGION, &Player::createOther},
        {META_SELECTOBJECT, &Player::selectObject},
        {META_DELETEOBJECT, &Player::deleteObject},
        {META_POLYGON, &Player::polygon},
        {META_POLYLINE, &Player::polygon},
        {META_POLYPOLYGON, &Player::polyPolygon},
        {META_MOVETO, &Player::moveTo},
        {META_LINETO, &Player::lineTo},
        {META_RECTANGLE, &Player::rectangle},
        {META_ELLIPSE, &Player::rectangle},
        {META_ROUNDRECT, &Player::roundRect},
        {META_ARC, &Player::arc},
        {META_PIE, &Player::arc},
        {META_CHORD, &Player::arc},
        {META_TEXTOUT, &Player::textOut},
        {META_EXTTEXTOUT, &Player::extTextOut},
        {META_STRETCHDIB, &Player::stretchDib},
        {META_DIBSTRETCHBLT, &Player::dibStretchBlt},
    };
    // Records that draw nothing we need (the map mode among them: every mode maps the window onto
    // the frame here) have no handler and are skipped.
    for (const Entry& e : kHandlers) {
        if (e.function == r.function) {
            Params a(r.params);
            (this->*e.run)(r.function, a);
            return;
        }
    }
}

void Player::setWindowOrg(quint16, Params& a)
{
    // The parameters are stored last to first, so y comes before x. Declarators on one line are
    // evaluated left to right, so their order here is the order in the file.
    const qreal y = a.i16(), x = a.i16();
    if (a.ok()) {
        st_.windowOrg = {x, y};
        applyTransform();
    }
}

void Player::setWindowExt(quint16, Params& a)
{
    const qreal y = a.i16(), x = a.i16();
    // A zero extent cannot be scaled to, so such a record leaves the previous window in force.
    // Negative values pass and mirror the drawing.
    if (a.ok() && x != 0 && y != 0) {
        st_.windowExt = {x, y};
        applyTransform();
    }
}

void Player::setBkMode(quint16, Params& a)
{
    const auto m = a.u16();
    // Mode 2 is opaque: text() then paints a box in the background colour behind the letters.
    // Other values count as transparent.
    if (a.ok()) st_.bkOpaque = (m == 2);
}

void Player::setPolyFillMode(quint16, Params& a)
{
    const auto m = a.u16();
    // Mode 2 is winding; other values fall back to the odd-even rule.
    if (a.ok()) st_.fillRule = (m == 2) ? Qt::WindingFill : Qt::OddEvenFill;
}

void Player::setTextAlign(quint16, Params& a)
{
    const auto m = a.u16();
    // Kept as raw bits; text() takes them apart.
    if (a.ok()) st_.textAlign = m;
}

void Player::setColour(quint16 function, Params& a)
{
    const auto c = a.u32();
    if (!a.ok()) return;
    (function == META_SETTEXTCOLOR ? st_.textColor : st_.bkColor) = colorRef(c);
}

void Player::saveDc(quint16, Params&)
{
    // Copies the whole state but not the object table, so objects created or deleted in between
    // stay that way after a restore.
    if (saved_.size() < kMaxSavedStates) saved_.push_back(st_);
}

void Player::restoreDc(quint16, Params& a)
{
    const int n = a.i16();
    if (!a.ok() || saved_.empty()) return;
    // Negative: relative to the top of the stack; positive: an absolute level (1 is the first save).
    const long level = n < 0 ? static_cast<long>(saved_.size()) + n : n - 1;
    if (level < 0 || level >= static_cast<long>(saved_.size())) return;
    // Copy first, then shrink, since the resize destroys the entry just read. With three saved
    // states, -1 gives level 2 and leaves two on the stack; 1 gives level 0 and empties it.
    st_ = saved_[static_cast<size_t>(level)];
    saved_.resize(static_cast<size_t>(level));
    // The restored state may have another window, and the painter still holds the old mapping.
    applyTransform();
}

void Player::createPen(quint16, Params& a)
{
    // One word packs three choices: the line style in the low four bits, the cap in bits 8 to 11
    // and the join in bits 12 to 15. For example, 0x2102 is a dotted line with square caps and
    // mitred joins.
    const quint16 style = a.u16();
    const qint16 width = a.i16();
    // The width is stored as a point; its y half is read only to reach the colour.
    a.i16();
    const quint32 c = a.u32();
    if (!a.ok()) {
        // A record too short to use still takes its slot, or the indices of later objects would
        // shift.
        addObject({Object::Other, {}, {}, {}});
        return;
    }
    PenObj pen;
    pen.null = (style & 0x0F) == 5;
    // A width of 0 or less becomes a cosmetic pen, one pixel at every scale. Other widths are in
    // window units and grow with the picture.
    pen.pen = QPen(colorRef(c), width <= 0 ? 0 : std::min<qreal>(width, 4000));
    pen.pen.setCosmetic(width <= 0);
    static constexpr Qt::PenStyle dashes[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                              Qt::DashDotDotLine};
    // Style 5 is the null pen caught above; higher ones have no entry and stay solid, the default
    // of QPen.
    if ((style & 0x0F) < 5) pen.pen.setStyle(dashes[style & 0x0F]);
    static constexpr Qt::PenCapStyle caps[] = {Qt::RoundCap, Qt::SquareCap, Qt::FlatCap};
    pen.pen.setCapStyle(((style >> 8) & 0x0F) < 3 ? caps[(style >> 8) & 0x0F] : Qt::RoundCap);
    static constexpr Qt::PenJoinStyle joins[] = {Qt::RoundJoin, Qt::BevelJoin, Qt::MiterJoin};
    pen.pen.setJoinStyle(((style >> 12) & 0x0F) < 3 ? joins[(style >> 12) & 0x0F] : Qt::RoundJoin);
    addObject({Object::Pen, pen, {}, {}});
}

void Player::createBrush(quint16, Params& a)
{
    const quint16 style = a.u16();
    const quint32 c = a.u32();
    const quint16 hatch = a.u16();
    if (!a.ok()) {
        addObject({Object::Other, {}, {}, {}});
        return;
    }
    BrushObj brush;
    // Style 1 is the hollow brush, 2 is hatched, and the rest are painted solid. The hatch number
    // matters for style 2 alone, and one outside the table gives solid too.
    brush.null = (style == 1);
    Qt::BrushStyle qs = Qt::SolidPattern;
    if (style == 2) {
        static constexpr Qt::BrushStyle hatches[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                                     Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
        qs = hatch < 6 ? hatches[hatch] : Qt::SolidPattern;
    }
    brush.brush = QBrush(colorRef(c), qs);
    addObject({Object::Brush, {}, brush, {}});
}

void Player::createFont(quint16, Params& a)
{
    const qint16 height = a.i16();
    a.i16();
    const qint16 escapement = a.i16();
    a.i16();
    const qint16 weight = a.i16();
    // Two single-byte flags read as one word: italic in the low byte, underline in the high byte.
    // 0x0100 is underlined but not italic.
    const quint16 italicUnderline = a.u16();
    a.u16();
    a.u16();
    a.u16();
    // The name may fill 32 bytes or end early at a zero byte, so what is there is taken and cut at
    // the first zero. An empty name falls back to Arial.
    QByteArray face = a.bytes(std::min<qsizetype>(a.remaining(), 32));
    const auto nul = face.indexOf('\0');
    if (nul >= 0) face.truncate(nul);
    FontObj f;
    f.font = QFont(face.isEmpty() ? QStringLiteral("Arial") : text::fromCp1252(face));
    // Qt gets two weights only: 600 and above is bold, anything lighter is normal.
    f.font.setWeight(weight >= 600 ? QFont::Bold : QFont::Normal);
    f.font.setItalic(italicUnderline & 0xFF);
    f.font.setUnderline((italicUnderline >> 8) & 0xFF);
    // Stored with its sign; text() uses the absolute value.
    f.height = height;
    f.escapement = escapement;
    addObject({Object::Font, {}, {}, f});
}

// Not drawn, but each takes an object slot, so later indices stay right.
void Player::createOther(quint16, Params&) { addObject({Object::Other, {}, {}, {}}); }

void Player::selectObject(quint16, Params& a)
{
    const quint16 i = a.u16();
    if (!a.ok() || i >= objects_.size()) return;
    // The object is copied into the state, so deleting its slot later leaves it selected. A free
    // slot or an object of kind Other changes nothing.
    const Object& o = objects_[i];
    if (o.kind == Object::Pen) st_.pen = o.pen;
    else if (o.kind == Object::Brush) st_.brush = o.brush;
    else if (o.kind == Object::Font) st_.font = o.font;
}

void Player::deleteObject(quint16, Params& a)
{
    const quint16 i = a.u16();
    // The slot is emptied, not erased, so the other objects keep their indices; addObject() may
    // fill it again.
    if (a.ok() && i < objects_.size()) objects_[i] = Object{};
}

void Player::polygon(quint16 function, Params& a)
{
    const int n = a.i16();
    auto poly = points(a, n);
    // Covers a missing or zero count as well as points that were refused.
    if (!poly || poly->isEmpty()) return;
    if (function == META_POLYLINE) {
        const QPen pen = currentPen();
        // Built only so afford() can measure the line. A polyline is neither closed nor filled, so
        // it does not go through strokeAndFill().
        QPainterPath line;
        line.addPolygon(*poly);
        if (!afford(line, pen, false)) return;
        p_.setPen(pen);
        p_.setBrush(Qt::NoBrush);
        p_.drawPolyline(*poly);
        return;
    }
    QPainterPath path;
    path.setFillRule(st_.fillRule);
    path.addPolygon(*poly);
    // The file does not repeat the first corner; without this the outline would lack its last
    // side.
    path.closeSubpath();
    strokeAndFill(path, true);
}

void Player::polyPolygon(quint16, Params& a)
{
    // The layout is the number of polygons, then a corner count for each, then the corners of all
    // of them in one run.
    const int polys = a.u16();
    if (!a.ok() || a.remaining() < qsizetype(polys) * 2) return;
    std::vector<int> counts(static_cast<size_t>(polys));
    qsizetype total = 0;
    for (auto& c : counts) {
        c = a.u16();
        total += c;
    }
    if (a.remaining() < total * 4) return;
    // The limit applies to the sum, because the polygons become one shape; points() alone would
    // check them one at a time.
    if (total > kMaxShapePoints) {
        ++skippedShapes_;
        return;
    }
    // A single path for all polygons lets the fill rule work across them: under the odd-even rule
    // a square inside another leaves a hole. Drawn separately, the inner one would be painted
    // over.
    QPainterPath path;
    path.setFillRule(st_.fillRule);
    for (int c : counts) {
        auto poly = points(a, c);
        if (!poly) return;
        path.addPolygon(*poly);
        path.closeSubpath();
    }
    strokeAndFill(path, true);
}

void Player::moveTo(quint16, Params& a)
{
    const qreal y = a.i16(), x = a.i16();
    if (a.ok()) st_.current = {x, y};
}

void Player::lineTo(quint16, Params& a)
{
    const qreal y = a.i16(), x = a.i16();
    if (!a.ok()) return;
    const QPen pen = currentPen();
    QPainterPath line(st_.current);
    line.lineTo(x, y);
    if (afford(line, pen, false)) {
        p_.setPen(pen);
        p_.drawLine(st_.current, QPointF(x, y));
    }
    // Moves on even when the line was not drawn, so the next one starts at the right place.
    st_.current = {x, y};
}

void Player::rectangle(quint16 function, Params& a)
{
    // Stored as bottom, right, top, left: the reverse of the usual order.
    const qreal b = a.i16(), rt = a.i16(), t = a.i16(), l = a.i16();
    if (!a.ok()) return;
    QPainterPath path;
    if (function == META_RECTANGLE) path.addRect(box(l, t, rt, b));
    else path.addEllipse(box(l, t, rt, b));
    strokeAndFill(path, true);
}

void Player::roundRect(quint16, Params& a)
{
    const qreal h = a.i16(), w = a.i16(), b = a.i16(), rt = a.i16(), t = a.i16(), l = a.i16();
    if (!a.ok()) return;
    QPainterPath path;
    // The record gives the full width and height of the corner ellipse while Qt wants radii: 40
    // becomes 20.
    path.addRoundedRect(box(l, t, rt, b), std::abs(w) / 2, std::abs(h) / 2);
    strokeAndFill(path, true);
}

void Player::arc(quint16 function, Params& a)
{
    // The end point comes before the start point, then the box from bottom to left. The two points
    // need not lie on the ellipse; only their direction from its centre counts.
    const qreal ye = a.i16(), xe = a.i16(), ys = a.i16(), xs = a.i16();
    const qreal b = a.i16(), rt = a.i16(), t = a.i16(), l = a.i16();
    if (!a.ok()) return;
    const QRectF rc = box(l, t, rt, b);
    if (rc.isEmpty()) return;
    const QPointF c = rc.center();
    // Angles in Qt's convention (counter-clockwise, y up); the metafile draws counter-clockwise too.
    const qreal start = std::atan2(-(ys - c.y()) * rc.width(), (xs - c.x()) * rc.height()) * 180 / M_PI;
    // Multiplying by the opposite side undoes the stretch of the ellipse, as Qt counts angles on
    // the unstretched circle. In a 200 x 100 box a point 100 right of and 50 above the centre
    // gives atan2(10000, 10000), which is 45 degrees, not the 26.6 seen on the page.
    const qreal end = std::atan2(-(ye - c.y()) * rc.width(), (xe - c.x()) * rc.height()) * 180 / M_PI;
    qreal sweep = end - start;
    // Keeps the sweep counter-clockwise: from 90 to -90 is -180, which becomes 180. Equal angles
    // give 360, the whole ellipse.
    if (sweep <= 0) sweep += 360;
    QPainterPath path;
    // A pie starts at the centre, so arcTo() adds the first straight side and closing adds the
    // second. The others must move to the arc's start, or a line would run there from the origin.
    // Closing a chord joins its two ends.
    if (function == META_PIE) path.moveTo(c);
    else path.arcMoveTo(rc, start);
    path.arcTo(rc, start, sweep);
    if (function != META_ARC) path.closeSubpath();
    strokeAndFill(path, function != META_ARC);
}

void Player::textOut(quint16, Params& a)
{
    const int len = a.i16();
    if (len < 0) return;
    // The string is padded to whole words and the position follows it: a length of 5 occupies 6
    // bytes. Without the padding y and x would be read one byte off.
    const QByteArray s = a.bytes(len + (len & 1));
    const qreal y = a.i16(), x = a.i16();
    if (a.ok()) text(x, y, s.left(len));
}

void Player::extTextOut(quint16, Params& a)
{
    const qreal y = a.i16(), x = a.i16();
    const int len = a.i16();
    const quint16 opts = a.u16();
    if (!a.ok() || len < 0) return;
    // Either of these bits means a rectangle of four words lies before the string. It is stepped
    // over, not used.
    if (opts & 0x0006) a.skip(8);
    const QByteArray s = a.bytes(len);
    if (a.ok()) text(x, y, s);
}

// The two bitmap records differ by one word, the colour use, present only in this one.
void Player::stretchDib(quint16, Params& a) { bitmap(a, true); }
void Player::dibStretchBlt(quint16, Params& a) { bitmap(a, false); }

void Player::text(qreal x, qreal y, const QByteArray& bytes)
{
    // In this code page one byte is one letter, so the limit can be applied to the bytes before
    // decoding.
    if (bytes.size() > kMaxTextLength) ++cutTexts_;
    const QString s = text::fromCp1252(bytes.left(kMaxTextLength));
    if (s.isEmpty()) return;
    QFont f = st_.font.font;
    // A height of 0 means no size was chosen, and 12 units are used. The sign is dropped.
    int h = st_.font.height == 0 ? 12 : std::min(std::abs(st_.font.height), 4000);
    // Letters taller than the picture's share show nothing more and cost the square of their height.
    const qreal scale = deviceScale();
    const qreal tallest = std::max(target_.width(), target_.height()) * kMaxPenShare * 2;
    if (scale > 0 && h * scale > tallest) {
        // On an 800 x 600 target the tallest is 200 pixels; at scale 0.5 a height of 500 units
        // would be 250 pixels and becomes 200 / 0.5 = 400 units.
        h = static_cast<int>(tallest / scale);
        ++shrunkFonts_;
    }
    f.setPixelSize(std::max(1, h));
    const qreal px = std::max<qreal>(1, h * scale);
    if (exhausted()) return;
    // Each letter is charged the square of its height plus the height: 10 letters of 20 pixels
    // cost 10 * 420 = 4200. The budget is tested before the charge, so the text that crosses it is
    // still drawn.
    work_ += static_cast<qint64>(s.size() * (px * px + px));
    // The shift and rotation below belong to this text alone; without the restore later shapes
    // would be drawn with them.
    p_.save();
    p_.setFont(f);
    p_.setPen(st_.textColor);
    const QFontMetricsF fm(f);
    QPointF at(x, y);
    if (st_.textAlign & 0x0001) at = st_.current; // TA_UPDATECP
    p_.translate(at);
    // Turning after the shift makes the text rotate about its anchor. Qt turns clockwise for
    // positive angles, hence the minus sign.
    if (st_.font.escapement != 0) p_.rotate(-st_.font.escapement / 10.0);
    const qreal w = fm.horizontalAdvance(s);
    qreal dx = 0;
    // Centred is both bits together, so it must be tested before the right-aligned bit it
    // contains. The baseline test below comes before the bottom one for the same reason.
    if ((st_.textAlign & 0x0006) == 0x0006) dx = -w / 2;
    else if (st_.textAlign & 0x0002) dx = -w;
    // drawText() places the baseline, so text hanging from its anchor moves down by the ascent.
    qreal dy = fm.ascent();                              // TA_TOP
    if ((st_.textAlign & 0x0018) == 0x0018) dy = 0;      // TA_BASELINE
    else if (st_.textAlign & 0x0008) dy = -fm.descent(); // TA_BOTTOM
    if (st_.bkOpaque) p_.fillRect(QRectF(dx, dy - fm.ascent(), w, fm.height()), st_.bkColor);
    p_.drawText(QPointF(dx, dy), s);
    p_.restore();
    // The next text that uses the current position continues after this one. It comes after
    // restore(), which affects the painter but not st_.
    if (st_.textAlign & 0x0001) st_.current.rx() += w;
}

void Player::bitmap(Params& a, bool withColourUse)
{
    a.u32(); // raster operation: we only copy
    if (withColourUse) a.u16();
    const qreal sh = a.i16(), sw = a.i16(), sy = a.i16(), sx = a.i16();
    const qreal dh = a.i16(), dw = a.i16(), dy = a.i16(), dx = a.i16();
    // 40 bytes is the smallest bitmap header accepted, which makes the fixed offsets read below
    // lie inside the data.
    if (!a.ok() || a.remaining() < 40) return;
    const QByteArray dib = a.bytes(a.remaining());
    // Give Qt's BMP reader a file header in front of the device-independent bitmap.
    const quint32 headerSize = qFromLittleEndian<quint32>(dib.constData());
    const quint16 bitCount = qFromLittleEndian<quint16>(dib.constData() + 14);
    const quint32 colours = qFromLittleEndian<quint32>(dib.constData() + 32);
    if (headerSize < 40 || headerSize > static_cast<quint32>(dib.size())) return;
    // Up to 8 bits per pixel a colour table follows the header, four bytes an entry; a colour
    // count of 0 means the full table. At 8 bits that is 256 * 4 = 1024 bytes, so with a 40-byte
    // header the pixels start at 14 + 40 + 1024 = 1078.
    const quint64 table = bitCount <= 8 ? (colours ? colours : (1u << bitCount)) * 4ull : 0;
    const quint64 offset = 14ull + headerSize + table;
    if (offset > static_cast<quint64>(dib.size()) + 14) return;
    QByteArray file("BM", 2);
    const quint32 total = static_cast<quint32>(dib.size() + 14);
    // The 12 bytes after "BM": the file size, four reserved bytes left at zero, and the offset of
    // the pixels.
    char buf[12] = {};
    qToLittleEndian<quint32>(total, buf);
    qToLittleEndian<quint32>(static_cast<quint32>(offset), buf + 8);
    file.append(buf, 12);
    file.append(dib);
    QPainterPath area;
    area.addRect(box(dx, dy, dx + dw, dy + dh));
    // Charged by its area on the page, before decoding, so a bitmap refused here costs no
    // decoding.
    if (!afford(area, QPen(Qt::NoPen), true)) return;
    QImage img;
    if (!img.loadFromData(file, "BMP")) return;
    p_.drawImage(box(dx, dy, dx + dw, dy + dh), img, box(sx, sy, sx + sw, sy + sh));
}

} // namespace

bool looksLikeWmf(const QByteArray& head)
{
    // Four bytes are enough for both tests, so a caller can pass just the start of a file.
    if (head.size() < 4) return false;
    if (qFromLittleEndian<quint32>(head.constData()) == kPlaceableKey) return true;
    // A plain metafile: type 1 or 2, header of 9 words.
    const auto type = qFromLittleEndian<quint16>(head.constData());
    const auto words = qFromLittleEndian<quint16>(head.constData() + 2);
    return (type == 1 || type == 2) && words == 9;
}

std::shared_ptr<const WmfDocument> WmfDocument::parse(const QByteArray& bytes)
{
    // Returns null for a wrong header, a record that runs past the data, a missing end record or
    // an unknown size. Drawings over the limits are accepted, with a note in parseLimits_.
    std::shared_ptr<WmfDocument> doc(new WmfDocument);
    qsizetype pos = 0;
    auto avail = [&](qsizetype n) { return n >= 0 && bytes.size() - pos >= n; };
    // These readers do not check bounds; avail() or a size test has to come first.
    auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(bytes.constData() + at); };
    auto i16 = [&](qsizetype at) { return qFromLittleEndian<qint16>(bytes.constData() + at); };
    auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(bytes.constData() + at); };

    // An optional header of 22 bytes in front of the ordinary one, giving the frame and its units
    // per inch.
    if (avail(22) && u32(0) == kPlaceableKey) {
        const qreal l = i16(6), t = i16(8), r = i16(10), b = i16(12);
        quint16 inch = u16(14);
        if (inch == 0) inch = 1440;
        doc->frame_ = QRectF(QPointF(l, t), QPointF(r, b)).normalized();
        // Converts to pixels at 96 per inch: 2880 units at 1440 per inch are 2 inches, so 192
        // pixels.
        doc->natural_ = QSizeF(doc->frame_.width() * 96.0 / inch, doc->frame_.height() * 96.0 / inch);
        pos = 22;
    }
    if (!avail(18)) return nullptr;
    const quint16 type = u16(pos);
    const quint16 headerWords = u16(pos + 2);
    if ((type != 1 && type != 2) || headerWords != 9) return nullptr;
    doc->objectSlots_ = u16(pos + 10);
    pos += 18;

    bool sawEof = false;
    qsizetype leftOut = 0;
    while (avail(6)) {
        const quint32 words = u32(pos);
        const quint16 function = u16(pos + 4);
        // The size counts words and includes the three of the record's own header; a smaller one
        // is invalid, and 0 would keep the loop in place. The comparison is made in 64 bits so
        // that doubling a huge size cannot wrap.
        if (words < 3 || static_cast<quint64>(words) * 2 > static_cast<quint64>(bytes.size() - pos)) return nullptr;
        const qsizetype size = static_cast<qsizetype>(words) * 2;
        if (function == META_EOF) {
            sawEof = true;
            break;
        }
        // Records past the limit are not stored, but the walk goes on, so their sizes are still
        // checked and the end record is still required.
        if (qsizetype(doc->records_.size()) < kMaxRecords)
            doc->records_.push_back({function, bytes.mid(pos + 6, size - 6)});
        else ++leftOut;
        // Without a usable frame the window extent stands in as the size, one unit to a pixel; if
        // several such records occur, the last one counts. Ten bytes are the header plus the two
        // values, y first.
        if (function == META_SETWINDOWEXT && doc->frame_.isEmpty() && size >= 10) {
            doc->natural_ = QSizeF(std::abs(i16(pos + 8)), std::abs(i16(pos + 6)));
        }
        pos += size;
    }
    if (!sawEof) return nullptr;
    if (doc->natural_.isEmpty()) return nullptr;
    QStringList limits;
    if (leftOut > 0) limits << QStringLiteral("%1 of %2 records left out").arg(leftOut).arg(leftOut + kMaxRecords);
    // The frame it claims decides the size it is shown at, and so the memory its page takes.
    const qreal side = std::max(doc->natural_.width(), doc->natural_.height());
    if (side > kMaxNaturalSide) {
        limits << QStringLiteral("frame of %1 x %2 pixels shown smaller")
                      .arg(qRound(doc->natural_.width()))
                      .arg(qRound(doc->natural_.height()));
        // Both sides shrink by the same factor, which keeps the proportions: 4096 x 2048 becomes
        // 1024 x 512.
        doc->natural_ *= kMaxNaturalSide / side;
    }
    doc->parseLimits_ = limits.join(QStringLiteral("; "));
    // The fixed seed makes equal bytes give equal keys, independent of Qt's random hash seed.
    // Adding the length makes it less likely that two different files share a key.
    doc->contentKey_ = QStringLiteral("%1-%2").arg(qHash(bytes, 0)).arg(bytes.size());
    return doc;
}

QString WmfDocument::render(QPainter& painter, const QRectF& target) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Set before the Player changes the transform, so the target is taken in the caller's
    // coordinates. Intersecting keeps a clip the caller already had.
    painter.setClipRect(target, Qt::IntersectClip);
    // A new Player for each call: state, objects, budget and clock start afresh, and the document
    // itself stays unchanged.
    Player player(painter, frame_, target, objectSlots_);
    qsizetype played = 0;
    for (const Record& r : records_) {
        // Tested before every record, so a long run of records that paint nothing is also stopped
        // by the clock.
        if (player.exhausted()) break;
        player.play(r);
        ++played;
    }
    painter.restore();
    // Empty when no limit took effect.
    return player.limits(played, qsizetype(records_.size())).join(QStringLiteral("; "));
}

} // namespace picture
