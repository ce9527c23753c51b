#pragma once

#include "viewmodelbase.h"

namespace ViewModel {

// The first start's choice between an existing account and a new one.
class FirstLaunch : public Base
{
    Q_OBJECT
    Q_PROPERTY(QString version READ version CONSTANT)

public:
    explicit FirstLaunch(QObject *parent = nullptr);

    // The program's version in its plain numeric form.
    static QString version();

    Q_INVOKABLE void proceedToLogin();
    Q_INVOKABLE void proceedToRegistration();

Q_SIGNALS:
    void existingAccountClicked();
    void newAccountClicked();
};

} // namespace ViewModel
