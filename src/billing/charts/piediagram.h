#pragma once

#include "diagram.h"

// A placeholder chart: draws only a blue frame round its area; its segments,
// range and colour play no part.
class PieDiagram : public Diagram
{
    Q_OBJECT

public:
    explicit PieDiagram(QQuickItem *parent = nullptr);

    void paint(QPainter *painter) override;
};
