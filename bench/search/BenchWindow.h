#pragma once

#include "Fakes.h"
#include "MainForm.h"

#include <QTemporaryDir>
#include <memory>
#include <string>

namespace quorlin {

// A shown main window made of the real HTTP client, XML document and result viewer, with
// stand-ins for the players, the web page, the drives and the docking, both endpoints at base,
// on the search page.
struct BenchWindow
{
    FakeLog log;
    QTemporaryDir settings;
    std::unique_ptr<TMainForm> form;
};

std::unique_ptr<BenchWindow> makeBenchWindow(const std::string& base);

// Milliseconds from the keyword typed into the box to the result list painted.
double searchAndDraw(TMainForm& form, const QString& keyword);

// Milliseconds from a click on "Next result" of a list of `entries` entries to the following
// page painted.
double nextAndDraw(TMainForm& form, int entries);

} // namespace quorlin
