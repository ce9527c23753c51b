#pragma once

#include "viewmodelbase.h"

namespace ViewModel {

// The feature tour: a list of articles, each pushed as a page.
class Guide : public Base
{
    Q_OBJECT

public:
    explicit Guide(QObject *parent = nullptr);

    // Closes the page; the key goes no further.
    bool backKeyPressed() override;

    Q_INVOKABLE void trackEvent(const QVariant &data);

Q_SIGNALS:
    void hideMe();
    void backKey();
};

} // namespace ViewModel
