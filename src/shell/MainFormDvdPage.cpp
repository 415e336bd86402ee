// The DVD page: the disc player's frame with the picture beneath it, and what the page
// switching does to the disc.
#include "MainForm.h"
#include "disc/DiscCommands.h"
#include "disc/PlayerFrame.h"
#include "layout/Align.h"
#include "pictures/PictureContainer.h"
#include "widgets/OfficePage.h"

#include <QLabel>
#include <QPixmap>

namespace quorlin {

namespace {

constexpr int DvdFrameHeight = 240;

QPixmap pictureOf(const PictureContainer& pictures, const char* name)
{
    QPixmap pixmap;
    const std::string bytes = pictures.bytes(name);
    pixmap.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                        static_cast<uint>(bytes.size()));
    return pixmap;
}

} // namespace

void TMainForm::createDvdPage()
{
    DVDFrame = new TPlayerFrame(services_.createMediaPlayer(DriveLetterTable), tabDVD);
    DVDFrame->setFixedHeight(DvdFrameHeight);
    setAlign(DVDFrame, Align::Top);

    Image1 = new QLabel(tabDVD);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(pictureOf(*PictureContainer1, "image1"));
    Image1->setScaledContents(true);
    Image1->setMinimumSize(1, 1);
    setAlign(Image1, Align::Client);
}

void TMainForm::StartOrResumeDisc()
{
    quorlin::StartOrResumeDisc(DVDFrame, *DVD);
}

void TMainForm::PauseDisc()
{
    quorlin::PauseDisc(DVDFrame);
}

} // namespace quorlin
