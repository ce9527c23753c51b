#pragma once

#include <QValidator>

// A passport number as typed: four digits, a blank, six digits; the blank
// comes by itself once the fifth digit is typed.
class PassportValidator : public QValidator
{
    Q_OBJECT

public:
    explicit PassportValidator(QObject *parent = nullptr);

    State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;
};
