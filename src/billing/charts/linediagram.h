#pragma once

#include "diagram.h"

// A horizontal bar: a background line over the whole width and, on top of
// it, each segment drawn where it lies in the range, in its gradient.
class LineDiagram : public Diagram
{
    Q_OBJECT

public:
    explicit LineDiagram(QQuickItem *parent = nullptr);

    void paint(QPainter *painter) override;
};
