/*
 * Shows the program's icon in the desktop's tray and turns clicks on it and on its menu into the
 * caller's two actions. The constructor builds the menu, connects the signals and only then shows
 * the icon; after that the Qt event loop drives everything. Destroying the returned object takes
 * the icon and its menu away.
 */
#include "tray/TrayIcon.h"

#include <QAction>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>

namespace quorlin {

namespace {

constexpr char ShowText[] = "Show %1"; // with the application's display name
constexpr char QuitText[] = "Quit";
constexpr const char* IconSizes[] = {":/tray/icon-22.png", ":/tray/icon-24.png",
                                     ":/tray/icon-32.png", ":/tray/icon-48.png"};

QIcon programIcon()
{
    // The fallback: one icon holding several sizes, from which Qt picks the one that fits.
    QIcon own;
    for (const char* file : IconSizes)
        own.addFile(QLatin1String(file));
    // The installed theme's icon where there is one, so that the tray matches the menu.
    return QIcon::fromTheme(QGuiApplication::desktopFileName(), own);
}

class SystemTrayIcon final : public TrayIcon
{
  public:
    explicit SystemTrayIcon(TrayIconActions actions) : actions_(std::move(actions))
    {
        const QString name = QGuiApplication::applicationDisplayName();
        QAction* show = menu_.addAction(QLatin1String(ShowText).arg(name));
        QAction* quit = menu_.addAction(QLatin1String(QuitText));
        QObject::connect(show, &QAction::triggered, [this] { run(actions_.show); });
        QObject::connect(quit, &QAction::triggered, [this] { run(actions_.quit); });
        QObject::connect(
            &icon_, &QSystemTrayIcon::activated, [this](QSystemTrayIcon::ActivationReason reason) {
                // A right click arrives as Context and is left to the menu; a middle click does
                // nothing.
                if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
                    run(actions_.show);
            });
        icon_.setIcon(programIcon());
        icon_.setToolTip(name);
        // The icon does not take ownership of the menu.
        icon_.setContextMenu(&menu_);
        icon_.show();
    }

  private:
    static void run(const std::function<void()>& action)
    {
        // An action left empty is skipped, since calling an empty std::function throws.
        if (action)
            action();
    }

    TrayIconActions actions_;
    QMenu menu_; // before the icon, which refers to it
    QSystemTrayIcon icon_;
};

} // namespace

std::unique_ptr<TrayIcon> createTrayIcon(TrayIconActions actions)
{
    return std::make_unique<SystemTrayIcon>(std::move(actions));
}

} // namespace quorlin
