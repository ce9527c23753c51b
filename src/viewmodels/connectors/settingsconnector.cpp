/*
 * Joins the settings page's close request to the main router's pop; the cast target is named
 * SettingsVM, not Settings.
 */
#include "settingsconnector.h"

#include "settingsviewmodel.h"
#include "wireframemain.h"

namespace WireFrameConnector {

Settings::Settings(ViewModel::Base *viewModel)
    : Base(viewModel)
{
    auto *screen = qobject_cast<ViewModel::SettingsVM *>(viewModel);
    QObject::connect(screen, &ViewModel::SettingsVM::hideMe, WireFrame::Main::instance(),
                     &WireFrame::Main::popFromStack);
}

} // namespace WireFrameConnector
