#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QPointer>

// Routers carry navigation requests between screens as signals only: a view
// model never addresses a page, a window or another view model. Each screen's
// connector joins the view model's signals to a router, and the two window
// view models take the router's signals back out to their pages.
//
// Thread contract: routers, view models and pages all live in the GUI thread,
// so every request is a direct, synchronous call. instance() is for the GUI
// thread only.
namespace WireFrame {

class Base : public QObject
{
    Q_OBJECT

public:
    explicit Base(QObject *parent = nullptr);

protected:
    // The one router of a class, made on first use with the application object
    // as its parent. Made again should an application object of a later run in
    // the same process (a test) have taken the previous one with it.
    template<typename Router> static Router *sharedInstance()
    {
        static QPointer<Router> router;
        if (!router)
            router = new Router(QCoreApplication::instance());
        return router;
    }
};

} // namespace WireFrame
