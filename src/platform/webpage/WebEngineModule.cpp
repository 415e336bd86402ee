/*
 * Finds the web engine's module among a few paths, loads it at run time and takes ownership of the
 * page its entry function creates.
 */
#include "webpage/WebEngineModule.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

namespace {

constexpr char ModuleFileName[] = QUORLIN_WEB_ENGINE_MODULE_FILE;
constexpr char InstalledModuleFolder[] = QUORLIN_WEB_ENGINE_MODULE_INSTALL_FOLDER;
constexpr char BuildModulePath[] = QUORLIN_WEB_ENGINE_MODULE_BUILD_PATH;
// Looked up by exact text, so it has to equal the name of the extern "C" function.
constexpr char EntryName[] = "quorlin_create_web_engine_page";

using Entry = decltype(&quorlin_create_web_engine_page);

} // namespace

QStringList webEngineModuleCandidates()
{
    // Needs the application object to exist already. The order below is the search order.
    const QString programFolder = QCoreApplication::applicationDirPath();
    return {programFolder + u'/' + QLatin1String(ModuleFileName),
            programFolder + u'/' + QLatin1String(InstalledModuleFolder) + u'/' +
                QLatin1String(ModuleFileName),
            QString::fromUtf8(BuildModulePath)};
}

std::unique_ptr<WebPage> loadWebEnginePage(QString& error)
{
    error.clear();
    for (const QString& candidate : webEngineModuleCandidates()) {
        // A missing file adds nothing to error, so an empty error after the loop means that no
        // candidate yielded even a load message.
        if (!QFileInfo::exists(candidate))
            continue;
        QLibrary module(candidate);
        // Qt WebEngine cannot be unloaded once started.
        module.setLoadHints(QLibrary::PreventUnloadHint);
        // Test the returned pointer, not error: text from an earlier failed candidate remains when
        // a later one succeeds.
        if (auto entry = reinterpret_cast<Entry>(module.resolve(EntryName)))
            return std::unique_ptr<WebPage>(entry());
        error += module.errorString() + u'\n';
    }
    if (error.isEmpty())
        error = QStringLiteral("the web page module %1 is in none of: %2")
                    .arg(QLatin1String(ModuleFileName),
                         webEngineModuleCandidates().join(QLatin1String(", ")));
    return nullptr;
}
