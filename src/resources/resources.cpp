// The compiled-in resources register themselves when this library is loaded.
