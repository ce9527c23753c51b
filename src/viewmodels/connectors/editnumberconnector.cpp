/*
 * Connects the number description form's close signal to a pop of the main page stack and its
 * alerts to the application window.
 */
#include "editnumberconnector.h"

#include "editnumberviewmodel.h"
#include "wireframeapplication.h"
#include "wireframemain.h"

namespace WireFrameConnector {

EditNumber::EditNumber(ViewModel::Base *viewModel)
    : Base(viewModel)
{
    using VM = ViewModel::EditNumber;
    auto *screen = qobject_cast<VM *>(viewModel);
    // Like the other forms, this closes through hideMe and popFromStack.
    QObject::connect(screen, &VM::hideMe, WireFrame::Main::instance(), &WireFrame::Main::popFromStack);
    QObject::connect(screen, &VM::attention2, WireFrame::Application::instance(),
                     &WireFrame::Application::attention2);
}

} // namespace WireFrameConnector
