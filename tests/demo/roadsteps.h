#pragma once

#include <QString>
#include <QTest>

// A road's test functions are its steps, walked in order through one window:
// each starts where the one before it left off. A step that failed left the
// window somewhere no later step expects, so every later step fails at once,
// naming the step where the road broke, rather than each waiting out its
// time limit on a window it does not know (and reporting a fault that is
// not its own).
class RoadSteps
{
public:
    // From init(): false, with the reason in why(), once a step has failed.
    bool mayGoOn() const { return m_brokenAt.isEmpty(); }
    QString why() const { return QStringLiteral("the road broke at %1: not walked further").arg(m_brokenAt); }

    // From cleanup(): true when the step that just ended is the one where the
    // road broke (the place for a picture of the window as it was).
    bool stepEnded()
    {
        if (!m_brokenAt.isEmpty() || !QTest::currentTestFailed())
            return false;
        m_brokenAt = QString::fromLatin1(QTest::currentTestFunction());
        if (const char *row = QTest::currentDataTag())
            m_brokenAt += QStringLiteral(" (%1)").arg(QString::fromLatin1(row));
        return true;
    }

private:
    QString m_brokenAt;
};
