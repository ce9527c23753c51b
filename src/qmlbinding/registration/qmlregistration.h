#pragma once

// Registers the QML modules of the view models, utilities and models. Runs as
// a start-up routine of the application object, after the queued type
// registrations and before any QML engine exists.
void registerQmlTypes();
