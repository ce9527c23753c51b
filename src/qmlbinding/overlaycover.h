#pragma once

#include <QObject>
#include <QtQml/qqml.h>

class QQuickItem;

// An overlay of a window (the number pad over the tabs, the call screen, an
// alert, a pop-up) that says it covers what lies beneath it while it shows:
// the attached Cover.active of the item or pop-up. OverlayCovers keeps them.
class OverlayCover : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    QML_ATTACHED(OverlayCover)

public:
    // overlay: a QQuickItem, or a pop-up (a QQuickPopup, which is no item).
    explicit OverlayCover(QObject *overlay);
    ~OverlayCover() override;

    static OverlayCover *qmlAttachedProperties(QObject *overlay);

    bool active() const { return m_active; }
    void setActive(bool active);

    // The item the overlay shows as, while it is active and shown; else null.
    QQuickItem *shownItem() const;
    // A modal pop-up takes every click beneath it: it covers the whole window.
    bool coversWindow() const;

Q_SIGNALS:
    void activeChanged();

private:
    bool m_active = false;
};
