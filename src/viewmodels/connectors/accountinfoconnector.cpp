/*
 * Connects the account page to the singletons. Closing pops the main page stack, alerts become
 * attention2 in the application window, and requests for the phone number choice and the web
 * portal go to the main window.
 */
#include "accountinfoconnector.h"

#include "accountinfoviewmodel.h"
#include "wireframeapplication.h"
#include "wireframemain.h"

namespace WireFrameConnector {

AccountInfo::AccountInfo(ViewModel::AccountInfo *screen)
    : Base(screen)
{
    auto *main = WireFrame::Main::instance();
    QObject::connect(screen, &ViewModel::AccountInfo::hideMe, main, &WireFrame::Main::popFromStack);
    QObject::connect(screen, &ViewModel::AccountInfo::attention2, WireFrame::Application::instance(),
                     &WireFrame::Application::attention2);
    QObject::connect(screen, &ViewModel::AccountInfo::showPnoneNumbers, main,
                     &WireFrame::Main::startPhoneSelection);
    QObject::connect(screen, &ViewModel::AccountInfo::openWebPortal, main, &WireFrame::Main::openWebPortal);
}

} // namespace WireFrameConnector
