#pragma once

#include "viewmodelbase.h"

namespace ViewModel {

// A bundle's description as a page of its own; nothing opens one yet.
class BundleDescription : public Base
{
    Q_OBJECT

public:
    explicit BundleDescription(QObject *parent = nullptr);

    bool backKeyPressed() override;

Q_SIGNALS:
    void hideMe();
    void backKey();
};

} // namespace ViewModel
