/*
 * Paints a one-pixel blue frame; the -1 adjustment keeps its right and bottom edges inside the
 * item.
 */
#include "piediagram.h"

#include <QPainter>
#include <QPen>

PieDiagram::PieDiagram(QQuickItem *parent)
    : Diagram(parent)
{ }

void PieDiagram::paint(QPainter *painter)
{
    painter->setPen(QPen(QColor(Qt::blue), 1, Qt::SolidLine));
    painter->drawRect(QRect(0, 0, int(width()), int(height())).adjusted(0, 0, -1, -1));
}
