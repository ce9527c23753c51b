#pragma once

#include "viewmodelbase.h"

namespace ViewModel {

// The rate-the-app pop-up. Opening it counts as an offer: the main window
// offers it again only a week later.
class RateApp : public Base
{
    Q_OBJECT

public:
    explicit RateApp(QObject *parent = nullptr);

public Q_SLOTS:
    void rated(const QString &smile);
};

} // namespace ViewModel
