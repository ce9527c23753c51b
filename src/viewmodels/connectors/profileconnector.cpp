#include "profileconnector.h"

#include "profilenotificationsviewmodel.h"
#include "profileviewmodel.h"
#include "wireframeapplication.h"
#include "wireframemain.h"

namespace WireFrameConnector {

Profile::Profile(ViewModel::Base *viewModel)
    : Base(viewModel)
{
    auto *screen = qobject_cast<ViewModel::Profile *>(viewModel);
    auto *main = WireFrame::Main::instance();
    auto *application = WireFrame::Application::instance();
    using VM = ViewModel::Profile;
    using M = WireFrame::Main;
    QObject::connect(screen, &VM::hideMe, main, &M::popFromStack);
    QObject::connect(screen, &VM::showWorkplaces, main, &M::showContactsTab);
    QObject::connect(screen, &VM::startPhoneSelection, main, &M::startPhoneSelection);
    QObject::connect(screen, &VM::showAccountCreationPrompt, main, &M::showAccountCreationPrompt);
    QObject::connect(screen, &VM::attention2, application, &WireFrame::Application::attention2parent);
    QObject::connect(screen, &VM::attention3, application, &WireFrame::Application::attention3);
    QObject::connect(main, &M::showReturnToCallFrame, screen, &VM::showReturnToCallFrame);
    QObject::connect(main, &M::hideReturnToCallFrame, screen, &VM::hideReturnToCallFrame);
}

ProfileNotifications::ProfileNotifications(ViewModel::Base *viewModel)
    : Base(viewModel)
{
    auto *screen = qobject_cast<ViewModel::ProfileNotifications *>(viewModel);
    auto *main = WireFrame::Main::instance();
    using VM = ViewModel::ProfileNotifications;
    using M = WireFrame::Main;
    QObject::connect(screen, &VM::hideMe, main, &M::popFromStack);
    QObject::connect(screen, &VM::showChooseNumberView, main, &M::startPhoneSelection);
    QObject::connect(screen, &VM::startAppUpdate, main, &M::updateApplication);
}

} // namespace WireFrameConnector
