#pragma once

namespace quorlin {

// Call before the QApplication is made. Lets Qt WebEngine run when the effective user is root
// (it refuses without --no-sandbox; an ordinary user keeps the sandbox) and keeps Chromium from
// calling home. Qt WebEngine also needs Qt::AA_ShareOpenGLContexts set before the application
// object; the program sets that itself (makeApplication), for its video widgets as well.
void configureWebEngineProcess();

} // namespace quorlin
