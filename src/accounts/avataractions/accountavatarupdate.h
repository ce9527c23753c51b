#pragma once

#include "accountavatarchangebase.h"

#include <QRect>
#include <QString>

namespace Interactor::Action {

// Makes a picture file the own avatar: converts it off the worker thread
// (see loadImageAndConvertToPngToBase64), stores it on the current account
// without a fingerprint and says completed(), then uploads it and stores the
// fingerprint the server answers.
//
// Outcomes: errorOccurred() alone when the picture cannot be read or no
// account (or another one than asked) is current by the time it is
// converted; completed() alone when the upload succeeds; completed() then
// errorOccurred() when the upload fails, the network is gone or no answer
// comes: the account keeps the picture, and the avatar synchronisation
// uploads it later.
class IA_AccountAvatarUpdate : public AccountAvatarChangeBase
{
    Q_OBJECT

public:
    IA_AccountAvatarUpdate(const QString &location, const QRect &rect, double angle, bool mirror);

Q_SIGNALS:
    void errorOccurred();
    void completed();

private:
    void start() override;
    void onConverted(const QByteArray &icon);
    void upload(const QByteArray &icon);
    void fail();

    const QString m_location;
    const QRect m_rect;
    const double m_angle;
    const bool m_mirror;
};

} // namespace Interactor::Action
