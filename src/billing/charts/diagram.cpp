/*
 * Lets QML fill a chart with segments through the list property's static callbacks, which forward
 * to the member methods. Each notified change to the range, the background colour or a watched
 * segment property schedules a repaint through update(). A destroyed segment leaves the list, and
 * clearing drops the chart's connections to its segments.
 */
#include "diagram.h"

#include <QtMath>

Diagram::Diagram(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    connect(this, &Diagram::backgroundColorChanged, this, &Diagram::repaint);
    connect(this, &Diagram::minChanged, this, &Diagram::repaint);
    connect(this, &Diagram::maxChanged, this, &Diagram::repaint);
}

QQmlListProperty<DiagramItem> Diagram::items()
{
    // No data pointer is passed: the static callbacks find the chart through list->object instead.
    return QQmlListProperty<DiagramItem>(this, nullptr, &Diagram::appendItem, &Diagram::itemCount,
                                         &Diagram::item, &Diagram::clearItems);
}

void Diagram::appendItem(DiagramItem *item)
{
    // A null entry is kept too, so the count stays in step with what QML appended.
    m_items.append(item);
    if (item) {
        // Qt::UniqueConnection keeps one repaint connection per signal when the same segment is
        // appended twice; the name is not watched.
        for (auto signal : {&DiagramItem::fromChanged, &DiagramItem::toChanged})
            connect(item, signal, this, &Diagram::repaint, Qt::UniqueConnection);
        for (auto signal : {&DiagramItem::colorFromChanged, &DiagramItem::colorToChanged})
            connect(item, signal, this, &Diagram::repaint, Qt::UniqueConnection);
        // A segment QML destroys leaves the list with it. By the time destroyed()
        // is emitted the object is only a QObject, so it is matched by the
        // address captured here, never cast back to a segment.
        connect(item, &QObject::destroyed, this, [this, item] {
            m_items.removeAll(item);
            update();
        });
    }
    update();
}

int Diagram::itemCount() const
{
    return int(m_items.size());
}

DiagramItem *Diagram::item(int index) const
{
    return m_items.at(index);
}

void Diagram::clearItems()
{
    // Disconnecting everything from a segment to the chart also removes the destroyed() handler,
    // so a cleared segment that dies later no longer touches the list.
    for (DiagramItem *item : std::as_const(m_items)) {
        if (item)
            disconnect(item, nullptr, this, nullptr);
    }
    m_items.clear();
    update();
}

void Diagram::setBackgroundColor(const QColor &backgroundColor)
{
    if (m_backgroundColor == backgroundColor)
        return;
    m_backgroundColor = backgroundColor;
    Q_EMIT backgroundColorChanged(m_backgroundColor);
}

void Diagram::setMin(double min)
{
    // Fuzzy equality counts as no change, so there is no signal and no repaint.
    if (qFuzzyCompare(m_min, min))
        return;
    m_min = min;
    Q_EMIT minChanged(m_min);
}

void Diagram::setMax(double max)
{
    if (qFuzzyCompare(m_max, max))
        return;
    m_max = max;
    Q_EMIT maxChanged(m_max);
}

void Diagram::appendItem(QQmlListProperty<DiagramItem> *list, DiagramItem *item)
{
    static_cast<Diagram *>(list->object)->appendItem(item);
}

qsizetype Diagram::itemCount(QQmlListProperty<DiagramItem> *list)
{
    return static_cast<Diagram *>(list->object)->itemCount();
}

DiagramItem *Diagram::item(QQmlListProperty<DiagramItem> *list, qsizetype index)
{
    return static_cast<Diagram *>(list->object)->item(int(index));
}

void Diagram::clearItems(QQmlListProperty<DiagramItem> *list)
{
    static_cast<Diagram *>(list->object)->clearItems();
}
