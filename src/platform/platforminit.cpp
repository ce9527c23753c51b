/*
 * Start-up is handed to the platform's own work; with none set, init() answers false.
 */
#include "platforminit.h"

namespace Platform {

Init::Init(QObject *parent)
    : QObject(parent)
{ }

Init::~Init() = default;

bool Init::init()
{
    return m_impl && m_impl->init();
}

} // namespace Platform
