#include "linediagram.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPen>

namespace {

constexpr int kPenWidth = 5;
// The bar keeps this far from either edge; segments shorter than it are not
// drawn, their round caps would only make a dot.
constexpr int kInset = 5;

QPen barPen(const QBrush &brush)
{
    return QPen(brush, kPenWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

} // namespace

LineDiagram::LineDiagram(QQuickItem *parent)
    : Diagram(parent)
{ }

void LineDiagram::paint(QPainter *painter)
{
    const double w = width();
    const double h = height();
    const int y = int((h - kInset) / 2);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(barPen(QBrush(backgroundColor())));
    painter->drawLine(kInset, y, int(w - kInset), y);

    const double range = max() - min();
    // An empty range has no place for a segment; only the background shows.
    if (range <= 0.0)
        return;
    const double scale = w / range;
    for (int index = 0; index < itemCount(); ++index) {
        const DiagramItem *segment = item(index);
        if (!segment)
            continue;
        QLinearGradient gradient;
        gradient.setColorAt(0, segment->colorFrom());
        gradient.setColorAt(1, segment->colorTo());
        painter->setPen(barPen(QBrush(gradient)));
        const double length = (segment->to() - segment->from()) * scale;
        if (length <= kInset)
            continue;
        const double x0 = (segment->from() - min()) * scale;
        painter->drawLine(int(x0 + kInset), y, int(x0 + length - kInset), y);
    }
}
