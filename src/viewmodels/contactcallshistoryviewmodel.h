#pragma once

#include "viewmodelbase.h"

namespace ViewModel {

// The calls with one contact, opened from the contact card, which hands the
// page its model. Offers the locale for the date headings and closes the
// page on the back key.
class ContactCallsHistory : public Base
{
    Q_OBJECT

public:
    explicit ContactCallsHistory(QObject *parent = nullptr);

    bool backKeyPressed() override;

Q_SIGNALS:
    void hideMe();
};

} // namespace ViewModel
