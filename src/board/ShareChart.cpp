/*
 * Draws a ShareBar as four stacked rows: the two party labels, the bar frame, the target caption
 * under it, and the undistributed line. paint does all the drawing into a given painter and area,
 * so the widget's paintEvent and the PNG export draw the same picture. The widget uses the
 * window-text colour, while the image uses black on white. showBar stores a copy of the bar and
 * asks for a repaint.
 */
#include "board/ShareChart.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <algorithm>

namespace ravnobor::board {

namespace {

constexpr int MarkOverhang = 3; // the target mark stands out of the bar by this much

// The box width is clamped to zero before eliding, so a box of negative width elides as one of
// zero width.
void drawText(QPainter& painter, const QRect& box, Qt::Alignment alignment, const QString& text) {
    const QString shown = painter.fontMetrics().elidedText(text, Qt::ElideRight, std::max(box.width(), 0));
    painter.drawText(box, int(alignment | Qt::AlignVCenter), shown);
}

// A party's name and percent; a long name gives way, the percent always shows.
void drawLabel(QPainter& painter, const QRect& box, Qt::Alignment alignment, const QString& name,
               const QString& percent) {
    const QFontMetrics metrics = painter.fontMetrics();
    const QString tail = u' ' + percent;
    // The space and percent are measured first and the name gets only what is left, so in a narrow
    // box the name shrinks toward its ellipsis while the percent stays whole.
    const int room = std::max(box.width() - metrics.horizontalAdvance(tail), 0);
    const QString shown = metrics.elidedText(name, Qt::ElideRight, room) + tail;
    painter.drawText(box, int(alignment | Qt::AlignVCenter), shown);
}

} // namespace

ShareChart::ShareChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ChartShares"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void ShareChart::showBar(const ShareBar& bar) {
    m_bar = bar;
    update();
}

QSize ShareChart::sizeHint() const {
    // No width of its own: it takes what the instructions leave.
    return {0, 3 * fontMetrics().height() + 16};
}

QSize ShareChart::minimumSizeHint() const {
    // Six pixels less than the preferred height, which the bar's height absorbs.
    return {0, 3 * fontMetrics().height() + 10};
}

QRect ShareChart::barRect(const QRect& area, const QFontMetrics& metrics) {
    const int line = metrics.height();
    // Three text lines and the overhang above and below come off the height, with 6 pixels as the
    // least. At the preferred height of three lines plus 16 this leaves a 10-pixel bar, with one
    // pixel free at each side.
    const int height = std::max(6, area.height() - 3 * line - 2 * MarkOverhang);
    return {area.left() + 1, area.top() + line + MarkOverhang, std::max(area.width() - 2, 0), height};
}

void ShareChart::paint(QPainter& painter, const QRect& area, const ShareBar& bar, const QColor& text) {
    const QFontMetrics metrics = painter.fontMetrics();
    const int line = metrics.height();
    const QRect frame = barRect(area, metrics);
    // The rows stack top to bottom: labels, bar, target caption below the overhang, then the
    // undistributed line.
    const QRect labels(frame.left(), area.top(), frame.width(), line);
    const QRect under(frame.left(), frame.bottom() + 1 + MarkOverhang, frame.width(), line);
    const QRect last(frame.left(), under.bottom() + 1, frame.width(), line);
    painter.setPen(text);
    if (bar.empty) {
        // A one-pixel pen draws a rectangle one pixel wider and taller than it is, so the
        // rectangle is shrunk by one to stay inside the bar.
        painter.drawRect(frame.adjusted(0, 0, -1, -1));
        drawText(painter, frame.adjusted(4, 0, -4, 0), Qt::AlignHCenter, EmptyShareBarText);
        drawText(painter, last, Qt::AlignLeft, bar.undistributedLabel);
        return;
    }
    // Each label gets half the width less 4 pixels, leaving an 8-pixel gap in the middle.
    const int half = labels.width() / 2;
    drawLabel(painter, QRect(labels.left(), labels.top(), half - 4, line), Qt::AlignLeft, bar.party1Name,
              bar.party1Percent);
    drawLabel(painter, QRect(labels.left() + half + 4, labels.top(), labels.width() - half - 4, line), Qt::AlignRight,
              bar.party2Name, bar.party2Percent);
    drawText(painter, last, Qt::AlignLeft, bar.undistributedLabel);
    if (!bar.negativeNote.isEmpty()) {
        // No split of a negative share can be drawn: the frame says what the shares are.
        painter.drawRect(frame.adjusted(0, 0, -1, -1));
        drawText(painter, frame.adjusted(4, 0, -4, 0), Qt::AlignHCenter, bar.negativeNote);
        return;
    }
    // Party 2's fill takes exactly the pixels party 1's rounded width leaves, so the two fills
    // cover the frame with no gap.
    const int split = bar.party1Width(frame.width());
    painter.fillRect(QRect(frame.left(), frame.top(), split, frame.height()), Party1BarColour);
    painter.fillRect(QRect(frame.left() + split, frame.top(), frame.width() - split, frame.height()), Party2BarColour);
    painter.drawRect(frame.adjusted(0, 0, -1, -1));

    // A target of the whole would land one past the last pixel (width 200 gives 200), so it is
    // pulled back to 199; a target of 1/2 gives 100.
    const int mark = frame.left() + std::min(bar.targetX(frame.width()), frame.width() - 1);
    painter.fillRect(QRect(mark, frame.top() - MarkOverhang, 1, frame.height() + 2 * MarkOverhang), text);
    const int markWidth = metrics.horizontalAdvance(TargetMarkText);
    // The caption centres on the mark but is held between the frame's left and right edges.
    const int markLeft = std::clamp(mark - markWidth / 2, frame.left(), frame.right() - markWidth);
    painter.drawText(QRect(markLeft, under.top(), markWidth + 1, line), int(Qt::AlignLeft | Qt::AlignVCenter),
                     TargetMarkText);
}

QByteArray ShareChart::png(const ShareBar& bar, const QSize& size, const QFont& font) {
    constexpr qreal Density = 2;
    // The image has twice the pixels of size while painting uses size's logical coordinates,
    // giving a sharper picture.
    QImage image(size * Density, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(Density);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(font);
        paint(painter, QRect(QPoint(0, 0), size), bar, Qt::black);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

void ShareChart::paintEvent(QPaintEvent*) {
    if (width() < fontMetrics().averageCharWidth() * 16)
        return; // too narrow to be read: the window is at its smallest
    QPainter painter(this);
    paint(painter, rect(), m_bar, palette().color(QPalette::WindowText));
}

} // namespace ravnobor::board
