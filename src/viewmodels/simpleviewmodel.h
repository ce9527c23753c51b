#pragma once

#include "viewmodelbase.h"

#include <QTimer>

namespace ViewModel {

// The view model of small pages and pop-ups that only close themselves, raise
// an alert or ask for the rate-the-app screen a little later.
class Simple : public Base
{
    Q_OBJECT

public:
    explicit Simple(QObject *parent = nullptr);

    bool backKeyPressed() override;

Q_SIGNALS:
    void hideMe();
    void backKey();
    void attention2(const QString &title, const QString &text, const QString &imageURL,
                    const QVariant &actions, QObject *parent);
    void attention3(const QString &title, const QString &text, const QString &imageURL,
                    const QVariant &actions);
    void showRateAppScreen();

public Q_SLOTS:
    // Asks once, 1500 ms after the last call.
    void showRateAppScreenDelayed();

private:
    QTimer m_rateAppTimer;
};

} // namespace ViewModel
