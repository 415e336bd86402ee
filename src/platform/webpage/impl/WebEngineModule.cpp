#include "WebEngineModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace quorlin {

namespace {

constexpr char ModuleFileName[] = QUORLIN_WEB_ENGINE_MODULE_FILE;
constexpr char InstalledModuleFolder[] = QUORLIN_WEB_ENGINE_MODULE_INSTALL_FOLDER;
constexpr char BuildTree[] = QUORLIN_WEB_ENGINE_BUILD_TREE;
constexpr char BuildModulePath[] = QUORLIN_WEB_ENGINE_MODULE_BUILD_PATH;
constexpr char EntryName[] = "quorlin_create_web_engine_page";

using Entry = decltype(&quorlin_create_web_engine_page);

// Whether the folder lies in the build tree this program was built in. A copy installed
// elsewhere never looks there: whoever can write that tree would choose the code it runs.
bool liesInBuildTree(const QString& folder)
{
    const QString tree = QFileInfo(QString::fromUtf8(BuildTree)).canonicalFilePath();
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return !tree.isEmpty() && !canonical.isEmpty() &&
           (canonical == tree || canonical.startsWith(tree + u'/'));
}

} // namespace

QStringList webEngineModuleCandidates()
{
    const QString programFolder = QCoreApplication::applicationDirPath();
    QStringList candidates{programFolder + u'/' + QLatin1String(ModuleFileName),
                           QDir::cleanPath(programFolder + u'/' +
                                           QLatin1String(InstalledModuleFolder) + u'/' +
                                           QLatin1String(ModuleFileName))};
    if (liesInBuildTree(programFolder))
        candidates.append(QString::fromUtf8(BuildModulePath));
    return candidates;
}

std::unique_ptr<WebPage> loadWebEnginePage(QString& error)
{
    error.clear();
    const QStringList candidates = webEngineModuleCandidates();
    for (const QString& candidate : candidates) {
        if (!QFileInfo::exists(candidate))
            continue;
        // The first module found is the program's own: one that fails to load is an error,
        // not a reason to run whatever lies in the next place.
        QLibrary module(candidate);
        // Qt WebEngine cannot be unloaded once started.
        module.setLoadHints(QLibrary::PreventUnloadHint);
        if (auto entry = reinterpret_cast<Entry>(module.resolve(EntryName)))
            return std::unique_ptr<WebPage>(entry());
        error = module.errorString();
        return nullptr;
    }
    error = QStringLiteral("the web page module %1 is in none of: %2")
                .arg(QLatin1String(ModuleFileName), candidates.join(QLatin1String(", ")));
    return nullptr;
}

} // namespace quorlin
