#pragma once

#include <QMetaType>
#include <QString>

// A failure of the engine thread as it reports it.
struct PhoneThreadError
{
    qint32 errorCode = 0;
    QString errorText;
};

Q_DECLARE_METATYPE(PhoneThreadError)
