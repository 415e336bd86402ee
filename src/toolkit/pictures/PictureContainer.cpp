#include "pictures/PictureContainer.h"

#include "bytetext/ByteText.h"

#include <QFile>
#include <stdexcept>

// Q_INIT_RESOURCE must stand outside any namespace; calling it also keeps the linker from
// dropping the resource object out of this static library.
static void initPictureResources()
{
    Q_INIT_RESOURCE(pictures);
}

namespace quorlin {

namespace {

std::string readResource(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("Missing built-in picture " + path.toStdString());
    const QByteArray data = file.readAll();
    return std::string(data.constData(), static_cast<size_t>(data.size()));
}

} // namespace

PictureContainer::PictureContainer()
{
    initPictureResources();
    picturesByLowerName_["background"] = readResource(":/pictures/background.jpg");
    picturesByLowerName_["arrow"] = readResource(":/pictures/arrow.gif");
    picturesByLowerName_["image1"] = readResource(":/pictures/image1.jpg");
}

std::string PictureContainer::bytes(const std::string& name) const
{
    const auto found = picturesByLowerName_.find(bytetext::lowered(name));
    return found == picturesByLowerName_.end() ? std::string() : found->second;
}

bool PictureContainer::contains(const std::string& name) const
{
    return picturesByLowerName_.count(bytetext::lowered(name)) != 0;
}

} // namespace quorlin
