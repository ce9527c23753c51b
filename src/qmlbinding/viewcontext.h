#pragma once

#include <QObject>

// The QML root-context object "context". Built by main before the
// application object; reaching the interactor here starts its worker thread.
class ViewContext : public QObject
{
    Q_OBJECT

public:
    explicit ViewContext(QObject *parent = nullptr);
    ~ViewContext() override;

private:
    void onInteractorInitialized();
    void onSettingsLoaded();
};
