#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class OverlayCover;
class QQuickItem;

// What covers the pages of the program's windows now. An overlay says that
// it covers what lies beneath it with the attached Cover.active (the number
// pad over the tabs, the call screen, alerts and pop-ups); an item is out of
// view wherever one of them is shown above it. One mechanism for every
// overlay, so that what asks (a tutorial hint about a control) need not know
// them. QML singleton Covers; everything runs in the GUI thread.
class OverlayCovers : public QObject
{
    Q_OBJECT
    // Rises with every change of the overlays: a binding that asks hides()
    // reads it to follow them.
    Q_PROPERTY(int revision READ revision NOTIFY changed)

public:
    // The process-wide one, a child of the application object.
    static OverlayCovers *instance();

    int revision() const { return m_revision; }

    // Whether a shown overlay of the item's window covers it: one that the
    // item is not part of, drawn above it and over its place (a modal pop-up
    // over the whole window).
    Q_INVOKABLE bool hides(QQuickItem *item) const;
    // The item or pop-up covers what lies beneath it while shown: for the
    // pop-ups a page makes in script, which cannot attach Cover.active.
    Q_INVOKABLE void watch(QObject *overlay);

    void add(OverlayCover *cover);

Q_SIGNALS:
    void changed();

public Q_SLOTS:
    void noteChange();

private:
    explicit OverlayCovers(QObject *parent);

    QList<QPointer<OverlayCover>> m_covers;
    int m_revision = 0;
};
