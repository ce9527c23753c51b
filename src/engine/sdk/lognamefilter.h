#pragma once

// Neutral names for the SIP library's components in its log lines.
//
// Copies `text` with every listed component name replaced by a neutral word
// (exact bytes, case-sensitive, also inside longer words), stores a new copy
// in *out and returns it. The caller releases it with bctbx_free(). A null
// text gives null and leaves nothing to release. Reads only constant data:
// callable from any thread.
extern "C" char *filterMessageString(const char *text, char **out);
