#pragma once

#include <QValidator>

// A date as DD.MM.YYYY, the dots inserted while typing. Only the shape is
// checked: 31.02.2020 passes.
class DateValidator : public QValidator
{
    Q_OBJECT

public:
    explicit DateValidator(QObject *parent = nullptr);

    State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;
};
