#pragma once

#include <QValidator>

// A range of dates DD.MM.YY/DD.MM.YY, or one date DD.MM.YY; the dots and the
// slash are inserted while typing. Only the shape is checked.
class DateRangeValidator : public QValidator
{
    Q_OBJECT

public:
    explicit DateRangeValidator(QObject *parent = nullptr);

    State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;
};
