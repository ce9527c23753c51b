#pragma once

#include "viewmodelbase.h"

namespace ViewModel {

// The monthly fee of a bundle, known to QML for pages to come; it holds
// nothing of its own.
class BundleMonthlyFee : public Base
{
    Q_OBJECT

public:
    explicit BundleMonthlyFee(QObject *parent = nullptr);

    bool backKeyPressed() override;

Q_SIGNALS:
    void backKey();
};

} // namespace ViewModel
