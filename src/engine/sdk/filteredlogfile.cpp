#include "filteredlogfile.h"

#include "lognamefilter.h"

#include <bctoolbox/logging.h>
#include <bctoolbox/port.h>

#include <sys/time.h>

#include <ctime>
#include <mutex>

namespace {

// Written by the library's threads until the process ends, so never
// destroyed: a static destructor could run while one of them still logs.
struct FileSink
{
    std::mutex mutex;
    FILE *file = nullptr;
    // Whether the library's default handler is kept quiet.
    bool standardOutputQuiet = false;
};

FileSink &sink()
{
    static FileSink *const instance = new FileSink;
    return *instance;
}

const char *levelName(BctbxLogLevel level)
{
    switch (level) {
    case BCTBX_LOG_DEBUG:
        return "debug";
    case BCTBX_LOG_MESSAGE:
        return "message";
    case BCTBX_LOG_WARNING:
        return "warning";
    case BCTBX_LOG_ERROR:
        return "error";
    case BCTBX_LOG_FATAL:
        return "fatal";
    default:
        return "badlevel";
    }
}

// A handler of the library's logging: called on the library's threads.
void writeRecord(void *, const char *domain, BctbxLogLevel level, const char *format, va_list arguments)
{
    FileSink &target = sink();
    std::lock_guard<std::mutex> lock(target.mutex);
    if (!target.file)
        return;
    timeval now {};
    gettimeofday(&now, nullptr);
    const time_t seconds = now.tv_sec;
    tm local {};
    localtime_r(&seconds, &local);

    const char *rawDomain = domain ? domain : "bctoolbox";
    char *message = bctbx_strdup_vprintf(format, arguments);
    char *neutralDomain = nullptr;
    char *neutralMessage = nullptr;
    filterMessageString(rawDomain, &neutralDomain);
    filterMessageString(message, &neutralMessage);
    fprintf(target.file, "%i-%.2i-%.2i %.2i:%.2i:%.2i:%.3i %s-%s-%s\n", 1900 + local.tm_year,
            1 + local.tm_mon, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
            int(now.tv_usec / 1000), neutralDomain ? neutralDomain : rawDomain, levelName(level),
            neutralMessage ? neutralMessage : (message ? message : ""));
    fflush(target.file);
    bctbx_free(neutralMessage);
    bctbx_free(neutralDomain);
    bctbx_free(message);
}

void destroyHandler(bctbx_log_handler_t *handler)
{
    bctbx_free(handler);
}

} // namespace

namespace ZelSdk {

void installFilteredLogHandler()
{
    static std::once_flag installed;
    std::call_once(installed, [] {
        bctbx_add_log_handler(bctbx_create_log_handler(writeRecord, destroyHandler, nullptr));
    });
}

void useFilteredLogFile(FILE *file)
{
    installFilteredLogHandler();
    FileSink &target = sink();
    bool quietChanges = false;
    {
        std::lock_guard<std::mutex> lock(target.mutex);
        target.file = file;
        quietChanges = target.standardOutputQuiet != (file != nullptr);
        target.standardOutputQuiet = file != nullptr;
    }
    // The library's default handler prints every line on standard output,
    // unfiltered; with a file of ours it stays quiet, as with the library's
    // own log file. Only touched on a change: the library reads it unlocked.
    if (quietChanges)
        bctbx_set_log_handler(file ? nullptr : bctbx_logv_out);
}

} // namespace ZelSdk
