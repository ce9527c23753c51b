#include "viewcontext.h"

#include "interactorowner.h"

ViewContext::ViewContext(QObject *parent)
    : QObject(parent)
{
    Interactor::Owner::instance();
}

ViewContext::~ViewContext() = default;
