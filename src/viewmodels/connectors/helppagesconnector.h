#pragma once

#include "wireframeconnectorbase.h"
#include "wireframemain.h"

#include <QObject>

namespace WireFrameConnector {

// A help page asks for nothing but to be closed: its hideMe pops the main
// page stack.
template<typename Screen> class HelpPage : public Base
{
public:
    explicit HelpPage(Screen *screen)
        : Base(screen)
    {
        QObject::connect(screen, &Screen::hideMe, WireFrame::Main::instance(),
                         &WireFrame::Main::popFromStack);
    }
};

} // namespace WireFrameConnector
