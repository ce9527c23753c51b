#include "databasethreadservice.h"

namespace {
DatabaseThreadService *s_service = nullptr;
} // namespace

void DatabaseThreadService::release()
{
    delete s_service;
    s_service = nullptr;
}

bool DatabaseThreadService::exists()
{
    return s_service != nullptr;
}
