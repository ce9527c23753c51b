#pragma once

// A listener for clicks on the program's dock icon.
class IDock
{
public:
    virtual void onDockClicked() = 0;

protected:
    ~IDock() = default;
};

// Passes a dock-icon click to one listener. Linux desktops have no dock
// click to report, so nothing calls emitDockClicked() here.
class Dock
{
public:
    static Dock *instance();

    void setListener(IDock *listener) { m_listener = listener; }
    void emitDockClicked();

    virtual ~Dock() = default;

private:
    IDock *m_listener = nullptr;
};

// The hook a platform runtime would call on a dock click.
bool dockClickHandler(void *receiver, void *selector, ...);
