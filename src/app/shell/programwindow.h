#pragma once

#include <QDateTime>

#include <memory>

class Application;
class FreedMemoryReturn;
class QQmlApplicationEngine;
class QQuickWindow;
class QSettings;
class ViewContext;

// The program's window, from the types its QML needs to the scene's end, in
// the order the program and its end-to-end test share:
//
//   ProgramWindow window;                    before the application object
//   application = Application::createApplication(...);
//   window.stopInteractorOnQuit(*application);
//   window.load(*application, startTime);   the main QML, once per process
//   window.exec();                           the event loop, then the database thread ends
//   window.unload();                         the scene, before the application object
//   application.reset();                     then this object: the root-context object last
//
// Everything runs in the GUI thread.
class ProgramWindow
{
public:
    // Registers the types and builds the root-context object, whose first
    // action starts the interactor's thread.
    ProgramWindow();
    ~ProgramWindow();

    ProgramWindow(const ProgramWindow &) = delete;
    ProgramWindow &operator=(const ProgramWindow &) = delete;

    // The interactor's thread was started before the application object, so
    // the application's quit does not stop it by itself; stopping it on the
    // quit lets its services shut down (the engine unregisters) while the
    // program still runs. Also in a launch that only hands over.
    void stopInteractorOnQuit(Application &application) const;
    // Builds the QML engine with the root-context properties, the saved
    // language and the image providers, and loads the main QML; false (and
    // logged) when no window came of it.
    bool load(Application &application, const QDateTime &startTime);
    // The loaded window, else null.
    QQuickWindow *window() const;
    // Runs the event loop; when it ends, the database thread is released.
    int exec();
    // The settings object and the QML engine with the window go.
    void unload();

private:
    std::unique_ptr<ViewContext> m_viewContext;
    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    std::unique_ptr<FreedMemoryReturn> m_freedMemoryReturn;
};
