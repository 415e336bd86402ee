#include "DvdRead.h"

#include <cstdarg>
#include <dvdread/dvd_reader.h>
#include <dvdread/ifo_read.h>
#include <memory>
#include <set>

namespace quorlin {

namespace {

// Enough sectors of the first title set to pass its navigation packs and reach video.
constexpr int ScrambleCheckSectors = 64;
constexpr int ScrambleCheckVideoPackets = 8;
constexpr unsigned char VideoStream = 0xE0;
constexpr unsigned char PesScramblingBits = 0x30;
// A video manager file is some kilobytes; a disc that claims more is not read as DVD-Video.
constexpr ssize_t MaxVideoManagerBlocks = 8 * 1024; // 16 MiB

// libdvdread's messages (the banner about CSS among them) would go to stderr for every disc.
void quiet(void*, dvd_logger_level_t, const char*, va_list) {}
const dvd_logger_cb QuietLogger = {quiet};

struct CloseReader
{
    void operator()(dvd_reader_t* reader) const { DVDClose(reader); }
};
struct CloseIfo
{
    void operator()(ifo_handle_t* ifo) const { ifoClose(ifo); }
};
struct CloseFile
{
    void operator()(dvd_file_t* file) const { DVDCloseFile(file); }
};
using Reader = std::unique_ptr<dvd_reader_t, CloseReader>;
using Ifo = std::unique_ptr<ifo_handle_t, CloseIfo>;
using File = std::unique_ptr<dvd_file_t, CloseFile>;

int fromBcd(std::uint8_t value)
{
    return (value >> 4) * 10 + (value & 0x0F);
}

double seconds(const dvd_time_t& time)
{
    // The two high bits of the frame byte give the rate: 1 is 25 frames a second, 3 is 30.
    const double rate = (time.frame_u >> 6) == 1 ? 25.0 : 30.0;
    return fromBcd(time.hour) * 3600.0 + fromBcd(time.minute) * 60.0 + fromBcd(time.second) +
           fromBcd(time.frame_u & 0x3F) / rate;
}

std::optional<std::vector<unsigned char>> videoManagerBytes(dvd_reader_t* reader)
{
    const File file(DVDOpenFile(reader, 0, DVD_READ_INFO_FILE));
    if (!file)
        return std::nullopt;
    const ssize_t blocks = DVDFileSize(file.get());
    if (blocks <= 0 || blocks > MaxVideoManagerBlocks)
        return std::nullopt;
    std::vector<unsigned char> bytes(std::size_t(blocks) * DVD_VIDEO_LB_LEN);
    const ssize_t read = DVDReadBytes(file.get(), bytes.data(), bytes.size());
    if (read <= 0)
        return std::nullopt;
    bytes.resize(std::size_t(read));
    return bytes;
}

// A title is the program chains its parts play, each counted once.
double titleLength(dvd_reader_t* reader, const title_info_t& title)
{
    const Ifo vts(ifoOpen(reader, title.title_set_nr));
    if (!vts || !vts->vts_ptt_srpt || !vts->vts_pgcit || title.vts_ttn < 1 ||
        title.vts_ttn > vts->vts_ptt_srpt->nr_of_srpts)
        return 0;
    const ttu_t& parts = vts->vts_ptt_srpt->title[title.vts_ttn - 1];
    std::set<int> chains;
    for (int i = 0; i < parts.nr_of_ptts; ++i)
        chains.insert(parts.ptt[i].pgcn);
    double total = 0;
    for (int chain : chains)
        if (chain >= 1 && chain <= vts->vts_pgcit->nr_of_pgci_srp &&
            vts->vts_pgcit->pgci_srp[chain - 1].pgc)
            total += seconds(vts->vts_pgcit->pgci_srp[chain - 1].pgc->playback_time);
    return total;
}

// A pack header (00 00 01 BA, MPEG-2) followed by a PES packet of the video stream: its flags
// byte says whether the packet is scrambled, as a CSS disc's sectors are.
std::optional<bool> videoPacketScrambled(const unsigned char* sector)
{
    if (sector[0] != 0 || sector[1] != 0 || sector[2] != 1 || sector[3] != 0xBA ||
        (sector[4] & 0xC0) != 0x40)
        return std::nullopt;
    const unsigned char* pes = sector + 14 + (sector[13] & 0x07);
    if (pes[0] != 0 || pes[1] != 0 || pes[2] != 1 || pes[3] != VideoStream)
        return std::nullopt;
    return (pes[6] & PesScramblingBits) != 0;
}

bool firstVideoScrambled(dvd_reader_t* reader)
{
    const File file(DVDOpenFile(reader, 1, DVD_READ_TITLE_VOBS));
    if (!file)
        return false;
    std::vector<unsigned char> sectors(std::size_t(ScrambleCheckSectors) * DVD_VIDEO_LB_LEN);
    const ssize_t read = DVDReadBlocks(file.get(), 0, ScrambleCheckSectors, sectors.data());
    int packets = 0;
    for (ssize_t i = 0; i < read && packets < ScrambleCheckVideoPackets; ++i) {
        const auto scrambled = videoPacketScrambled(&sectors[std::size_t(i) * DVD_VIDEO_LB_LEN]);
        if (!scrambled)
            continue;
        if (*scrambled)
            return true;
        ++packets;
    }
    return false;
}

} // namespace

std::optional<DvdReadout> readDvd(const std::string& device)
{
    const Reader reader(DVDOpen2(nullptr, &QuietLogger, device.c_str()));
    if (!reader)
        return std::nullopt;
    auto videoManager = videoManagerBytes(reader.get());
    if (!videoManager)
        return std::nullopt;
    DvdReadout disc;
    disc.videoManager = std::move(*videoManager);
    if (const Ifo vmg{ifoOpen(reader.get(), 0)}; vmg && vmg->tt_srpt)
        for (int i = 0; i < vmg->tt_srpt->nr_of_srpts; ++i)
            disc.titleSeconds.push_back(titleLength(reader.get(), vmg->tt_srpt->title[i]));
    disc.scrambled = firstVideoScrambled(reader.get());
    return disc;
}

} // namespace quorlin
