#pragma once

typedef struct _LinphoneCore LinphoneCore;

// How the configurator reaches the SIP core: the core may not exist yet or any
// more, so every user asks anew instead of keeping the pointer.
class ICoreGetter
{
public:
    virtual LinphoneCore *GetCore() const = 0;

protected:
    ~ICoreGetter() = default;
};
