/*
 * Connects the crop page's close signal to a pop of the main page stack and its alerts to the
 * application window.
 */
#include "cropimageconnector.h"

#include "cropimageviewmodel.h"
#include "wireframeapplication.h"
#include "wireframemain.h"

namespace WireFrameConnector {

CropImage::CropImage(ViewModel::Base *viewModel)
    : Base(viewModel)
{
    using VM = ViewModel::CropImage;
    auto *screen = qobject_cast<VM *>(viewModel);
    // The close signal is closeCropImageView, not hideMe as on the other pages.
    QObject::connect(screen, &VM::closeCropImageView, WireFrame::Main::instance(),
                     &WireFrame::Main::popFromStack);
    QObject::connect(screen, &VM::attention2, WireFrame::Application::instance(),
                     &WireFrame::Application::attention2);
}

} // namespace WireFrameConnector
