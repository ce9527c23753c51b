/*
 * Connects the capture page's close signal to a pop of the main page stack and its alerts to the
 * application window.
 */
#include "cameraconnector.h"

#include "cameraviewmodel.h"
#include "wireframeapplication.h"
#include "wireframemain.h"

namespace WireFrameConnector {

Camera::Camera(ViewModel::Base *viewModel)
    : Base(viewModel)
{
    using VM = ViewModel::Camera;
    auto *screen = qobject_cast<VM *>(viewModel);
    // closeCamera is emitted on the back key, so that key pops the page.
    QObject::connect(screen, &VM::closeCamera, WireFrame::Main::instance(), &WireFrame::Main::popFromStack);
    QObject::connect(screen, &VM::attention2, WireFrame::Application::instance(),
                     &WireFrame::Application::attention2);
}

} // namespace WireFrameConnector
