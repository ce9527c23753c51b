#pragma once

#include <QString>

#include <functional>

namespace Platform::Private {

// A platform wallet: asks the user to pay and delivers a payment token. Only
// platforms with a wallet have one; this desktop has none.
class PaymentImplBase
{
public:
    // token, e-mail; an empty token when the user cancelled.
    using TokenCallback = std::function<void(const QString &, const QString &)>;
    using UnavailableCallback = std::function<void()>;

    virtual ~PaymentImplBase() = default;

    // Called once, before any request; the callbacks may come later on any thread.
    virtual void installCallbacks(TokenCallback tokenReceived, UnavailableCallback unavailable) = 0;
    // Starts one wallet payment; answers once through a callback.
    virtual void requestPayment(const QString &description, const QString &amount,
                                const QString &merchantId) = 0;
};

} // namespace Platform::Private
