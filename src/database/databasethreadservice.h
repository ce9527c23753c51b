#pragma once

// The service that owns the database thread. Created by the first database
// command; released by main after the event loop.
class DatabaseThreadService
{
public:
    // Deletes the service when one exists, which stops and joins the
    // database thread; does nothing otherwise.
    static void release();

    static bool exists();

private:
    DatabaseThreadService() = default;
    ~DatabaseThreadService() = default;
};
