// The Config page: its theme and screen-edge groups (and the video source with the player's own
// feed bridge), made and bound, and the settings file "config.xml" that keeps the two choices.
#include "MainForm.h"
#include "SettingsLocation.h"
#include "ThemeRows.h"
#include "VideoSourceGroup.h"
#include "appbar/AppBar.h"
#include "simplexml/SimpleXml.h"
#include "theme/AdvAppStyler.h"
#include "theme/AdvToolBarOfficeStyler.h"
#include "widgets/OfficePage.h"
#include "widgets/OfficeRadioGroup.h"

#include <QDir>
#include <QFile>
#include <array>
#include <unistd.h>

namespace quorlin {

namespace {

constexpr char SettingsRootName[] = "dovizededidaz"; // see docs/glossary.md
constexpr char ThemeItemName[] = "theme";
constexpr char PositionItemName[] = "position";

constexpr int LeftSide = 0;
constexpr int RightSide = 1;

QStringList themeItems()
{
    QStringList items;
    for (const ThemeRow& row : ThemeRows)
        items << QString::fromLatin1(row.caption);
    return items;
}
const QStringList PositionItems = {QStringLiteral("Left side of screen"),
                                   QStringLiteral("Right side of screen")};

std::int32_t low32(std::int64_t value)
{
    return static_cast<std::int32_t>(static_cast<std::uint64_t>(value) & 0xFFFFFFFFu);
}

} // namespace

void TMainForm::createConfigPage()
{
    rbgTheme = new OfficeRadioGroup(QStringLiteral("rbgTheme"), tabConfig);
    rbgTheme->setCaption(QStringLiteral("Theme"));
    rbgTheme->setItems(themeItems());
    rbgTheme->setGeometry(5, 19, 246, 227);
    rbgPosition = new OfficeRadioGroup(QStringLiteral("rbgPosition"), tabConfig);
    rbgPosition->setCaption(QStringLiteral("Position"));
    rbgPosition->setItems(PositionItems);
    rbgPosition->setGeometry(5, 252, 246, 66);
    if (services_.feedBridge) {
        grpVideoSource =
            new VideoSourceGroup(*services_.feedBridge, services_.settingsDirectory, tabConfig);
        grpVideoSource->move(5, 324);
    }
}

void TMainForm::bindConfigPageEvents()
{
    rbgTheme->setOnClick([this](QObject* sender) { handleEvent([&] { rbgThemeChange(sender); }); });
    rbgPosition->setOnClick(
        [this](QObject* sender) { handleEvent([&] { rbgPositionChange(sender); }); });
}

QString TMainForm::settingsFilePath() const
{
    return services_.settingsDirectory + QLatin1String(SettingsFileName);
}

// The user's own file; before it exists, a readable default file beside the executable, which a
// copy installed for everyone may bring and the user cannot write.
QString TMainForm::settingsFileToLoad() const
{
    const QString own = settingsFilePath();
    if (services_.defaultSettingsDirectory.isEmpty() ||
        simpleXmlFileExists(own.toLocal8Bit().toStdString()))
        return own;
    const QString preset = services_.defaultSettingsDirectory + QLatin1String(SettingsFileName);
    return ::access(QFile::encodeName(preset).constData(), R_OK) == 0 ? preset : own;
}

void TMainForm::loadSettings()
{
    const QString path = settingsFileToLoad();
    const std::string file = path.toLocal8Bit().toStdString();
    if (!simpleXmlFileExists(file))
        return;
    SimpleXml store;
    store.loadFromFile(file);
    const SimpleXmlItem& root = store.root();
    if (root.itemCount() < 2)
        throw SimpleXmlError("The settings file \"" + file +
                             "\" does not hold a theme and a position");
    // Items are taken by position, whatever their names: the second is the position.
    rbgPosition->setItemIndex(low32(root.item(1).intValue()));
    rbgPositionChange(nullptr);
    rbgTheme->setItemIndex(low32(root.item(0).intValue()));
    rbgThemeChange(nullptr);
}

void TMainForm::saveSettings()
{
    // The user's settings folder may not exist before the first close.
    QDir().mkpath(services_.settingsDirectory);
    SimpleXml store;
    store.root().setName(SettingsRootName);
    store.root().appendChild(ThemeItemName, std::int64_t{rbgTheme->itemIndex()});
    store.root().appendChild(PositionItemName, std::int64_t{rbgPosition->itemIndex()});
    store.saveToFile(settingsFilePath().toLocal8Bit().toStdString());
}

void TMainForm::rbgThemeChange(QObject* /*Sender*/)
{
    const int row = rbgTheme->itemIndex();
    if (row >= 0 && row < static_cast<int>(ThemeRows.size()))
        AppStyler->setStyle(ThemeRows[static_cast<std::size_t>(row)].style);
    const QColor border = AdvToolBarOfficeStyler1->PageAppearance().BorderColor;
    rbgTheme->setBorderColor(border);
    rbgPosition->setBorderColor(border);
    AdvToolBarOfficeStyler1->setPagerCaptionTextColor(
        AdvToolBarOfficeStyler1->TabAppearance().TextColor);
}

void TMainForm::rbgPositionChange(QObject* /*Sender*/)
{
    const int side = rbgPosition->itemIndex();
    if (side == LeftSide)
        AppBar->setPlacement(TacAppBarPlacement::bpLeft);
    else if (side == RightSide)
        AppBar->setPlacement(TacAppBarPlacement::bpRight);
}

} // namespace quorlin
