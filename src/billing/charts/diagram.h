#pragma once

#include "diagramitem.h"

#include <QColor>
#include <QList>
#include <QQmlListProperty>
#include <QQuickPaintedItem>

// A painted chart over a value range (min to max) with a background colour
// and segments (DiagramItem) that QML lists inside it. The chart keeps plain
// pointers to the segments, in the order given, and owns none of them. It
// repaints itself when its range, its colour or a segment changes, since the
// screens bind these to values that arrive after the chart is first shown.
class Diagram : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(QQmlListProperty<DiagramItem> diagramItems READ items)
    Q_PROPERTY(
        QColor backgroundColor READ backgroundColor WRITE setBackgroundColor NOTIFY backgroundColorChanged)
    Q_PROPERTY(double min READ min WRITE setMin NOTIFY minChanged)
    Q_PROPERTY(double max READ max WRITE setMax NOTIFY maxChanged)
    Q_CLASSINFO("DefaultProperty", "diagramItems")

public:
    explicit Diagram(QQuickItem *parent = nullptr);

    QQmlListProperty<DiagramItem> items();
    void appendItem(DiagramItem *item);
    int itemCount() const;
    // No range check: callers stay below itemCount().
    DiagramItem *item(int index) const;
    // Forgets the segments; QML still owns them.
    void clearItems();

    QColor backgroundColor() const { return m_backgroundColor; }
    double min() const { return m_min; }
    double max() const { return m_max; }

public Q_SLOTS:
    void setBackgroundColor(const QColor &backgroundColor);
    void setMin(double min);
    void setMax(double max);

Q_SIGNALS:
    void backgroundColorChanged(const QColor &backgroundColor);
    void minChanged(double min);
    void maxChanged(double max);

private:
    static void appendItem(QQmlListProperty<DiagramItem> *list, DiagramItem *item);
    static qsizetype itemCount(QQmlListProperty<DiagramItem> *list);
    static DiagramItem *item(QQmlListProperty<DiagramItem> *list, qsizetype index);
    static void clearItems(QQmlListProperty<DiagramItem> *list);
    void repaint() { update(); }

    QList<DiagramItem *> m_items;
    QColor m_backgroundColor;
    double m_min = 0.0;
    double m_max = 0.0;
};
