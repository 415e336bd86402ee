#pragma once

#include "webpage/WebPage.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace quorlin {

// The web page on Qt WebEngine lives in a module of its own, so that the program maps the
// engine's libraries (the better part of a second to load) only when a page first needs them.
// The module's one entry makes a page owned by the caller.
extern "C" WebPage* quorlin_create_web_engine_page();

// Where the module is looked for, in this order: beside the executable; in the program's
// installed library folder (relative to the executable's folder); where the build put it, but
// only while the executable itself lies in that build tree.
QStringList webEngineModuleCandidates();

// Loads the first of the candidates that exists (it stays loaded for the life of the process)
// and makes a page from it. Null when none exists or the one found cannot be loaded; error
// then says which files were looked for, or why the one found failed.
std::unique_ptr<WebPage> loadWebEnginePage(QString& error);

} // namespace quorlin
