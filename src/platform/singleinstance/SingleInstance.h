#pragma once

#include <QStringList>
#include <functional>
#include <memory>

class QWidget;

namespace quorlin {

// One running copy per executable file. Identity: the executable's canonical path (links
// resolved), with letter case as the file system has it.
// Its name comes from the Windows design: see docs/glossary.md.
class SingleInstance
{
  public:
    // Called in the first copy after a later copy raised it, with that copy's arguments.
    using HandOver = std::function<void(const QStringList& arguments)>;

    virtual ~SingleInstance() = default;

    // True when this copy is the first: it then listens for later copies. False when another
    // copy runs: that copy has been raised and handed the arguments, and this one must end
    // with exit code 0 before anything else happens.
    virtual bool claim(const QStringList& arguments) = 0;
    // The window a later copy raises and restores.
    virtual void setWindow(QWidget* window) = 0;
    // The program itself ignores handed-over arguments; tests and tools may watch them.
    virtual void setOnHandOver(HandOver handler) = 0;
};

std::unique_ptr<SingleInstance> createSingleInstance(const QString& executablePath);

} // namespace quorlin
