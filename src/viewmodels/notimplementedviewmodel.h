#pragma once

#include "viewmodelbase.h"

namespace ViewModel {

// Carries only an alert signal; no page creates it.
class NotImplemented : public Base
{
    Q_OBJECT

public:
    explicit NotImplemented(QObject *parent = nullptr);

Q_SIGNALS:
    void attention(const QString &title, const QString &text, const QString &imageURL,
                   const QVariant &actions);
};

} // namespace ViewModel
