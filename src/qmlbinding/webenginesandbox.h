#pragma once

class QProcessEnvironment;

namespace WebEngineSandbox {

// Whether Qt WebEngine can start in this process. Its sandbox refuses to run
// as root and then ends the whole program, unless the sandbox is switched
// off in the environment (as tests in containers do); the program never
// switches it off itself.
bool allowsWebPages(bool runsAsRoot, const QProcessEnvironment &environment);
// The same for this process.
bool allowsWebPages();

} // namespace WebEngineSandbox
