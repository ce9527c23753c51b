/*
 * Holds one segment's range, name and gradient colours; each setter stores a value and notifies
 * only on a real change, so the chart watching from, to and both colours repaints only then.
 */
#include "diagramitem.h"

#include <QtMath>

DiagramItem::DiagramItem(QObject *parent)
    : QObject(parent)
{ }

void DiagramItem::setFrom(double from)
{
    if (qFuzzyCompare(m_from, from))
        return;
    m_from = from;
    Q_EMIT fromChanged(m_from);
}

void DiagramItem::setTo(double to)
{
    if (qFuzzyCompare(m_to, to))
        return;
    m_to = to;
    Q_EMIT toChanged(m_to);
}

// The chart does not listen to this signal, so a new name alone causes no repaint.
void DiagramItem::setName(const QString &name)
{
    if (m_name == name)
        return;
    m_name = name;
    Q_EMIT nameChanged(m_name);
}

void DiagramItem::setColorFrom(const QColor &colorFrom)
{
    if (m_colorFrom == colorFrom)
        return;
    m_colorFrom = colorFrom;
    Q_EMIT colorFromChanged(m_colorFrom);
}

void DiagramItem::setColorTo(const QColor &colorTo)
{
    if (m_colorTo == colorTo)
        return;
    m_colorTo = colorTo;
    Q_EMIT colorToChanged(m_colorTo);
}
